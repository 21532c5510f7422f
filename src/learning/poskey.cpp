#include "learning/poskey.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int Rotations = 24;

// The image of every byte value at every byte position of a plane under each
// distinct rotation, the rotations side by side: turning a plane under all of
// them is one pass of ORs over a few rows per non-zero byte.
struct TByteImages {
  std::array<std::array<std::array<uint64_t, Rotations>, 256>, 8> Image{};
};

TByteImages BuildByteImages() {
  TByteImages tables;
  std::vector<std::array<uint8_t, 64>> seen;
  for (uint8_t A = 0; A < 4; ++A)
    for (uint8_t B = 0; B < 4; ++B)
      for (uint8_t C = 0; C < 4; ++C) {
        const auto& perm = RotationOf(A, B, C);
        if (std::find(seen.begin(), seen.end(), perm) != seen.end()) continue;
        const std::size_t r = seen.size();
        seen.push_back(perm);
        for (int k = 0; k < 8; ++k)
          for (int byte = 0; byte < 256; ++byte) {
            uint64_t to = 0;
            for (int bit = 0; bit < 8; ++bit)
              if (byte & (1 << bit)) to |= CellBit(perm[std::size_t(8 * k + bit)]);
            tables.Image[std::size_t(k)][std::size_t(byte)][r] = to;
          }
      }
  return tables;
}

const TByteImages& ByteImages() {
  static const TByteImages tables = BuildByteImages();
  return tables;
}

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

TPositionKey RotationKey(const TPosition& position) {
  const auto& image = ByteImages().Image;
  const uint64_t p0 = position.CellsWith(1) | position.CellsWith(3);
  const uint64_t p1 = position.CellsWith(2) | position.CellsWith(3);
  uint64_t q0[Rotations] = {};
  for (std::size_t k = 0; k < 8; ++k)
    if (const uint8_t v = uint8_t(p0 >> (8 * k))) {
      const auto& row = image[k][v];
      for (int r = 0; r < Rotations; ++r) q0[r] |= row[std::size_t(r)];
    }
  const uint64_t best0 = *std::min_element(q0, q0 + Rotations);
  // The second plane decides among the rotations that tie on the first.
  uint64_t best1 = ~uint64_t(0);
  for (int r = 0; r < Rotations; ++r) {
    if (q0[r] != best0) continue;
    uint64_t q1 = 0;
    for (std::size_t k = 0; k < 8; ++k)
      if (const uint8_t v = uint8_t(p1 >> (8 * k))) q1 |= image[k][v][std::size_t(r)];
    best1 = std::min(best1, q1);
  }
  return {best0, best1, position.MoveCount};
}

uint64_t KeyHash(const TPositionKey& key) {
  return Mix(key.K0 ^ Mix(key.K1 ^ Mix(uint64_t(key.MoveCount) + 0x9e3779b97f4a7c15ULL)));
}
