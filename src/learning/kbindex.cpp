#include "learning/kbindex.h"

#include <algorithm>

#include "learning/knowbase.h"

namespace {

// Same key, given equal hashes and counts: one position turns into the other.
bool SameKey(const TKnowNode* a, const TKnowNode* b) {
  uint8_t move = 0, A = 0, B = 0, C = 0;
  return a->Position.FindRotation(b->Position, move, A, B, C);
}

}  // namespace

void TKnowIndex::Clear() {
  Slots.clear();
  Slots.shrink_to_fit();
  Used = 0;
}

void TKnowIndex::Reserve(std::size_t nodes) {
  std::size_t size = 16;
  while (size * 3 < nodes * 4) size *= 2;  // at most three quarters full
  if (size <= Slots.size()) return;
  std::vector<TSlot, TBigAllocator<TSlot>> old(size);
  old.swap(Slots);
  for (const TSlot& slot : old) {
    if (!slot.Node) continue;
    std::size_t i = std::size_t(slot.Hash) & (Slots.size() - 1);
    while (Slots[i].Node) i = (i + 1) & (Slots.size() - 1);
    Slots[i] = slot;
  }
}

void TKnowIndex::Grow() {
  if ((Used + 1) * 4 > Slots.size() * 3) Reserve(Used + 1);
}

TKnowIndex::TSlot& TKnowIndex::SlotFor(TKnowNode* node, uint64_t hash) {
  Grow();
  const std::size_t mask = Slots.size() - 1;
  const uint8_t count = node->Position.MoveCount;
  for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
    TSlot& slot = Slots[i];
    if (!slot.Node) return slot;
    if (slot.Hash == hash && slot.Node->Position.MoveCount == count && SameKey(slot.Node, node)) return slot;
  }
}

TKnowNode* TKnowIndex::Find(const TPosition& P, uint8_t& Move, uint8_t& A, uint8_t& B, uint8_t& C) const {
  if (Slots.empty()) return nullptr;
  const uint64_t hash = KeyHash(RotationKey(P));
  const std::size_t mask = Slots.size() - 1;
  for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
    const TSlot& slot = Slots[i];
    if (!slot.Node) return nullptr;
    if (slot.Hash != hash || slot.Node->Position.MoveCount != P.MoveCount) continue;
    uint8_t move = slot.Node->Move, a = 0, b = 0, c = 0;
    // Fails only for another key of the same hash.
    if (slot.Node->Position.FindRotation(P, move, a, b, c)) {
      Move = move;
      A = a;
      B = b;
      C = c;
      return slot.Node;
    }
  }
}

void TKnowIndex::AddLast(TKnowNode* node) {
  const uint64_t hash = KeyHash(RotationKey(node->Position));
  TSlot& slot = SlotFor(node, hash);
  if (slot.Node) return;  // an earlier node of the key is met first
  slot = {hash, node};
  ++Used;
}

void TKnowIndex::AddLast(TKnowNode* const* nodes, std::size_t count) {
  // Keys first, with the slots they start at fetched ahead: the inserts then
  // find them in the cache instead of waiting on memory one by one.
  constexpr std::size_t Batch = 32;
  uint64_t hashes[Batch];
  for (std::size_t start = 0; start < count; start += Batch) {
    const std::size_t n = std::min(Batch, count - start);
    Reserve(Used + n);
    for (std::size_t i = 0; i < n; ++i) {
      hashes[i] = KeyHash(RotationKey(nodes[start + i]->Position));
      __builtin_prefetch(&Slots[std::size_t(hashes[i]) & (Slots.size() - 1)], 1);
    }
    for (std::size_t i = 0; i < n; ++i) {
      TSlot& slot = SlotFor(nodes[start + i], hashes[i]);
      if (slot.Node) continue;
      slot = {hashes[i], nodes[start + i]};
      ++Used;
    }
  }
}

void TKnowIndex::AddSecond(TKnowNode* node, const TKnowNode* head) {
  const uint64_t hash = KeyHash(RotationKey(node->Position));
  TSlot& slot = SlotFor(node, hash);
  if (slot.Node && slot.Node == head) return;  // the head keeps being met first
  if (!slot.Node) ++Used;
  slot = {hash, node};
}
