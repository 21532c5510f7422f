// The fast tactics against the plain versions of tests/model/reference_tactics,
// over positions of seeded games: every move count 0..63, both marks, every
// empty cell, and checks that the searches leave the position as it came.
#include <gtest/gtest.h>

#include <vector>

#include "model/position.h"
#include "model/random.h"
#include "model/reference_tactics.h"
#include "model/tactics.h"
#include "model/tactics_corpus.h"

namespace {

// 1,600 random games to the full board (102,400 positions) and 1,500 games of
// the tactical player (about 40,000 positions, most of them with threats).
const std::vector<TPosition>& Corpus() {
  static const std::vector<TPosition> positions = [] {
    std::vector<TPosition> all = corpus::RandomGames(20240611, 1600);
    const std::vector<TPosition> tactical = corpus::TacticalGames(7, 1500);
    all.insert(all.end(), tactical.begin(), tactical.end());
    return all;
  }();
  return positions;
}

// The same position with one cell holding 3, as a damaged stored record brings.
TPosition Damaged(const TPosition& p, uint8_t cell) {
  uint8_t packed[16];
  p.Pack(packed);
  packed[cell / 4] = uint8_t(packed[cell / 4] | 3 << (6 - 2 * (cell % 4)));
  TPosition out;
  out.Unpack(packed);
  return out;
}

void ExpectThreatTestsMatch(const TPosition& p, size_t n) {
  for (uint8_t cell = 0; cell < 64; ++cell) {
    if (p.CellAt(cell) != 0) continue;
    for (uint8_t mark : {uint8_t(1), uint8_t(2)}) {
      ASSERT_EQ(p.ThreatCell(cell, mark), reference::ThreatCell(p, cell, mark))
          << "position " << n << " cell " << int(cell) << " mark " << int(mark);
      ASSERT_EQ(p.IsDoubleThreat(cell, mark), reference::IsDoubleThreat(p, cell, mark))
          << "position " << n << " cell " << int(cell) << " mark " << int(mark);
    }
  }
}

TEST(TacticsDifferential, ThreatTestsMatchThePlainWalk) {
  const auto& positions = Corpus();
  ASSERT_GE(positions.size(), 100000u);
  std::array<int, 64> byCount{};
  for (size_t n = 0; n < positions.size(); ++n) {
    const TPosition& p = positions[n];
    ++byCount[p.MoveCount];
    ExpectThreatTestsMatch(p, n);
    if (n % 16 == 0) ExpectThreatTestsMatch(Damaged(p, uint8_t(n * 7 % 64)), n);
    if (HasFatalFailure()) return;
  }
  for (int count = 0; count < 64; ++count) EXPECT_GT(byCount[count], 0) << count;
}

// One search on one cell: the same answer as the plain version, and the
// position (cells, MoveCount, GameOver) as it came.
template <typename Fast, typename Plain>
bool ExpectSearchMatches(Fast fast, Plain plain, const TPosition& p, uint8_t cell, uint8_t m, size_t n) {
  TPosition ours = p, theirs = p;
  const bool expected = plain(theirs, cell, m);
  const bool got = fast(ours, cell, m);
  EXPECT_EQ(got, expected) << "position " << n << " cell " << int(cell) << " mark " << int(m);
  EXPECT_EQ(ours, p) << "position " << n << " cell " << int(cell);
  EXPECT_EQ(theirs, p) << "position " << n << " cell " << int(cell);
  return expected;
}

// ForcedWin on every empty cell of every position; besides the side to move,
// every 8th position also with the other mark, with GameOver set, and damaged.
TEST(TacticsDifferential, ForcedWinMatchesThePlainSearch) {
  const auto& positions = Corpus();
  int wins = 0;
  for (size_t n = 0; n < positions.size(); ++n) {
    const TPosition& p = positions[n];
    const uint8_t m = p.SideToMove();
    for (uint8_t cell = 0; cell < 64; ++cell) {
      if (p.CellAt(cell) != 0) continue;
      wins += ExpectSearchMatches(ForcedWin, reference::ForcedWin, p, cell, m, n);
      if (n % 8 == 0) {
        ExpectSearchMatches(ForcedWin, reference::ForcedWin, p, cell, uint8_t(3 - m), n);
        TPosition over = p;
        over.GameOver = 1;
        ExpectSearchMatches(ForcedWin, reference::ForcedWin, over, cell, m, n);
      }
    }
    if (n % 8 == 4) {
      const TPosition damaged = Damaged(p, uint8_t(n * 5 % 64));
      for (uint8_t cell = 0; cell < 64; ++cell)
        if (damaged.CellAt(cell) == 0)
          ExpectSearchMatches(ForcedWin, reference::ForcedWin, damaged, cell, damaged.SideToMove(), n);
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(wins, 1000);
}

// LosingMove: the plain search costs three nested scans per cell, so it runs
// on every 40th position (every empty cell, the side to move), with the other
// mark, GameOver and a damaged cell on every 400th.
TEST(TacticsDifferential, LosingMoveMatchesThePlainSearch) {
  const auto& positions = Corpus();
  int losing = 0, tried = 0;
  for (size_t n = 0; n < positions.size(); n += 40) {
    const TPosition& p = positions[n];
    const uint8_t m = p.SideToMove();
    for (uint8_t cell = 0; cell < 64; ++cell) {
      if (p.CellAt(cell) != 0) continue;
      ++tried;
      losing += ExpectSearchMatches(LosingMove, reference::LosingMove, p, cell, m, n);
      if (n % 400 == 0) {
        ExpectSearchMatches(LosingMove, reference::LosingMove, p, cell, uint8_t(3 - m), n);
        TPosition over = p;
        over.GameOver = 1;
        ExpectSearchMatches(LosingMove, reference::LosingMove, over, cell, m, n);
      }
    }
    if (n % 400 == 0) {
      const TPosition damaged = Damaged(p, uint8_t(n * 5 % 64));
      for (uint8_t cell = 0; cell < 64; ++cell)
        if (damaged.CellAt(cell) == 0)
          ExpectSearchMatches(LosingMove, reference::LosingMove, damaged, cell, damaged.SideToMove(), n);
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(losing, 500) << "of " << tried;
}

// The whole stage-6 scan in one pass against LosingMove cell by cell: on every
// position against the fast search, and on every 200th against the plain one;
// with the other mark, GameOver and a damaged cell now and then.
TEST(TacticsDifferential, FindLosingCellsMatchesLosingMoveCellByCell) {
  const auto& positions = Corpus();
  int flagged = 0;
  auto check = [&](const TPosition& p, uint8_t m, size_t n, bool plain) {
    TPosition scanned = p;
    const TLosingCells losingCells = FindLosingCells(scanned, m);
    ASSERT_EQ(scanned, p) << "position " << n;
    int expected = 0;
    for (uint8_t cell = 0; cell < 64; ++cell) {
      bool losing = false;
      if (p.CellAt(cell) == 0) {
        TPosition q = p;
        losing = plain ? reference::LosingMove(q, cell, m) : LosingMove(q, cell, m);
      }
      expected += losing;
      ASSERT_EQ(losingCells[cell], losing ? 1 : 0) << "position " << n << " cell " << int(cell) << " mark " << int(m);
    }
    ASSERT_EQ(losingCells.Count, expected) << "position " << n;
    flagged += expected;
  };
  for (size_t n = 0; n < positions.size(); ++n) {
    const TPosition& p = positions[n];
    const bool plain = n % 200 == 100;
    check(p, p.SideToMove(), n, plain);
    if (n % 50 == 0) {
      check(p, uint8_t(3 - p.SideToMove()), n, plain);
      TPosition over = p;
      over.GameOver = 1;
      check(over, p.SideToMove(), n, plain);
      const TPosition damaged = Damaged(p, uint8_t(n * 3 % 64));
      check(damaged, damaged.SideToMove(), n, plain);
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(flagged, 10000);
}

// Under the same generator state both versions answer the same cell and leave
// the generator in the same state, with no cell flagged losing and with flags.
TEST(TacticsDifferential, PlaneDefenceMatchesUnderTheSameDraws) {
  TRandom random;
  const auto& positions = Corpus();
  int answers = 0;
  random.Seed(99);
  for (size_t n = 0; n < positions.size(); n += 3) {
    const TPosition& p = positions[n];
    TLosingCells losing;
    if (n % 2 == 1)
      for (uint8_t cell = 0; cell < 64; ++cell)
        if ((cell * 13 + n) % 5 == 0) losing.Add(cell);
    for (uint8_t m : {uint8_t(1), uint8_t(2)}) {
      const TRandomState state = random.State();
      const uint8_t expected = reference::PlaneDefence(p, m, losing, random);
      const TRandomState after = random.State();
      random.SetState(state);
      const uint8_t got = PlaneDefence(p, m, losing, random);
      ASSERT_EQ(got, expected) << "position " << n << " mark " << int(m);
      ASSERT_TRUE(random.State() == after) << "position " << n << " mark " << int(m);
      answers += got != NoCell;
    }
  }
  EXPECT_GT(answers, 1000);
}

TEST(TacticsDifferential, PlanePatternMatchesOnEveryKindOfGrid) {
  TRandom random;
  // Grids of 0..3 drawn at random, both marks: the counts, the pattern and the
  // chosen cell agree, and so do the generator states after the call.
  std::mt19937 rng(5);
  random.Seed(3);
  int matches = 0;
  for (int n = 0; n < 200000; ++n) {
    TPlaneGrid grid{};
    // Mostly sparse grids, where the pattern can hold.
    for (uint8_t& v : grid) v = uint8_t(rng() % 4 == 0 ? rng() % 4 : 0);
    const uint8_t m = uint8_t(1 + rng() % 2);
    uint8_t row = 9, column = 9, refRow = 9, refColumn = 9;
    const TRandomState state = random.State();
    const bool expected = reference::PlanePattern(grid, m, refRow, refColumn, random);
    const TRandomState after = random.State();
    random.SetState(state);
    ASSERT_EQ(PlanePattern(grid, m, row, column, random), expected) << n;
    ASSERT_TRUE(random.State() == after) << n;
    ASSERT_EQ(row, refRow) << n;
    ASSERT_EQ(column, refColumn) << n;
    matches += expected;
  }
  EXPECT_GT(matches, 1000);
}

}  // namespace
