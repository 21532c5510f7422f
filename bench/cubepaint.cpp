// One frame of the cube view drawn in software (QPainter on a QImage, as the
// window's raster backing store draws it) at the size that fills a
// 1920 x 1080 screen, each frame at a new angle as in a drag: the plain
// board, and a won mid-game with the line guide and the threes on.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "ui/cubewidget.h"

namespace {

TBoardView MidGame() {
  TBoardView board;
  board.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF);
  for (uint8_t cell : {21, 42, 0, 63, 22, 5, 38, 54, 15, 48, 1, 2, 26, 37}) board.Position.Play(cell);
  board.Highlighted = 17;
  board.Hinted = 30;
  return board;
}

void Frames(benchmark::State& state, const TBoardScene& scene) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  const TCubeViewport viewport{1920, 1080, 1};
  TCubeCamera camera;
  for (auto _ : state) {
    camera.Turn(0.5, 0);
    QPainter painter(&image);
    PaintCube(painter, camera, viewport, scene);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_CubeFrame(benchmark::State& state) {
  TBoardView board;
  board.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF);
  TBoardScene scene;
  scene.Board = &board;
  Frames(state, scene);
}
BENCHMARK(BM_CubeFrame)->Unit(benchmark::kMillisecond);

void BM_CubeFrameGuideAndThrees(benchmark::State& state) {
  const TBoardView board = MidGame();
  TBoardScene scene;
  scene.Board = &board;
  scene.LastMove = 37;
  scene.LineGuide = true;
  scene.Threes = true;
  Frames(state, scene);
}
BENCHMARK(BM_CubeFrameGuideAndThrees)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
