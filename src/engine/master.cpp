#include "engine/master.h"

#include <bit>

#include "model/lines.h"
#include "engine/dictionary.h"
#include "engine/quiet.h"
#include "engine/search.h"
#include "engine/strategy.h"
#include "engine/symmetry.h"
#include "model/random.h"

namespace engine {

namespace {

// A budget of time is also one of work: this many positions per millisecond,
// well under what a millisecond searches, so that a move usually ends long
// before its deadline, which only guards against a slow or busy machine. The
// game's 200 ms are so 100,000 positions: the work at which the strength of
// "Мастер" is measured. (Letting the alpha-beta deepen until the deadline
// instead lost three to four times as many games to search:4 as the second
// player: its evaluation misjudges the deep lines it then trusts.)
constexpr uint64_t NodesPerMs = 500;

// The look for the opponent's wins one quiet move deep gets this many times
// the work of the threat searches: where the board is still open one such
// search takes tens of thousands of positions. (Against the learning level,
// of 400 games: 330 without the look, 324 with five times, 345 with twenty,
// 342 with fifty.)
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

TVariation DrawVariation() {
  TVariation v;
  v.Map = int(Random(MapCount));
  v.Seed = uint64_t(Random(0xFFFFFFFFu)) << 32 | Random(0xFFFFFFFFu);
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
  TTurnForm form{p, 0};
  bool first = true;
  for (int m : TurnMaps()) {
    const TPlanes image = MapPlanes(m, p);
    if (first || image < form.Planes) form = {image, 0};
    first = false;
    if (image == form.Planes && cell < 64) form.Cell |= CellBit(CellMap(m)[cell]);
  }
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

uint8_t TMaster::BestMove(const TPosition& position, std::chrono::milliseconds budget, TVariation variation,
                          TLossMemory* memory) const {
  return Move(position, budget, std::max<uint64_t>(1000, NodesPerMs * uint64_t(std::max<int64_t>(budget.count(), 0))),
              variation, memory);
}

uint8_t TMaster::BestMoveByNodes(const TPosition& position, uint64_t budgetNodes, TVariation variation,
                                 TLossMemory* memory) const {
  return Move(position, std::chrono::hours(24), std::max<uint64_t>(budgetNodes, 1000), variation, memory);
}

uint8_t TMaster::Move(const TPosition& position, std::chrono::milliseconds budget, uint64_t budgetNodes,
                      TVariation variation, TLossMemory* memory) const {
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

  if (const uint64_t wins = CompletingCells(own, other)) return done(LowestCell(wins), "win");
  if (const uint64_t blocks = CompletingCells(other, own)) return done(LowestCell(blocks), "block");

  // The threat searches get the whole budget, and the alpha-beta half of it
  // besides: long forced wins, own and the opponent's, decide more games than
  // the depth of the alpha-beta does.
  const uint64_t threatNodes = std::max<uint64_t>(2000, budgetNodes);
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
  uint64_t traced = 0;  // the candidates of a choice the memory hears of
  auto trace = [&](uint8_t move, const char* why) {
    const uint8_t played = done(move, why);
    if (traced && played < 64) memory->Trace.push_back({plain, played});
    return played;
  };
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
    if (memory && !first && CountCells(safe) >= 2) traced = safe;
  }
  if (traced) {
    uint64_t plainCandidates = MapMask(InverseMap(map), traced);
    // Leaving the positions the first player has been seen winning from
    // keeps an opponent that replays won games to its own play. Not at the
    // first reply: the first player's games soon show every position there,
    // and leaving them only traded the best replies for weaker ones.
    const bool replaying = CountCells(plain.X | plain.O) >= 3 && memory->OpponentReplays();
    if (replaying) {
      uint64_t unseen = 0;
      for (uint64_t c = plainCandidates; c; c &= c - 1)
        if (!memory->SeenWon({plain.X, plain.O | (c & -c)})) unseen |= c & -c;
      if (unseen) plainCandidates = unseen;
    }
    // Of those, the ones whose positions lost the smallest share of this
    // session's games.
    TLossMemory::TRecord least{0, 1 << 20};
    uint64_t best = 0;
    for (uint64_t c = plainCandidates; c; c &= c - 1) {
      const TLossMemory::TRecord r = memory->Record({plain.X, plain.O | (c & -c)});
      if (TLossMemory::Worse(least, r)) least = r, best = 0;
      if (!TLossMemory::Worse(r, least)) best |= c & -c;
    }
    moves = MapMask(map, best);
    // Such an opponent, off its stored lines, wins by quiet moves that build
    // a chain of threes; so against it, of those moves, only the ones that
    // leave it no such win one quiet move deep, if any. Not against every
    // opponent: against search:4, which does not see those wins, the moves
    // kept were too passive and lost games.
    if (replaying && SeveralCells(moves))
      if (const uint64_t kept = MovesLeavingNoQuietWin(own, other, moves, QuietWork * threatNodes,
                                                       start + budget * 3 / 4, Stats.Nodes))
        moves = kept;
  }
  if (std::popcount(moves) == 1) return trace(LowestCell(moves), rule);

  TAlphaBeta search(deadline, budgetNodes / 2);
  const uint8_t move = search.Best(own, other, moves, variation.Seed);
  Stats.Nodes += search.Nodes();
  Stats.Depth = search.Depth();
  Stats.AlphaBeta = true;
  return trace(move, rule);
}

}  // namespace engine
