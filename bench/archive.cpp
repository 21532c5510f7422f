// Recording one game in games.sqlite at the end of a game: an empty archive
// and one with 10,000 games, by the archive alone and as the window records
// it (TRecorder: a look for kept games first). The end of a game should not
// wait 5 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "archive/archive.h"
#include "archive/recorder.h"

namespace {

TArchivedGame SampleGame(int i) {
  TArchivedGame game;
  game.Started = 1'700'000'000'000 + int64_t(i) * 600'000;
  game.Ended = game.Started + 90'000;
  game.ComputerFirst = uint8_t(i % 2);
  for (uint8_t c : {21, 42, 0, 63, 22, 5, 38, 54, 15, 48, 1, 2, 3}) game.Moves.push_back(uint8_t((c + i) % 64));
  game.Result = TResult(i % 4);
  return game;
}

void BM_RecordGame(benchmark::State& state) {
  QTemporaryDir dir;
  TArchive archive(dir.filePath(QStringLiteral("games.sqlite")));
  if (!archive.Open()) {
    state.SkipWithError(archive.Error().toStdString().c_str());
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    TArchivedGame game = SampleGame(i);
    archive.Record(game);
  }
  int i = 0;
  for (auto _ : state) {
    TArchivedGame game = SampleGame(i++);
    if (!archive.Record(game)) state.SkipWithError("record failed");
  }
}
BENCHMARK(BM_RecordGame)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// The archive free and nothing kept: what the end of a game costs the window.
void BM_RecordGameKeepingNone(benchmark::State& state) {
  QTemporaryDir dir;
  TRecorder recorder(dir.filePath(QStringLiteral("games.sqlite")));
  if (!recorder.Open()) {
    state.SkipWithError(recorder.Archive().Error().toStdString().c_str());
    return;
  }
  for (int i = 0; i < state.range(0); ++i) {
    TArchivedGame game = SampleGame(i);
    recorder.Archive().Record(game);
  }
  int i = 0;
  for (auto _ : state) {
    TArchivedGame game = SampleGame(i++);
    if (!recorder.Record(game)) state.SkipWithError("the game was kept");
  }
}
BENCHMARK(BM_RecordGameKeepingNone)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The SQL driver is a plugin, and plugins need the application object.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
