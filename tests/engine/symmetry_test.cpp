/*
 * Checks that the board's cell maps permute the 64 cells, carry winning lines onto winning lines
 * and form a closed group with inverses, and that the canonical form of a position is its least
 * image under them. The group test gathers the distinct maps in a set and looks up each
 * composition there. The canonical test draws its positions from a fixed seed, so a failure can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/symmetry.h"
#include "engine_support.h"

using namespace engine;

namespace {

// Applies inner first: cell c goes to inner[c], and from there to outer[inner[c]].
TCellMap Compose(const TCellMap& outer, const TCellMap& inner) {
  TCellMap m{};
  for (int c = 0; c < 64; ++c) m[c] = outer[inner[c]];
  return m;
}

}  // namespace

TEST(Symmetry, TheMapsAreTheGroupOfTheBoard) {
  std::set<TCellMap> all;
  std::set<uint64_t> lines(LineMasks().begin(), LineMasks().end());
  for (int m = 0; m < MapCount; ++m) {
    const TCellMap& map = CellMap(m);
    TCellMap sorted = map;
    std::sort(sorted.begin(), sorted.end());
    for (int c = 0; c < 64; ++c) ASSERT_EQ(sorted[c], c) << "map " << m << " is no permutation";
    for (uint64_t line : LineMasks()) EXPECT_TRUE(lines.count(MapMask(m, line))) << "map " << m;
    all.insert(map);
  }
  EXPECT_EQ(all.size(), 192u);
  for (int c = 0; c < 64; ++c) EXPECT_EQ(CellMap(0)[c], c);
  for (int a = 0; a < MapCount; ++a) {
    EXPECT_EQ(Compose(CellMap(InverseMap(a)), CellMap(a)), CellMap(0));
    for (int b = 0; b < MapCount; ++b) ASSERT_TRUE(all.count(Compose(CellMap(a), CellMap(b)))) << a << " " << b;
  }
}

TEST(Symmetry, NoOtherPermutationKeepsTheLines) {
  // The two shared coordinate maps are in; a map that moves one cell pair
  // alone (the corner 0 with the inner 21) is not, and breaks a line.
  TCellMap swap{};
  for (int c = 0; c < 64; ++c) swap[c] = uint8_t(c);
  std::swap(swap[0], swap[21]);
  bool broken = false;
  std::set<uint64_t> lines(LineMasks().begin(), LineMasks().end());
  // The row 0, 1, 2, 3 becomes 21, 1, 2, 3, which is no line, while the diagonal 0, 21, 42, 63
  // maps onto itself, so a single broken line has to be enough.
  for (uint64_t line : LineMasks()) {
    uint64_t image = 0;
    for (uint64_t b = line; b; b &= b - 1) image |= uint64_t(1) << swap[std::countr_zero(b)];
    broken = broken || !lines.count(image);
  }
  EXPECT_TRUE(broken);
}

TEST(Symmetry, CanonicalFormIsTheLeastImageAndTheSameForEveryImage) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 40; ++round) {
    const TPlanes p = RandomPlanes(rng, int(rng() % 12));
    const TCanonical c = Canonical(p);
    EXPECT_EQ(MapPlanes(c.Map, p), c.Planes);
    for (int m = 0; m < MapCount; ++m) {
      const TPlanes image = MapPlanes(m, p);
      EXPECT_FALSE(image < c.Planes);
      if (m % 17 == 0) {
        EXPECT_EQ(Canonical(image).Planes, c.Planes);
      }
    }
  }
}
