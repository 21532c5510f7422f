// Recall (Find, RecallMove) on knowledge bases of 10^3, 10^5 and 10^6 nodes,
// against the plain walk of a group, and loading and saving 10^6 records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "learning/knowbase.h"
#include "learning/plainwalk.h"  // tests/learning: the reference walk
#include "learning/recall.h"
#include "model/position.h"
#include "model/random.h"

namespace {

// Runs on MoveCount rather than on the number of draws, so a draw that Play does not count is
// followed by another. Nothing here looks for a finished line.
TPosition RandomPosition(std::mt19937_64& rng, int m) {
  TPosition p;
  while (p.MoveCount < m) p.Play(uint8_t(rng() % 64));
  return p;
}

// n nodes spread over the groups 0..20 a real game fills most; built once per size.
const TKnowBase& Base(int n) {
  // Kept for the whole run, so the benchmarks of one size share one base and only the first to ask
  // pays for building it, before its timed loop.
  static std::map<int, std::unique_ptr<TKnowBase>> made;
  auto& base = made[n];
  if (!base) {
    base = std::make_unique<TKnowBase>();
    // Every size starts again from the same seed, so a smaller base is filled with the first
    // positions of a larger one.
    std::mt19937_64 rng(42);
    for (int i = 0; i < n; ++i) {
      TPosition p = RandomPosition(rng, int(rng() % 21));
      // The lowest empty cell serves as the move. With at most 20 marks the search ends by cell
      // 20, reached when cells 0 to 19 are all taken.
      uint8_t move = 0;
      while (p.Occupied() & CellBit(move)) ++move;
      base->Remember(nullptr, p, move);
    }
  }
  return *base;
}

std::string FileName(const char* what) {
  // /dev/shm is held in memory on Linux, which keeps disk speed out of the load and save times;
  // the process id keeps parallel runs off each other's files.
  return std::string("/dev/shm/zorvel-bench-kb-") + what + "-" + std::to_string(::getpid());
}

// The node of group 10 stored last (the plain walk's worst hit), turned.
TPosition LastOfGroup10(const TKnowBase& base) {
  // The list runs on from one group into the next, so the walk stops where MoveCount changes.
  // Group 10 must not be empty; 1000 nodes over 21 groups put about 48 in each.
  const TKnowNode* last = base.Heads[10];
  while (last->Next && last->Next->Position.MoveCount == 10) last = last->Next;
  // A copy, so that the turn leaves the stored node as it was.
  TPosition p = last->Position;
  p.RotatePosition(3, 2, 1);
  return p;
}

void BM_FindHit(benchmark::State& state) {
  const TKnowBase& base = Base(int(state.range(0)));
  const TPosition p = LastOfGroup10(base);
  for (auto _ : state) {
    uint8_t move, a, b, c;
    TKnowNode* node;
    benchmark::DoNotOptimize(base.Find(p, move, a, b, c, node));
    benchmark::DoNotOptimize(node);
  }
  // The mean group size, over the 21 groups 0..20.
  state.counters["group"] = double(base.Count()) / 21;
}

// Stored positions in turn, so the look-ups spread over the whole base and its memory.
void BM_FindHitSpread(benchmark::State& state) {
  const TKnowBase& base = Base(int(state.range(0)));
  // Smaller bases give every position; from 100000 nodes up about one in 64 is drawn, so a million
  // nodes give some 15,600 queries.
  std::vector<TPosition> queries;
  std::mt19937_64 rng(9);
  for (const TKnowNode* n = base.First(); n; n = n->Next)
    if (rng() % 64 == 0 || base.Count() < 100000) queries.push_back(n->Position);
  // Collected in list order, the queries would visit neighbouring nodes one after another; the
  // shuffle breaks that up.
  std::shuffle(queries.begin(), queries.end(), rng);
  std::size_t i = 0;
  for (auto _ : state) {
    uint8_t move, a, b, c;
    TKnowNode* node;
    benchmark::DoNotOptimize(base.Find(queries[i], move, a, b, c, node));
    if (++i == queries.size()) i = 0;
  }
}

void BM_FindMiss(benchmark::State& state) {
  const TKnowBase& base = Base(int(state.range(0)));
  // Ten marks, as in the hit benchmarks, but from another seed than the base's.
  std::mt19937_64 rng(7);
  const TPosition p = RandomPosition(rng, 10);
  for (auto _ : state) {
    uint8_t move, a, b, c;
    TKnowNode* node;
    benchmark::DoNotOptimize(base.Find(p, move, a, b, c, node));
  }
}

void BM_RecallMoveHit(benchmark::State& state) {
  const TKnowBase& base = Base(int(state.range(0)));
  const TPosition p = LastOfGroup10(base);
  TRandom random(1);
  for (auto _ : state) benchmark::DoNotOptimize(RecallMove(base, p, random));
}

// The walk the index replaced, for comparison.
void BM_PlainFindHit(benchmark::State& state) {
  const TKnowBase& base = Base(int(state.range(0)));
  const TPosition p = LastOfGroup10(base);
  for (auto _ : state) {
    uint8_t move, a, b, c;
    TKnowNode* node;
    benchmark::DoNotOptimize(PlainFind(base, p, move, a, b, c, node));
  }
}

void BM_LoadFromFile(benchmark::State& state) {
  const std::string name = FileName("load");
  Base(int(state.range(0))).SaveToFile(name);
  for (auto _ : state) {
    TKnowBase base;
    base.LoadFromFile(name);
    benchmark::DoNotOptimize(base.First());
    // Set inside the loop because the base lives for one iteration only; the last value stays.
    state.counters["bytes/node"] = double(base.MemoryBytes()) / double(base.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ::unlink(name.c_str());
}

void BM_SaveToFile(benchmark::State& state) {
  const TKnowBase& base = Base(int(state.range(0)));
  const std::string name = FileName("save");
  for (auto _ : state) base.SaveToFile(name);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ::unlink(name.c_str());
}

BENCHMARK(BM_FindHit)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_FindHitSpread)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_FindMiss)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_RecallMoveHit)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_PlainFindHit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromFile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
