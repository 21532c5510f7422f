// Find and LoadFromFile on knowledge bases of 10^3 and 10^5 nodes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unistd.h>

#include "learning/knowbase.h"
#include "model/position.h"

namespace {

TPosition RandomPosition(std::mt19937_64& rng, int m) {
  TPosition p;
  while (p.MoveCount < m) p.Play(uint8_t(rng() % 64));
  return p;
}

// n nodes spread over the groups 0..20 a real game fills most.
void Fill(TKnowBase& base, int n) {
  std::mt19937_64 rng(42);
  for (int i = 0; i < n; ++i) {
    TPosition p = RandomPosition(rng, int(rng() % 21));
    uint8_t move = 0;
    while (p.Occupied() & CellBit(move)) ++move;
    base.Remember(nullptr, p, move);
  }
}

std::string FileFor(int n) {
  std::string name = "/dev/shm/zorvel-bench-kb-" + std::to_string(::getpid()) + "-" + std::to_string(n);
  TKnowBase base;
  Fill(base, n);
  base.SaveToFile(name);
  return name;
}

// A position of group 10 that is stored last in its group (the worst hit),
// and one that is not stored (the whole group is tried).
void BM_FindHit(benchmark::State& state) {
  TKnowBase base;
  Fill(base, int(state.range(0)));
  const TKnowNode* last = base.Heads[10];
  while (last->Next && last->Next->Position.MoveCount == 10) last = last->Next;
  TPosition p = last->Position;
  p.RotatePosition(3, 2, 1);
  for (auto _ : state) {
    uint8_t move, a, b, c;
    TKnowNode* node;
    benchmark::DoNotOptimize(base.Find(p, move, a, b, c, node));
    benchmark::DoNotOptimize(node);
  }
  state.counters["group"] = double(base.Count()) / 21;
}

void BM_FindMiss(benchmark::State& state) {
  TKnowBase base;
  Fill(base, int(state.range(0)));
  std::mt19937_64 rng(7);
  TPosition p = RandomPosition(rng, 10);
  for (auto _ : state) {
    uint8_t move, a, b, c;
    TKnowNode* node;
    benchmark::DoNotOptimize(base.Find(p, move, a, b, c, node));
  }
}

void BM_LoadFromFile(benchmark::State& state) {
  const std::string name = FileFor(int(state.range(0)));
  for (auto _ : state) {
    TKnowBase base;
    base.LoadFromFile(name);
    benchmark::DoNotOptimize(base.First());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ::unlink(name.c_str());
}

void BM_SaveToFile(benchmark::State& state) {
  TKnowBase base;
  Fill(base, int(state.range(0)));
  const std::string name = FileFor(1);
  for (auto _ : state) base.SaveToFile(name);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ::unlink(name.c_str());
}

BENCHMARK(BM_FindHit)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FindMiss)->Arg(1000)->Arg(100000);
BENCHMARK(BM_LoadFromFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToFile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
