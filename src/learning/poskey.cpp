/*
 * Chains mark count, O plane and X plane through one mixer, so swapped planes normally hash
 * differently.
 */
#include "learning/poskey.h"

#include "model/symmetry.h"

namespace {

// Each step is invertible, so different inputs never collide here.
uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

TPositionKey RotationKey(const TPosition& position) {
  return {TurnCanonical(position.Planes()), position.MoveCount};
}

uint64_t KeyHash(const TPositionKey& key) {
  return Mix(key.Form.X ^ Mix(key.Form.O ^ Mix(uint64_t(key.MoveCount) + 0x9e3779b97f4a7c15ULL)));
}
