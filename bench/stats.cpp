// Opening "Статистика..." over an archive of 10,000 games: reading the
// archive, the tallies, the chart, the list and the replay board, shown and
// painted once. It should take under 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "archive/archive.h"
#include "ui/statsdialog.h"

namespace {

// Set by main before the benchmarks run; FilledArchive uses it without a null check.
QTemporaryDir* Dir = nullptr;

// Tops the file up to the wanted count instead of starting anew, so a repeated call with the same
// count finds its games and adds none.
QString FilledArchive(int games) {
  const QString file = Dir->filePath(QStringLiteral("games-%1.sqlite").arg(games));
  TArchive archive(file);
  archive.Open();
  std::vector<TArchivedGame> existing;
  archive.Load(existing);
  for (int i = int(existing.size()); i < games; ++i) {
    TArchivedGame game;
    game.Started = 1'700'000'000'000 + int64_t(i) * 600'000;
    game.Ended = game.Started + 90'000;
    game.ComputerFirst = uint8_t(i % 3 == 0);
    game.Level = uint8_t(i % 7 == 0);
    // Lengths run from 10 to 49. As 37 is odd, its multiples modulo 64 don't repeat within 64
    // steps, so no game plays a cell twice: game 1 starts 1, 38, 11.
    for (int m = 0; m < 10 + i % 40; ++m) game.Moves.push_back(uint8_t((m * 37 + i) % 64));
    game.Result = TResult(i % 4);
    archive.Record(game);
  }
  return file;
}

void BM_OpenStatistics(benchmark::State& state) {
  // Filled before the timed loop, so writing the games is not measured.
  const QString file = FilledArchive(int(state.range(0)));
  TBoardView look;
  look.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0, 0xFFFFFF, 0xFFFFFF);
  for (auto _ : state) {
    // A new archive object each time, so connecting and reading are timed too.
    TArchive archive(file);
    std::vector<TArchivedGame> games;
    if (!archive.Open() || !archive.Load(games)) state.SkipWithError("archive");
    TStatsDialog dialog(std::move(games), look);
    dialog.show();
    dialog.repaint();
    QCoreApplication::processEvents();
    dialog.hide();
  }
}
BENCHMARK(BM_OpenStatistics)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // The folder lives on main's stack and outlasts every benchmark run below.
  Dir = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
