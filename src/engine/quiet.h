// Wins one quiet move deeper than the chains of threes: the attacker plays a
// move that makes no three but threatens one (were it to move again, a chain
// of threes would win), and every answer of the defender leaves it such a
// chain or another such threat. The defender's answers are all tried, its own
// threes included, so a win found is a win against every defence.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/threats.h"

namespace engine {

class TQuietWinSearch {
public:
  // nodeLimit bounds the work of one Solve, its chains of threes included,
  // and the deadline its time; a search stopped by either answers "no win
  // found" (HitLimit tells).
  explicit TQuietWinSearch(uint64_t nodeLimit,
                           std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

  // The first move of a win of own (to move) against other with at most
  // quiet threatening moves along any line of play, or NoCell. A plain chain
  // of threes counts too.
  uint8_t Solve(uint64_t own, uint64_t other, int quiet = 1);

  uint64_t Nodes() const { return NodeCount; }
  bool HitLimit() const { return Aborted; }
  void SetNodeLimit(uint64_t limit) { NodeLimit = limit; }

private:
  bool Attacker(uint64_t own, uint64_t other, int quiet, uint8_t* move);
  // chain: the cells of the chain of threes the attacker threatens.
  bool Defender(uint64_t own, uint64_t other, int quiet, uint64_t chain);
  // The defender has a move after which the attacker has no such win.
  bool Refuted(uint64_t own, uint64_t other, int quiet, uint64_t chain);
  // A chain of threes for own, to move; within what is left of the work.
  bool Chain(uint64_t own, uint64_t other);

  TThreatSearch Threats;
  // The defender's positions decided so far: what they hold depends on the
  // cells and the quiet moves left alone, so they serve every later Solve.
  struct TEntry {
    uint64_t Own = 0, Other = 0;
    int8_t Quiet = 0;
    bool Used = false, Won = false;
  };
  std::vector<TEntry> Table;
  uint64_t NodeCount = 0, NodeLimit, Calls = 0;
  std::chrono::steady_clock::time_point Deadline;
  bool Aborted = false;
};

}  // namespace engine
