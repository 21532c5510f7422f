// The program's one pseudo-random generator (xoshiro256**). Seeded from the
// clock at start-up; tests and tools seed it with a fixed value so that games
// replay exactly.
#pragma once

#include <array>
#include <cstdint>

void Randomize();                 // seed from the clock
void RandomSeed(uint64_t seed);   // seed with a fixed value
uint32_t Random(uint32_t n);      // uniform in 0..n-1; 0 when n is 0

// The whole generator state, to replay a stretch of draws.
using TRandomState = std::array<uint64_t, 4>;
TRandomState GetRandomState();
void SetRandomState(const TRandomState& state);
