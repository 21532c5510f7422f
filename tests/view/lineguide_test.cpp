// The line guide of a cell and the threes on the board.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/fixtures.h"
#include "view/lineguide.h"

namespace {

bool LineHolds(uint8_t line, int cell) {
  for (uint8_t c : Lines()[line].Cell)
    if (c == cell) return true;
  return false;
}

}  // namespace

TEST(LineGuide, HowManyLinesPassACell) {
  struct TCase {
    const char* kind;
    uint8_t cell;
    uint8_t count;
  };
  const TCase cases[] = {
      {"corner", 0, 7},  {"corner", 63, 7}, {"corner", 12, 7}, {"centre", 21, 7}, {"centre", 42, 7},
      {"centre", 38, 7}, {"edge", 1, 4},    {"edge", 50, 4},   {"face", 5, 4},    {"face", 9, 4},
  };
  const TPosition empty;
  for (const TCase& t : cases) {
    const TLineGuide guide = GuideLines(empty, t.cell);
    ASSERT_EQ(guide.Count, t.count) << t.kind << " " << int(t.cell);
    for (uint8_t k = 0; k < guide.Count; ++k) {
      EXPECT_EQ(guide.Line[k], LinesThrough(t.cell).Line[k]) << "line order at " << int(t.cell);
      EXPECT_TRUE(LineHolds(guide.Line[k], t.cell));
      EXPECT_EQ(guide.State[k], TLineState::Open) << "an empty line is open";
    }
  }
  EXPECT_EQ(GuideLines(empty, NoCell).Count, 0);
}

TEST(LineGuide, LinesSeenByTheSideToMove) {
  using S = TLineState;
  struct TLineCase {
    int other;  // a second cell of the line, which names it
    S state;
  };
  struct TCase {
    const char* what;
    TPosition position;
    uint8_t cell;
    std::vector<TLineCase> lines;  // in line order
  };
  const TCase cases[] = {
      // X to move (8 marks). Through corner 0: rows along x, y, z, the
      // diagonals of the bottom layer, of the plane y = 0, of the plane x = 0,
      // and the space diagonal.
      {"X to move",
       PositionWith({1, 5, 48, 8}, {4, 17, 42, 60}),
       0,
       {{1, S::Open}, {4, S::Dead}, {16, S::Open}, {5, S::Open}, {17, S::Opponent}, {20, S::Opponent},
        {21, S::Opponent}}},
      // One more X: O to move, the same lines seen from the other side.
      {"O to move",
       PositionWith({1, 5, 48, 8, 63}, {4, 17, 42, 60}),
       0,
       {{1, S::Opponent}, {4, S::Dead}, {16, S::Opponent}, {5, S::Opponent}, {17, S::Open}, {20, S::Open},
        {63, S::Dead}}},
      // The cell's own mark counts: O's centre mark is in all seven lines.
      {"taken centre",
       PositionWith({0}, {21}),
       21,
       {{20, S::Opponent}, {17, S::Opponent}, {5, S::Opponent}, {16, S::Opponent}, {38, S::Opponent},
        {41, S::Opponent}, {0, S::Dead}}},
      {"face cell, O to move",
       PositionWith({63, 10}, {53}),
       5,
       {{4, S::Open}, {1, S::Open}, {53, S::Open}, {10, S::Opponent}}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.what);
    const TLineGuide guide = GuideLines(t.position, t.cell);
    ASSERT_EQ(guide.Count, t.lines.size());
    for (uint8_t k = 0; k < guide.Count; ++k) {
      EXPECT_TRUE(LineHolds(guide.Line[k], t.lines[k].other)) << "line " << int(k);
      EXPECT_EQ(guide.State[k], t.lines[k].state) << "line " << int(k);
    }
  }
}

TEST(Threes, SmallPositions) {
  struct TCase {
    const char* what;
    TPosition position;
    uint64_t first, second;
  };
  const TCase cases[] = {
      {"empty board", PositionWith({}), 0, 0},
      {"a row of three", PositionWith({0, 1, 2}, {20, 30}), CellBit(3), 0},
      {"blocked row", PositionWith({0, 1, 2}, {3}), 0, 0},
      {"space diagonal with a gap inside", PositionWith({0, 21, 63}, {5, 6}), CellBit(42), 0},
      {"two lines, one cell", PositionWith({0, 1, 2, 7, 11, 15}, {40, 41, 42}), CellBit(3), CellBit(43)},
      {"three in the column, both", PositionWith({3, 19, 35}, {12, 28, 44}), CellBit(51), CellBit(60)},
      {"two of a side is no three", PositionWith({0, 1}, {63, 62}), 0, 0},
  };
  for (const TCase& t : cases) {
    EXPECT_EQ(LineCompletingCells(t.position, 1), t.first) << t.what;
    EXPECT_EQ(LineCompletingCells(t.position, 2), t.second) << t.what;
  }
  // Only the two sides have threes; a damaged cell (3) is no side of its own.
  EXPECT_EQ(LineCompletingCells(PositionWith({}, {}, {0, 1, 2}), 3), 0u);
  EXPECT_EQ(LineCompletingCells(PositionWith({}, {}, {0, 1, 2}), 0), 0u);
}

// Against a plain count over random games: an empty cell is a three of a side
// when some line through it holds three of that side's marks.
TEST(Threes, MatchAPlainCount) {
  std::mt19937 rng(1216);
  int found = 0;
  for (int game = 0; game < 300; ++game) {
    TPosition p;
    const int moves = int(rng() % 48);
    while (p.MoveCount < moves) p.Play(uint8_t(rng() % 64));
    for (uint8_t mark = 1; mark <= 2; ++mark) {
      uint64_t expected = 0;
      for (uint8_t cell = 0; cell < 64; ++cell) {
        if (p.CellAt(cell) != 0) continue;
        for (const TLine& line : Lines()) {
          if (!LineHolds(uint8_t(&line - Lines().data()), cell)) continue;
          int own = 0;
          for (uint8_t c : line.Cell) own += p.CellAt(c) == mark;
          if (own == 3) expected |= CellBit(cell);
        }
      }
      EXPECT_EQ(LineCompletingCells(p, mark), expected) << "game " << game << " mark " << int(mark);
      found += expected != 0;
    }
  }
  EXPECT_GT(found, 100);  // the sample is not all empty masks
}
