#include "model/notation.h"

#include <gtest/gtest.h>

#include <set>

#include "model/position.h"

// Every cell's name reads back as the cell, and no two cells share a name.
TEST(Notation, AllCellsRoundTrip) {
  std::set<std::string> names;
  for (uint8_t c = 0; c < 64; ++c) {
    const std::string name = CellName(c);
    EXPECT_EQ(name.size(), 3u) << int(c);
    EXPECT_EQ(ParseCellName(name), c) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 64u);
}

// The layer, the column and the row as the board draws them: layer 1 at the
// bottom, columns a..d from left to right, rows 1..4 from the near edge.
TEST(Notation, NamesFollowLayerColumnAndRow) {
  struct TCase {
    uint8_t Cell;
    const char* Name;
  } cases[] = {{0, "1a1"}, {3, "1d1"}, {12, "1a4"}, {15, "1d4"}, {21, "2b2"}, {42, "3c3"}, {48, "4a1"}, {63, "4d4"}};
  for (const TCase& c : cases) {
    EXPECT_EQ(CellName(c.Cell), c.Name);
    uint8_t x, y, z;
    IndexToXYZ(c.Cell, x, y, z);
    EXPECT_EQ(c.Name[0] - '0', z) << c.Name;
    EXPECT_EQ(c.Name[1] - 'a' + 1, x) << c.Name;
    EXPECT_EQ(c.Name[2] - '0', y) << c.Name;
  }
  EXPECT_EQ(CellNames((1ull << 3) | (1ull << 12) | (1ull << 63)), "1d1, 1a4, 4d4");
}

TEST(Notation, ReadsOnlyNames) {
  EXPECT_EQ(ParseCellName(" 2B3 "), 16 + 8 + 1);
  for (const char* bad : {"", "2b", "2b33", "0a1", "5a1", "1e1", "1a0", "1a5", "a11", "11a", "1 a1", "63", "1а1"})
    EXPECT_EQ(ParseCellName(bad), NoCell) << bad;
  EXPECT_EQ(CellName(64), "?");
  EXPECT_EQ(CellName(NoCell), "?");
}
