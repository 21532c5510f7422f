// The one "completes a line" of the model against plain walks over the 76
// lines, cell by cell: the forms the board view, the cube, the line guide
// and the lab each used to compute for themselves.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "model/lines.h"
#include "model/position.h"

namespace {

// The cells of a line that hold value (0 empty, 1, 2, 3) in p.
int Holding(const TPosition& p, const TLine& line, uint8_t value) {
  int n = 0;
  for (uint8_t c : line.Cell) n += p.CellAt(c) == value;
  return n;
}

bool OnLine(const TLine& line, uint8_t cell) {
  for (uint8_t c : line.Cell)
    if (c == cell) return true;
  return false;
}

// Playing mark into the empty cell fills a line with mark.
bool PlainMoveCompletesLine(const TPosition& p, uint8_t cell, uint8_t mark) {
  if (p.CellAt(cell) != 0) return false;
  for (const TLine& line : Lines())
    if (OnLine(line, cell) && Holding(p, line, mark) == 3) return true;
  return false;
}

// The taken cell lies on a line whose four cells hold one side's mark.
bool PlainOnCompletedLine(const TPosition& p, uint8_t cell) {
  for (const TLine& line : Lines())
    if (OnLine(line, cell) && (Holding(p, line, 1) == 4 || Holding(p, line, 2) == 4)) return true;
  return false;
}

// On two disjoint sets of cells: the empty cells of the lines that hold
// `count` cells of own and none of other.
uint64_t PlainCells(uint64_t own, uint64_t other, int count) {
  uint64_t cells = 0;
  for (const TLine& line : Lines())
    if (!(line.Mask & other) && std::popcount(line.Mask & own) == count) cells |= line.Mask & ~own;
  return cells;
}

// Positions of every density, some with damaged cells (value 3).
std::vector<TPosition> Corpus() {
  std::mt19937_64 rng(32);
  std::vector<TPosition> out;
  for (int n = 0; n < 1000; ++n) {
    const int density = n % 60 + 1, damaged = n % 7 == 0 ? 2 : 0;
    uint8_t packed[16] = {};
    for (int cell = 0; cell < 64; ++cell) {
      int value = int(rng() % 64) < density ? int(1 + rng() % 2) : 0;
      if (int(rng() % 64) < damaged) value = 3;
      packed[cell / 4] = uint8_t(packed[cell / 4] | value << (6 - 2 * (cell % 4)));
    }
    TPosition p;
    p.Unpack(packed);
    out.push_back(p);
  }
  return out;
}

TEST(Lines, CellTestsAgreeWithPlainWalks) {
  for (const TPosition& p : Corpus())
    for (uint8_t c = 0; c < 64; ++c) {
      ASSERT_EQ(p.MoveCompletesLine(c, 1), PlainMoveCompletesLine(p, c, 1)) << int(c);
      ASSERT_EQ(p.MoveCompletesLine(c, 2), PlainMoveCompletesLine(p, c, 2)) << int(c);
      ASSERT_EQ(p.OnCompletedLine(c), PlainOnCompletedLine(p, c)) << int(c);
    }
}

TEST(Lines, BoardScansAgreeWithPlainWalks) {
  for (const TPosition& p : Corpus()) {
    const uint64_t x = p.CellsWith(1), o = p.CellsWith(2);
    for (const auto& [own, other] : {std::pair{x, o}, std::pair{o, x}}) {
      const uint64_t completing = CompletingCells(own, other);
      ASSERT_EQ(completing, PlainCells(own, other, 3));
      ASSERT_EQ(ThreeMakingCells(own, other), PlainCells(own, other, 2));
      // The board scan and the test of one cell are the same question.
      const uint8_t mark = own == x ? 1 : 2;
      for (uint8_t c = 0; c < 64; ++c) {
        if (p.CellsWith(3) >> c & 1) continue;
        ASSERT_EQ(completing >> c & 1, p.MoveCompletesLine(c, mark)) << int(c);
      }
      if (completing) continue;
      for (uint64_t e = ~(own | other); e; e &= e - 1) {
        const uint8_t cell = uint8_t(std::countr_zero(e));
        ASSERT_EQ(CompletingCellsAfter(own, other, cell), CompletingCells(own | CellBit(cell), other)) << int(cell);
      }
    }
  }
}

}  // namespace
