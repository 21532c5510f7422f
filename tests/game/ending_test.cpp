// What the window hears about the end of a game, for its archive: every kind
// of ending once, the winner's mark, the moves as the board shows them, the
// take-backs, and whether a human has moved yet.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game_support.h"
#include "support/fixtures.h"

namespace {

struct TTestGame {
  TFakeWindow Window;
  TGame Game{Window};
};

struct TEndingCase {
  const char* Name;
  uint8_t StartMode;            // 0: the human opens; 4: two players
  std::vector<uint8_t> Played;  // put on the record before the click
  uint8_t Clicked;
  std::vector<int> Expected;  // what GameEnded heard
};

class Ending : public testing::TestWithParam<TEndingCase> {};

TEST_P(Ending, IsAnnouncedOnceWithItsWinner) {
  const TEndingCase& t = GetParam();
  TTestGame g;
  g.Game.SetStartMode(TStartMode(t.StartMode));
  g.Game.NewGame();
  for (uint8_t c : t.Played) Replay(g.Game, {c});
  Click(g.Game, t.Clicked);
  EXPECT_EQ(g.Window.Ended, t.Expected);
  const std::vector<uint8_t> moves = g.Game.MovesPlayed();
  ASSERT_EQ(moves.size(), g.Game.Record().MoveNo);
  TPosition rebuilt;
  for (uint8_t c : moves) ASSERT_TRUE(rebuilt.Play(c));
  EXPECT_TRUE(rebuilt.SameCells(g.Game.Position()));
  // Clicks after the end announce nothing more.
  Click(g.Game, t.Clicked);
  EXPECT_EQ(g.Window.Ended, t.Expected);
}

std::vector<uint8_t> AllBut(std::vector<uint8_t> moves, size_t n) {
  moves.resize(moves.size() - n);
  return moves;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Ending,
    testing::Values(TEndingCase{"HumanWins", 0, {0, 16, 1, 17, 2, 40}, 3, {1}},
                    TEndingCase{"ComputerWins", 0, {0, 16, 1, 17, 42, 18}, 60, {2}},
                    TEndingCase{"NotYet", 0, {0, 16}, 1, {}},
                    // The human fills the 63rd cell, the computer the last.
                    TEndingCase{"DrawComputerFillsTheBoard", 0, AllBut(DrawnMoves(true), 2), DrawnMoves(true)[62], {0}},
                    TEndingCase{"TwoPlayersFirstWins", 4, {0, 16, 1, 17, 2, 18}, 3, {1}},
                    TEndingCase{"TwoPlayersSecondWins", 4, {0, 16, 1, 17, 2, 18, 40}, 19, {2}},
                    TEndingCase{"TwoPlayersDraw", 4, AllBut(DrawnMoves(true), 1), DrawnMoves(true)[63], {0}}),
    [](const testing::TestParamInfo<TEndingCase>& info) { return std::string(info.param.Name); });

TEST(EndingByHuman, FillingTheLastCellIsADraw) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::Computer);
  g.Game.NewGame();
  // The drawn board from the start, the human (mark 2) to fill its last cell.
  g.Game.SetUpBoard(TPosition());
  const std::vector<uint8_t> moves = DrawnMoves(true);
  for (size_t i = 0; i < 63; ++i) Replay(g.Game, {moves[i]});
  Click(g.Game, moves[63]);
  EXPECT_EQ(g.Window.Ended, std::vector<int>{0});
  EXPECT_EQ(g.Game.Record().MoveNo, 64);
}

TEST(TakeBacks, AreCountedAndAGameContinuedEndsAgain) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::Person);
  g.Game.NewGame();
  EXPECT_FALSE(g.Game.HumanHasMoved());
  Replay(g.Game, {0, 16, 1, 17, 2, 40});
  EXPECT_TRUE(g.Game.HumanHasMoved());
  Click(g.Game, 3);
  ASSERT_EQ(g.Window.Ended, std::vector<int>{1});
  g.Game.TakeBack();  // the winning move
  g.Game.TakeBack();  // a move pair
  EXPECT_EQ(g.Game.TakeBacks(), 2);
  EXPECT_EQ(g.Game.Record().MoveNo, 4);
  Replay(g.Game, {2, 40});
  Click(g.Game, 3);
  EXPECT_EQ(g.Window.Ended, (std::vector<int>{1, 1}));
  for (int i = 0; i < 4; ++i) g.Game.TakeBack();  // 7 -> 6 -> 4 -> 2 -> 0
  EXPECT_EQ(g.Game.TakeBacks(), 6);
  EXPECT_EQ(g.Game.Record().MoveNo, 0);
  EXPECT_TRUE(g.Game.HumanHasMoved()) << "a game taken back to the empty board was still played";
  g.Game.TakeBack();  // nothing to take back: not counted
  EXPECT_EQ(g.Game.TakeBacks(), 6);
  g.Game.NewGame();
  EXPECT_EQ(g.Game.TakeBacks(), 0);
  EXPECT_FALSE(g.Game.HumanHasMoved());
}

TEST(TakeBacks, ComputerOpeningAloneIsNoHumanMove) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::Computer);
  g.Game.NewGame();
  ASSERT_EQ(g.Game.Record().MoveNo, 1);
  EXPECT_FALSE(g.Game.HumanHasMoved());
  Replay(g.Game, {g.Game.Record().History[1].Move == 0 ? 1 : 0});
  EXPECT_TRUE(g.Game.HumanHasMoved());
}

}  // namespace
