#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "model/position.h"
#include "model/symmetry.h"
#include "reference_symmetry.h"
#include "support/fixtures.h"

namespace {

TCellMap Compose(const TCellMap& outer, const TCellMap& inner) {
  TCellMap m{};
  for (int c = 0; c < 64; ++c) m[c] = outer[inner[c]];
  return m;
}

// A position of up to 30 marks a side, now and then a damaged cell (in both
// planes); lines may be complete.
TPlanes RandomBoard(std::mt19937_64& rng) {
  TPlanes p;
  const int marks = int(rng() % 61);
  for (int k = 0; k < marks; ++k) {
    const uint64_t bit = uint64_t(1) << (rng() % 64);
    if ((p.X | p.O) & bit) continue;
    (k % 2 ? p.O : p.X) |= bit;
    if (rng() % 40 == 0) p.X |= bit, p.O |= bit;
  }
  return p;
}

// A position holding the planes' cells (MoveCount: the marks on the board).
TPosition PositionOf(TPlanes p) {
  uint8_t packed[16] = {};
  for (int cell = 0; cell < 64; ++cell) {
    const int value = int(p.X >> cell & 1) | int(p.O >> cell & 1) << 1;
    packed[cell / 4] = uint8_t(packed[cell / 4] | value << (6 - 2 * (cell % 4)));
  }
  TPosition position;
  position.Unpack(packed);
  return position;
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

// The orientation triples of the knowledge base's recall are turns of the
// group, each the one its coordinate turns give, and the 64 of them give all
// 24; RotationOf, RotateCell and RotatePosition are that map.
TEST(Symmetry, TheTriplesAreTheTurnsOfTheGroup) {
  const std::set<int> turns(TurnMaps().begin(), TurnMaps().end());
  ASSERT_EQ(turns.size(), 24u);
  EXPECT_EQ(TurnMaps()[0], 0);
  std::set<int> reached;
  std::mt19937_64 rng(64);
  for (uint8_t a = 0; a < 4; ++a)
    for (uint8_t b = 0; b < 4; ++b)
      for (uint8_t c = 0; c < 4; ++c) {
        const int map = TripleMap(a, b, c);
        ASSERT_TRUE(turns.count(map)) << int(a) << int(b) << int(c);
        reached.insert(map);
        for (uint8_t cell = 0; cell < 64; ++cell) {
          const uint8_t plain = PlainTripleImage(cell, a, b, c);
          ASSERT_EQ(CellMap(map)[cell], plain) << int(a) << int(b) << int(c) << " cell " << int(cell);
          ASSERT_EQ(RotationOf(a, b, c)[cell], plain);
          uint8_t turned = cell;
          TPosition::RotateCell(turned, a, b, c);
          ASSERT_EQ(turned, plain);
        }
        for (int round = 0; round < 20; ++round) {
          const TPlanes p = RandomBoard(rng);
          TPosition position = PositionOf(p);
          position.RotatePosition(a, b, c);
          ASSERT_EQ(position.Planes(), PlainTripleTurn(p, a, b, c)) << int(a) << int(b) << int(c);
        }
      }
  EXPECT_EQ(reached.size(), 24u);
}

// The canonical forms under the whole group and under the turns are the least
// images the plain loop finds, with the same first map.
TEST(Symmetry, CanonicalFormsAreThePlainLeastImages) {
  std::vector<int> all(MapCount);
  for (int m = 0; m < MapCount; ++m) all[std::size_t(m)] = m;
  std::mt19937_64 rng(24);
  for (int round = 0; round < 3000; ++round) {
    const TPlanes p = round % 2 ? RandomBoard(rng) : RandomPlanes(rng, int(rng() % 12));
    const TCanonical whole = PlainLeastImage(p, all), turned = PlainLeastImage(p, TurnMaps());
    const TCanonical c = Canonical(p);
    ASSERT_EQ(c.Planes, whole.Planes) << round;
    ASSERT_EQ(c.Map, whole.Map) << round;
    ASSERT_EQ(TurnCanonical(p), turned.Planes) << round;
    ASSERT_EQ(LeastImage(p, TurnMaps()).Map, turned.Map) << round;
  }
  // Symmetric boards tie on many maps: the first of them is the one given.
  for (const TPlanes p : {TPlanes{}, TPlanes{uint64_t(1) << 21 | uint64_t(1) << 42, 0}, TPlanes{~uint64_t(0), ~uint64_t(0)}}) {
    EXPECT_EQ(Canonical(p).Map, PlainLeastImage(p, all).Map);
    EXPECT_EQ(LeastImage(p, TurnMaps()).Map, PlainLeastImage(p, TurnMaps()).Map);
  }
}

// The recall's search for a fitting triple, against rotating a plain copy for
// each triple in order: the same triples, the same turned move, on random
// positions and their random turns (and positions that fit no turn).
TEST(Symmetry, FindRotationFindsThePlainSearchsTriples) {
  std::mt19937_64 rng(5);
  for (int round = 0; round < 2000; ++round) {
    const TPlanes p = round % 4 ? RandomPlanes(rng, int(rng() % 10)) : RandomBoard(rng);
    TPlanes target = PlainTripleTurn(p, int(rng() % 4), int(rng() % 4), int(rng() % 4));
    if (round % 9 == 0) target.O ^= uint64_t(1) << (rng() % 64);
    const TPosition from = PositionOf(p), to = PositionOf(target);
    uint8_t a = 0, b = 0, c = 0;
    int next = 0;
    for (;;) {
      const uint8_t original = uint8_t(rng() % 66);
      uint8_t move = original;
      const int match = PlainFindTriple(p, target, next);
      const bool found = from.FindRotation(to, move, a, b, c);
      ASSERT_EQ(found, match < 64) << round;
      if (!found) {
        ASSERT_EQ(move, original);
        break;
      }
      ASSERT_EQ(move, original < 64 ? PlainTripleImage(original, match / 16, match / 4 % 4, match % 4) : original)
          << round << " triple " << match;
      next = match + 1;
      ASSERT_EQ(a * 16 + b * 4 + c, next);
    }
  }
}
