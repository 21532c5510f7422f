/*
 * Checks that bounded draws stay in range and spread evenly, and that a seed or a saved state
 * replays them.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/random.h"

TEST(Random, RangeZeroAndUniformity) {
  TRandom random(1);
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Below(1), 0u);
  std::array<int, 7> counts{};
  for (int n = 0; n < 70000; ++n) {
    uint32_t r = random.Below(7);
    ASSERT_LT(r, 7u);
    ++counts[r];
  }
  // 70000 draws over 7 values average 10000 each, and the fixed seed makes the outcome repeatable.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, SeedAndStateReplayTheSameDraws) {
  TRandom random(42);
  const TRandomState start = random.State();
  std::array<uint32_t, 5> first{};
  for (auto& r : first) r = random.Below(64);
  random.SetState(start);
  for (uint32_t r : first) EXPECT_EQ(random.Below(64), r);
  random.Seed(42);
  for (uint32_t r : first) EXPECT_EQ(random.Below(64), r);
}
