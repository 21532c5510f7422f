#include "engine/search.h"

#include <algorithm>
#include <array>

#include "model/lines.h"
#include "model/symmetry.h"

namespace engine {

namespace {

// The work and the length of the forced wins looked for at the horizon.
// A forced win is seen at the horizon however long its chain: the chains
// branch so little that a deep one costs little more than a shallow one, and
// a leaf that misses the opponent's long chain of threes is the usual way to
// lose a game as the second player.
constexpr uint64_t LeafNodes = 5000;
constexpr int LeafThrees = 40;
constexpr int ParryCost = 150;

// Per open line: its marks 0..3 count this much.
constexpr int LineWeight[4] = {0, 1, 6, 40};

// The empty cells lying on two or more lines of two own marks and nothing
// else: a move there makes a double threat.
uint64_t ForkCells(uint64_t own, uint64_t other) {
  uint64_t once = 0, twice = 0;
  for (uint64_t line : LineMasks())
    if (!(line & other) && CountCells(line & own) == 2) {
      const uint64_t cells = line & ~own;
      twice |= once & cells;
      once |= cells;
    }
  return twice;
}

}  // namespace

int TAlphaBeta::Evaluate(uint64_t own, uint64_t other) {
  int score = OpenLineScore(own, other, LineWeight);
  // To move with a double threat at hand and no three against: a win unless
  // the opponent can keep forcing; the opponent's forks count for less, one
  // of them can be taken away with this move.
  if (ForkCells(own, other)) score += 400;
  score -= 60 * std::min(2, CountCells(ForkCells(other, own)));
  return score;
}

std::array<int, 64> MoveValues(uint64_t own, uint64_t other, uint64_t moves) {
  std::array<int, 64> value{};
  for (uint64_t line : LineMasks()) {
    const bool mine = line & own, theirs = line & other;
    int v = 0;
    if (!mine && !theirs) v = 1;
    else if (!theirs) v = 2 + 4 * CountCells(line & own);
    else if (!mine) v = 2 + 2 * CountCells(line & other);
    if (!v) continue;
    for (uint64_t c = line & moves; c; c &= c - 1) value[std::countr_zero(c)] += v;
  }
  for (uint64_t c = ForkCells(own, other) & moves; c; c &= c - 1) value[std::countr_zero(c)] += 200;
  for (uint64_t c = ForkCells(other, own) & moves; c; c &= c - 1) value[std::countr_zero(c)] += 100;
  return value;
}

int OrderMoves(uint64_t own, uint64_t other, uint64_t moves, uint8_t first, uint8_t* out) {
  std::array<int, 64> value = MoveValues(own, other, moves);
  if (first < 64) value[first] += 1 << 20;
  int n = 0;
  for (uint64_t c = moves; c; c &= c - 1) out[n++] = uint8_t(std::countr_zero(c));
  std::stable_sort(out, out + n, [&](uint8_t a, uint8_t b) { return value[a] > value[b]; });
  return n;
}

TAlphaBeta::TAlphaBeta(TClock::time_point deadline, uint64_t nodeLimit, unsigned tableBits)
    : Table(std::size_t(1) << tableBits), Mask((uint64_t(1) << tableBits) - 1), Deadline(deadline),
      NodeLimit(nodeLimit), Leaf(LeafNodes) {}

int TAlphaBeta::Node(uint64_t own, uint64_t other, int depth, int alpha, int beta, int ply) {
  ++NodeCount;
  if ((NodeLimit && NodeCount >= NodeLimit) || ((NodeCount & 63) == 0 && TClock::now() >= Deadline)) throw TAbort{};
  if (CompletingCells(own, other)) return WinScore - ply;
  const uint64_t threats = CompletingCells(other, own);
  if (CountCells(threats) >= 2) return -(WinScore - ply - 1);
  const uint64_t empty = ~(own | other);
  if (!empty) return 0;
  if (depth <= 0 && !threats) {
    // A forced win at the horizon is nearly as good as one found by the tree.
    if (Leaf.Solve(own, other, LeafThrees) != NoCell) {
      NodeCount += Leaf.Nodes();
      return WinScore - ply - 32;
    }
    NodeCount += Leaf.Nodes();
    // The opponent's forced win, were it to move, costs this move's tempo
    // to parry, if it can be parried at all.
    if (Leaf.Solve(other, own, LeafThrees) != NoCell) {
      NodeCount += Leaf.Nodes();
      return Evaluate(own, other) - ParryCost;
    }
    NodeCount += Leaf.Nodes();
    return Evaluate(own, other);
  }

  // Interior nodes share the table under the 192 maps; the leaves are too
  // many and too cheap to be worth the canonical form.
  const bool stored = depth >= 2;
  TCanonical canonical;
  TEntry* entry = nullptr;
  uint8_t first = NoCell;
  if (stored) {
    canonical = Canonical({own, other});
    const uint64_t h = canonical.Planes.X * 0x9E3779B97F4A7C15ull ^ canonical.Planes.O * 0xC2B2AE3D27D4EB4Full;
    entry = &Table[(h ^ (h >> 32)) & Mask];
    if (entry->Own == canonical.Planes.X && entry->Other == canonical.Planes.O) {
      if (entry->Move < 64) first = CellMap(InverseMap(canonical.Map))[entry->Move];
      if (entry->Depth >= depth) {
        const int s = entry->Score;
        if (entry->Bound == 1 || (entry->Bound == 2 && s >= beta) || (entry->Bound == 3 && s <= alpha)) return s;
      }
    }
  }

  // Every cell is searched below the root as well: a beam of the cells the
  // lines favour drops the quiet defences and counter-threes that refute a
  // line, and the deeper the search, the more such false wins it trusts.
  uint8_t moves[64];
  const int count = OrderMoves(own, other, threats ? threats : empty, first, moves);
  const int alphaIn = alpha;
  int best = -WinScore - 1;
  uint8_t bestMove = moves[0];
  for (int k = 0; k < count; ++k) {
    const uint8_t m = moves[k];
    const int s = -Node(other, own | CellBit(m), threats ? depth : depth - 1, -beta, -alpha, ply + 1);
    if (s > best) {
      best = s;
      bestMove = m;
    }
    alpha = std::max(alpha, s);
    if (alpha >= beta) break;
  }
  if (stored) {
    entry->Own = canonical.Planes.X;
    entry->Other = canonical.Planes.O;
    entry->Score = int16_t(best);
    entry->Depth = int8_t(std::min(depth, 127));
    entry->Bound = best <= alphaIn ? 3 : best >= beta ? 2 : 1;
    entry->Move = CellMap(canonical.Map)[bestMove];
  }
  return best;
}

uint8_t TAlphaBeta::Best(uint64_t own, uint64_t other, uint64_t moves, uint64_t seed, int settleDepth,
                         double settle) {
  const auto start = TClock::now();
  uint8_t buffer[64];
  const int count = OrderMoves(own, other, moves, NoCell, buffer);
  if (count == 0) return NoCell;
  std::vector<uint8_t> order(buffer, buffer + count);
  uint8_t best = order.front();
  const std::array<int, 64> values = MoveValues(own, other, moves);
  // The draw among equal moves depends on the game's seed and the position,
  // not on what was searched before.
  uint64_t draw = seed ^ own * 0x9E3779B97F4A7C15ull ^ other * 0xC2B2AE3D27D4EB4Full;
  draw = (draw ^ (draw >> 30)) * 0xBF58476D1CE4E5B9ull;
  draw = (draw ^ (draw >> 27)) * 0x94D049BB133111EBull;
  draw ^= draw >> 31;
  const int empties = CountCells(~(own | other));
  std::vector<std::pair<int, uint8_t>> scored;
  for (int depth = 1; depth <= empties; ++depth) {
    if (depth > settleDepth &&
        (NodeLimit ? NodeCount > settle * double(NodeLimit) : TClock::now() - start > settle * (Deadline - start)))
      break;
    scored.clear();
    int alpha = -WinScore - 1;
    try {
      // The window stays open one point below the best so far, so that the
      // moves that equal it get their exact score and can be told apart
      // from worse ones.
      for (uint8_t m : order) {
        const int s = -Node(other, own | CellBit(m), depth - 1, -WinScore - 1, -(alpha - 1), 1);
        scored.push_back({s, m});
        alpha = std::max(alpha, s);
      }
    } catch (const TAbort&) {
      break;
    }
    Completed = depth;
    // Moves the search rates equal are told apart by the lines they open, as
    // the ordering does; only the ones equal in both are drawn among.
    std::stable_sort(scored.begin(), scored.end(), [&](auto& a, auto& b) {
      return a.first != b.first ? a.first > b.first : values[a.second] > values[b.second];
    });
    std::size_t ties = 1;
    while (ties < scored.size() && scored[ties].first == scored.front().first &&
           values[scored[ties].second] == values[scored.front().second])
      ++ties;
    std::swap(scored.front(), scored[draw % ties]);
    for (std::size_t k = 0; k < scored.size(); ++k) order[k] = scored[k].second;
    // The move comes from the deepest iteration that ends on the opponent to
    // move: at its leaves the opponent's forced wins are looked for in full.
    // An iteration that ends on own move sees own chains of threes there and
    // only a penalty for the opponent's, and trusts wins the opponent would
    // forestall; it still orders the next iteration's moves.
    if (depth % 2 == 1) best = order.front();
    if (depth % 2 == 1 && (alpha >= WinScore - 100 || alpha <= -WinScore + 100)) break;  // decided
  }
  return best;
}

}  // namespace engine
