#include <gtest/gtest.h>

#include <array>

#include "model/random.h"

TEST(Random, RangeZeroAndUniformity) {
  RandomSeed(1);
  EXPECT_EQ(Random(0), 0u);
  EXPECT_EQ(Random(1), 0u);
  std::array<int, 7> counts{};
  for (int n = 0; n < 70000; ++n) {
    uint32_t r = Random(7);
    ASSERT_LT(r, 7u);
    ++counts[r];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, SeedAndStateReplayTheSameDraws) {
  RandomSeed(42);
  const TRandomState start = GetRandomState();
  std::array<uint32_t, 5> first{};
  for (auto& r : first) r = Random(64);
  SetRandomState(start);
  for (uint32_t r : first) EXPECT_EQ(Random(64), r);
  RandomSeed(42);
  for (uint32_t r : first) EXPECT_EQ(Random(64), r);
}
