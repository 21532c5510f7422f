#include "engine/quiet.h"

#include "model/lines.h"
#include "engine/search.h"

namespace engine {

TQuietWinSearch::TQuietWinSearch(uint64_t nodeLimit, std::chrono::steady_clock::time_point deadline)
    : Threats(nodeLimit, 18), Table(std::size_t(1) << 16), NodeLimit(nodeLimit), Deadline(deadline) {}

uint8_t TQuietWinSearch::Solve(uint64_t own, uint64_t other, int quiet) {
  NodeCount = 0;
  Aborted = false;
  uint8_t move = NoCell;
  return Attacker(own, other, quiet, &move) ? move : NoCell;
}

bool TQuietWinSearch::Chain(uint64_t own, uint64_t other) {
  // The clock is read every 8 chain searches: one may take milliseconds, and
  // reading it every 64 let a move overrun its deadline by over 100 ms.
  if (Aborted || NodeCount >= NodeLimit || ((++Calls & 7) == 0 && std::chrono::steady_clock::now() >= Deadline)) {
    Aborted = true;
    return false;
  }
  Threats.SetNodeLimit(NodeLimit - NodeCount);
  // One pass to the longest chain: only whether one exists matters here.
  const bool win = Threats.Solve(own, other, 40, false) != NoCell;
  NodeCount += Threats.Nodes();
  if (Threats.HitLimit() || NodeCount >= NodeLimit) Aborted = true;
  return win && !Aborted;
}

bool TQuietWinSearch::Attacker(uint64_t own, uint64_t other, int quiet, uint8_t* move) {
  if (Aborted) return false;
  ++NodeCount;
  if (const uint64_t wins = CompletingCells(own, other)) {
    if (move) *move = LowestCell(wins);
    return true;
  }
  const uint64_t blocks = CompletingCells(other, own);
  if (SeveralCells(blocks)) return false;
  if (Chain(own, other)) {
    if (move) *move = Threats.Solve(own, other, 40, false);
    return true;
  }
  if (blocks) {
    // The block is forced; it wins only if it threatens, and costs no quiet
    // move of the attacker's: the defender's three made it.
    const uint64_t after = own | blocks;
    if (!Chain(after, other) || !Defender(after, other, quiet, Threats.WinningCells())) return false;
    if (move) *move = LowestCell(blocks);
    return true;
  }
  if (quiet <= 0) return false;
  // The cells of the most open lines, own first, as the alpha-beta orders
  // them: a winning quiet move is usually among the first.
  uint8_t order[64];
  const int count = OrderMoves(own, other, ~(own | other), NoCell, order);
  for (int k = 0; k < count; ++k) {
    const uint64_t bit = CellBit(order[k]);
    // A three is a chain of threes' first move, already tried above.
    if (CompletingCells(own | bit, other)) continue;
    if (Chain(own | bit, other) && Defender(own | bit, other, quiet - 1, Threats.WinningCells())) {
      if (move) *move = LowestCell(bit);
      return true;
    }
    if (Aborted) return false;
  }
  return false;
}

bool TQuietWinSearch::Defender(uint64_t own, uint64_t other, int quiet, uint64_t chain) {
  ++NodeCount;
  if (CompletingCells(other, own)) return false;  // the defender completes a line first
  // The same position comes back by the defender's threes and their blocks
  // in another order.
  uint64_t h = own * 0x9E3779B97F4A7C15ull ^ (other + uint64_t(quiet)) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  TEntry& entry = Table[h & (Table.size() - 1)];
  if (entry.Own == own && entry.Other == other && entry.Quiet == quiet && entry.Used) return entry.Won;
  const bool won = Refuted(own, other, quiet, chain) ? false : !Aborted;
  if (!Aborted) entry = TEntry{own, other, int8_t(quiet), true, won};
  return won;
}

bool TQuietWinSearch::Refuted(uint64_t own, uint64_t other, int quiet, uint64_t chain) {
  // Only a move that touches the chain can break it: a cell of the chain, a
  // three of the defender's, or a cell that would give one of the chain's
  // blocks a three (a line free of the attacker through a cell of the chain
  // with two of the defender's marks or the chain's cells). Any other move
  // leaves the chain standing move for move. The chain's own cells come
  // first: one of them is usually the answer, and the first that holds ends
  // the search.
  const uint64_t empty = ~(own | other);
  uint64_t touching = chain | ThreeMakingCells(other, own);
  for (uint64_t line : LineMasks())
    if ((line & chain) && !(line & own) && CountCells(line & (other | chain)) >= 2) touching |= line;
  for (uint64_t part : {empty & chain, empty & touching & ~chain})
    for (uint64_t c = part; c; c &= c - 1)
      if (!Attacker(own, other | (c & -c), quiet, nullptr)) return true;
  return false;
}

}  // namespace engine
