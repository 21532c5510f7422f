#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/quiet.h"
#include "engine/threats.h"
#include "engine_support.h"

using namespace engine;

namespace {

bool Chain(uint64_t own, uint64_t other) {
  static TThreatSearch search(10000000);
  search.Forget();
  return search.Solve(own, other, 40, false) != NoCell;
}

bool ReferenceDefender(uint64_t own, uint64_t other, int quiet);

// The quiet win written the plain way: no table, no ordering, and the
// defender answers with EVERY empty cell, not only those near the chain.
bool ReferenceAttacker(uint64_t own, uint64_t other, int quiet) {
  if (CompletingCells(own, other)) return true;
  const uint64_t owed = CompletingCells(other, own);
  if (SeveralCells(owed)) return false;
  if (Chain(own, other)) return true;
  if (owed) return Chain(own | owed, other) && ReferenceDefender(own | owed, other, quiet);
  if (quiet == 0) return false;
  for (uint64_t q = ~(own | other); q; q &= q - 1) {
    const uint64_t bit = q & -q;
    if (!CompletingCells(own | bit, other) && Chain(own | bit, other) && ReferenceDefender(own | bit, other, quiet - 1))
      return true;
  }
  return false;
}

bool ReferenceDefender(uint64_t own, uint64_t other, int quiet) {
  if (CompletingCells(other, own)) return false;
  for (uint64_t r = ~(own | other); r; r &= r - 1)
    if (!ReferenceAttacker(own, other | (r & -r), quiet)) return false;
  return true;
}

}  // namespace

// The search skips the defender's answers that leave the chain standing and
// keeps what it decided in a table: it must find exactly the wins the plain
// search finds, and its move must be one of them.
TEST(QuietWins, AgreeWithThePlainSearchOnRandomPositions) {
  std::mt19937_64 rng(77);
  int quietOnly = 0, none = 0, undecided = 0;
  TQuietWinSearch search(10000000);  // one search for all: its table must not mislead a later one
  for (int round = 0; round < 150; ++round) {
    // Early positions: later ones seldom hold a quiet win without a chain.
    const TPlanes p = RandomPlanes(rng, 3 + int(rng() % 3));
    if (CompletingCells(p.X, p.O) || Chain(p.X, p.O)) continue;
    const uint8_t move = search.Solve(p.X, p.O);
    if (search.HitLimit()) {  // a rare open board too large for the bound: nothing is claimed
      ++undecided;
      continue;
    }
    const bool reference = ReferenceAttacker(p.X, p.O, 1);
    ASSERT_EQ(move != NoCell, reference) << "round " << round;
    if (move == NoCell) {
      ++none;
      continue;
    }
    ++quietOnly;
    ASSERT_FALSE(((p.X | p.O) >> move) & 1);
    EXPECT_TRUE(ReferenceDefender(p.X | CellBit(move), p.O, 0) || CompletingCells(p.O, p.X) == CellBit(move))
        << "round " << round << " move " << int(move);
  }
  EXPECT_GT(quietOnly, 25);
  EXPECT_GT(none, 25);
  EXPECT_LT(undecided, 5);
}

// From a game the learning level won against "Мастер": after the first
// seven moves only five answers leave the first player no quiet threat
// that wins, and the search finds a win after each of the other 52.
TEST(QuietWins, TheAnswersThatLeaveNoQuietWin) {
  const int game[] = {26, 15, 25, 27, 42, 59, 43};
  uint64_t x = 0, o = 0;
  for (int k = 0; k < 7; ++k) (k % 2 ? o : x) |= CellBit(uint8_t(game[k]));
  uint64_t holding = 0;
  TQuietWinSearch search(20000000);
  for (uint64_t e = ~(x | o); e; e &= e - 1) {
    const bool lost = search.Solve(x, o | (e & -e), 1) != NoCell;
    ASSERT_FALSE(search.HitLimit()) << "cell " << std::countr_zero(e);
    if (!lost) holding |= e & -e;
  }
  EXPECT_EQ(holding, CellBit(10) | CellBit(40) | CellBit(41) | CellBit(51) | CellBit(60));
}
