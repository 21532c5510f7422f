// Line arithmetic on two bit planes, shared by the searches of the engine.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/position.h"

namespace engine {

inline const std::array<uint64_t, 76>& LineMasks() {
  static const std::array<uint64_t, 76> masks = [] {
    std::array<uint64_t, 76> m{};
    for (int k = 0; k < 76; ++k) m[k] = Lines()[k].Mask;
    return m;
  }();
  return masks;
}

// The empty cells where own completes a line.
inline uint64_t WinCells(uint64_t own, uint64_t other) {
  uint64_t cells = 0;
  for (uint64_t line : LineMasks())
    if (!(line & other) && std::popcount(line & own) == 3) cells |= line & ~own;
  return cells;
}

// The empty cells where own makes a three (a line of two own marks and no other).
inline uint64_t ThreeCells(uint64_t own, uint64_t other) {
  uint64_t cells = 0;
  for (uint64_t line : LineMasks())
    if (!(line & other) && std::popcount(line & own) == 2) cells |= line & ~own;
  return cells;
}

inline uint8_t LowestCell(uint64_t cells) { return cells ? uint8_t(std::countr_zero(cells)) : NoCell; }

}  // namespace engine
