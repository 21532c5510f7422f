// The computer's turn over a fixed corpus of positions from seeded games:
// time per turn (median, 99th percentile, worst) and the stage that decided,
// with an empty knowledge base and with one of 10^4 nodes learnt by self-play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "game/game.h"
#include "model/random.h"

namespace {

constexpr int CorpusGames = 240;
constexpr size_t LearntNodes = 10000;

struct TSample {
  TPosition Before;  // the computer to move
};

// A game through the controller: the computer against a player who plays a
// random empty cell, or against the cascade itself (with the shadow's
// knowledge base), both drawing from the game's generator. Returns the
// positions the computer had to answer.
void PlayGame(TGame& game, TGame& shadow, bool selfPlay, std::vector<TSample>* corpus) {
  game.NewGame();
  auto computerEntry = [&](int n) { return (n % 2 == 1) == (game.Record().ComputerFirst == 1); };
  while (!game.Board().Over()) {
    const TPosition& board = game.Position();
    uint8_t cell = NoCell;
    if (selfPlay) {
      cell = CascadeTurn(shadow.KnowBase(), board, board.SideToMove(), 0, game.Random()).Cell;
    } else {
      uint32_t k = game.Random().Below(uint32_t(64 - board.MoveCount));
      for (uint8_t c = 0; c < 64 && cell == NoCell; ++c)
        if (board.CellAt(c) == 0 && k-- == 0) cell = c;
    }
    game.Play(cell);
  }
  if (corpus)
    for (int n = 1; n <= game.Record().MoveNo; ++n)
      if (computerEntry(n)) corpus->push_back({game.Record().History[n].Before});
}

struct TWorld {
  TNoEvents Events;
  TGame Game{Events};      // plays the corpus games
  TGame Shadow{Events};
  TGame Empty{Events};    // times turns with an empty knowledge base
  TGame Learnt{Events};  // learns by self-play, then times turns
  std::vector<TSample> Corpus;
  int LearningGames = 0;

  TWorld() {
    Game.Random().Seed(7);
    for (int i = 0; i < CorpusGames; ++i) {
      Game.SetStartMode(TStartMode(i % 4));
      PlayGame(Game, Shadow, i % 2 == 1, &Corpus);
    }
  }
  void Learn() {
    Learnt.Random().Seed(11);
    while (Learnt.KnowBase().Count() < LearntNodes) {
      Learnt.SetStartMode(TStartMode(LearningGames % 4));
      PlayGame(Learnt, Shadow, LearningGames % 2 == 1, nullptr);
      ++LearningGames;
    }
  }
};

TWorld& World() {
  static TWorld world;
  return world;
}

// The computer's turn on the position, as the game's learning player makes it.
TStage Turn(TGame& game, const TPosition& before, uint64_t seed) {
  game.Random().Seed(seed);
  return CascadeTurn(game.KnowBase(), before, before.SideToMove(), 0, game.Random()).Stage;
}

// Per-turn times (the best of three runs of each turn) and the stages.
void Report(const char* title, TGame& game) {
  TWorld& w = World();
  struct TTiming {
    double Micros;
    TStage Stage;
  };
  std::vector<TTiming> timings;
  for (size_t i = 0; i < w.Corpus.size(); ++i) {
    double best = 1e30;
    TStage stage = TStage::None;
    for (int rep = 0; rep < 3; ++rep) {
      auto t0 = std::chrono::steady_clock::now();
      stage = Turn(game, w.Corpus[i].Before, i);
      auto t1 = std::chrono::steady_clock::now();
      best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    timings.push_back({best, stage});
  }
  auto summary = [](std::vector<double> v, const char* label) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    std::printf("  %-20s %6zu turns  median %8.1f us  p99 %8.1f us  worst %8.1f us\n", label, v.size(), at(0.5),
                at(0.99), v.back());
  };
  std::printf("%s (knowledge base: %zu nodes)\n", title, game.KnowBase().Count());
  std::vector<double> all;
  std::map<TStage, std::vector<double>> byStage;
  for (const TTiming& t : timings) {
    all.push_back(t.Micros);
    byStage[t.Stage].push_back(t.Micros);
  }
  summary(all, "all turns");
  for (auto& [stage, v] : byStage) summary(v, StageName(stage));
}

void BM_ComputerTurn(benchmark::State& state, bool learnt) {
  TWorld& w = World();
  if (learnt) w.Learn();
  TGame& game = learnt ? w.Learnt : w.Empty;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Turn(game, w.Corpus[i].Before, i));
    i = (i + 1) % w.Corpus.size();
  }
  state.counters["nodes"] = double(game.KnowBase().Count());
  state.counters["corpus"] = double(w.Corpus.size());
}

}  // namespace

BENCHMARK_CAPTURE(BM_ComputerTurn, EmptyKnowledgeBase, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputerTurn, LearntKnowledgeBase, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TWorld& w = World();
  Report("ComputerTurn, empty knowledge base", w.Empty);
  auto t0 = std::chrono::steady_clock::now();
  w.Learn();
  auto t1 = std::chrono::steady_clock::now();
  std::printf("learnt %zu nodes in %d self-play games (%.1f s)\n", w.Learnt.KnowBase().Count(), w.LearningGames,
              std::chrono::duration<double>(t1 - t0).count());
  Report("ComputerTurn, learnt knowledge base", w.Learnt);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
