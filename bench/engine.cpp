// "Мастер": the dictionary look-up under the 192 maps, and its moves as the
// first and as the second player, timed over the positions of its own games
// (against an opponent that wins, blocks, or else plays at random) with the
// game's budget of 200 ms a move. A move's counters give the median and the
// worst move and the positions searched per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/lines.h"
#include "engine/dictionary.h"
#include "engine/master.h"
#include "engine/engine_support.h"

namespace {

using namespace engine;
using TClock = std::chrono::steady_clock;

const TMaster& Master() {
  static const TMaster* master = [] {
    auto* m = new TMaster;
    if (!m->LoadDictionary(DictionaryPath()).Ok) std::abort();
    return m;
  }();
  return *master;
}

// The dictionary's positions, each under a map drawn at random.
const std::vector<TPlanes>& MappedEntries() {
  static const std::vector<TPlanes> entries = [] {
    std::vector<TPlanes> out;
    std::mt19937_64 rng(192);
    for (const TEntry& entry : DictionaryEntries()) {
      const TPlanes p = entry.Position;
      out.push_back(MapPlanes(int(rng() % MapCount), p));
    }
    return out;
  }();
  return entries;
}

void BM_DictionaryLookup(benchmark::State& state) {
  TDictionary dictionary;
  if (!dictionary.Load(DictionaryPath()).Ok) std::abort();
  const auto& entries = MappedEntries();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += dictionary.Lookup(entries[i]) != NoCell;
    i = (i + 1) % entries.size();
  }
  if (found != std::size_t(state.iterations())) state.SkipWithError("a listed position was not found");
}
BENCHMARK(BM_DictionaryLookup);

// The positions where "Мастер" moved in games against a win-block-random
// opponent, masterFirst choosing its side.
std::vector<TPosition> GamePositions(bool masterFirst) {
  std::vector<TPosition> out;
  std::mt19937_64 rng(masterFirst ? 1 : 2);
  for (int game = 0; game < 6; ++game) {
    TPosition p;
    while (p.MoveCount < 64) {
      const uint64_t own = p.CellsWith(p.SideToMove()), other = p.CellsWith(uint8_t(3 - p.SideToMove()));
      uint8_t cell;
      if ((p.SideToMove() == 1) == masterFirst) {
        out.push_back(p);
        cell = Master().BestMoveByNodes(p, 100000).Cell;
      } else if (const uint64_t w = CompletingCells(own, other)) {
        cell = LowestCell(w);
      } else if (const uint64_t b = CompletingCells(other, own)) {
        cell = LowestCell(b);
      } else {
        do cell = uint8_t(rng() % 64);
        while (p.CellAt(cell));
      }
      if (p.MoveCompletesLine(cell, p.SideToMove())) break;
      p.Play(cell);
    }
  }
  return out;
}

void MasterMoves(benchmark::State& state, bool masterFirst) {
  const std::vector<TPosition> positions = GamePositions(masterFirst);
  std::vector<double> times;
  uint64_t nodes = 0;
  double seconds = 0;
  for (auto _ : state)
    for (const TPosition& p : positions) {
      const auto start = TClock::now();
      const engine::TMasterMove move = Master().BestMove(p, std::chrono::milliseconds(200));
      benchmark::DoNotOptimize(move.Cell);
      const double t = std::chrono::duration<double>(TClock::now() - start).count();
      times.push_back(t);
      seconds += t;
      nodes += move.Stats.Nodes;
    }
  std::sort(times.begin(), times.end());
  state.counters["moves"] = double(positions.size());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  state.counters["worst_ms"] = times.back() * 1e3;
  state.counters["nodes_per_s"] = seconds > 0 ? double(nodes) / seconds : 0;
}

void BM_MasterFirstPlayer(benchmark::State& state) { MasterMoves(state, true); }
void BM_MasterSecondPlayer(benchmark::State& state) { MasterMoves(state, false); }
BENCHMARK(BM_MasterFirstPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterSecondPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
