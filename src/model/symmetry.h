// The 192 automorphisms of the 4x4x4 board as one group: the 48 rotations
// and reflections of the cube, each combined with one of the four maps that
// act on every coordinate alike (none, 1<->2, 0<->1 and 2<->3, and the two
// together). Every one sends the 76 lines onto the 76 lines, so two positions
// that one of them maps onto each other are the same game.
//
// The 24 turns of the cube are a subgroup. The learning level takes positions
// alike up to a turn, "Мастер" up to any map; both take a position's least
// image over their set of maps as its canonical form.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/lines.h"

constexpr int MapCount = 192;
using TCellMap = std::array<uint8_t, 64>;

// Map 0 is the identity.
const TCellMap& CellMap(int map);
int InverseMap(int map);

// The image of a set of cells under a map.
uint64_t MapMask(int map, uint64_t mask);
inline TPlanes MapPlanes(int map, TPlanes p) { return {MapMask(map, p.X), MapMask(map, p.O)}; }

// A quarter turn, r times, of the coordinate pair (u, v) (each 1..4): u takes
// v's value and v takes 5 - u's.
template <class T>
constexpr void TurnPair(T& u, T& v, int r) {
  for (int k = 0; k < r % 4; ++k) {
    const T oldU = u;
    u = v;
    v = T(5 - oldU);
  }
}

// Some maps of the group in a fixed order, with the image of every nibble of
// a plane under each of them side by side, so that one pass over a plane's
// nibbles maps it under all of them.
class TMapSet {
public:
  explicit TMapSet(std::vector<int> maps);
  std::size_t size() const { return FMaps.size(); }
  std::vector<int>::const_iterator begin() const { return FMaps.begin(); }
  std::vector<int>::const_iterator end() const { return FMaps.end(); }
  int operator[](std::size_t i) const { return FMaps[i]; }
  // The images of the cells of nibble k holding the value v, one a map.
  const uint64_t* Row(int k, int v) const { return &FRows[(std::size_t(k) * 16 + std::size_t(v)) * FMaps.size()]; }

private:
  std::vector<int> FMaps;
  std::vector<uint64_t> FRows;
};

// All 192 maps, in order (map 0 first).
const TMapSet& AllMaps();
// The 24 maps that turn the cube, map 0 first.
const TMapSet& TurnMaps();

// A position's least image over a set of maps (planes compared as pairs, the
// first player's plane first), and the first map of the set that gives it.
struct TCanonical {
  TPlanes Planes;
  int Map = 0;
};
TCanonical LeastImage(TPlanes p, const TMapSet& maps);

// The canonical form under the whole group ("Мастер").
inline TCanonical Canonical(TPlanes p) { return LeastImage(p, AllMaps()); }
// The canonical form under the turns of the cube: two positions with the same
// form are the ones the learning level's recall takes for one.
inline TPlanes TurnCanonical(TPlanes p) { return LeastImage(p, TurnMaps()).Planes; }

// The turn of an orientation triple: (z, y) turned A quarter turns, then
// (x, z) B, then (y, x) C (each taken modulo 4). The 64 triples give the 24
// turns, most of them several times. The knowledge base's recall walks the
// triples in their order (C fastest, then B, then A), and in a symmetric
// position the first triple that fits decides the recalled move.
int TripleMap(uint8_t A, uint8_t B, uint8_t C);
