#include "learning/poskey.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// For each distinct rotation, the image of every byte of a plane at every byte
// position: a plane turns with eight look-ups instead of a walk over its bits.
struct TByteImages {
  int Count = 0;
  std::array<std::array<std::array<uint64_t, 256>, 8>, 24> Image{};
};

TByteImages BuildByteImages() {
  TByteImages tables;
  std::vector<std::array<uint8_t, 64>> seen;
  for (uint8_t A = 0; A < 4; ++A)
    for (uint8_t B = 0; B < 4; ++B)
      for (uint8_t C = 0; C < 4; ++C) {
        const auto& perm = RotationOf(A, B, C);
        if (std::find(seen.begin(), seen.end(), perm) != seen.end()) continue;
        seen.push_back(perm);
        auto& image = tables.Image[std::size_t(tables.Count++)];
        for (int k = 0; k < 8; ++k)
          for (int byte = 0; byte < 256; ++byte) {
            uint64_t to = 0;
            for (int bit = 0; bit < 8; ++bit)
              if (byte & (1 << bit)) to |= CellBit(perm[std::size_t(8 * k + bit)]);
            image[std::size_t(k)][std::size_t(byte)] = to;
          }
      }
  return tables;
}

const TByteImages& ByteImages() {
  static const TByteImages tables = BuildByteImages();
  return tables;
}

// The non-zero bytes of a plane and where they stand.
struct TBytesOf {
  int Count = 0;
  uint8_t At[8];
  uint8_t Value[8];
  explicit TBytesOf(uint64_t plane) {
    for (uint8_t k = 0; k < 8; ++k)
      if (uint8_t v = uint8_t(plane >> (8 * k))) {
        At[Count] = k;
        Value[Count++] = v;
      }
  }
  uint64_t Turned(const std::array<std::array<uint64_t, 256>, 8>& image) const {
    uint64_t to = 0;
    for (int i = 0; i < Count; ++i) to |= image[At[i]][Value[i]];
    return to;
  }
};

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

TPositionKey RotationKey(const TPosition& position) {
  const TByteImages& tables = ByteImages();
  const uint64_t p0 = position.CellsWith(1) | position.CellsWith(3);
  const uint64_t p1 = position.CellsWith(2) | position.CellsWith(3);
  const TBytesOf bytes0(p0), bytes1(p1);
  // The first plane decides; the second is turned only for rotations that tie on it.
  uint64_t best0 = ~uint64_t(0), best1 = ~uint64_t(0);
  for (int r = 0; r < tables.Count; ++r) {
    const auto& image = tables.Image[std::size_t(r)];
    uint64_t q0 = bytes0.Turned(image);
    if (q0 > best0) continue;
    uint64_t q1 = bytes1.Turned(image);
    if (q0 < best0 || q1 < best1) {
      best0 = q0;
      best1 = q1;
    }
  }
  return {best0, best1, position.MoveCount};
}

uint64_t KeyHash(const TPositionKey& key) {
  return Mix(key.K0 ^ Mix(key.K1 ^ Mix(uint64_t(key.MoveCount) + 0x9e3779b97f4a7c15ULL)));
}
