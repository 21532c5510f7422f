#include "engine/threats.h"

#include "model/lines.h"

namespace engine {

TThreatSearch::TThreatSearch(uint64_t nodeLimit, unsigned tableBits)
    : Table(std::size_t(1) << tableBits), Mask((uint64_t(1) << tableBits) - 1), NodeLimit(nodeLimit) {}

namespace {
uint64_t Hash(uint64_t a, uint64_t b) {
  uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return h ^ (h >> 29);
}
}  // namespace

uint8_t TThreatSearch::Solve(uint64_t own, uint64_t other, int maxThrees, bool shortestFirst) {
  NodeCount = 0;
  Aborted = false;
  Path = 0;
  uint8_t move = NoCell;
  // Deepening keeps the chains short, and so the games that follow them. The
  // table stays valid from one call to the next: what it holds depends only
  // on the cells and the depth.
  for (int depth = shortestFirst ? 1 : maxThrees; depth <= maxThrees && !Aborted; ++depth) {
    DepthHit = false;
    if (Attack(own, other, depth, &move)) return move;
    if (!DepthHit) break;  // every chain ran out of threes before the depth did
  }
  return NoCell;
}

bool TThreatSearch::Attack(uint64_t own, uint64_t other, int depth, uint8_t* move) {
  if (++NodeCount > NodeLimit) {
    Aborted = true;
    return false;
  }
  const uint64_t wins = CompletingCells(own, other);
  if (wins) {
    if (move) *move = LowestCell(wins);
    Path |= wins;
    return true;
  }
  const uint64_t blocks = CompletingCells(other, own);
  if (SeveralCells(blocks)) return false;
  const uint64_t candidates = blocks ? blocks : ThreeMakingCells(own, other);
  if (!candidates) return false;
  if (depth <= 0) {
    DepthHit = true;
    return false;
  }

  TEntry& entry = Table[Hash(own, other) & Mask];
  const bool known = entry.Own == own && entry.Other == other && entry.Generation == Generation;
  if (known && entry.FailDepth >= depth) {
    if (entry.FailDepth != Final) DepthHit = true;
    return false;
  }
  const bool outerHit = DepthHit;
  DepthHit = false;

  // Double threats first: they end the chain at once.
  uint64_t later = 0;
  for (uint64_t c = candidates; c; c &= c - 1) {
    const uint64_t bit = c & -c;
    const uint64_t threats = CompletingCellsAfter(own, other, uint8_t(std::countr_zero(bit)));
    if (SeveralCells(threats)) {
      if (move) *move = uint8_t(std::countr_zero(bit));
      Path |= bit | threats;
      DepthHit = DepthHit || outerHit;
      return true;
    }
    if (threats) later |= bit;
  }
  for (uint64_t c = later; c; c &= c - 1) {
    const uint64_t bit = c & -c;
    const uint64_t reply = CompletingCellsAfter(own, other, uint8_t(std::countr_zero(bit)));
    if (Attack(own | bit, other | reply, depth - 1, nullptr)) {
      if (move) *move = uint8_t(std::countr_zero(bit));
      Path |= bit | reply;
      return true;
    }
    if (Aborted) return false;
  }
  entry = TEntry{own, other, Generation, DepthHit ? int8_t(depth) : Final};
  DepthHit = DepthHit || outerHit;
  return false;
}

}  // namespace engine
