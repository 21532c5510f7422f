#include "engine/master.h"

#include <bit>

#include "engine/bits.h"
#include "engine/dictionary.h"
#include "engine/search.h"
#include "engine/strategy.h"
#include "engine/symmetry.h"
#include "model/random.h"

namespace engine {

namespace {

// The threat searches of a timed move get this much work a millisecond of
// its budget: they are bounded by work, the alpha-beta after them by the
// clock, and at the game's 200 ms they take a small part of it.
constexpr uint64_t NodesPerMs = 500;

}  // namespace

TVariation DrawVariation() {
  TVariation v;
  v.Map = int(Random(MapCount));
  v.Seed = uint64_t(Random(0xFFFFFFFFu)) << 32 | Random(0xFFFFFFFFu);
  return v;
}

TMaster::TMaster() : Dictionary(std::make_unique<TDictionary>()) {}
TMaster::~TMaster() = default;

TLoadResult TMaster::LoadDictionary(const std::string& path) { return Dictionary->Load(path); }
bool TMaster::Ready() const { return Dictionary->Size() != 0; }

uint8_t TMaster::BestMove(const TPosition& position, std::chrono::milliseconds budget, TVariation variation) const {
  const uint64_t threatNodes = std::max<uint64_t>(2000, NodesPerMs * uint64_t(std::max<int64_t>(budget.count(), 0)));
  return Move(position, budget, threatNodes, 0, variation);
}

uint8_t TMaster::BestMoveByNodes(const TPosition& position, uint64_t budgetNodes, TVariation variation) const {
  const uint64_t nodes = std::max<uint64_t>(budgetNodes, 2000);
  return Move(position, std::chrono::hours(24), nodes, nodes, variation);
}

uint8_t TMaster::Move(const TPosition& position, std::chrono::milliseconds budget, uint64_t threatNodes,
                      uint64_t searchNodes, TVariation variation) const {
  const auto start = TClock::now();
  const auto deadline = start + budget;
  Stats = TMoveStats{};
  const int map = variation.Map >= 0 && variation.Map < MapCount ? variation.Map : 0;
  auto done = [&](uint8_t move, const char* rule) {
    Stats.Rule = rule;
    Stats.Time = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - start);
    return move < 64 ? CellMap(InverseMap(map))[move] : NoCell;
  };
  // A cell holding both marks (only a damaged record brings one) is dead for
  // both sides: it sits in both planes. Everything below sees the board
  // through the game's map; the move is mapped back at the end.
  const TPlanes plain{position.CellsWith(1) | position.CellsWith(3), position.CellsWith(2) | position.CellsWith(3)};
  const uint64_t x = MapMask(map, plain.X), o = MapMask(map, plain.O);
  const uint64_t empty = ~(x | o);
  if (position.GameOver == 1 || !empty) return done(NoCell, "");
  const bool first = position.SideToMove() == 1;
  const uint64_t own = first ? x : o, other = first ? o : x;

  if (first && Ready() && std::popcount(x) == std::popcount(o) && !(x & o)) {
    const char* rule = "";
    const uint8_t move = MappedStrategyMove(*Dictionary, plain, map, &rule, &Stats.Nodes);
    if (move != NoCell) return done(CellMap(map)[move], rule);  // done maps it back
  }

  if (const uint64_t wins = WinCells(own, other)) return done(LowestCell(wins), "win");
  if (const uint64_t blocks = WinCells(other, own)) return done(LowestCell(blocks), "block");

  // Long forced wins, own and the opponent's, decide more games than the
  // depth of the alpha-beta does: the threat searches come first.
  TThreatSearch threats(threatNodes);
  const uint8_t win = threats.Solve(own, other);
  Stats.Nodes += threats.Nodes();
  if (win != NoCell) return done(win, "forced");

  // A move after which the opponent, to move, has a forced win loses: every
  // move is tried against the opponent's threat search, and only the moves
  // after which no win is found are searched further. Moves whose trial was
  // cut short come next; when every move loses, all are searched, the best
  // delaying one is still worth finding.
  uint64_t moves = empty;
  const char* rule = "search";
  {
    const bool threatened = threats.Solve(other, own) != NoCell;
    Stats.Nodes += threats.Nodes();
    const uint64_t each = std::max<uint64_t>(500, threatNodes / std::max(1, std::popcount(empty)));
    uint64_t safe = 0, unknown = 0;
    for (uint64_t c = empty; c; c &= c - 1) {
      if (TClock::now() >= deadline) {
        unknown |= c;  // not tried for want of time
        break;
      }
      const uint64_t bit = c & -c;
      threats.SetNodeLimit(each);
      const bool lost = threats.Solve(other, own | bit) != NoCell;
      Stats.Nodes += threats.Nodes();
      if (!lost) (threats.HitLimit() ? unknown : safe) |= bit;
    }
    if (safe | unknown) moves = safe ? safe : unknown;
    if (threatened && moves != empty) rule = "defence";
  }
  if (std::popcount(moves) == 1) return done(LowestCell(moves), rule);

  // The rest of the budget goes to the alpha-beta, deepening until the work
  // or the time is spent.
  TAlphaBeta search(deadline, searchNodes);
  const uint8_t move = search.Best(own, other, moves, variation.Seed);
  Stats.Nodes += search.Nodes();
  Stats.Depth = search.Depth();
  Stats.AlphaBeta = true;
  return done(move, rule);
}

}  // namespace engine
