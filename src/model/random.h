// The game's pseudo-random generator (xoshiro256**), an object: the game owns
// one and hands it to the players that draw from it. Seeded from the clock at
// start-up; tests and tools seed it with a fixed value so that games replay
// exactly.
#pragma once

#include <array>
#include <cstdint>

// The whole generator state, to replay a stretch of draws.
using TRandomState = std::array<uint64_t, 4>;

class TRandom {
public:
  TRandom() = default;  // a fixed state, the same in every run
  explicit TRandom(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);  // seed with a fixed value
  void SeedFromClock();
  uint32_t Below(uint32_t n);  // uniform in 0..n-1; 0 when n is 0

  TRandomState State() const { return FState; }
  void SetState(const TRandomState& state) { FState = state; }

private:
  uint64_t Next();
  TRandomState FState = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
};
