// Board view drawing costs at Scale 2 on the 376 x 616 board image.
#include <benchmark/benchmark.h>

#include "view/boardview.h"

namespace {

TBoardView SampleBoardView(uint8_t scale) {
  TBoardView view;
  view.Scale = scale;
  view.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF);
  for (uint8_t cell : {21, 42, 0, 63, 22, 5, 38, 54, 15, 48}) view.Position.Play(cell);
  return view;
}

// Clearing the image alone, the baseline for the fresh redraw.
void BM_ClearImage(benchmark::State& state) {
  TCanvas canvas(376, 616);
  for (auto _ : state) {
    canvas.Clear(0xFFFFFF);
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_ClearImage);

// A white image: background rectangle, turn mark and 64 cell fills.
void BM_DrawBoardFresh(benchmark::State& state) {
  const TBoardView view = SampleBoardView(uint8_t(state.range(0)));
  TCanvas canvas(376, 616);
  for (auto _ : state) {
    canvas.Clear(0xFFFFFF);
    view.DrawBoard(canvas);
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_DrawBoardFresh)->Arg(1)->Arg(2)->Arg(4);

// An image that already shows the board: one triangle fill and 64 outlines.
void BM_DrawBoardRepeated(benchmark::State& state) {
  const TBoardView view = SampleBoardView(uint8_t(state.range(0)));
  TCanvas canvas(376, 616);
  view.DrawBoard(canvas);
  for (auto _ : state) {
    view.DrawBoard(canvas);
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_DrawBoardRepeated)->Arg(1)->Arg(2)->Arg(4);

// A resized window: the client area whitened and the board drawn anew at a
// unit. 6 is the largest whole unit a maximised window on 1920 x 1080 fits
// (1080 less the title and menu bars, over 154); 12 is the same on a screen
// of twice the pixels.
void BM_RedrawAfterResize(benchmark::State& state) {
  const uint8_t unit = uint8_t(state.range(0));
  const TBoardView view = SampleBoardView(unit);
  TCanvas canvas(94 * unit, 154 * unit);
  for (auto _ : state) {
    canvas.BrushColor = 0xFFFFFF;
    canvas.Rectangle(0, 0, 94 * unit, 154 * unit);
    view.DrawBoard(canvas);
    benchmark::DoNotOptimize(canvas.Data());
  }
}
BENCHMARK(BM_RedrawAfterResize)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);

// The pointer sweeping over the board: hit test, new outline, old outline.
void BM_MoveCursor(benchmark::State& state) {
  TBoardView view = SampleBoardView(2);
  TCanvas canvas(376, 616);
  view.DrawBoard(canvas);
  int x = 0;
  for (auto _ : state) {
    view.MoveCursor(x, 200, canvas);
    x = x == 187 ? 0 : x + 1;
    benchmark::DoNotOptimize(view.Highlighted);
  }
}
BENCHMARK(BM_MoveCursor);

}  // namespace

BENCHMARK_MAIN();
