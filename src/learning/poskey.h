// A key of a position that no rotation of the cube changes: its planes in the
// turn canonical form (TurnCanonical), with the mark count. Two positions
// have equal keys exactly when one turns into the other, which lets the
// knowledge base find a position's stored relatives without trying rotations
// on every node of its group.
#pragma once

#include <cstdint>

#include "model/position.h"

struct TPositionKey {
  TPlanes Form;  // the position's planes in the turn canonical form
  uint8_t MoveCount = 0;

  friend bool operator==(const TPositionKey&, const TPositionKey&) = default;
};

TPositionKey RotationKey(const TPosition& position);
// A well-mixed 64-bit hash of a key.
uint64_t KeyHash(const TPositionKey& key);
