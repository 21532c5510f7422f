// The knowledge base's index: for every key of a position (see poskey.h), the
// first node of that key that a walk of its group reaches. The base tells it
// which nodes become reachable and where they stand; it never decides that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "learning/bigmem.h"
#include "learning/poskey.h"

struct TKnowNode;

class TKnowIndex {
public:
  void Clear();
  void Reserve(std::size_t nodes);

  // The indexed node of P's key, tried as the plain walk tries a node: Move
  // starts as its move and A, B, C as 0, and FindRotation turns the move into
  // P's orientation. Null (the arguments untouched) when P's key has none.
  TKnowNode* Find(const TPosition& P, uint8_t& Move, uint8_t& A, uint8_t& B, uint8_t& C) const;

  // A reachable node that stands behind every indexed node of its key.
  void AddLast(TKnowNode* node);
  // The same for nodes that follow each other in the list, faster.
  void AddLast(TKnowNode* const* nodes, std::size_t count);
  // A reachable node that stands ahead of every indexed node of its key except
  // `head`, the first node of its group.
  void AddSecond(TKnowNode* node, const TKnowNode* head);

  std::size_t Size() const { return Used; }
  std::size_t Bytes() const { return Slots.size() * sizeof(TSlot); }

private:
  struct TSlot {
    uint64_t Hash = 0;
    TKnowNode* Node = nullptr;  // null: free
  };
  // The slot of node's key: its own entry, or the free slot where it goes.
  TSlot& SlotFor(TKnowNode* node, uint64_t hash);
  void Grow();

  std::vector<TSlot, TBigAllocator<TSlot>> Slots;  // open addressing, linear probing, size a power of two
  std::size_t Used = 0;
};
