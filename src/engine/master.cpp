#include "engine/master.h"

#include <bit>

#include "engine/bits.h"
#include "engine/dictionary.h"
#include "engine/search.h"
#include "engine/strategy.h"

namespace engine {

namespace {

// The share of the threat searches in a general move: their node counts per
// millisecond of budget (a node costs well under a microsecond).
constexpr uint64_t ThreatNodesPerMs = 400;

}  // namespace

TMaster::TMaster() : Dictionary(std::make_unique<TDictionary>()) {}
TMaster::~TMaster() = default;

TLoadResult TMaster::LoadDictionary(const std::string& path) { return Dictionary->Load(path); }
bool TMaster::Ready() const { return Dictionary->Size() != 0; }

uint8_t TMaster::BestMove(const TPosition& position, std::chrono::milliseconds budget) const {
  return Move(position, budget, 0);
}

uint8_t TMaster::BestMoveByNodes(const TPosition& position, uint64_t budgetNodes) const {
  return Move(position, std::chrono::hours(24), std::max<uint64_t>(budgetNodes, 1000));
}

uint8_t TMaster::Move(const TPosition& position, std::chrono::milliseconds budget, uint64_t budgetNodes) const {
  const auto start = TClock::now();
  const auto deadline = start + budget;
  Stats = TMoveStats{};
  auto done = [&](uint8_t move, const char* rule) {
    Stats.Rule = rule;
    Stats.Time = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - start);
    return move;
  };
  // A cell holding both marks (only a damaged record brings one) is dead for
  // both sides: it sits in both planes.
  const uint64_t x = position.CellsWith(1) | position.CellsWith(3);
  const uint64_t o = position.CellsWith(2) | position.CellsWith(3);
  const uint64_t empty = ~(x | o);
  if (position.GameOver == 1 || !empty) return done(NoCell, "");
  const bool first = position.SideToMove() == 1;
  const uint64_t own = first ? x : o, other = first ? o : x;

  TThreatSearch threats(StrategyNodes);
  if (first && Ready() && std::popcount(x) == std::popcount(o) && !(x & o)) {
    const char* rule = "";
    const uint8_t move = StrategyMove(*Dictionary, {x, o}, threats, &rule);
    Stats.Nodes = threats.Nodes();
    if (move != NoCell) return done(move, rule);
  }

  if (const uint64_t wins = WinCells(own, other)) return done(LowestCell(wins), "win");
  if (const uint64_t blocks = WinCells(other, own)) return done(LowestCell(blocks), "block");

  const uint64_t threatNodes =
      std::max<uint64_t>(2000, budgetNodes ? budgetNodes / 4 : ThreatNodesPerMs * uint64_t(budget.count()) / 4);
  threats.SetNodeLimit(threatNodes);
  const uint8_t win = threats.Solve(own, other);
  Stats.Nodes += threats.Nodes();
  if (win != NoCell) return done(win, "forced");

  // The opponent's forced win, were it to move, must be broken by this move:
  // by a cell of that win or by a three of our own that forces an answer.
  // Each such cell is tried; one after which no win is found is safe.
  uint64_t moves = empty;
  const char* rule = "search";
  const bool threatened = threats.Solve(other, own) != NoCell;
  Stats.Nodes += threats.Nodes();
  if (threatened) {
    const uint64_t candidates = (threats.WinningCells() | ThreeCells(own, other)) & empty;
    const uint64_t each = std::max<uint64_t>(2000, threatNodes / std::max(1, std::popcount(candidates)));
    uint64_t safe = 0, unknown = 0;  // no win found by a whole search / by one cut short
    for (uint64_t c = candidates; c; c &= c - 1) {
      if (!budgetNodes && TClock::now() >= deadline) {
        unknown |= c;  // not tried for want of time
        break;
      }
      const uint64_t bit = c & -c;
      threats.SetNodeLimit(each);
      const bool lost = threats.Solve(other, own | bit) != NoCell;
      Stats.Nodes += threats.Nodes();
      if (!lost) (threats.HitLimit() ? unknown : safe) |= bit;
    }
    if (safe | unknown) {
      moves = safe ? safe : unknown;
      rule = "defence";
    }
  }
  if (std::popcount(moves) == 1) return done(LowestCell(moves), rule);

  TAlphaBeta search(deadline, budgetNodes ? budgetNodes / 2 : 0);
  const uint8_t move = search.Best(own, other, moves);
  Stats.Nodes += search.Nodes();
  Stats.Depth = search.Depth();
  return done(move, rule);
}

}  // namespace engine
