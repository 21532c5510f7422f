// The proof walk: every reply of the second player against the first
// player's strategy, from the empty board, one position of each class under
// the 192 maps, until every line ends in a first-player win. The strategy is
// asked through one map, as a game drawn with it asks; the walk runs on
// several threads that share the positions still to walk and those seen.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/dictionary.h"

namespace engine {

struct TProveGap {
  TPlanes Position;   // the first player to move, or after a lost line
  std::string Why;
};

struct TProveOptions {
  // Walk only up to this many moves of the first player (0: to the end);
  // positions beyond are counted as open.
  int MaxMoves = 0;
  // The classes of the second player's first reply to walk, by number from 1
  // in the order the walk lists them (empty: all).
  std::vector<int> Openings;
  // The map the strategy plays through (0 the identity).
  int Map = 0;
  // Threads walking at once (0: one a core). The figures do not depend on it.
  unsigned Jobs = 1;
  // Called now and then with the positions walked so far (from any thread,
  // one call at a time).
  std::function<void(uint64_t)> Progress;
  // Called at once for every gap found, so that a long walk cut short still
  // shows what it found (from any thread, one call at a time).
  std::function<void(const TProveGap&)> Gap;
};

struct TProveResult {
  int Openings = 0;         // classes of the second player's first reply
  uint64_t Positions = 0;   // distinct classes where the strategy moved
  uint64_t Won = 0;         // replies answered by a completed line
  uint64_t Open = 0;        // positions left at the bound
  uint64_t ForcedMoves = 0; // moves that came from the forced-win search
  std::vector<TProveGap> Gaps;
  std::chrono::duration<double> Time{};
  unsigned Jobs = 1;        // threads that walked
  bool Proved() const { return Gaps.empty() && Open == 0; }
};

TProveResult Prove(const TDictionary& dictionary, const TProveOptions& options);

// 64 characters, cell order: . empty, X, O.
std::string BoardText(TPlanes position);

}  // namespace engine
