#include "model/symmetry.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <cassert>
#include <utility>

namespace {

// Coordinate maps shared by all three axes, modulo the reversal 0<->3, 1<->2
// that the cube's own reflections already hold.
constexpr uint8_t Shared[4][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {1, 0, 3, 2}, {2, 0, 3, 1}};
constexpr uint8_t Axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

struct TTables {
  std::array<TCellMap, MapCount> Cells{};
  std::array<int, MapCount> Inverse{};
  // Image of the four cells of nibble k (a row along x) holding the value v.
  std::array<std::array<std::array<uint64_t, 16>, 16>, MapCount> Nibble{};
  std::vector<int> Turns;         // the maps that turn the cube
  std::array<int, 64> Triples{};  // the map of each orientation triple
};

// The image of a cell under an orientation triple, by its coordinates.
uint8_t TripleImage(int cell, int A, int B, int C) {
  int x = cell % 4 + 1, y = cell / 4 % 4 + 1, z = cell / 16 + 1;
  TurnPair(z, y, A);
  TurnPair(x, z, B);
  TurnPair(y, x, C);
  return XYZToIndex(x, y, z);
}

std::unique_ptr<TTables> Build() {
  auto t = std::make_unique<TTables>();
  int map = 0;
  for (int shared = 0; shared < 4; ++shared)
    for (int flips = 0; flips < 8; ++flips)
      for (int axes = 0; axes < 6; ++axes, ++map)
        for (int cell = 0; cell < 64; ++cell) {
          const int c[3] = {cell & 3, cell >> 2 & 3, cell >> 4 & 3};
          int image = 0;
          for (int k = 0; k < 3; ++k) {
            int v = Shared[shared][c[Axes[axes][k]]];
            if (flips >> k & 1) v = 3 - v;
            image |= v << (2 * k);
          }
          t->Cells[map][cell] = uint8_t(image);
        }
  // A map of the cube turns it when its reflected axes and its swaps of
  // axes are even in number together (its determinant is +1).
  for (int flips = 0; flips < 8; ++flips)
    for (int axes = 0; axes < 6; ++axes) {
      const uint8_t* a = Axes[axes];
      const int swaps = (a[0] > a[1]) + (a[0] > a[2]) + (a[1] > a[2]);
      if ((swaps + std::popcount(unsigned(flips))) % 2 == 0) t->Turns.push_back(flips * 6 + axes);
    }
  for (int a = 0; a < MapCount; ++a)
    for (int b = 0; b < MapCount; ++b) {
      bool inverse = true;
      for (int cell = 0; cell < 64 && inverse; ++cell) inverse = t->Cells[b][t->Cells[a][cell]] == cell;
      if (inverse) t->Inverse[a] = b;
    }
  for (int triple = 0; triple < 64; ++triple) {
    TCellMap image{};
    for (int cell = 0; cell < 64; ++cell) image[cell] = TripleImage(cell, triple / 16, triple / 4 % 4, triple % 4);
    t->Triples[triple] = int(std::find(t->Cells.begin(), t->Cells.end(), image) - t->Cells.begin());
  }
  for (int m = 0; m < MapCount; ++m)
    for (int k = 0; k < 16; ++k)
      for (int v = 0; v < 16; ++v) {
        uint64_t image = 0;
        for (int bit = 0; bit < 4; ++bit)
          if (v >> bit & 1) image |= uint64_t(1) << t->Cells[m][4 * k + bit];
        t->Nibble[m][k][v] = image;
      }
  return t;
}

const TTables& Tables() {
  static const std::unique_ptr<TTables> tables = Build();
  return *tables;
}

}  // namespace

const TCellMap& CellMap(int map) { return Tables().Cells[map]; }
int InverseMap(int map) { return Tables().Inverse[map]; }

uint64_t MapMask(int map, uint64_t mask) {
  const auto& nibble = Tables().Nibble[map];
  uint64_t image = 0;
  for (int k = 0; k < 16; ++k, mask >>= 4) image |= nibble[k][mask & 15];
  return image;
}

TMapSet::TMapSet(std::vector<int> maps) : FMaps(std::move(maps)), FRows(16 * 16 * FMaps.size()) {
  assert(!FMaps.empty() && FMaps.size() <= std::size_t(MapCount));
  const auto& nibble = Tables().Nibble;
  for (int k = 0; k < 16; ++k)
    for (int v = 0; v < 16; ++v)
      for (std::size_t i = 0; i < FMaps.size(); ++i) FRows[(std::size_t(k) * 16 + std::size_t(v)) * FMaps.size() + i] = nibble[FMaps[i]][k][v];
}

const TMapSet& AllMaps() {
  static const TMapSet set = [] {
    std::vector<int> maps(MapCount);
    for (int m = 0; m < MapCount; ++m) maps[m] = m;
    return TMapSet(std::move(maps));
  }();
  return set;
}

const TMapSet& TurnMaps() {
  static const TMapSet set(Tables().Turns);
  return set;
}

TCanonical LeastImage(TPlanes p, const TMapSet& maps) {
  const std::size_t n = maps.size();
  // The first plane under every map at once: a row of ORs per non-empty nibble.
  uint64_t x[MapCount];
  std::fill_n(x, n, uint64_t(0));
  for (int k = 0; k < 16; ++k)
    if (const int v = int(p.X >> (4 * k) & 15)) {
      const uint64_t* row = maps.Row(k, v);
      for (std::size_t i = 0; i < n; ++i) x[i] |= row[i];
    }
  const uint64_t leastX = *std::min_element(x, x + n);
  // The second plane decides among the maps that tie on the first, the
  // earliest of them on a tie of both.
  TCanonical best{{leastX, 0}, -1};
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != leastX) continue;
    uint64_t o = 0;
    for (int k = 0; k < 16; ++k)
      if (const int v = int(p.O >> (4 * k) & 15)) o |= maps.Row(k, v)[i];
    if (best.Map < 0 || o < best.Planes.O) best = {{leastX, o}, maps[i]};
  }
  return best;
}

int TripleMap(uint8_t A, uint8_t B, uint8_t C) { return Tables().Triples[(A & 3) * 16 + (B & 3) * 4 + (C & 3)]; }
