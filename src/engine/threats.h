// Threat-space search: can the attacker, to move, win by a chain of threes,
// each answered by the one block the defender has? A defender's block that
// makes a three of its own must be answered at once, and the attacker's
// answer counts only when it makes a new three (or wins) itself; the chain
// ends in a double threat or a win. Only such wins are claimed, so a win
// found is a win against every defence.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class TThreatSearch {
public:
  // nodeLimit bounds the work of one Solve; a search that hits it answers
  // "no win found".
  explicit TThreatSearch(uint64_t nodeLimit, unsigned tableBits = 16);

  // The first move of a forced win of own (to move) against other, with up to
  // maxThrees threes, or NoCell. Shorter wins are found first, unless
  // shortestFirst is false: then one pass looks for any win up to maxThrees.
  uint8_t Solve(uint64_t own, uint64_t other, int maxThrees = 40, bool shortestFirst = true);

  // The cells of the win last found: the attacker's moves, the defender's
  // forced blocks and the cells of the final threats. A defence that takes
  // none of them leaves that win standing.
  uint64_t WinningCells() const { return Path; }
  uint64_t Nodes() const { return NodeCount; }

  bool HitLimit() const { return Aborted; }
  void SetNodeLimit(uint64_t limit) { NodeLimit = limit; }
  // Forgets everything searched, as a new search would, without clearing the
  // table: a search kept for many positions answers each as a fresh one.
  void Forget() { ++Generation; }

private:
  bool Attack(uint64_t own, uint64_t other, int depth, uint8_t* move);

  struct TEntry {
    uint64_t Own = 0, Other = 0;
    uint32_t Generation = 0;
    int8_t FailDepth = -1;  // no win within this many threes
  };
  static constexpr int8_t Final = 127;  // no win at any depth
  std::vector<TEntry> Table;
  uint64_t Mask;
  uint32_t Generation = 1;
  uint64_t NodeCount = 0, NodeLimit;
  bool Aborted = false;
  bool DepthHit = false;  // some line of the search was cut by the depth
  uint64_t Path = 0;
};

}  // namespace engine
