// The proof walk: every reply of the second player against the first
// player's strategy, from the empty board, one position of each class under
// the 192 maps, until every line ends in a first-player win.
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
  // Called now and then with the positions walked so far.
  std::function<void(uint64_t)> Progress;
  // Called at once for every gap found, so that a long walk cut short still
  // shows what it found.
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
  bool Proved() const { return Gaps.empty() && Open == 0; }
};

TProveResult Prove(const TDictionary& dictionary, const TProveOptions& options);

// 64 characters, cell order: . empty, X, O.
std::string BoardText(TPlanes position);

}  // namespace engine
