#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "model/position.h"
#include "model/random.h"
#include "model/reference_tactics.h"
#include "model/tactics.h"
#include "support/fixtures.h"

namespace {

// The threat and double-threat examples: marks 1 on the named cells.
TEST(Threats, ExamplesFromTheLineOrder) {
  struct Case {
    std::vector<int> ones;
    uint8_t cell;
    uint8_t threat;
    bool isDouble;
  };
  const Case cases[] = {
      {{0, 1}, 2, 3, false},
      {{0, 1, 6, 10}, 2, 3, true},    // two threats; the row along x comes first
      {{0, 21, 40, 41}, 42, 43, true},  // the row along x before the space diagonal
      {{0, 1, 2}, 3, NoCell, false},  // completing a line is no threat
      {{0, 1, 3}, 2, NoCell, false},
      {{0}, 2, NoCell, false},
  };
  for (const Case& c : cases) {
    TPosition p;
    {
      uint8_t packed[16] = {};
      for (int cell : c.ones) packed[cell / 4] = uint8_t(packed[cell / 4] | 1 << (6 - 2 * (cell % 4)));
      p.Unpack(packed);
    }
    const TPosition before = p;
    EXPECT_EQ(p.ThreatCell(c.cell, 1), c.threat) << int(c.cell);
    EXPECT_EQ(p.IsDoubleThreat(c.cell, 1), c.isDouble) << int(c.cell);
    EXPECT_EQ(reference::ThreatCell(p, c.cell, 1), c.threat) << int(c.cell);
    EXPECT_EQ(reference::IsDoubleThreat(p, c.cell, 1), c.isDouble) << int(c.cell);
    EXPECT_EQ(p, before);
  }
  // An opponent mark on the line spoils it.
  const TPosition blocked = PositionWith({0, 1}, {3});
  EXPECT_EQ(blocked.ThreatCell(2, 1), NoCell);
  EXPECT_EQ(reference::ThreatCell(blocked, 2, 1), NoCell);
}

// Mark 2 (the side to move after 9 marks) holds 0, 1, 5 and 6 in the bottom
// layer. Playing 2 threatens 3 along the first row; after the block on 3, cell
// 10 is a double threat (the layer diagonal 0-5-10-15 and the column 2-6-10-14).
// The five marks 1 stand far away.
constexpr std::array<int, 4> Attacker = {0, 1, 5, 6};
constexpr std::array<int, 5> Defender = {44, 46, 53, 55, 62};

TPosition Shape(uint8_t attacker, std::initializer_list<int> defender) {
  uint8_t packed[16] = {};
  auto put = [&](int cell, int value) { packed[cell / 4] = uint8_t(packed[cell / 4] | value << (6 - 2 * (cell % 4))); };
  for (int cell : Attacker) put(cell, attacker);
  for (int cell : defender) put(cell, 3 - attacker);
  TPosition p;
  p.Unpack(packed);
  return p;
}

TEST(ForcedWin, NeedsNineMarksOnTheBoard) {
  TPosition nine = Shape(2, {44, 46, 53, 55, 62});
  ASSERT_EQ(nine.MoveCount, 9);
  const TPosition before = nine;
  EXPECT_TRUE(ForcedWin(nine, 2, 2));
  EXPECT_TRUE(reference::ForcedWin(nine, 2, 2));
  EXPECT_EQ(nine, before);

  // The same shape with the colours swapped, so that the attacker is again
  // the side to move, and one defender mark fewer: 8 marks.
  TPosition eight = Shape(1, {44, 46, 53, 55});
  ASSERT_EQ(eight.MoveCount, 8);
  for (uint8_t cell = 0; cell < 64; ++cell) {
    if (eight.CellAt(cell) != 0) continue;
    EXPECT_FALSE(ForcedWin(eight, cell, 1)) << int(cell);
    EXPECT_FALSE(reference::ForcedWin(eight, cell, 1)) << int(cell);
  }
}

TEST(ForcedWin, ABlockThatThreatensIsNotForced) {
  // Defender marks on 7 and 11: the block on 3 completes three of the column
  // 3-7-11-15, so the threat on 2 forces nothing.
  TPosition p = Shape(2, {7, 11, 53, 55, 62});
  ASSERT_EQ(p.MoveCount, 9);
  ASSERT_NE(p.ThreatCell(3, 1), NoCell);
  EXPECT_FALSE(ForcedWin(p, 2, 2));
  EXPECT_FALSE(reference::ForcedWin(p, 2, 2));

}

}  // namespace
