#include "engine/strategy.h"

#include "engine/bits.h"

namespace engine {

uint8_t StrategyMove(const TDictionary& dictionary, TPlanes position, TThreatSearch& threats, const char** rule) {
  const char* unused;
  const char*& why = rule ? *rule : unused;
  if (const uint64_t wins = WinCells(position.X, position.O)) {
    why = "win";
    return LowestCell(wins);
  }
  if (const uint64_t blocks = WinCells(position.O, position.X)) {
    why = "block";
    return LowestCell(blocks);
  }
  if (const uint8_t move = dictionary.Lookup(position); move != NoCell) {
    why = "dictionary";
    return move;
  }
  why = "forced";
  const TCanonical canonical = Canonical(position);
  uint8_t move = threats.RememberedWin(canonical.Planes);
  if (move == NoCell) {
    threats.SetNodeLimit(StrategyNodes);
    threats.RememberWins(true);
    move = threats.Solve(canonical.Planes.X, canonical.Planes.O, StrategyThrees);
    threats.RememberWins(false);
  }
  if (move == NoCell) {
    why = "gap";
    return NoCell;
  }
  return CellMap(InverseMap(canonical.Map))[move];
}

}  // namespace engine
