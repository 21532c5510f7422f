// The main window after a move at the largest whole unit that fits a
// 1920 x 1080 screen (6): the move, the status line's new text and a
// repaint of the whole window (board, status line and menu bar), as the
// offscreen backing store paints it. One frame at 60 Hz is 16.7 ms.
#include <benchmark/benchmark.h>

#include "qtmain.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include "ui/mainwindow.h"
#include "ui/statusline.h"

namespace {

void BM_MoveStatusAndRepaint(benchmark::State& state) {
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  QDir::setCurrent(dir.path());
  {
    TMainWindow form([](const QString&) {});
    form.Item("StartTwoPlayers")->trigger();
    form.Item("NewGame")->trigger();
    form.show();
    const int unit = BoardUnitThatFits(1920, 1080 - 30 - form.menuBar()->height() - form.statusBar()->height());
    form.resize(94 * unit, 154 * unit + form.menuBar()->height() + form.statusBar()->height());
    for (int i = 0; i < 20 && form.BoardUnit() != unit; ++i) QApplication::processEvents();
    state.counters["unit"] = form.BoardUnit();
    for (auto _ : state) {
      form.PlayCell(21);  // the status line turns to the second side
      form.repaint();
      state.PauseTiming();
      form.PlayCell(42);
      form.TakeBack();  // both moves: the board and the line as they were
      QApplication::processEvents();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(form.StatusLine->Text());
  }
  QDir::setCurrent(old);
}
BENCHMARK(BM_MoveStatusAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

ZORVEL_QT_BENCHMARK_MAIN()
