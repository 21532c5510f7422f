#include "model/random.h"

#include <chrono>

namespace {

TRandomState State = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next() {
  uint64_t result = Rotl(State[1] * 5, 7) * 9;
  uint64_t t = State[1] << 17;
  State[2] ^= State[0];
  State[3] ^= State[1];
  State[1] ^= State[2];
  State[0] ^= State[3];
  State[2] ^= t;
  State[3] = Rotl(State[3], 45);
  return result;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomSeed(uint64_t seed) {
  for (auto& word : State) word = SplitMix(seed);
}

void Randomize() {
  RandomSeed(uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

uint32_t Random(uint32_t n) {
  if (n == 0) return 0;
  // Lemire's multiply-and-reject: exactly uniform, one draw almost always.
  uint64_t m = (Next() >> 32) * uint64_t(n);
  uint32_t low = uint32_t(m);
  if (low < n) {
    uint32_t threshold = uint32_t(-n) % n;
    while (low < threshold) {
      m = (Next() >> 32) * uint64_t(n);
      low = uint32_t(m);
    }
  }
  return uint32_t(m >> 32);
}

TRandomState GetRandomState() { return State; }
void SetRandomState(const TRandomState& state) { State = state; }
