// The 192 automorphisms of the 4x4x4 board: the 48 rotations and reflections
// of the cube, each combined with one of the four maps that act on every
// coordinate alike (none, 1<->2, 0<->1 and 2<->3, and the two together).
// Every one sends the 76 lines onto the 76 lines, so two positions that one
// of them maps onto each other are the same game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

constexpr int MapCount = 192;
using TCellMap = std::array<uint8_t, 64>;

// Two bit planes: the first player's marks and the second player's.
struct TPlanes {
  uint64_t X = 0, O = 0;
  friend bool operator==(const TPlanes&, const TPlanes&) = default;
  friend bool operator<(const TPlanes& a, const TPlanes& b) { return a.X != b.X ? a.X < b.X : a.O < b.O; }
};

struct TPlanesHash {
  std::size_t operator()(const TPlanes& p) const {
    const uint64_t h = p.X * 0x9E3779B97F4A7C15ull ^ (p.O + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return std::size_t(h ^ (h >> 31));
  }
};

// Map 0 is the identity.
const TCellMap& CellMap(int map);
int InverseMap(int map);

// The image of a set of cells under a map (nibble look-up tables).
uint64_t MapMask(int map, uint64_t mask);
inline TPlanes MapPlanes(int map, TPlanes p) { return {MapMask(map, p.X), MapMask(map, p.O)}; }

// The least image of a position over all 192 maps, and the map giving it.
struct TCanonical {
  TPlanes Planes;
  int Map = 0;
};
TCanonical Canonical(TPlanes p);

// The least image of a position over the 24 turns of the cube alone (no
// reflection, no shared coordinate map): two positions with the same form
// are the ones the learning level's recall takes for one.
TPlanes TurnCanonical(TPlanes p);
// The 24 maps that turn the cube (map 0 among them).
const std::array<int, 24>& TurnMaps();

}  // namespace engine
