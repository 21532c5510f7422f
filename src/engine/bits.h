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

// The 28 lines that are not rows along an axis: the diagonals of the planes
// and of the cube. The 48 axis rows are scanned all at once (see below).
inline const std::array<uint64_t, 28>& DiagonalMasks() {
  static const std::array<uint64_t, 28> masks = [] {
    std::array<uint64_t, 28> m{};
    int n = 0;
    for (uint64_t line : LineMasks()) {
      const int low = std::countr_zero(line), step = std::countr_zero(line & (line - 1)) - low;
      const bool axis = (step == 1 || step == 4 || step == 16) && line == (uint64_t(0x1) | uint64_t(1) << step |
                                                                              uint64_t(1) << 2 * step |
                                                                              uint64_t(1) << 3 * step)
                                                                                 << low;
      if (!axis) m[n++] = line;
    }
    return m;
  }();
  return masks;
}

// The number of cells in a set. std::popcount compiles to a library call on
// the baseline x86-64 the package is built for, and the searches count cells
// in every node: this stays inline.
inline int CountCells(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((x * 0x0101010101010101ull) >> 56);
}

inline bool SeveralCells(uint64_t x) { return (x & (x - 1)) != 0; }

namespace bits_detail {

// Each cell moved one place along its row of an axis, the last to the first:
// after k such steps a cell holds the mark of the cell k places on in its row.
inline uint64_t StepX(uint64_t a) { return ((a >> 1) & 0x7777777777777777ull) | ((a << 3) & 0x8888888888888888ull); }
inline uint64_t StepY(uint64_t a) { return ((a >> 4) & 0x0FFF0FFF0FFF0FFFull) | ((a << 12) & 0xF000F000F000F000ull); }
inline uint64_t StepZ(uint64_t a) { return std::rotr(a, 16); }

// For every cell c of the axis rows: the other three cells of its row hold
// three own marks (wins) or two own marks and one empty cell (threes).
template <uint64_t (*Step)(uint64_t)>
inline void AxisRows(uint64_t own, uint64_t empty, uint64_t& wins, uint64_t& threes) {
  const uint64_t o1 = Step(own), o2 = Step(o1), o3 = Step(o2);
  const uint64_t e1 = Step(empty), e2 = Step(e1), e3 = Step(e2);
  wins |= o1 & o2 & o3;
  threes |= (o1 & o2 & e3) | (o1 & e2 & o3) | (e1 & o2 & o3);
}

template <bool Threes>
inline uint64_t Scan(uint64_t own, uint64_t other) {
  const uint64_t empty = ~(own | other);
  uint64_t wins = 0, threes = 0;
  AxisRows<StepX>(own, empty, wins, threes);
  AxisRows<StepY>(own, empty, wins, threes);
  AxisRows<StepZ>(own, empty, wins, threes);
  uint64_t cells = (Threes ? threes : wins) & empty;
  // A line of three own marks leaves one empty cell, a line of two two; no
  // count is needed to tell them.
  for (uint64_t line : DiagonalMasks()) {
    const uint64_t rest = line & ~own;
    if (rest & other) continue;
    const uint64_t lower = rest & (rest - 1);
    if (Threes ? (lower && !(lower & (lower - 1))) : (rest && !lower)) cells |= rest;
  }
  return cells;
}

}  // namespace bits_detail

// The empty cells where own completes a line.
inline uint64_t WinCells(uint64_t own, uint64_t other) { return bits_detail::Scan<false>(own, other); }

// The empty cells where own makes a three (a line of two own marks and no other).
inline uint64_t ThreeMakingCells(uint64_t own, uint64_t other) { return bits_detail::Scan<true>(own, other); }

// WinCells(own | cell, other) where own has no line to complete: only the
// lines through cell can have gained one.
inline uint64_t WinCellsAfter(uint64_t own, uint64_t other, uint8_t cell) {
  const TCellLineMasks& lines = CellLineMasks()[cell];
  const uint64_t mine = own | (uint64_t(1) << cell);
  uint64_t cells = 0;
  for (int k = 0; k < lines.Count; ++k) {
    const uint64_t rest = lines.Mask[k] & ~mine;
    if (rest && !(rest & (rest - 1)) && !(rest & other)) cells |= rest;
  }
  return cells;
}

inline uint8_t LowestCell(uint64_t cells) { return cells ? uint8_t(std::countr_zero(cells)) : NoCell; }

}  // namespace engine
