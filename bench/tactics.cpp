// The computer's tactical tests, ours against the plain versions kept with
// the tests, over a fixed corpus of mid-game positions (9..58 marks; half from
// random games, half from games of a tactical player):
// - one ThreatCell, one IsDoubleThreat (each empty cell, both marks, in turn);
// - the stage-4 scan: ForcedWin over every empty cell, for the side to move;
// - the stage-6 scan: LosingMove over every empty cell, for the side to move,
//   and FindLosingCells, the same scan in one pass as the computer's turn runs it.
// A scan's iteration is one position; the counters give the median and the
// worst position (the best of its passes), and the closing table the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "model/position.h"
#include "model/reference_tactics.h"
#include "model/tactics.h"
#include "model/tactics_corpus.h"

// The plain versions are built into this program from the tests' source.
#include "model/reference_tactics.cpp"

namespace {

using TSearch = bool (*)(TPosition&, uint8_t, uint8_t);
// A whole scan of one position for the side to move; the count of cells found.
using TPositionScan = long (*)(TPosition&, uint8_t);

template <TSearch Search>
long EveryEmptyCell(TPosition& p, uint8_t m) {
  long found = 0;
  for (uint8_t cell = 0; cell < 64; ++cell)
    if (p.CellAt(cell) == 0) found += Search(p, cell, m);
  return found;
}

long OnePass(TPosition& p, uint8_t m) { return FindLosingCells(p, m).Count; }

const std::vector<TPosition>& Corpus() {
  static const std::vector<TPosition> positions = corpus::MidGame(1987, 150, 150);
  return positions;
}

struct TProbe {
  const TPosition* Position;
  uint8_t Cell;
  uint8_t Mark;
};

const std::vector<TProbe>& Probes() {
  static const std::vector<TProbe> probes = [] {
    std::vector<TProbe> out;
    for (const TPosition& p : Corpus())
      for (uint8_t cell = 0; cell < 64; ++cell)
        if (p.CellAt(cell) == 0)
          for (uint8_t mark : {uint8_t(1), uint8_t(2)}) out.push_back({&p, cell, mark});
    return out;
  }();
  return probes;
}

struct TFigures {
  double MeanUs = 0, MedianUs = 0, WorstUs = 0;
};
std::map<std::string, TFigures> Results;  // by "stage4/ours" and the like

void ThreatOurs(benchmark::State& state) {
  const auto& probes = Probes();
  size_t k = 0;
  for (auto _ : state) {
    const TProbe& p = probes[k];
    benchmark::DoNotOptimize(p.Position->ThreatCell(p.Cell, p.Mark));
    if (++k == probes.size()) k = 0;
  }
}

void ThreatPlain(benchmark::State& state) {
  const auto& probes = Probes();
  size_t k = 0;
  for (auto _ : state) {
    const TProbe& p = probes[k];
    benchmark::DoNotOptimize(reference::ThreatCell(*p.Position, p.Cell, p.Mark));
    if (++k == probes.size()) k = 0;
  }
}

void DoubleOurs(benchmark::State& state) {
  const auto& probes = Probes();
  size_t k = 0;
  for (auto _ : state) {
    const TProbe& p = probes[k];
    benchmark::DoNotOptimize(p.Position->IsDoubleThreat(p.Cell, p.Mark));
    if (++k == probes.size()) k = 0;
  }
}

void DoublePlain(benchmark::State& state) {
  const auto& probes = Probes();
  size_t k = 0;
  for (auto _ : state) {
    const TProbe& p = probes[k];
    benchmark::DoNotOptimize(reference::IsDoubleThreat(*p.Position, p.Cell, p.Mark));
    if (++k == probes.size()) k = 0;
  }
}

// The machine is shared, so each position's scan is timed by the CPU time of
// this thread rather than by the wall clock.
double CpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// One scan of a whole position per iteration, timed position by position.
void Scan(benchmark::State& state, TPositionScan scan, const char* name) {
  const auto& positions = Corpus();
  std::vector<double> best(positions.size(), std::numeric_limits<double>::infinity());
  size_t n = 0;
  long found = 0;
  for (auto _ : state) {
    TPosition p = positions[n];
    const uint8_t m = p.SideToMove();
    const double start = CpuMicroseconds();
    found += scan(p, m);
    benchmark::DoNotOptimize(found);
    best[n] = std::min(best[n], CpuMicroseconds() - start);
    if (++n == positions.size()) n = 0;
  }
  std::vector<double> seen;
  for (double t : best)
    if (t != std::numeric_limits<double>::infinity()) seen.push_back(t);
  if (seen.empty()) return;
  std::sort(seen.begin(), seen.end());
  TFigures f;
  f.MedianUs = seen[seen.size() / 2];
  f.WorstUs = seen.back();
  for (double t : seen) f.MeanUs += t / double(seen.size());
  Results[name] = f;
  state.counters["median_us"] = f.MedianUs;
  state.counters["worst_us"] = f.WorstUs;
  state.counters["found_per_position"] = double(found) / double(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const auto passes = [](int k) { return benchmark::IterationCount(Corpus().size()) * k; };
  benchmark::RegisterBenchmark("ThreatCell/ours", ThreatOurs);
  benchmark::RegisterBenchmark("ThreatCell/plain", ThreatPlain);
  benchmark::RegisterBenchmark("IsDoubleThreat/ours", DoubleOurs);
  benchmark::RegisterBenchmark("IsDoubleThreat/plain", DoublePlain);
  benchmark::RegisterBenchmark("Stage4Scan/ours", Scan, EveryEmptyCell<ForcedWin>, "stage4/ours")
      ->Iterations(passes(20))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Stage4Scan/plain", Scan, EveryEmptyCell<reference::ForcedWin>, "stage4/plain")
      ->Iterations(passes(3))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Stage6Scan/ours", Scan, EveryEmptyCell<LosingMove>, "stage6/ours")
      ->Iterations(passes(10))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Stage6Scan/onepass", Scan, OnePass, "stage6-onepass/ours")
      ->Iterations(passes(10))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Stage6Scan/plain", Scan, EveryEmptyCell<reference::LosingMove>, "stage6/plain")
      ->Iterations(passes(1))->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%zu positions, 9..58 marks. Per position (best of its passes), microseconds:\n", Corpus().size());
  std::printf("%-15s %12s %12s %12s %12s %12s %12s %10s %10s\n", "scan", "ours med", "ours worst", "ours mean",
              "plain med", "plain worst", "plain mean", "ratio mean", "ratio med");
  for (const char* scan : {"stage4", "stage6", "stage6-onepass"}) {
    std::string key = scan;
    const auto ours = Results.find(key + "/ours");
    const auto plain = Results.find(key.substr(0, 6) + "/plain");
    if (ours == Results.end() || plain == Results.end()) continue;
    const TFigures& a = ours->second;
    const TFigures& b = plain->second;
    std::printf("%-15s %12.2f %12.2f %12.2f %12.1f %12.1f %12.1f %9.1fx %9.1fx\n", scan, a.MedianUs, a.WorstUs,
                a.MeanUs, b.MedianUs, b.WorstUs, b.MeanUs, b.MeanUs / a.MeanUs, b.MedianUs / a.MedianUs);
  }
  return 0;
}
