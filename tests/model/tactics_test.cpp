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

TEST(LosingMove, AQuietMoveThatLeavesTheForcedWin) {
  // Eight marks, mark 1 to move; mark 2 has the shape of the fixture above.
  TPosition p = Shape(2, {44, 53, 55, 62});
  ASSERT_EQ(p.MoveCount, 8);
  const TPosition before = p;
  struct Case {
    uint8_t cell;
    bool losing;
  };
  // 63 is far away; 3 takes the cell the forcing line needs.
  for (Case c : {Case{63, true}, Case{3, false}}) {
    EXPECT_EQ(LosingMove(p, c.cell, 1), c.losing) << int(c.cell);
    EXPECT_EQ(reference::LosingMove(p, c.cell, 1), c.losing) << int(c.cell);
    EXPECT_EQ(p, before);
  }
  // A move that makes a threat is never losing, though mark 2's shape stands:
  // 61 threatens 60 along the row 60-63.
  TPosition threatening = Shape(2, {44, 53, 62, 63});
  ASSERT_NE(threatening.ThreatCell(61, 1), NoCell);
  EXPECT_FALSE(LosingMove(threatening, 61, 1));
  EXPECT_FALSE(reference::LosingMove(threatening, 61, 1));
}

TEST(LosingMove, NeedsSevenMarksOnTheBoard) {
  // The colours swapped so that mark 2 defends: 7 marks, mark 2 to move.
  TPosition seven = Shape(1, {44, 53, 62});
  ASSERT_EQ(seven.MoveCount, 7);
  EXPECT_TRUE(LosingMove(seven, 63, 2));
  EXPECT_TRUE(reference::LosingMove(seven, 63, 2));
  TPosition six = Shape(2, {44, 53});
  ASSERT_EQ(six.MoveCount, 6);
  for (uint8_t cell = 0; cell < 64; ++cell) {
    if (six.CellAt(cell) != 0) continue;
    EXPECT_FALSE(LosingMove(six, cell, 1)) << int(cell);
    EXPECT_FALSE(reference::LosingMove(six, cell, 1)) << int(cell);
  }
}

TEST(Searches, BadCallsAnswerFalseAndChangeNothing) {
  TPosition p = Shape(2, {44, 46, 53, 55, 62});
  ASSERT_TRUE(ForcedWin(p, 2, 2));
  const TPosition before = p;
  struct Call {
    uint8_t cell;
    uint8_t m;
  };
  for (Call c : {Call{0, 2}, Call{44, 2}, Call{NoCell, 2}, Call{255, 2}, Call{2, 0}, Call{2, 3}, Call{2, 200}}) {
    EXPECT_FALSE(ForcedWin(p, c.cell, c.m)) << int(c.cell) << " " << int(c.m);
    EXPECT_FALSE(LosingMove(p, c.cell, c.m)) << int(c.cell) << " " << int(c.m);
    EXPECT_EQ(p, before);
  }
}

// Plane defence. The cells of one plane's diagonals in the order the draw
// walks them, and three opponent marks (two off the diagonals and one on the
// first or the last diagonal cell) that make this plane, and no earlier one,
// show the pattern.
struct PlaneCase {
  const char* name;
  std::array<uint8_t, 8> diagonal;
  std::array<int, 2> offDiagonal;
};
const PlaneCase PlaneCases[] = {
    {"plane 1 (z = 1)", {0, 3, 5, 6, 9, 10, 12, 15}, {1, 4}},
    {"plane 14 (z = 5 - y)", {48, 51, 37, 38, 25, 26, 12, 15}, {49, 36}},
    {"plane 17 (y = x)", {0, 48, 21, 37, 26, 42, 15, 63}, {16, 5}},
};

TEST(PlaneDefence, DrawsAmongTheDiagonalCellsInGridOrder) {
  TRandom random;
  TLosingCells losing;
  for (const PlaneCase& plane : PlaneCases) {
    for (bool markOnFirst : {true, false}) {
      const uint8_t taken = markOnFirst ? plane.diagonal[0] : plane.diagonal[7];
      std::vector<uint8_t> empty;
      for (uint8_t cell : plane.diagonal)
        if (cell != taken) empty.push_back(cell);
      // Mark 2 to answer: the three marks 1 are the opponent's.
      const TPosition p = PositionWith({plane.offDiagonal[0], plane.offDiagonal[1], taken});
      std::set<uint8_t> seen;
      for (uint64_t seed = 1; seed <= 300; ++seed) {
        random.Seed(seed);
        const TRandomState state = random.State();
        const uint32_t draw = random.Below(7);
        const TRandomState afterOneDraw = random.State();
        random.SetState(state);
        const uint8_t cell = PlaneDefence(p, 2, losing, random);
        ASSERT_EQ(cell, empty[draw]) << plane.name << " seed " << seed;
        ASSERT_TRUE(random.State() == afterOneDraw) << plane.name;
        seen.insert(cell);
      }
      EXPECT_EQ(seen.size(), 7u) << plane.name;
    }
  }
}

TEST(PlaneDefence, AFlaggedAnswerDropsItsPlane) {
  TRandom random;
  TLosingCells losing;
  // Plane 1 (marks on 2, 7 and 12) answers among 0, 3, 5, 6, 9, 10, 15;
  // plane 17 (y = x; marks on 32, 53 and 63) among 0, 48, 21, 37, 26, 42, 15.
  // No other plane holds three of the six marks.
  const TPosition p = PositionWith({2, 7, 12, 32, 53, 63});
  const std::array<uint8_t, 7> first = {0, 3, 5, 6, 9, 10, 15};
  const std::array<uint8_t, 7> later = {0, 48, 21, 37, 26, 42, 15};
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    random.Seed(seed);
    const TRandomState state = random.State();
    const uint8_t drawn = first[random.Below(7)];
    const uint8_t second = later[random.Below(7)];
    const TRandomState afterTwoDraws = random.State();

    random.SetState(state);
    EXPECT_EQ(PlaneDefence(p, 2, losing, random), drawn);

    // Only the drawn cell is flagged; the other empty diagonal cells of plane 1
    // are not tried, and the next matching plane decides with a second draw.
    losing.Add(drawn);
    random.SetState(state);
    EXPECT_EQ(PlaneDefence(p, 2, losing, random), losing[second] ? NoCell : second) << seed;
    EXPECT_TRUE(random.State() == afterTwoDraws);
    random.SetState(state);
    EXPECT_EQ(reference::PlaneDefence(p, 2, losing, random), losing[second] ? NoCell : second) << seed;
    losing = TLosingCells{};
  }
}

TEST(PlaneDefence, NoPatternNoDraw) {
  TRandom random;
  TLosingCells losing;
  struct Case {
    const char* why;
    TPosition position;
  };
  const Case cases[] = {
      {"two opponent marks", PositionWith({1, 15})},
      {"all three off the diagonals", PositionWith({1, 2, 4})},
      {"own mark on a diagonal", PositionWith({1, 4, 15}, {5})},
      {"two own marks off the diagonals", PositionWith({1, 4, 15}, {2, 7})},
      {"four opponent marks", PositionWith({1, 4, 15, 2})},
  };
  for (const Case& c : cases) {
    random.Seed(4);
    const TRandomState state = random.State();
    EXPECT_EQ(PlaneDefence(c.position, 2, losing, random), NoCell) << c.why;
    EXPECT_TRUE(random.State() == state) << c.why;
  }
  // One own mark off the diagonals does not spoil the pattern.
  EXPECT_NE(PlaneDefence(PositionWith({1, 4, 15}, {2}), 2, losing, random), NoCell);
  // Every diagonal cell taken: nothing to answer with.
  uint8_t row = 0, column = 0;
  const TPlaneGrid full = {1, 0, 0, 2, 0, 2, 2, 1, 0, 2, 2, 0, 2, 0, 1, 2};
  EXPECT_FALSE(PlanePattern(full, 2, row, column, random));
}

}  // namespace
