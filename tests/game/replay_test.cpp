// Replay of a recorded game: stepping both ways rebuilds the board as it was
// after each move, the end of a won game blinks its line, and a damaged
// record plays only as far as its moves are legal.
#include <gtest/gtest.h>

#include "game/game.h"
#include "view/replay.h"
#include "game_support.h"

namespace {

constexpr uint32_t First = 0x0000FF, Second = 0xFF0000, Field = 0x808080, Blink = 0x00FF00;

struct TReplayBoard {
  TCanvas Canvas{BoardImageWidth, BoardImageHeight};
  TReplay Replay;
  TReplayBoard() { Replay.Board.SetColors(First, Second, 0x800080, Field, 0, Blink, 0xFFFFFF); }
  uint32_t CellColour(uint8_t cell) const {
    const TCellOrigin p = CellHitPoint(cell, Replay.Board.Scale);
    return Canvas.Pixel(p.X0, p.Y0);
  }
};

}  // namespace

TEST(Replay, StepsThroughARecordedGameAndBlinksTheWinningLine) {
  // A real game through the controller: two players, the first fills row 0..3.
  TFakeWindow window;
  TGame game(window);
  game.SetStartMode(TStartMode::TwoPlayers);
  game.NewGame();
  for (uint8_t cell : {0, 16, 1, 17, 2, 18, 3}) Click(game, cell);
  ASSERT_EQ(window.Ended, std::vector<int>{1});
  const std::vector<uint8_t> moves = game.MovesPlayed();

  TReplayBoard b;
  b.Replay.Load(moves, b.Canvas);
  EXPECT_EQ(b.Replay.Count(), 7);
  EXPECT_EQ(b.Replay.Step(), 0);
  EXPECT_EQ(b.CellColour(0), Field);
  for (int step = 1; step <= 7; ++step) {
    b.Replay.Forward(b.Canvas);
    ASSERT_EQ(b.Replay.Step(), step);
    TPosition expected;
    for (int i = 0; i < step; ++i) expected.Play(moves[size_t(i)]);
    EXPECT_TRUE(b.Replay.Board.Position.SameCells(expected)) << step;
    const uint8_t last = moves[size_t(step - 1)];
    EXPECT_EQ(b.CellColour(last), step % 2 ? First : Second) << step;
    EXPECT_EQ(b.Replay.Won(), step == 7);
  }
  b.Replay.Forward(b.Canvas);  // held at the end
  EXPECT_EQ(b.Replay.Step(), 7);
  ASSERT_EQ(b.Replay.WinCells.Count, 4);
  b.Replay.Blink(b.Canvas);
  EXPECT_EQ(b.CellColour(2), Blink);
  EXPECT_EQ(b.CellColour(16), Second);
  b.Replay.Blink(b.Canvas);
  EXPECT_EQ(b.CellColour(2), First);

  // Back over the winning move: no blink, the cell is empty again.
  b.Replay.Back(b.Canvas);
  EXPECT_EQ(b.Replay.Step(), 6);
  EXPECT_FALSE(b.Replay.Won());
  EXPECT_EQ(b.CellColour(3), Field);
  b.Replay.Blink(b.Canvas);
  EXPECT_EQ(b.CellColour(2), First);
  b.Replay.ToStart(b.Canvas);
  EXPECT_EQ(b.Replay.Step(), 0);
  for (uint8_t cell : moves) EXPECT_EQ(b.CellColour(cell), Field);
  b.Replay.Back(b.Canvas);
  EXPECT_EQ(b.Replay.Step(), 0);
  b.Replay.ToEnd(b.Canvas);
  EXPECT_TRUE(b.Replay.Won());
}

TEST(Replay, DamagedRecordPlaysOnlyItsLegalPrefix) {
  struct TCase {
    std::vector<uint8_t> Moves;
    int Playable;
  } cases[] = {
      {{}, 0},
      {{5, 5, 6}, 1},                     // a cell played twice
      {{5, 64, 6}, 1},                    // no such cell
      {{0, 16, 1, 17, 2, 18, 3, 40}, 7},  // a move after the winning one
  };
  for (const TCase& c : cases) {
    TReplayBoard b;
    b.Replay.Load(c.Moves, b.Canvas);
    EXPECT_EQ(b.Replay.Count(), c.Playable);
    b.Replay.ToEnd(b.Canvas);
    EXPECT_EQ(b.Replay.Board.Position.MoveCount, c.Playable);
  }
}

TEST(Replay, DrawsAtTheScaleItIsGiven) {
  TReplayBoard b;
  b.Replay.Board.Scale = 4;
  b.Replay.Load({63}, b.Canvas);
  b.Replay.ToEnd(b.Canvas);
  EXPECT_EQ(b.CellColour(63), First);
  EXPECT_EQ(b.Canvas.Pixel(370, 600), 0x800080u);  // the background fills the Scale 4 image
}
