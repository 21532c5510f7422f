#include "engine/strategy.h"

#include "model/lines.h"
#include "engine/threats.h"

namespace engine {

uint8_t StrategyMove(const TDictionary& dictionary, TPlanes position, const char** rule, uint64_t* nodes) {
  const char* unused;
  const char*& why = rule ? *rule : unused;
  if (const uint64_t wins = CompletingCells(position.X, position.O)) {
    why = "win";
    return LowestCell(wins);
  }
  if (const uint64_t blocks = CompletingCells(position.O, position.X)) {
    why = "block";
    return LowestCell(blocks);
  }
  if (const uint8_t move = dictionary.Lookup(position); move != NoCell) {
    why = "dictionary";
    return move;
  }
  // The shortest win first, on a small budget: most positions past the
  // dictionary have one of a few threes. Failing that, one pass at the full
  // length of chain: where the short wins run out, a longer one is found in a
  // thousandth of the work that proving every shorter chain fails takes.
  why = "forced";
  const TCanonical canonical = Canonical(position);
  // One search a thread, its table forgotten rather than built anew: the
  // table is larger than most searches here ever touch.
  thread_local TThreatSearch threats(StrategyShortNodes);
  threats.Forget();
  threats.SetNodeLimit(StrategyShortNodes);
  uint8_t move = threats.Solve(canonical.Planes.X, canonical.Planes.O, StrategyThrees);
  uint64_t work = threats.Nodes();
  if (move == NoCell && threats.HitLimit()) {
    threats.SetNodeLimit(StrategyNodes);
    move = threats.Solve(canonical.Planes.X, canonical.Planes.O, StrategyThrees, false);
    work += threats.Nodes();
  }
  if (nodes) *nodes = work;
  if (move == NoCell) {
    why = "gap";
    return NoCell;
  }
  return CellMap(InverseMap(canonical.Map))[move];
}

uint8_t MappedStrategyMove(const TDictionary& dictionary, TPlanes position, int map, const char** rule,
                           uint64_t* nodes) {
  const uint8_t move = StrategyMove(dictionary, MapPlanes(map, position), rule, nodes);
  return move < 64 ? CellMap(InverseMap(map))[move] : NoCell;
}

}  // namespace engine
