// A key of a position that no rotation of the cube changes: the smallest pair
// of planes over the 24 distinct rotations, with the mark count. Two positions
// have equal keys exactly when one turns into the other, which lets the
// knowledge base find a position's stored relatives without trying rotations
// on every node of its group.
#pragma once

#include <cstdint>

#include "model/position.h"

struct TPositionKey {
  uint64_t K0 = 0;  // cells holding 1 or 3, in the smallest rotation
  uint64_t K1 = 0;  // cells holding 2 or 3, in the same rotation
  uint8_t MoveCount = 0;

  friend bool operator==(const TPositionKey&, const TPositionKey&) = default;
};

TPositionKey RotationKey(const TPosition& position);
// A well-mixed 64-bit hash of a key.
uint64_t KeyHash(const TPositionKey& key);
