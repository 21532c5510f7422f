// The general search of the engine for either side: alpha-beta on the two bit
// planes with iterative deepening under a deadline, forced blocks searched
// past the horizon, and a transposition table keyed by the position reduced
// under the 192 automorphisms.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/threats.h"

namespace engine {

using TClock = std::chrono::steady_clock;

class TAlphaBeta {
public:
  // The search stops at the deadline or after nodeLimit nodes (0: no limit),
  // whichever comes first; a node limit alone makes it repeatable.
  TAlphaBeta(TClock::time_point deadline, uint64_t nodeLimit, unsigned tableBits = 16);

  // The best of the given moves (a mask of empty cells) for own, to move.
  // Always answers: the first move is kept when not even depth 1 finishes.
  // The move comes from the deepest odd iteration (see search.cpp); among the
  // moves it rates equal, seed (with the position) draws one. Once depth
  // settleDepth is done, no new iteration starts after the share settle of
  // the time (or of the node limit) is spent: a deeper one would seldom
  // finish, and most moves need no more.
  uint8_t Best(uint64_t own, uint64_t other, uint64_t moves, uint64_t seed = 0, int settleDepth = 5,
               double settle = 1.0 / 4);

  uint64_t Nodes() const { return NodeCount; }
  int Depth() const { return Completed; }

  // The open-lines score of a quiet position for own, to move; positive is good.
  static int Evaluate(uint64_t own, uint64_t other);

private:
  struct TAbort {};
  int Node(uint64_t own, uint64_t other, int depth, int alpha, int beta, int ply);

  struct TEntry {
    uint64_t Own = 0, Other = 0;
    int16_t Score = 0;
    int8_t Depth = -1;
    uint8_t Bound = 0;  // 1 exact, 2 lower, 3 upper
    uint8_t Move = 64;  // in the canonical frame
  };
  std::vector<TEntry> Table;
  uint64_t Mask;
  TClock::time_point Deadline;
  uint64_t NodeLimit;
  uint64_t NodeCount = 0;
  TThreatSearch Leaf;  // the short forced wins seen at the horizon
  int Completed = 0;
};

// The ordering's value of each of the moves: the open lines through it, own
// and the opponent's, and the double threats it makes or takes away.
std::array<int, 64> MoveValues(uint64_t own, uint64_t other, uint64_t moves);

// Move ordering: the cells of the most open lines, own and the opponent's.
// Returns the number of moves written to out.
int OrderMoves(uint64_t own, uint64_t other, uint64_t moves, uint8_t first, uint8_t* out);

constexpr int WinScore = 10000;

}  // namespace engine
