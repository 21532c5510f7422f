// The time of a move at each level of the ladder, on positions of real games
// (each level against the learning level, both openings): median, 99th
// percentile and worst. The game gives the computer 200 ms; the weak levels
// should answer within 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/ladderplayers.h"
#include "learning/knowbase.h"

namespace {

const std::string Dictionary = std::string(ZORVEL_SOURCE) + "/data/qubic.dictionary.txt";

// The positions the level had to answer in seeded games against the
// learning cascade, which plays the person's side.
const std::vector<TPosition>& Corpus(TLevel level) {
  static std::map<TLevel, std::vector<TPosition>> corpora;
  std::vector<TPosition>& corpus = corpora[level];
  if (!corpus.empty()) return corpus;
  TNoEvents events;
  TGame game(events);
  game.LoadDictionary(Dictionary);
  game.SetMasterBudget({std::chrono::milliseconds(200), 20000});
  game.SetLevel(level);
  game.SetStartMode(TStartMode::Alternately);
  game.Random().Seed(17);
  TKnowBase base;
  TRandom other(18);
  const int games = level == TLevel::Master || level == TLevel::Expert ? 16 : 60;
  for (int g = 0; g < games; ++g) {
    game.NewGame();
    while (!game.Board().Over()) {
      const TPosition& board = game.Position();
      game.Play(CascadeTurn(base, board, board.SideToMove(), 0, other).Cell);
    }
    const TGameRecord& record = game.Record();
    for (int n = 1; n <= record.MoveNo; ++n)
      if ((n % 2 == 1) == (record.ComputerFirst == 1)) corpus.push_back(record.History[n].Before);
  }
  return corpus;
}

// One move of the level, as the game asks for it ("Мастер" by the game's 200 ms).
class TMover {
public:
  explicit TMover(TLevel level) : Level(level), Random(5), Player(MakeLadderPlayer(level, Random)) {
    if (level == TLevel::Master) Master.LoadDictionary(Dictionary);
    if (Player) Player->NewGame(1);
  }
  uint8_t Move(const TPosition& position) {
    const uint8_t side = position.SideToMove();
    if (Player) return Player->Move(position, side).Cell;
    if (Level == TLevel::Master) return MasterChoice(Master, position, std::chrono::milliseconds(200), 0).Cell;
    return CascadeTurn(Base, position, side, 0, Random).Cell;
  }

private:
  TLevel Level;
  TRandom Random;
  std::unique_ptr<TPlayer> Player;
  engine::TMaster Master;
  TKnowBase Base;
};

void LevelMove(benchmark::State& state, TLevel level) {
  const std::vector<TPosition>& corpus = Corpus(level);
  TMover mover(level);
  std::vector<double> ms;
  std::size_t i = 0;
  for (auto _ : state) {
    const TPosition& position = corpus[i++ % corpus.size()];
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(mover.Move(position));
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::size_t(q * double(ms.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
  state.counters["positions"] = double(corpus.size());
}

BENCHMARK_CAPTURE(LevelMove, novice, TLevel::Novice)->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelMove, amateur, TLevel::Amateur)->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelMove, learning, TLevel::Learning)->Iterations(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelMove, expert, TLevel::Expert)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LevelMove, master, TLevel::Master)->Iterations(250)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
