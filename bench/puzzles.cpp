// Opening "Задачи..." with the shipped puzzles.txt (argument 1), and with a
// file of that many copies of it (500: about 15 MB, near the bound): the file
// read and checked once, the dialog sized for the screen, built, shown and
// painted. With the shipped file it should take under 100 ms.
#include <benchmark/benchmark.h>

#include "qtmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/puzzledialog.h"

namespace {

void BM_OpenPuzzles(benchmark::State& state) {
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  QFile shipped(QStringLiteral(ZORVEL_SOURCE "/data/puzzles.txt"));
  QFile copy(dir.filePath(QStringLiteral("puzzles.txt")));
  if (!shipped.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) || !QDir::setCurrent(dir.path())) {
    state.SkipWithError("no working folder with puzzles.txt");
    return;
  }
  const QByteArray text = shipped.readAll();
  for (int64_t i = 0; i < state.range(0); ++i) copy.write(text);
  copy.close();
  TBoardView look;
  look.Scale = 2;
  look.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0, 0xFFFFFF, 0xFFFFFF);
  size_t offered = 0;
  for (auto _ : state) {
    const std::unique_ptr<TPuzzleDialog> dialog = OpenPuzzles(nullptr, look, nullptr);
    dialog->show();
    dialog->repaint();
    QCoreApplication::processEvents();
    offered = dialog->Choice(0).size();
    dialog->hide();
  }
  state.counters["grade 1"] = double(offered);
  QDir::setCurrent(old);
}
BENCHMARK(BM_OpenPuzzles)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ZORVEL_QT_BENCHMARK_MAIN()
