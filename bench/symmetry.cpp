// The board's symmetry group, ours against the plain versions kept with the
// tests, over positions of random games (0..40 marks): the canonical form under
// all 192 maps ("Мастер") and under the 24 turns (the learning level's key),
// and the recall's search for the triples under which a position turns into
// a turned copy of itself.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/position.h"
#include "model/reference_symmetry.h"
#include "model/symmetry.h"

namespace {

struct TCorpus {
  std::vector<TPosition> Boards, Turned;
};

const TCorpus& Corpus() {
  static const TCorpus corpus = [] {
    TCorpus c;
    std::mt19937_64 rng(192);
    for (int n = 0; n < 512; ++n) {
      TPosition p;
      const int marks = int(rng() % 41);
      while (p.MoveCount < marks) p.Play(uint8_t(rng() % 64));
      c.Boards.push_back(p);
      p.RotatePosition(uint8_t(rng() % 4), uint8_t(rng() % 4), uint8_t(rng() % 4));
      c.Turned.push_back(p);
    }
    return c;
  }();
  return corpus;
}

template <class F>
void OverCorpus(benchmark::State& state, F f) {
  const TCorpus& c = Corpus();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(c.Boards[i], c.Turned[i]));
    i = (i + 1) % c.Boards.size();
  }
}

const std::vector<int>& All() {
  static const std::vector<int> all = [] {
    std::vector<int> m(MapCount);
    for (int k = 0; k < MapCount; ++k) m[std::size_t(k)] = k;
    return m;
  }();
  return all;
}

void BM_Canonical(benchmark::State& state) {
  OverCorpus(state, [](const TPosition& p, const TPosition&) { return Canonical(p.Planes()).Map; });
}
void BM_CanonicalPlain(benchmark::State& state) {
  OverCorpus(state, [](const TPosition& p, const TPosition&) { return PlainLeastImage(p.Planes(), All()).Map; });
}
void BM_TurnCanonical(benchmark::State& state) {
  OverCorpus(state, [](const TPosition& p, const TPosition&) { return TurnCanonical(p.Planes()).X; });
}
void BM_TurnCanonicalPlain(benchmark::State& state) {
  OverCorpus(state, [](const TPosition& p, const TPosition&) { return PlainLeastImage(p.Planes(), TurnMaps()).Planes.X; });
}

// Every triple that fits, as the recall walks them.
void BM_FindRotation(benchmark::State& state) {
  OverCorpus(state, [](const TPosition& p, const TPosition& q) {
    uint8_t a = 0, b = 0, c = 0, move = 0;
    int found = 0;
    while (p.FindRotation(q, move, a, b, c)) ++found;
    return found;
  });
}
void BM_FindRotationPlain(benchmark::State& state) {
  OverCorpus(state, [](const TPosition& p, const TPosition& q) {
    int found = 0;
    for (int t = PlainFindTriple(p.Planes(), q.Planes(), 0); t < 64; t = PlainFindTriple(p.Planes(), q.Planes(), t + 1))
      ++found;
    return found;
  });
}

}  // namespace

BENCHMARK(BM_Canonical);
BENCHMARK(BM_CanonicalPlain);
BENCHMARK(BM_TurnCanonical);
BENCHMARK(BM_TurnCanonicalPlain);
BENCHMARK(BM_FindRotation);
BENCHMARK(BM_FindRotationPlain);

BENCHMARK_MAIN();
