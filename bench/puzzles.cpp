// Opening "Задачи..." with the shipped puzzles.txt: the file read and checked
// once, the dialog sized for the screen, built, shown and painted. It should
// take under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/puzzledialog.h"

namespace {

void BM_OpenPuzzles(benchmark::State& state) {
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  if (!QFile::copy(QStringLiteral(ZORVEL_SOURCE "/data/puzzles.txt"), dir.filePath(QStringLiteral("puzzles.txt"))) ||
      !QDir::setCurrent(dir.path())) {
    state.SkipWithError("no working folder with puzzles.txt");
    return;
  }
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
BENCHMARK(BM_OpenPuzzles)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
