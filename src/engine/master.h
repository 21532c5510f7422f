// "Мастер", the strong computer player.
//
// As the first player it follows a proved winning strategy: win at once; else
// block the opponent's one three; else the strategic move of the strategy
// dictionary, looked up under the 192 automorphisms of the board; else a
// forced win by a chain of threats. As the second player (or in any position
// the strategy does not cover) it searches: its own forced wins, defence
// against the opponent's forced wins it can see, then an alpha-beta search
// with iterative deepening under the time budget.
//
// A TMaster is built once, loads the dictionary once, and is then read-only:
// BestMove never changes the position it is given and keeps no state between
// calls, so one TMaster may serve several callers (one call at a time per
// TMaster, because the statistics of the last call live in it).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "model/position.h"

namespace engine {

class TDictionary;

// The outcome of loading the dictionary: Ok, or the reason in Russian, naming
// the file and, for a damaged line, its number ("…: строка 17: …").
struct TLoadResult {
  bool Ok = false;
  std::string Error;
  int Line = 0;  // the first faulty line, 0 when the fault is not one line's
};

// What the last BestMove did.
struct TMoveStats {
  uint64_t Nodes = 0;         // positions visited by the searches
  int Depth = 0;              // deepest completed alpha-beta iteration (0: none run)
  const char* Rule = "";      // the rule that chose the move: "win", "block",
                              // "dictionary", "forced", "defence", "search"
  std::chrono::microseconds Time{0};
};

class TMaster {
public:
  TMaster();
  ~TMaster();
  TMaster(const TMaster&) = delete;
  TMaster& operator=(const TMaster&) = delete;

  // Reads the strategy dictionary. A missing, unreadable or altered file is
  // refused as a whole: the result names the file and line, and the player
  // keeps no part of it (Ready() is then false).
  TLoadResult LoadDictionary(const std::string& path);
  bool Ready() const;

  // The cell for the side to move, or NoCell when the game is over or the
  // board full. Returns within about budget (the forced-win steps of the first
  // player's strategy are bounded separately and are fast), and usually long
  // before it: the budget also sets a fixed work per millisecond, so a move
  // is the same as BestMoveByNodes of that work unless the deadline comes
  // first. Without a loaded dictionary the first player plays by search alone.
  uint8_t BestMove(const TPosition& position, std::chrono::milliseconds budget) const;
  // The same with the searches bounded by work instead of the clock (about
  // budgetNodes positions), so that the move is the same on every machine:
  // for benches, tests and proofs.
  uint8_t BestMoveByNodes(const TPosition& position, uint64_t budgetNodes) const;

  // Statistics of the last BestMove.
  const TMoveStats& LastStats() const { return Stats; }

private:
  uint8_t Move(const TPosition& position, std::chrono::milliseconds budget, uint64_t budgetNodes) const;
  std::unique_ptr<TDictionary> Dictionary;
  mutable TMoveStats Stats;
};

}  // namespace engine
