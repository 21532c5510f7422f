// Reviews and puzzles: the review of a whole game at the default bound, and
// the defender's answer to a puzzle move (the solution's move and a quiet
// one that lets the win go), over the shipped puzzles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/lines.h"
#include "engine/puzzles.h"
#include "engine/review.h"

namespace {

using namespace engine;

// A drawn game of the learning computer against itself (selfplay seed 3),
// every cell played.
const std::vector<uint8_t> FullGame{5,  42, 26, 21, 38, 25, 49, 23, 3,  17, 29, 35, 63, 41, 37, 48,
                                    16, 6,  22, 40, 43, 18, 47, 15, 0,  61, 1,  2,  51, 13, 14, 50,
                                    34, 27, 33, 54, 52, 7,  56, 55, 39, 36, 62, 46, 11, 12, 24, 57,
                                    9,  60, 44, 30, 45, 28, 53, 20, 19, 58, 32, 10, 8,  31, 4,  59};

// A game of 38 moves with eleven marks, most of them long chains.
const std::vector<uint8_t> MarkedGame{24, 21, 60, 41, 37, 3,  42, 15, 40, 20, 62, 48, 63, 61, 1,  51, 32, 47, 39,
                                      36, 38, 14, 6,  22, 23, 18, 33, 4,  52, 12, 13, 8,  0,  26, 30, 11, 7,  56};

void BM_ReviewGame(benchmark::State& state, const std::vector<uint8_t>* moves) {
  int marks = 0;
  for (auto _ : state) {
    const TReview review = ReviewGame(*moves);
    marks = 0;
    for (const TMoveReview& r : review.Moves) marks += r.MissedWin + r.Fatal;
    benchmark::DoNotOptimize(marks);
  }
  state.counters["moves"] = double(moves->size());
  state.counters["marks"] = marks;
}
BENCHMARK_CAPTURE(BM_ReviewGame, full_board, &FullGame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReviewGame, marked, &MarkedGame)->Unit(benchmark::kMillisecond);

const std::vector<TPuzzle>& Puzzles() {
  static const std::vector<TPuzzle> puzzles = [] {
    const char* root = std::getenv("ZORVEL_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ZORVEL_SOURCE) + "/data/puzzles.txt");
    std::vector<TPuzzle> read = ReadPuzzles(in);
    if (read.empty()) std::abort();
    return read;
  }();
  return puzzles;
}

// quiet: the lowest empty cell that makes no three, so the defender has a
// free move and looks for its best try.
void BM_AnswerPuzzleMove(benchmark::State& state, bool quiet) {
  const std::vector<TPuzzle>& puzzles = Puzzles();
  std::vector<uint8_t> moves(puzzles.size());
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    moves[i] = puzzles[i].FirstMove();
    if (!quiet) continue;
    uint64_t a, d;
    PuzzlePlanes(puzzles[i].Moves, a, d);
    for (uint64_t c = ~(a | d) & ~ThreeMakingCells(a, d) & ~CompletingCells(d, a); c; c &= c - 1) {
      moves[i] = LowestCell(c);
      break;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnswerMove(puzzles[i].Moves, moves[i]));
    i = (i + 1) % puzzles.size();
  }
}
BENCHMARK_CAPTURE(BM_AnswerPuzzleMove, solution, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnswerPuzzleMove, quiet, true)->Unit(benchmark::kMicrosecond);

// The slowest single answer over every empty cell of every shipped puzzle,
// in the thread's CPU time (other work on the machine does not count).
double CpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_AnswerPuzzleMoveWorst(benchmark::State& state) {
  for (auto _ : state) {
    double worst = 0;
    for (const TPuzzle& p : Puzzles()) {
      uint64_t a, d;
      PuzzlePlanes(p.Moves, a, d);
      for (uint64_t c = ~(a | d); c; c &= c - 1) {
        const double start = CpuMs();
        benchmark::DoNotOptimize(AnswerMove(p.Moves, LowestCell(c)));
        worst = std::max(worst, CpuMs() - start);
      }
    }
    state.counters["worst_cpu_ms"] = worst;
  }
}
BENCHMARK(BM_AnswerPuzzleMoveWorst)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
