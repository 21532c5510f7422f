// The plain Monte-Carlo tree search of the lab's `mcts:N` opponent: random
// playouts from positions of 0, 8 and 16 marks (one playout an iteration),
// and one whole move of 10,000 playouts from the empty board and from a
// position of 8 marks.
#include <benchmark/benchmark.h>

#include "mcts.h"
#include "model/lines.h"

namespace {

// A position of the given marks, the first of a fixed list spread over the
// cube, X and O in turn.
void Position(int marks, uint64_t& x, uint64_t& o) {
  static const uint8_t cells[] = {0, 21, 63, 42, 5, 58, 48, 15, 27, 36, 10, 53, 3, 60, 12, 51};
  x = o = 0;
  for (int i = 0; i < marks; ++i) (i % 2 ? o : x) |= CellBit(cells[i]);
}

void BM_MctsPlayout(benchmark::State& state) {
  uint64_t x, o;
  Position(int(state.range(0)), x, o);
  uint64_t seed = 1, wins = 0;
  for (auto _ : state) wins += MctsPlayouts(x, o, 1, seed++);
  benchmark::DoNotOptimize(wins);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MctsPlayout)->Arg(0)->Arg(8)->Arg(16);

void BM_MctsMove(benchmark::State& state) {
  uint64_t x, o;
  Position(int(state.range(0)), x, o);
  TMctsSearch search;
  uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(search.Move(x, o, 10000, seed++));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_MctsMove)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
