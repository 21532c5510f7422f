#include "engine/review.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "model/lines.h"

namespace engine {

std::optional<std::size_t> FirstIllegalMove(const std::vector<uint8_t>& moves) {
  uint64_t planes[2] = {0, 0};
  bool over = false;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const uint8_t cell = moves[i];
    if (over || cell >= 64 || ((planes[0] | planes[1]) & CellBit(cell))) return i;
    uint64_t& own = planes[i % 2];
    over = CompletedLines(own, cell) != 0;
    own |= CellBit(cell);
  }
  return std::nullopt;
}

bool KeepsWin(uint64_t own, uint64_t other, uint8_t move, uint64_t nodes, TWinProof* continuation, bool* bounded) {
  if (continuation) *continuation = {};
  if (bounded) *bounded = false;
  if (CompletedLines(own, move)) return true;
  if (CompletingCells(other, own) & ~CellBit(move)) return false;  // the opponent completes its line
  own |= CellBit(move);
  const uint64_t threats = CompletingCells(own, other);
  if (!threats) return false;  // a free move for the opponent
  if (std::popcount(threats) >= 2) return true;
  const TWinSearch after = FindWin(own, other | threats, nodes);
  if (after.Found) {
    if (continuation) *continuation = after.Proof;
    return true;
  }
  if (bounded) *bounded = after.HitLimit;
  return false;
}

namespace {

// Looks for a move other than played that leaves the opponent no win the
// search finds. The cells of the opponent's proof go first: a move elsewhere
// rarely breaks it, so the scan usually stops at once. A "no win" that the
// search finished beats one where it ran out of work.
uint8_t SaferMove(uint64_t own, uint64_t other, uint8_t played, const TWinProof& refutation, uint64_t nodes,
                  bool& bounded) {
  const uint64_t empty = ~(own | other) & ~CellBit(played);
  uint8_t fallback = NoCell;
  for (const uint64_t group : {empty & refutation.Cells(), empty & ~refutation.Cells()})
    for (uint64_t c = group; c; c &= c - 1) {
      const uint8_t cell = uint8_t(std::countr_zero(c));
      if (CompletedLines(own, cell)) {
        bounded = false;
        return cell;
      }
      const TWinSearch answer = FindWin(other, own | CellBit(cell), nodes);
      if (answer.Found) continue;
      if (!answer.HitLimit) {
        bounded = false;
        return cell;
      }
      if (fallback == NoCell) fallback = cell;
    }
  bounded = fallback != NoCell;
  return fallback;
}

}  // namespace

TReview ReviewGame(const std::vector<uint8_t>& moves, uint64_t nodes) { return ReviewGame(moves, nodes, {}); }

TReview ReviewGame(const std::vector<uint8_t>& moves, uint64_t nodes,
                   const std::function<bool(const TMoveReview&)>& onMove) {
  if (const auto bad = FirstIllegalMove(moves))
    throw std::invalid_argument("move " + std::to_string(*bad + 1) + " (" + std::to_string(moves[*bad]) +
                                ") cannot be played");
  TReview review;
  review.Nodes = nodes;
  uint64_t planes[2] = {0, 0};
  // The side to move's win before move i is the opponent's win after move
  // i - 1: one search serves both questions.
  TWinSearch before = FindWin(planes[0], planes[1], nodes);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const int side = int(i % 2);
    const uint64_t own = planes[side], other = planes[1 - side];
    const uint8_t move = moves[i];
    TMoveReview r;
    r.Move = move;
    r.Side = uint8_t(side + 1);

    if (before.Found && move != before.Proof.First() &&
        !KeepsWin(own, other, move, nodes, nullptr, &r.MissedBounded)) {
      r.MissedWin = true;
      r.Missed = before.Proof;
    }

    const bool ends = CompletedLines(own, move) != 0 || std::popcount(own | other) == 63;
    planes[side] |= CellBit(move);
    TWinSearch after;
    if (!ends) after = FindWin(planes[1 - side], planes[side], nodes);
    if (after.Found) {
      r.Instead = SaferMove(own, other, move, after.Proof, nodes, r.FatalBounded);
      if (r.Instead != NoCell) {
        r.Fatal = true;
        r.Refutation = after.Proof;
      }
    }
    review.Moves.push_back(std::move(r));
    if (onMove && !onMove(review.Moves.back())) break;
    before = std::move(after);
  }
  return review;
}

}  // namespace engine
