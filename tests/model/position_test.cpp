/*
 * Checks playing, copying, packing, cell indexing and the line tables with small hand-built
 * boards, fixed lists of cells and seeded random bytes. The earlier tests treat a position as
 * marks plus MoveCount and GameOver; the later ones go from a cell to its lines and ask which
 * moves fill a line and which cells lie on a full one. Two helpers turn results into containers
 * that compare with ==. Each test builds its own positions, so the order in which they run does
 * not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "model/position.h"
#include "model/random.h"
#include "support/fixtures.h"

namespace {

// Pack fills a built-in array, which == would compare by address, so the bytes are copied into a
// std::array.
std::array<uint8_t, 16> Packed(const TPosition& p) {
  uint8_t buffer[16];
  p.Pack(buffer);
  std::array<uint8_t, 16> out{};
  std::copy(buffer, buffer + 16, out.begin());
  return out;
}

TEST(Position, PlayPlacesMarksByParityAndRefusesWithoutChange) {
  TPosition p;
  EXPECT_TRUE(p.Play(5));
  EXPECT_EQ(p.CellAt(5), 1);
  EXPECT_EQ(p.MoveCount, 1);
  EXPECT_TRUE(p.Play(17));
  EXPECT_EQ(p.CellAt(17), 2);
  EXPECT_EQ(p.MoveCount, 2);

  // Cells 5 and 17 are taken and the other values name no cell. Comparing the whole position also
  // catches a refusal that still advanced MoveCount, which would flip the mark of the next move.
  const TPosition before = p;
  for (uint8_t refused : {uint8_t(5), uint8_t(17), NoCell, uint8_t(65), uint8_t(255)}) {
    EXPECT_FALSE(p.Play(refused)) << int(refused);
    EXPECT_EQ(p, before) << int(refused);
  }
  // Cell 0 is still free, so only GameOver can cause this refusal.
  p.GameOver = 1;
  const TPosition over = p;
  EXPECT_FALSE(p.Play(0));
  EXPECT_EQ(p, over);
}

TEST(Position, ClearAssignAndSameCells) {
  TPosition p = PositionWith({0, 1}, {20});
  p.GameOver = 1;
  p.Clear();
  EXPECT_EQ(p, TPosition());

  TPosition source = PositionWith({3}, {63});
  TPosition target;
  // Assign brings over the cells and MoveCount but leaves the target's own GameOver as it was,
  // hence the 1 expected below.
  target.GameOver = 1;
  target.Assign(source);
  EXPECT_TRUE(target.SameCells(source));
  EXPECT_EQ(target.MoveCount, 2);
  EXPECT_EQ(target.GameOver, 1);

  // SameCells compares marks alone: a different MoveCount or GameOver does not matter, but a
  // shifted or absent O does.
  TPosition other = source;
  other.MoveCount = 40;
  other.GameOver = 1;
  EXPECT_TRUE(other.SameCells(source));
  EXPECT_FALSE(PositionWith({3}, {62}).SameCells(source));
  EXPECT_FALSE(PositionWith({3}).SameCells(source));
}

TEST(Position, IndexToXYZ) {
  struct Case { uint8_t index, x, y, z; };
  // Coordinates run from 1 to 4 and the index is 16(z-1) + 4(y-1) + (x-1), so 22 = 16 + 4 + 2
  // gives x 3, y 2, z 2.
  for (Case c : {Case{0, 1, 1, 1}, Case{22, 3, 2, 2}, Case{63, 4, 4, 4}, Case{17, 2, 1, 2}}) {
    uint8_t x, y, z;
    IndexToXYZ(c.index, x, y, z);
    EXPECT_EQ(std::tuple(x, y, z), std::tuple(c.x, c.y, c.z)) << int(c.index);
    EXPECT_EQ(XYZToIndex(x, y, z), c.index);
  }
}

TEST(Position, PackedForm) {
  EXPECT_EQ(Packed(TPosition()), (std::array<uint8_t, 16>{}));

  // Each byte holds four cells, the lowest in the top two bits. Cell 0 = 1 and cell 1 = 2 give 01
  // 10 00 00 = 0x60; cell 20 opens byte 5 as 0x80; cell 63 closes byte 15 as 0x01.
  const TPosition example = PositionWith({0, 63}, {1, 20});
  const std::array<uint8_t, 16> bytes = {0x60, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
  EXPECT_EQ(Packed(example), bytes);
  TPosition back;
  back.Unpack(reinterpret_cast<const uint8_t(&)[16]>(*bytes.data()));
  EXPECT_TRUE(back.SameCells(example));
  EXPECT_EQ(back.MoveCount, 4);

  // Only the first byte is 0xFF, so cells 0 to 3 read as 3. Unpack keeps that value, counts such
  // cells in MoveCount and does not touch GameOver.
  uint8_t damaged[16] = {0xFF};
  TPosition three;
  three.GameOver = 1;
  three.Unpack(damaged);
  for (uint8_t c = 0; c < 4; ++c) EXPECT_EQ(three.CellAt(c), 3);
  EXPECT_EQ(three.CellAt(4), 0);
  EXPECT_EQ(three.MoveCount, 4);
  EXPECT_EQ(three.GameOver, 1);
}

TEST(Position, PackRoundTripOfRandomBytes) {
  TRandom random(11);
  for (int n = 0; n < 2000; ++n) {
    uint8_t bytes[16];
    for (auto& b : bytes) b = uint8_t(random.Below(256));
    TPosition p;
    p.Unpack(bytes);
    uint8_t again[16];
    p.Pack(again);
    EXPECT_TRUE(std::equal(bytes, bytes + 16, again));
    int occupied = 0;
    for (uint8_t c = 0; c < 64; ++c) occupied += p.CellAt(c) != 0;
    EXPECT_EQ(p.MoveCount, occupied);
  }
}

// Lines --------------------------------------------------------------------

std::vector<std::array<uint8_t, 4>> LinesOf(uint8_t cell) {
  // through.Line holds indices into Lines(), of which the first Count are in use; their order is
  // kept because the next test depends on it.
  std::vector<std::array<uint8_t, 4>> out;
  const TCellLines& through = LinesThrough(cell);
  for (int k = 0; k < through.Count; ++k) out.push_back(Lines()[through.Line[k]].Cell);
  return out;
}

TEST(Lines, LineOrderOfCells22And1) {
  using L = std::array<uint8_t, 4>;
  // The order is the runs along x, y and z, then the diagonals in the xy, xz and yz planes, then
  // the space diagonal. Cell 22 lies on one of each; cell 1 (x 2, y 1, z 1) has just the yz
  // diagonal after its three runs.
  EXPECT_EQ(LinesOf(22), (std::vector<L>{{20, 21, 22, 23}, {18, 22, 26, 30}, {6, 22, 38, 54}, {28, 25, 22, 19},
                                          {52, 37, 22, 7}, {2, 22, 42, 62}, {3, 22, 41, 60}}));
  EXPECT_EQ(LinesOf(1), (std::vector<L>{{0, 1, 2, 3}, {1, 5, 9, 13}, {1, 17, 33, 49}, {1, 21, 41, 61}}));
}

TEST(Lines, SeventySixLinesEachReachedFromItsFourCells) {
  std::set<uint64_t> masks;
  std::array<int, 76> reached{};
  int strong = 0;
  for (uint8_t cell = 0; cell < 64; ++cell) {
    const TCellLines& through = LinesThrough(cell);
    for (int k = 0; k < through.Count; ++k) {
      const TLine& line = Lines()[through.Line[k]];
      EXPECT_TRUE(line.Mask & CellBit(cell));
      EXPECT_EQ(std::popcount(line.Mask), 4);
      masks.insert(line.Mask);
      ++reached[through.Line[k]];
    }
    EXPECT_TRUE(through.Count == 4 || through.Count == 7);
    EXPECT_EQ(through.Count == 7, !TPosition::IsWeakCell(cell)) << int(cell);
    // The totals must agree: 16 cells with 7 lines and 48 with 4 make 304 visits, which is 76
    // lines of 4 cells.
    strong += through.Count == 7;
  }
  EXPECT_EQ(masks.size(), 76u);
  EXPECT_EQ(strong, 16);
  for (int r : reached) EXPECT_EQ(r, 4);
}

TEST(Lines, IsWeakCell) {
  // The strong cells are the eight corners and the eight centre cells of the cube, the ones on a
  // space diagonal.
  const std::set<int> strong = {0, 3, 12, 15, 21, 22, 25, 26, 37, 38, 41, 42, 48, 51, 60, 63};
  for (uint8_t c = 0; c < 64; ++c) EXPECT_EQ(TPosition::IsWeakCell(c), !strong.count(c)) << int(c);
}

TEST(Lines, MoveCompletesLine) {
  const TPosition empty;
  for (uint8_t c = 0; c < 64; ++c) {
    EXPECT_FALSE(empty.MoveCompletesLine(c, 1));
    EXPECT_FALSE(empty.MoveCompletesLine(c, 2));
  }
  const TPosition diagonal = PositionWith({0, 21, 42});
  EXPECT_TRUE(diagonal.MoveCompletesLine(63, 1));
  EXPECT_FALSE(diagonal.MoveCompletesLine(63, 2));
  // The question must be answered without leaving the trial mark on the board.
  EXPECT_EQ(diagonal.CellAt(63), 0);

  const TPosition row = PositionWith({0, 1, 3});
  EXPECT_TRUE(row.MoveCompletesLine(2, 1));
  EXPECT_FALSE(row.MoveCompletesLine(2, 2));

  // A taken cell cannot be played: three X marks and an O in the fourth cell.
  const TPosition blocked = PositionWith({0, 1, 3}, {2});
  EXPECT_FALSE(blocked.MoveCompletesLine(2, 1));
  EXPECT_FALSE(blocked.MoveCompletesLine(2, 2));

  // A cell holding the damaged value 3 counts for neither side.
  const TPosition damaged = PositionWith({0, 1}, {}, {3});
  EXPECT_FALSE(damaged.MoveCompletesLine(2, 1));
}

TEST(Lines, OnCompletedLine) {
  const TPosition full = PositionWith({}, {0, 21, 42, 63});
  for (uint8_t c : {0, 21, 42, 63}) EXPECT_TRUE(full.OnCompletedLine(c)) << int(c);
  EXPECT_FALSE(full.OnCompletedLine(1));  // empty

  // Cell 3 is the empty end of this row, so three marks alone must not count, either for their own
  // cells or for the gap.
  const TPosition three = PositionWith({0, 1, 2}, {5});
  for (uint8_t c : {0, 1, 2, 3, 5}) EXPECT_FALSE(three.OnCompletedLine(c)) << int(c);

  // A line of three own marks and one damaged cell is no completed line.
  const TPosition damaged = PositionWith({0, 1, 2}, {}, {3});
  EXPECT_FALSE(damaged.OnCompletedLine(0));
  EXPECT_FALSE(damaged.OnCompletedLine(3));
}

}  // namespace

namespace {

// The packed form cell by cell, written out plainly, against the table-driven one.
TEST(Position, PackedFormMatchesTheBitLayoutCellByCell) {
  TRandom random(17);
  for (int n = 0; n < 500; ++n) {
    uint8_t bytes[16];
    for (auto& b : bytes) b = uint8_t(random.Below(256));
    TPosition p;
    p.Unpack(bytes);
    // Cell 21, for instance, sits in byte 5 and is shifted down by 6 - 2 * 1 = 4 bits.
    for (int a = 0; a < 64; ++a) EXPECT_EQ(p.CellAt(uint8_t(a)), (bytes[a / 4] >> (6 - 2 * (a % 4))) & 3) << a;
  }
}

}  // namespace
