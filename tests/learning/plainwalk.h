// The straightforward recall the indexed knowledge base must match: walk the
// group from its head and try every orientation on each node in turn.
#pragma once

#include <cstdint>

#include "learning/knowbase.h"
#include "model/position.h"
#include "model/random.h"

struct TPlainFound {
  bool Ok = false;
  uint8_t Move = 0xEE, A = 0xEE, B = 0xEE, C = 0xEE;  // not 0..64, so an untouched value shows
  TKnowNode* Node = reinterpret_cast<TKnowNode*>(1);

  friend bool operator==(const TPlainFound&, const TPlainFound&) = default;
};

inline bool PlainFind(const TKnowBase& base, const TPosition& P, uint8_t& Move, uint8_t& A, uint8_t& B,
                      uint8_t& C, TKnowNode*& Node) {
  A = B = C = 0;
  Node = P.MoveCount < 64 ? base.Heads[P.MoveCount] : nullptr;
  while (Node) {
    Move = Node->Move;
    if (Node->Position.FindRotation(P, Move, A, B, C)) return true;
    Node = Node->Next;
    if (Node && Node->Position.MoveCount != P.MoveCount) Node = nullptr;
  }
  return false;
}

inline TPlainFound PlainFindIn(const TKnowBase& base, const TPosition& P) {
  TPlainFound f;
  f.Ok = PlainFind(base, P, f.Move, f.A, f.B, f.C, f.Node);
  return f;
}

inline TPlainFound IndexedFindIn(const TKnowBase& base, const TPosition& P) {
  TPlainFound f;
  f.Ok = base.Find(P, f.Move, f.A, f.B, f.C, f.Node);
  return f;
}

// RecallMove over the plain walk: the candidates of the first matching node
// under every orientation, the unplayable ones dropped, one draw.
inline uint8_t PlainRecallMove(const TKnowBase& base, const TPosition& before, TRandom& random) {
  uint8_t move, A, B, C;
  TKnowNode* node;
  if (!PlainFind(base, before, move, A, B, C, node)) return NoCell;
  auto playable = [&](uint8_t cell) {
    TPosition work;
    work.Assign(before);
    return work.Play(cell);
  };
  uint8_t candidates[64];
  unsigned count = 0;
  if (playable(move)) candidates[count++] = move;
  for (;;) {
    uint8_t work = node->Move;
    if (!node->Position.FindRotation(before, work, A, B, C)) break;
    if (playable(work)) candidates[count++] = work;
  }
  if (count == 0) return NoCell;
  return candidates[random.Below(count)];
}
