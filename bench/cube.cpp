// Cube view costs: one pick under the pointer, and what a frame needs before
// it draws (the 64 projected marks and their painter's order) on a viewport
// filling a 1920 x 1080 screen; the line guide and the threes beside them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "view/cubeview.h"
#include "view/lineguide.h"

namespace {

const TCubeViewport FullHd{1920, 1080, 1};

TCubeCamera TurnedCamera() {
  TCubeCamera camera;
  camera.Turn(-17, 11);
  camera.Zoom(1.2);
  return camera;
}

// Points over the whole viewport, about one in ten of them on a mark.
void BM_PickCell(benchmark::State& state) {
  const TCubeCamera camera = TurnedCamera();
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> x(0, FullHd.Width), y(0, FullHd.Height);
  std::vector<std::pair<double, double>> points(1024);
  for (auto& p : points) p = {x(rng), y(rng)};
  size_t k = 0, hits = 0;
  for (auto _ : state) {
    const auto& p = points[k++ & 1023];
    const uint8_t cell = PickCell(camera, FullHd, p.first, p.second);
    hits += cell != NoCell;
    benchmark::DoNotOptimize(cell);
  }
  state.counters["hit share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PickCell);

// A pick on a mark's centre, the pointer resting on the board.
void BM_PickCellOnMark(benchmark::State& state) {
  const TCubeCamera camera = TurnedCamera();
  const auto marks = ProjectAll(camera, FullHd);
  uint8_t c = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PickCell(camera, FullHd, marks[c].X, marks[c].Y));
    c = uint8_t((c + 1) & 63);
  }
}
BENCHMARK(BM_PickCellOnMark);

void BM_ProjectAllAndPaintOrder(benchmark::State& state) {
  TCubeCamera camera = TurnedCamera();
  for (auto _ : state) {
    camera.Turn(0.5, 0);  // a drag: a new angle every frame
    const auto marks = ProjectAll(camera, FullHd);
    const auto order = PaintOrder(camera);
    benchmark::DoNotOptimize(marks.data());
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_ProjectAllAndPaintOrder);

TPosition MidGame() {
  TPosition p;
  for (uint8_t cell : {21, 42, 0, 63, 22, 5, 38, 54, 15, 48, 1, 2, 26, 37}) p.Play(cell);
  return p;
}

void BM_GuideLines(benchmark::State& state) {
  const TPosition p = MidGame();
  uint8_t c = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GuideLines(p, c));
    c = uint8_t((c + 1) & 63);
  }
}
BENCHMARK(BM_GuideLines);

void BM_LineCompletingCellsBothSides(benchmark::State& state) {
  const TPosition p = MidGame();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LineCompletingCells(p, 1));
    benchmark::DoNotOptimize(LineCompletingCells(p, 2));
  }
}
BENCHMARK(BM_LineCompletingCellsBothSides);

}  // namespace

BENCHMARK_MAIN();
