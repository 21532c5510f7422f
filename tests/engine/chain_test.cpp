#include <gtest/gtest.h>

#include <random>

#include "model/lines.h"
#include "engine/chain.h"
#include "engine/prove.h"
#include "engine/threats.h"
#include "engine_support.h"
#include "proof_replay.h"

using namespace engine;

namespace {

// A move list reaching planes p (X first), for the model's replay.
std::vector<uint8_t> MovesOf(TPlanes p) {
  std::vector<uint8_t> moves;
  for (uint64_t x = p.X, o = p.O; x | o;) {
    moves.push_back(LowestCell(x));
    x &= x - 1;
    if (o) {
      moves.push_back(LowestCell(o));
      o &= o - 1;
    }
  }
  return moves;
}

}  // namespace

// Every win found replays against every reply, starts where the search
// itself starts, and is as short as wins get: none of one three fewer is
// found by a search that ran to its end.
TEST(Chain, FoundWinsReplayAndAreShortest) {
  std::mt19937_64 rng(77);
  int wins = 0;
  for (int round = 0; round < 300; ++round) {
    const TPlanes p = RandomPlanes(rng, 5 + int(rng() % 12));
    const TWinSearch win = FindWin(p.X, p.O, 100000);
    TThreatSearch plain(100000, 15);
    const uint8_t first = plain.Solve(p.X, p.O, ChainThrees);
    ASSERT_EQ(win.Found, first != NoCell) << BoardText(p);
    if (!win.Found) continue;
    ++wins;
    EXPECT_EQ(win.Proof.First(), first);
    EXPECT_TRUE(ReplayWins(MovesOf(p), win.Proof)) << BoardText(p);
    std::string why;
    EXPECT_TRUE(ProofHolds(p.X, p.O, win.Proof, &why)) << why;
    if (win.Proof.Threes() > 1) {
      const TWinSearch shorter = FindWin(p.X, p.O, 100000, win.Proof.Threes() - 1);
      EXPECT_FALSE(shorter.Found || shorter.HitLimit) << BoardText(p);
    }
  }
  EXPECT_GT(wins, 60);
}

TEST(Chain, SameAnswerWhateverCameBefore) {
  std::mt19937_64 rng(5);
  std::vector<TPlanes> positions;
  for (int i = 0; i < 40; ++i) positions.push_back(RandomPlanes(rng, 10));
  // The same positions in the opposite order: nothing of one search may carry into the next.
  std::vector<std::string> first, again(positions.size());
  for (const TPlanes& p : positions) first.push_back(ProofText(FindWin(p.X, p.O, 3000).Proof));
  for (std::size_t i = positions.size(); i-- > 0;) again[i] = ProofText(FindWin(positions[i].X, positions[i].O, 3000).Proof);
  EXPECT_EQ(first, again);
}

// A proof broken in one place is refused, and the replay of the board model
// agrees. The position: X on 1, 2, 4, 8 (the fork at 0), O on 63, 54, 45, 59.
TEST(Chain, BrokenProofsAreRefused) {
  const std::vector<uint8_t> moves{1, 63, 2, 54, 4, 45, 8, 59};
  uint64_t x = 0, o = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) (i % 2 ? o : x) |= CellBit(moves[i]);
  const TWinProof fork{{0}, CellBit(3) | CellBit(12), false};
  ASSERT_TRUE(ProofHolds(x, o, fork));
  ASSERT_TRUE(ReplayWins(moves, fork));
  // X 3 makes the row's three, O blocks at 0, and X has no double threat with 12.
  // Model: whether the model's replay, which reads only the moves, sees the fault too.
  const struct {
    const char* Name;
    TWinProof Proof;
    bool Model;
  } broken[] = {
      {"no moves", {{}, 0, false}, true},
      {"ends with the defender", {{3, 0}, 0, false}, true},
      {"one threat is no double threat", {{3, 0, 12}, CellBit(0), false}, true},
      {"the block is elsewhere", {{3, 5, 0}, CellBit(12), false}, true},
      {"a taken cell", {{1}, CellBit(3), false}, true},
      {"a line claimed that is not there", {{0}, CellBit(0) | CellBit(1) | CellBit(2) | CellBit(3), true}, false},
      {"the wrong final cells", {{0}, CellBit(3), false}, false},
  };
  for (const auto& b : broken) {
    std::string why;
    EXPECT_FALSE(ProofHolds(x, o, b.Proof, &why)) << b.Name;
    EXPECT_FALSE(why.empty()) << b.Name;
    if (b.Model) {
      EXPECT_FALSE(ReplayWins(moves, b.Proof)) << b.Name;
    }
  }
  // The defender's three must be blocked first: with O on 50 and 58 beside
  // 54, O completes 62 unless X's first move takes it.
  const uint64_t o2 = o | CellBit(50) | CellBit(58);
  EXPECT_FALSE(ProofHolds(x | CellBit(20) | CellBit(40), o2, fork));
}

TEST(Chain, TextNamesBlocksAndFinish) {
  EXPECT_EQ(ProofText({{17, 18, 5, 6, 22}, CellBit(38) | CellBit(54), false}), "17 (18) 5 (6) 22 => 38 54");
  EXPECT_EQ(ProofText({{3}, 0xF, true}), "3 => line");
}
