/*
 * Checks how the 64-cell board turns under triples of quarter-turn counts, from one coordinate
 * pair up to whole positions. Fixed examples pin the direction and order of the turns, and a sweep
 * over the 64 triples ties RotateCell to the RotationOf tables. The later tests use FindRotation
 * as a search that can be resumed: a, b and c hold the next triple to try, so passing them back
 * unchanged yields the next match.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "model/position.h"
#include "model/random.h"
#include "model/symmetry.h"
#include "support/fixtures.h"

namespace {

TEST(Rotation, TurnPair) {
  struct Case { uint8_t u, v, r, u2, v2; };
  // One step takes (u, v) to (v, 5 - u) on coordinates 1 to 4, so (2, 3) goes to (3, 3). Four
  // steps restore the pair, which makes r = 5 act like r = 1.
  for (Case c : {Case{1, 1, 1, 1, 4}, Case{1, 4, 1, 4, 4}, Case{4, 4, 1, 4, 1}, Case{4, 1, 1, 1, 1},
                 Case{2, 3, 0, 2, 3}, Case{2, 3, 4, 2, 3}, Case{2, 3, 5, 3, 3}, Case{2, 3, 2, 3, 2},
                 Case{2, 3, 3, 2, 2}}) {
    uint8_t u = c.u, v = c.v;
    TurnPair(u, v, c.r);
    EXPECT_EQ(std::pair(u, v), std::pair(c.u2, c.v2)) << int(c.u) << "," << int(c.v) << " r=" << int(c.r);
  }
}

TEST(Rotation, RotateCellExamples) {
  struct Case { uint8_t cell, A, B, C, image; };
  // The last case fixes the order of the turns: A takes cell 1 to 13, then B takes 13 to 44. With
  // B first the cell would end at 4.
  for (Case c : {Case{0, 1, 0, 0, 12}, Case{0, 0, 1, 0, 48}, Case{0, 0, 0, 1, 3}, Case{1, 0, 0, 1, 7},
                 Case{1, 1, 1, 0, 44}}) {
    uint8_t cell = c.cell;
    TPosition::RotateCell(cell, c.A, c.B, c.C);
    EXPECT_EQ(cell, c.image);
  }
  uint8_t damaged = 200;
  TPosition::RotateCell(damaged, 1, 2, 3);
  EXPECT_EQ(damaged, 200);  // a non-cell never becomes a cell
}

TEST(Rotation, SixtyFourTriplesGiveTwentyFourRotations) {
  std::map<std::vector<uint8_t>, int> seen;
  for (uint8_t a = 0; a < 4; ++a)
    for (uint8_t b = 0; b < 4; ++b)
      for (uint8_t c = 0; c < 4; ++c) {
        std::vector<uint8_t> image(64);
        std::set<uint8_t> distinct;
        for (uint8_t i = 0; i < 64; ++i) {
          uint8_t cell = i;
          TPosition::RotateCell(cell, a, b, c);
          EXPECT_EQ(RotationOf(a, b, c)[i], cell);
          image[i] = cell;
          distinct.insert(cell);
        }
        EXPECT_EQ(distinct.size(), 64u);
        int& count = seen[image];
        ++count;
        // Lines go to lines: a rotation keeps the game the same game.
        for (const TLine& line : Lines()) {
          uint64_t mask = 0;
          for (uint8_t cell : line.Cell) mask |= CellBit(image[cell]);
          bool isLine = false;
          for (const TLine& other : Lines()) isLine |= other.Mask == mask;
          EXPECT_TRUE(isLine);
        }
      }
  EXPECT_EQ(seen.size(), 24u);
  std::vector<uint8_t> identity(64);
  for (uint8_t i = 0; i < 64; ++i) identity[i] = i;
  // Several triples can give the same rotation, so the counts are keyed by the whole image. The
  // two that leave every cell in place are (0, 0, 0) and (2, 2, 2).
  EXPECT_EQ(seen[identity], 2);
  for (uint8_t i = 0; i < 64; ++i) {
    EXPECT_EQ(RotationOf(0, 0, 0)[i], i);
    EXPECT_EQ(RotationOf(2, 2, 2)[i], i);
  }
}

TEST(Rotation, RotatePositionMovesContentsAndKeepsCounts) {
  TRandom random(3);
  for (int n = 0; n < 200; ++n) {
    TPosition p;
    int moves = int(random.Below(60));
    for (int k = 0; k < moves; ++k) p.Play(uint8_t(random.Below(64)));
    // Set after the plays, so that both values of the flag are tried whatever the plays left in
    // it.
    p.GameOver = uint8_t(n % 2);
    uint8_t a = uint8_t(random.Below(4)), b = uint8_t(random.Below(4)), c = uint8_t(random.Below(4));
    TPosition r = p;
    r.RotatePosition(a, b, c);
    for (uint8_t i = 0; i < 64; ++i) {
      uint8_t image = i;
      TPosition::RotateCell(image, a, b, c);
      EXPECT_EQ(r.CellAt(image), p.CellAt(i));
    }
    EXPECT_EQ(r.MoveCount, p.MoveCount);
    EXPECT_EQ(r.GameOver, p.GameOver);
  }
}

TEST(Rotation, FindRotationWalksTheTriplesInOrder) {
  const TPosition from = PositionWith({0});
  const TPosition target = PositionWith({63});
  uint8_t a = 0, b = 0, c = 0;
  std::vector<int> moves;
  for (;;) {
    uint8_t move = 5;
    uint8_t a0 = a, b0 = b, c0 = c;
    if (!from.FindRotation(target, move, a, b, c)) {
      EXPECT_EQ(move, 5);
      EXPECT_EQ(std::tuple(a, b, c), std::tuple(a0, b0, c0));
      break;
    }
    if (moves.empty()) {
      EXPECT_EQ(std::tuple(a, b, c), std::tuple(0, 1, 3));
    }
    moves.push_back(move);
  }
  // Three rotations take corner 0 to corner 63, sending cell 5 to 43, 46 or 58, and eight triples
  // reach them. The first match is (0, 1, 2): B takes 5 to 36, then C takes 36 to 43. The last is
  // (3, 1, 1), so the search rests one past it.
  EXPECT_EQ(moves, (std::vector<int>{43, 58, 43, 46, 58, 43, 46, 43}));
  EXPECT_EQ(std::tuple(a, b, c), std::tuple(3, 1, 2));
}

TEST(Rotation, FindRotationOnEmptyBoardsAndRefusals) {
  const TPosition empty;
  uint8_t a = 0, b = 0, c = 0;
  for (int n = 0; n < 64; ++n) {
    uint8_t move = 0;
    ASSERT_TRUE(empty.FindRotation(empty, move, a, b, c)) << n;
  }
  // All 64 triples fit an empty board, so after (3, 3, 3) the triple carries over to (4, 0, 0),
  // where the search is exhausted.
  EXPECT_EQ(std::tuple(a, b, c), std::tuple(4, 0, 0));
  uint8_t move = 9;
  EXPECT_FALSE(empty.FindRotation(empty, move, a, b, c));
  EXPECT_EQ(move, 9);
  EXPECT_EQ(std::tuple(a, b, c), std::tuple(4, 0, 0));

  a = b = c = 0;
  EXPECT_FALSE(PositionWith({0}).FindRotation(PositionWith({0, 5}), move, a, b, c));
  EXPECT_EQ(std::tuple(a, b, c), std::tuple(0, 0, 0));

  TPosition counted = PositionWith({7}, {9});
  TPosition recounted = counted;
  // A different MoveCount does not prevent a match, since the cells decide. The match is (0, 0,
  // 0), which turns nothing, so move stays 11.
  recounted.MoveCount = 30;
  move = 11;
  EXPECT_TRUE(counted.FindRotation(recounted, move, a, b, c));
  EXPECT_EQ(move, 11);
  EXPECT_EQ(std::tuple(a, b, c), std::tuple(0, 0, 1));
}

// The plain rule, rotating a whole copy per triple, against the table-driven search.
TEST(Rotation, FindRotationMatchesThePlainSearch) {
  TRandom random(5);
  for (int n = 0; n < 300; ++n) {
    TPosition p;
    int moves = int(random.Below(12));
    for (int k = 0; k < moves; ++k) p.Play(uint8_t(random.Below(64)));
    TPosition target = p;
    if (n % 3) target.RotatePosition(uint8_t(random.Below(4)), uint8_t(random.Below(4)), uint8_t(random.Below(4)));
    if (n % 7 == 0) target.Play(uint8_t(random.Below(64)));
    uint8_t a = 0, b = 0, c = 0;
    int t = 0;
    for (;;) {
      uint8_t move = uint8_t(random.Below(64));
      const uint8_t original = move;
      // plain: next matching triple from t on
      int match = -1;
      // u numbers the triples in search order with the third count running fastest: 27 stands for
      // (1, 2, 3), as 27 / 16 = 1, 27 / 4 % 4 = 2 and 27 % 4 = 3.
      for (int u = t; u < 64 && match < 0; ++u) {
        TPosition scratch = p;
        scratch.RotatePosition(uint8_t(u / 16), uint8_t(u / 4 % 4), uint8_t(u % 4));
        if (scratch.SameCells(target)) match = u;
      }
      bool found = p.FindRotation(target, move, a, b, c);
      ASSERT_EQ(found, match >= 0);
      if (!found) {
        EXPECT_EQ(move, original);
        break;
      }
      uint8_t expected = original;
      TPosition::RotateCell(expected, uint8_t(match / 16), uint8_t(match / 4 % 4), uint8_t(match % 4));
      EXPECT_EQ(move, expected);
      t = match + 1;
      EXPECT_EQ(a * 16 + b * 4 + c, t);
    }
  }
}

}  // namespace
