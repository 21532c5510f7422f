#include <gtest/gtest.h>

#include <random>

#include "engine/threats.h"
#include "engine_support.h"

using namespace engine;

namespace {

// The forced win written the plain way: the attacker tries every cell that
// makes a three (or the block it owes), and the defender answers with EVERY
// empty cell, not only the block; the attacker wins if each answer loses.
bool ReferenceWin(uint64_t a, uint64_t d, int threes) {
  if (CompletingCells(a, d)) return true;
  if (threes == 0) return false;
  const uint64_t empty = ~(a | d);
  const uint64_t owed = CompletingCells(d, a);
  const uint64_t tries = owed ? owed : ThreeMakingCells(a, d);
  for (uint64_t m = tries; m; m &= m - 1) {
    const uint64_t a2 = a | (m & -m);
    bool all = true;
    for (uint64_t r = empty & ~(m & -m); r && all; r &= r - 1) {
      const uint64_t reply = r & -r;
      if (CompletingCells(d, a2) & reply) all = false;  // the defender completes a line
      else all = ReferenceWin(a2, d | reply, threes - 1);
    }
    if (all && (empty & ~(m & -m))) return true;
  }
  return false;
}

// A search that forgets the defender's three made by its forced block.
bool ForgetfulWin(uint64_t a, uint64_t d, int threes) {
  if (CompletingCells(a, d)) return true;
  if (threes == 0) return false;
  for (uint64_t m = ThreeMakingCells(a, d); m; m &= m - 1) {
    const uint64_t a2 = a | (m & -m);
    const uint64_t t = CompletingCells(a2, d);
    if (std::popcount(t) >= 2) return true;
    if (t && ForgetfulWin(a2, d | t, threes - 1)) return true;
  }
  return false;
}

uint64_t Cells(std::initializer_list<int> cells) {
  uint64_t m = 0;
  for (int c : cells) m |= uint64_t(1) << c;
  return m;
}

}  // namespace

TEST(Threats, AgreeWithThePlainSearchOnRandomPositions) {
  std::mt19937_64 rng(2024);
  int wins = 0, checked = 0;
  for (int round = 0; round < 400; ++round) {
    const TPlanes p = RandomPlanes(rng, 6 + int(rng() % 10));
    if (CompletingCells(p.X, p.O)) continue;  // the attacker to move with no line to finish
    for (int threes = 1; threes <= 3; ++threes) {
      TThreatSearch search(1000000);
      const uint8_t move = search.Solve(p.X, p.O, threes);
      ASSERT_FALSE(search.HitLimit());
      const bool reference = ReferenceWin(p.X, p.O, threes);
      ASSERT_EQ(move != NoCell, reference) << "round " << round << " threes " << threes;
      if (move != NoCell) {
        // The move itself wins against every answer.
        ASSERT_FALSE(((p.X | p.O) >> move) & 1);
        const uint64_t a2 = p.X | uint64_t(1) << move;
        for (uint64_t r = ~(a2 | p.O); r; r &= r - 1)
          ASSERT_TRUE(!(CompletingCells(p.O, a2) & (r & -r)) && ReferenceWin(a2, p.O | (r & -r), threes - 1));
        ++wins;
      }
      ++checked;
    }
  }
  EXPECT_GT(wins, 20);
  EXPECT_GT(checked, 500);
}

TEST(Threats, FixturesIncludingTheBlockThatMakesAThree) {
  struct TCase {
    const char* Name;
    uint64_t A, D;
    int Threes;
    bool Win;
    bool ForgetfulClaims = false;  // what a search forgetting the block's three says
  } cases[] = {
      {"a line to finish", Cells({0, 1, 2}), Cells({16, 17, 18}), 1, true, true},
      {"a double threat at once", Cells({1, 2, 4, 8}), Cells({43, 46, 59}), 1, true, true},
      // The defender's forced block makes a three and the attacker's answer
      // threatens nothing: a search that forgets the block's three claims a win.
      {"the block that makes a three breaks the chain", Cells({12, 17, 40, 51, 63}),
       Cells({16, 34, 42, 56, 58}), 2, false, true},
      // Here the block's three is answered by a block that makes a new three:
      // a search that gives up at the defender's three misses this win.
      {"the attacker's block goes on with the attack", Cells({6, 9, 24, 29, 32, 58}),
       Cells({21, 23, 26, 40, 43, 60}), 3, true, true},
      {"the defender has two threes", Cells({1, 2, 4, 8}), Cells({16, 17, 18, 20, 24}), 3, false, true},
  };
  for (const TCase& c : cases) {
    TThreatSearch search(1000000);
    EXPECT_EQ(search.Solve(c.A, c.D, c.Threes) != NoCell, c.Win) << c.Name;
    EXPECT_EQ(ReferenceWin(c.A, c.D, c.Threes), c.Win) << c.Name;
    EXPECT_EQ(ForgetfulWin(c.A, c.D, c.Threes), c.ForgetfulClaims) << c.Name;
  }
}
