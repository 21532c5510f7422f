// What a move given to the controller as a cell did: played (with the
// computer's reply), refused and why, and the game's end with its line.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game.h"
#include "game_support.h"
#include "model/random.h"
#include "support/fixtures.h"

namespace {

// Each table row is one move: the test replays the row's record into a fresh game, gives the cell
// to Play, and holds the outcome against the row and the game's own record, position and window. A
// refused move must change nothing; a played one adds one entry to the record, or two when the
// computer answers. A separate test enters Play from the window's pending-events hook while
// another move is still running.
uint64_t Cells(std::initializer_list<int> cells) {
  uint64_t mask = 0;
  for (int c : cells) mask |= CellBit(uint8_t(c));
  return mask;
}

// A refusal still reports how the game stands: the GameOver row expects Win, winner 1 and the
// line, though its move on 40 is not played.
struct TOutcomeCase {
  const char* Name;
  TStartMode Mode;
  std::vector<uint8_t> Replayed;  // on the record before the move
  uint8_t Cell;
  TRefusal Refused;
  bool Reply;  // the computer answered
  TGameEnd End;
  uint8_t Winner;
  uint64_t Line;
};

class Outcome : public testing::TestWithParam<TOutcomeCase> {};

TEST_P(Outcome, SaysWhatTheMoveDid) {
  const TOutcomeCase& t = GetParam();
  TFakeWindow window;
  TGame game(window);
  game.Random().Seed(9);
  game.SetStartMode(t.Mode);
  game.NewGame();
  game.ReplayMoves(t.Replayed);
  // Taken after the replay, so the new move is entry moveNo + 1 and a reply is moveNo + 2. With
  // {0} replayed moveNo is 1, and cell 21 must be in History[2].
  const uint8_t moveNo = game.Record().MoveNo;
  const TPosition before = game.Position();

  const TMoveOutcome outcome = game.Play(t.Cell);
  EXPECT_EQ(outcome.Refused, t.Refused);
  EXPECT_EQ(outcome.Played(), t.Refused == TRefusal::None);
  EXPECT_EQ(outcome.End, t.End);
  EXPECT_EQ(outcome.Winner, t.Winner);
  EXPECT_EQ(outcome.Line, t.Line);
  EXPECT_EQ(outcome.End, game.Board().End());
  if (!outcome.Played()) {
    EXPECT_EQ(game.Position(), before);
    EXPECT_EQ(game.Record().MoveNo, moveNo);
    EXPECT_EQ(outcome.Reply, NoCell);
    return;
  }
  EXPECT_EQ(game.Record().History[moveNo + 1].Move, t.Cell);
  if (t.Reply) {
    ASSERT_EQ(game.Record().MoveNo, moveNo + 2);
    EXPECT_EQ(outcome.Reply, game.Record().History[moveNo + 2].Move);
  } else {
    EXPECT_EQ(game.Record().MoveNo, moveNo + 1);
    EXPECT_EQ(outcome.Reply, NoCell);
  }
  EXPECT_TRUE(game.Record().Consistent(game.Position()));
  // The window hears of an end exactly when the outcome reports one.
  EXPECT_EQ(window.Ended.size(), t.End == TGameEnd::None ? 0u : 1u);
  if (t.End == TGameEnd::Win) {
    EXPECT_EQ(window.WinCells.Count, std::popcount(t.Line));
  }
}

// The draw row replays this list and then plays DrawnMoves(true).back(), so both calls must give
// the same moves.
std::vector<uint8_t> AllButLast() {
  std::vector<uint8_t> moves = DrawnMoves(true);
  moves.pop_back();
  return moves;
}

// Replayed moves alternate between the sides. In ComputerWinsInItsReply the computer thus holds
// 16, 17 and 18; the person's 60 leaves 19 open, and the reply wins there.
INSTANTIATE_TEST_SUITE_P(
    Moves, Outcome,
    testing::Values(
        TOutcomeCase{"PlayedAndAnswered", TStartMode::Person, {}, 21, TRefusal::None, true, TGameEnd::None, 0, 0},
        TOutcomeCase{"PlayedByTwoPlayers", TStartMode::TwoPlayers, {0}, 21, TRefusal::None, false, TGameEnd::None, 0, 0},
        TOutcomeCase{"Occupied", TStartMode::Person, {0, 16}, 16, TRefusal::Occupied, false, TGameEnd::None, 0, 0},
        TOutcomeCase{"NoCell", TStartMode::Person, {}, NoCell, TRefusal::NoCell, false, TGameEnd::None, 0, 0},
        TOutcomeCase{"FarOffTheBoard", TStartMode::Person, {}, 200, TRefusal::NoCell, false, TGameEnd::None, 0, 0},
        TOutcomeCase{"NotYourTurn", TStartMode::Person, {0}, 21, TRefusal::NotYourTurn, false, TGameEnd::None, 0, 0},
        TOutcomeCase{"GameOver", TStartMode::TwoPlayers, {0, 16, 1, 17, 2, 18, 3}, 40, TRefusal::GameOver, false,
                     TGameEnd::Win, 1, Cells({0, 1, 2, 3})},
        TOutcomeCase{"PersonWinsWithTheLine", TStartMode::Person, {0, 16, 1, 17, 2, 40}, 3, TRefusal::None, false,
                     TGameEnd::Win, 1, Cells({0, 1, 2, 3})},
        TOutcomeCase{"ComputerWinsInItsReply", TStartMode::Person, {0, 16, 1, 17, 42, 18}, 60, TRefusal::None, true,
                     TGameEnd::Win, 2, Cells({16, 17, 18, 19})},
        TOutcomeCase{"TwoLinesAtOnce", TStartMode::TwoPlayers, {0, 16, 1, 17, 2, 32, 7, 33, 11, 48, 15, 49}, 3,
                     TRefusal::None, false, TGameEnd::Win, 1, Cells({0, 1, 2, 3, 7, 11, 15})},
        TOutcomeCase{"DrawAtAFullBoard", TStartMode::TwoPlayers, AllButLast(), DrawnMoves(true).back(), TRefusal::None,
                     false, TGameEnd::Draw, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// A move entered while another is in progress (the window runs its pending
// events in the middle of one) is refused as busy.
TEST(OutcomeBusy, AMoveInProgressRefusesTheNext) {
  TFakeWindow window;
  TGame game(window);
  game.SetStartMode(TStartMode::TwoPlayers);
  game.NewGame();
  TMoveOutcome inner;
  // Runs inside Play(5), before that call returns. The outer move must still go through, so the
  // record ends with one move.
  window.OnPending = [&] { inner = game.Play(30); };
  EXPECT_TRUE(game.Play(5).Played());
  EXPECT_EQ(inner.Refused, TRefusal::Busy);
  EXPECT_EQ(game.Position().CellAt(30), 0);
  EXPECT_EQ(game.Record().MoveNo, 1);
}

}  // namespace
