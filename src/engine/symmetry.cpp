#include "engine/symmetry.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace engine {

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
  std::array<int, 24> Turns{};  // the maps that turn the cube
};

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
  int turns = 0;
  for (int flips = 0; flips < 8; ++flips)
    for (int axes = 0; axes < 6; ++axes) {
      const uint8_t* a = Axes[axes];
      const int swaps = (a[0] > a[1]) + (a[0] > a[2]) + (a[1] > a[2]);
      if ((swaps + std::popcount(unsigned(flips))) % 2 == 0) t->Turns[turns++] = flips * 6 + axes;
    }
  for (int a = 0; a < MapCount; ++a)
    for (int b = 0; b < MapCount; ++b) {
      bool inverse = true;
      for (int cell = 0; cell < 64 && inverse; ++cell) inverse = t->Cells[b][t->Cells[a][cell]] == cell;
      if (inverse) t->Inverse[a] = b;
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

TCanonical Canonical(TPlanes p) {
  const TTables& t = Tables();
  TCanonical best{p, 0};
  for (int m = 1; m < MapCount; ++m) {
    const auto& nibble = t.Nibble[m];
    uint64_t x = 0;
    for (int k = 0; k < 16; ++k) x |= nibble[k][(p.X >> (4 * k)) & 15];
    if (x > best.Planes.X) continue;
    uint64_t o = 0;
    for (int k = 0; k < 16; ++k) o |= nibble[k][(p.O >> (4 * k)) & 15];
    if (x < best.Planes.X || o < best.Planes.O) best = {{x, o}, m};
  }
  return best;
}

const std::array<int, 24>& TurnMaps() { return Tables().Turns; }

TPlanes TurnCanonical(TPlanes p) {
  TPlanes best = p;
  for (int m : Tables().Turns) best = std::min(best, MapPlanes(m, p));
  return best;
}

}  // namespace engine
