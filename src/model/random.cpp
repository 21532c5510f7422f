/*
 * Draws 64-bit numbers with xoshiro256**, whose state Seed expands from one number with
 * SplitMix64; equal seeds repeat the same sequence.
 */
#include "model/random.h"

#include <chrono>

namespace {

// k must lie in 1..63, since 0 would shift by 64.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

uint64_t TRandom::Next() {
  TRandomState& s = FState;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

void TRandom::Seed(uint64_t seed) {
  // SplitMix advances seed by reference, so the words differ and cannot all be zero, a state Next
  // would never leave.
  for (auto& word : FState) word = SplitMix(seed);
}

void TRandom::SeedFromClock() {
  Seed(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

uint32_t TRandom::Below(uint32_t n) {
  if (n == 0) return 0;
  // Lemire's multiply-and-reject: exactly uniform, one draw almost always.
  uint64_t m = (Next() >> 32) * uint64_t(n);
  uint32_t low = uint32_t(m);
  if (low < n) {
    // This is 2^32 mod n: for n = 3 it is 1, so only low == 0 is drawn again.
    uint32_t threshold = uint32_t(-n) % n;
    while (low < threshold) {
      m = (Next() >> 32) * uint64_t(n);
      low = uint32_t(m);
    }
  }
  return uint32_t(m >> 32);
}
