// The plain versions of the board's symmetries, the references the group's
// tables are checked against: a triple turns a cell by its coordinates, a map
// turns a position cell by cell, a canonical form is the least of all images,
// and the recall's search rotates a copy for each triple in turn.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "model/symmetry.h"

// The image of cell under the triple (a, b, c): (z, y) turned a quarter turns,
// then (x, z) b, then (y, x) c, a quarter turn taking (u, v) to (v, 5 - u).
inline uint8_t PlainTripleImage(uint8_t cell, int a, int b, int c) {
  int x = cell % 4 + 1, y = cell / 4 % 4 + 1, z = cell / 16 + 1;
  for (int k = 0; k < a % 4; ++k) std::tie(z, y) = std::pair(y, 5 - z);
  for (int k = 0; k < b % 4; ++k) std::tie(x, z) = std::pair(z, 5 - x);
  for (int k = 0; k < c % 4; ++k) std::tie(y, x) = std::pair(x, 5 - y);
  return uint8_t(16 * (z - 1) + 4 * (y - 1) + (x - 1));
}

inline TPlanes PlainImage(const TCellMap& map, TPlanes p) {
  TPlanes image;
  for (int c = 0; c < 64; ++c) {
    if (p.X >> c & 1) image.X |= uint64_t(1) << map[c];
    if (p.O >> c & 1) image.O |= uint64_t(1) << map[c];
  }
  return image;
}

inline TPlanes PlainTripleTurn(TPlanes p, int a, int b, int c) {
  TCellMap map{};
  for (uint8_t cell = 0; cell < 64; ++cell) map[cell] = PlainTripleImage(cell, a, b, c);
  return PlainImage(map, p);
}

// The least image over the maps in order, and the first map giving it.
template <class Maps>
TCanonical PlainLeastImage(TPlanes p, const Maps& maps) {
  TCanonical best{{}, -1};
  for (int m : maps) {
    const TPlanes image = PlainImage(CellMap(m), p);
    if (best.Map < 0 || image < best.Planes) best = {image, m};
  }
  return best;
}

// The first triple from t on (A * 16 + B * 4 + C) under which from's planes
// turn into to's; 64 when there is none.
inline int PlainFindTriple(TPlanes from, TPlanes to, int t) {
  while (t < 64 && PlainTripleTurn(from, t / 16, t / 4 % 4, t % 4) != to) ++t;
  return t;
}
