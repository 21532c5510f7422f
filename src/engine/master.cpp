#include "engine/master.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "model/lines.h"
#include "engine/dictionary.h"
#include "engine/quiet.h"
#include "engine/search.h"
#include "engine/strategy.h"
#include "model/symmetry.h"
#include "model/random.h"

namespace engine {

namespace {

// A budget of time is also one of work: this many positions per millisecond,
// well under what a millisecond searches, so that a move usually ends long
// before its deadline, which only guards against a slow or busy machine. The
// game's 200 ms are so 100,000 positions: the work at which the strength of
// "Мастер" is measured. The alpha-beta does not deepen until the deadline:
// its evaluation misjudges the deep lines it would then trust.
constexpr uint64_t NodesPerMs = 500;

// The look for the opponent's wins one quiet move deep gets this many times
// the work of the threat searches: where the board is still open one such
// search takes tens of thousands of positions; less work misses the wins,
// more gains nothing (docs/experiments.md).
constexpr uint64_t QuietWork = 20;

// Of moves, those after which the opponent (other, to move) has no win one
// quiet move deeper than its chains of threes, as far as the work and the
// clock let the search see: a move it could not decide is kept.
uint64_t MovesLeavingNoQuietWin(uint64_t own, uint64_t other, uint64_t moves, uint64_t work,
                                TClock::time_point deadline, uint64_t& nodes) {
  TQuietWinSearch quiet(work, deadline);
  uint64_t kept = 0;
  int remaining = std::popcount(moves);
  for (uint64_t c = moves; c; c &= c - 1, --remaining) {
    if (work < 1000 || TClock::now() >= deadline) return kept | c;
    const uint64_t bit = c & -c;
    quiet.SetNodeLimit(std::max<uint64_t>(2000, work / remaining));
    const bool lost = quiet.Solve(other, own | bit) != NoCell;
    nodes += quiet.Nodes();
    work -= std::min(work, quiet.Nodes());
    if (!lost) kept |= bit;
  }
  return kept;
}

}  // namespace

namespace {

// One move of "Мастер" in the making: the board, as the game's map shows it,
// and the moves still in the running. Each filter of the chain below either
// decides the move (Decided, a cell through the map, and Rule) or narrows
// Moves for the next.
struct TChoice {
  const TDictionary& Dictionary;
  bool DictionaryReady;
  TLossMemory* Memory;
  TMoveStats& Stats;
  TClock::time_point Start, Deadline;
  std::chrono::milliseconds Budget;
  uint64_t BudgetNodes, ThreatNodes;
  uint64_t Seed;
  int Map;
  // A cell holding both marks (only a damaged record brings one) is dead for
  // both sides: it sits in both planes.
  TPlanes Plain;     // the board in its own cells
  uint64_t X, O;     // the board through the map
  bool Over;         // the game has ended
  bool First;        // the first player is to move
  uint64_t Own, Other, Empty;

  uint64_t Moves;
  const char* Rule = "search";
  uint8_t Decided = NoCell;
  // The candidates of a choice the memory hears of (through the map).
  uint64_t Traced = 0;
  // The threat search, kept from the forced win to the defence: its table
  // stays valid from one call to the next.
  std::optional<TThreatSearch> Threats{};

  bool Decide(uint8_t move, const char* rule) {
    Decided = move;
    Rule = rule;
    return true;
  }
};

using TFilter = bool (*)(TChoice&);  // true: the move is decided

bool GameOver(TChoice& c) { return (c.Over || c.Empty == 0) && c.Decide(NoCell, ""); }

// The first player follows the proved strategy of the dictionary.
bool DictionaryStrategy(TChoice& c) {
  if (!c.First || !c.DictionaryReady || std::popcount(c.X) != std::popcount(c.O) || (c.X & c.O)) return false;
  const char* rule = "";
  const uint8_t move = MappedStrategyMove(c.Dictionary, c.Plain, c.Map, &rule, &c.Stats.Nodes);
  return move != NoCell && c.Decide(CellMap(c.Map)[move], rule);
}

bool ImmediateWin(TChoice& c) {
  const uint64_t wins = CompletingCells(c.Own, c.Other);
  return wins && c.Decide(LowestCell(wins), "win");
}

bool ImmediateBlock(TChoice& c) {
  const uint64_t blocks = CompletingCells(c.Other, c.Own);
  return blocks && c.Decide(LowestCell(blocks), "block");
}

// The threat searches get the whole budget, and the alpha-beta half of it
// besides: long forced wins, own and the opponent's, decide more games than
// the depth of the alpha-beta does.
bool OwnForcedWin(TChoice& c) {
  c.Threats.emplace(c.ThreatNodes);
  const uint8_t win = c.Threats->Solve(c.Own, c.Other);
  c.Stats.Nodes += c.Threats->Nodes();
  return win != NoCell && c.Decide(win, "forced");
}

// A move after which the opponent, to move, has a forced win loses: every
// move is tried against the opponent's threat search, and only the moves
// after which no win is found are searched further. Moves whose trial was
// cut short come next; when every move loses, all are searched, the best
// delaying one is still worth finding.
bool NotLosingToThreats(TChoice& c) {
  TThreatSearch& threats = *c.Threats;
  const bool threatened = threats.Solve(c.Other, c.Own) != NoCell;
  c.Stats.Nodes += threats.Nodes();
  const uint64_t each = std::max<uint64_t>(500, c.ThreatNodes / std::max(1, std::popcount(c.Empty)));
  uint64_t safe = 0, unknown = 0;
  for (uint64_t m = c.Empty; m; m &= m - 1) {
    if (TClock::now() >= c.Deadline) {
      unknown |= m;  // not tried for want of time
      break;
    }
    const uint64_t bit = m & -m;
    threats.SetNodeLimit(each);
    const bool lost = threats.Solve(c.Other, c.Own | bit) != NoCell;
    c.Stats.Nodes += threats.Nodes();
    if (!lost) (threats.HitLimit() ? unknown : safe) |= bit;
  }
  if (safe | unknown) c.Moves = safe ? safe : unknown;
  if (threatened && c.Moves != c.Empty) c.Rule = "defence";
  if (c.Memory && !c.First && CountCells(safe) >= 2) c.Traced = safe;
  return false;
}

// The position after a candidate reply (a cell of the board's own) of the
// second player.
TPlanes After(const TChoice& c, uint64_t bit) { return {c.Plain.X, c.Plain.O | bit}; }

// Against an opponent that replays won games, "Мастер" leaves the positions
// the first player has been seen winning from, and so keeps it to its own
// play. Not at the first reply: the first player's games soon show every
// position there, and leaving them trades the best replies for weaker ones.
bool Replaying(const TChoice& c) {
  return c.Traced && CountCells(c.Plain.X | c.Plain.O) >= 3 && c.Memory->OpponentReplays();
}

bool AwayFromReplayedWins(TChoice& c) {
  if (!Replaying(c)) return false;
  const uint64_t candidates = MapMask(InverseMap(c.Map), c.Moves);
  uint64_t unseen = 0;
  for (uint64_t m = candidates; m; m &= m - 1)
    if (!c.Memory->SeenWon(After(c, m & -m))) unseen |= m & -m;
  if (unseen) c.Moves = MapMask(c.Map, unseen);
  return false;
}

// Of the traced candidates, the ones whose positions lost the smallest share
// of this session's games.
bool LeastLost(TChoice& c) {
  if (!c.Traced) return false;
  TLossMemory::TRecord least{0, 1 << 20};
  uint64_t best = 0;
  for (uint64_t m = MapMask(InverseMap(c.Map), c.Moves); m; m &= m - 1) {
    const TLossMemory::TRecord r = c.Memory->Record(After(c, m & -m));
    if (TLossMemory::Worse(least, r)) least = r, best = 0;
    if (!TLossMemory::Worse(r, least)) best |= m & -m;
  }
  c.Moves = MapMask(c.Map, best);
  return false;
}

// An opponent that replays won games, off its stored lines, wins by quiet
// moves that build a chain of threes; so against it only the moves that
// leave it no such win one quiet move deep, if any. Not against every
// opponent: against one that does not see those wins, the moves kept are
// too passive.
bool NoQuietWin(TChoice& c) {
  if (!Replaying(c) || !SeveralCells(c.Moves)) return false;
  if (const uint64_t kept = MovesLeavingNoQuietWin(c.Own, c.Other, c.Moves, QuietWork * c.ThreatNodes,
                                                   c.Start + c.Budget * 3 / 4, c.Stats.Nodes))
    c.Moves = kept;
  return false;
}

bool OnlyMove(TChoice& c) { return std::popcount(c.Moves) == 1 && c.Decide(LowestCell(c.Moves), c.Rule); }

bool AlphaBetaBest(TChoice& c) {
  TAlphaBeta search(c.Deadline, c.BudgetNodes / 2);
  const uint8_t move = search.Best(c.Own, c.Other, c.Moves, c.Seed);
  c.Stats.Nodes += search.Nodes();
  c.Stats.Depth = search.Depth();
  c.Stats.AlphaBeta = true;
  return c.Decide(move, c.Rule);
}

// The chain, in order: the first filter that decides gives the move.
constexpr TFilter Chain[] = {GameOver,           DictionaryStrategy,   ImmediateWin, ImmediateBlock,
                             OwnForcedWin,       NotLosingToThreats,   AwayFromReplayedWins,
                             LeastLost,          NoQuietWin,           OnlyMove,     AlphaBetaBest};

}  // namespace

TVariation DrawVariation(TRandom& random) {
  TVariation v;
  v.Map = int(random.Below(MapCount));
  v.Seed = uint64_t(random.Below(0xFFFFFFFFu)) << 32 | random.Below(0xFFFFFFFFu);
  return v;
}

TLossMemory::TRecord TLossMemory::Record(const TPlanes& position) const {
  if (Positions.empty()) return {};
  const auto found = Positions.find(Canonical(position).Planes);
  return found == Positions.end() ? TRecord{} : found->second;
}

bool TLossMemory::Worse(TRecord a, TRecord b) {
  // (4 losses + 1) / (games + 1): an untried position counts a quarter of a
  // loss, so one that lost once in a few games gives way to it, and one
  // that held in most of many games is kept.
  return int64_t(4 * a.Losses + 1) * (b.Games + 1) > int64_t(4 * b.Losses + 1) * (a.Games + 1);
}

namespace {

// The turn canonical form of a position, and the images of a cell under
// every turn that gives it (more than one when the position is symmetric).
struct TTurnForm {
  TPlanes Planes;
  uint64_t Cell = 0;
};

TTurnForm TurnForm(TPlanes p, uint8_t cell) {
  TTurnForm form{TurnCanonical(p), 0};
  if (cell < 64)
    for (int m : TurnMaps())
      if (MapPlanes(m, p) == form.Planes) form.Cell |= CellBit(CellMap(m)[cell]);
  return form;
}

// Each position after a move of the second player, in its turn form, with
// the first player's next move there (none after the last move).
template <class F>
void ForEachAnswered(const std::vector<uint8_t>& moves, F visit) {
  TPlanes p;
  for (std::size_t k = 0; k < moves.size() && moves[k] < 64; ++k) {
    (k % 2 == 0 ? p.X : p.O) |= CellBit(moves[k]);
    if (k % 2 == 1) visit(TurnForm(p, k + 1 < moves.size() ? moves[k + 1] : NoCell));
  }
}

}  // namespace

void TLossMemory::FirstPlayerWon(const std::vector<uint8_t>& moves) {
  ForEachAnswered(moves, [&](const TTurnForm& form) { Won[form.Planes] |= form.Cell; });
}

bool TLossMemory::SeenWon(const TPlanes& position) const {
  return !Won.empty() && Won.count(TurnCanonical(position));
}

void TLossMemory::Played(const std::vector<uint8_t>& moves, bool answered, bool firstWon) {
  if (answered)
    Ended(moves, firstWon);
  else if (firstWon)
    FirstPlayerWon(moves);
}

void TLossMemory::Ended(const std::vector<uint8_t>& moves, bool lost) {
  // Where the first player met a position some first player had won from,
  // did it go on as the winner had?
  if (!Won.empty())
    ForEachAnswered(moves, [&](const TTurnForm& form) {
      const auto found = Won.find(form.Planes);
      if (found != Won.end() && form.Cell) ++(found->second & form.Cell ? Replayed : Varied);
    });
  if (lost) FirstPlayerWon(moves);
  // The traced choices the game really made: a hint or a move taken back
  // traced others.
  TPlanes p;
  for (std::size_t k = 0; k < moves.size() && moves[k] < 64; ++k) {
    const uint64_t bit = CellBit(moves[k]);
    if (k % 2 == 1)
      for (const TChoice& c : Trace)
        if (c.Before == p && c.Chosen == moves[k]) {
          TRecord& r = Positions[Canonical({p.X, p.O | bit}).Planes];
          ++r.Games;
          r.Losses += lost;
          break;
        }
    (k % 2 == 0 ? p.X : p.O) |= bit;
  }
  Trace.clear();
}

TMaster::TMaster() : Dictionary(std::make_unique<TDictionary>()) {}
TMaster::~TMaster() = default;

TLoadResult TMaster::LoadDictionary(const std::string& path) { return Dictionary->Load(path); }
bool TMaster::Ready() const { return Dictionary->Size() != 0; }

TMasterMove TMaster::BestMove(const TPosition& position, std::chrono::milliseconds budget, TVariation variation,
                              TLossMemory* memory) const {
  TMasterMove move;
  move.Cell = Move(position, budget,
                   std::max<uint64_t>(1000, NodesPerMs * uint64_t(std::max<int64_t>(budget.count(), 0))), variation,
                   memory, move.Stats);
  return move;
}

TMasterMove TMaster::BestMoveByNodes(const TPosition& position, uint64_t budgetNodes, TVariation variation,
                                     TLossMemory* memory) const {
  TMasterMove move;
  move.Cell = Move(position, std::chrono::hours(24), std::max<uint64_t>(budgetNodes, 1000), variation, memory,
                   move.Stats);
  return move;
}

uint8_t TMaster::Move(const TPosition& position, std::chrono::milliseconds budget, uint64_t budgetNodes,
                      TVariation variation, TLossMemory* memory, TMoveStats& stats) const {
  const auto start = TClock::now();
  const int map = variation.Map >= 0 && variation.Map < MapCount ? variation.Map : 0;
  const TPlanes plain = position.Planes();
  const uint64_t x = MapMask(map, plain.X), o = MapMask(map, plain.O);
  const bool first = position.SideToMove() == 1;
  // The searches stop a tenth of the budget early: the answer still has to
  // reach the caller, and a busy machine wakes a search late.
  const auto deadline = start + budget - budget / 10;
  TChoice c{*Dictionary, Ready(), memory, stats, start, deadline, budget, budgetNodes,
            std::max<uint64_t>(2000, budgetNodes), variation.Seed, map, plain, x, o, position.GameOver == 1, first,
            first ? x : o, first ? o : x, ~(x | o), ~(x | o)};
  for (TFilter filter : Chain)
    if (filter(c)) break;
  // Everything above sees the board through the game's map; the move is
  // mapped back here.
  const uint8_t played = c.Decided < 64 ? CellMap(InverseMap(map))[c.Decided] : NoCell;
  stats.Rule = c.Rule;
  stats.Time = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - start);
  if (c.Traced && played < 64) memory->Trace.push_back({plain, played});
  return played;
}

}  // namespace engine
