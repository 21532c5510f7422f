// The turnable cube view's geometry: camera limits, the projection, the
// painter's order and picking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "view/cubeview.h"

namespace {

struct TAngle {
  double Yaw, Pitch, Zoom;
};

TCubeCamera CameraAt(const TAngle& a) {
  TCubeCamera camera;
  camera.Set(a.Yaw, a.Pitch, a.Zoom);
  return camera;
}

// The standard view, a few awkward ones (straight on, straight from above as
// far as the limit lets, from behind and below) and seeded random ones.
std::vector<TAngle> ViewAngles() {
  std::vector<TAngle> angles = {{TCubeCamera::StandardYaw, TCubeCamera::StandardPitch, 1},
                                {0, 0, 1},
                                {90, 0, 2},
                                {45, 80, 1},
                                {-135, -60, 0.5},
                                {180, 35.26, 3}};
  std::mt19937 rng(20261216);
  std::uniform_real_distribution<double> yaw(-180, 180), pitch(-80, 80), zoom(0.5, 3);
  for (int k = 0; k < 40; ++k) {
    const double y = yaw(rng), p = pitch(rng), z = zoom(rng);
    angles.push_back({y, p, z});
  }
  return angles;
}

bool OnMark(const TCellProjection& m, double x, double y) {
  return (x - m.X) * (x - m.X) + (y - m.Y) * (y - m.Y) <= m.Radius * m.Radius;
}

// The cell whose mark is drawn last at a point when the marks are painted in
// PaintOrder: what the eye sees there.
uint8_t DrawnOnTop(const std::array<TCellProjection, 64>& marks, const std::array<uint8_t, 64>& order, double x,
                   double y) {
  uint8_t top = NoCell;
  for (uint8_t c : order)
    if (OnMark(marks[c], x, y)) top = c;
  return top;
}

// A cell's centre is hidden when a nearer mark's circle covers it.
bool Hidden(const std::array<TCellProjection, 64>& marks, uint8_t cell) {
  for (uint8_t c = 0; c < 64; ++c)
    if (marks[c].Depth < marks[cell].Depth && OnMark(marks[c], marks[cell].X, marks[cell].Y)) return true;
  return false;
}

}  // namespace

TEST(CubeCamera, LimitsAndReset) {
  struct TCase {
    const char* what;
    double dYaw, dPitch, zoom;  // a turn from the standard angle, then a zoom
    double yaw, pitch, zoomFactor;
  };
  const double sy = TCubeCamera::StandardYaw, sp = TCubeCamera::StandardPitch;
  const TCase cases[] = {
      {"plain turn", 10, -5, 1.5, sy + 10, sp - 5, 1.5},
      {"pitch held at the top", 0, 500, 1, sy, TCubeCamera::MaxPitch, 1},
      {"pitch held at the bottom", 0, -500, 1, sy, -TCubeCamera::MaxPitch, 1},
      {"yaw wraps past 180", 180 - sy + 30, 0, 1, -150, sp, 1},
      {"yaw wraps past -180", -180 - sy - 1, 0, 1, 179, sp, 1},
      {"whole turns", 720, 0, 1, sy, sp, 1},
      {"zoom held at the top", 0, 0, 100, sy, sp, TCubeCamera::MaxZoom},
      {"zoom held at the bottom", 0, 0, 0.001, sy, sp, TCubeCamera::MinZoom},
      {"zero zoom factor ignored", 0, 0, 0, sy, sp, 1},
      {"negative zoom factor ignored", 0, 0, -2, sy, sp, 1},
      {"NaN ignored", NAN, NAN, NAN, sy, sp, 1},
  };
  for (const TCase& t : cases) {
    TCubeCamera camera;
    camera.Turn(t.dYaw, t.dPitch);
    camera.Zoom(t.zoom);
    EXPECT_NEAR(camera.Yaw(), t.yaw, 1e-9) << t.what;
    EXPECT_NEAR(camera.Pitch(), t.pitch, 1e-9) << t.what;
    EXPECT_NEAR(camera.ZoomFactor(), t.zoomFactor, 1e-12) << t.what;
    camera.Reset();
    EXPECT_EQ(camera.Yaw(), sy) << t.what;
    EXPECT_EQ(camera.Pitch(), sp) << t.what;
    EXPECT_EQ(camera.ZoomFactor(), 1.0) << t.what;
  }
  // Zooms accumulate and the clamp applies to the product, not to each step.
  TCubeCamera camera;
  camera.Zoom(2);
  camera.Zoom(2);
  EXPECT_EQ(camera.ZoomFactor(), TCubeCamera::MaxZoom);
  camera.Zoom(0.25);
  EXPECT_EQ(camera.ZoomFactor(), 0.75);
}

TEST(CubeProjection, StandardViewReadsLikeTheLayers) {
  const TCubeCamera camera;
  const TCubeViewport viewport{800, 600, 1};
  // Along x to the right, along y away from the eye, layers upwards with cells
  // 0..15 at the bottom; from the front right above, the near top corner
  // (x 3, y 0, z 3) is the nearest mark and the far bottom corner the farthest.
  const auto marks = ProjectAll(camera, viewport);
  for (uint8_t c = 0; c < 64; ++c) {
    if (c % 4 < 3) {
      EXPECT_GT(marks[c + 1].X, marks[c].X) << int(c);
    }
    if (c / 4 % 4 < 3) {
      EXPECT_GT(marks[c + 4].Depth, marks[c].Depth) << int(c);
    }
    if (c / 16 < 3) {
      EXPECT_LT(marks[c + 16].Y, marks[c].Y) << int(c);
    }
  }
  const auto order = PaintOrder(camera);
  EXPECT_EQ(order.front(), 12);
  EXPECT_EQ(order.back(), 51);
}

TEST(CubeProjection, PerspectiveScaleAndFit) {
  for (const TAngle& a : ViewAngles()) {
    const TCubeCamera camera = CameraAt(a);
    const TCubeViewport viewport{640, 480, 1};
    const auto marks = ProjectAll(camera, viewport);
    const auto sharp = ProjectAll(camera, TCubeViewport{640, 480, 2});
    TCubeCamera unzoomed = camera;
    unzoomed.Set(a.Yaw, a.Pitch, 1);
    const auto whole = ProjectAll(unzoomed, viewport);
    for (uint8_t c = 0; c < 64; ++c) {
      SCOPED_TRACE(testing::Message() << "yaw " << a.Yaw << " pitch " << a.Pitch << " cell " << int(c));
      const TCellProjection& m = marks[c];
      // One cell, three ways of asking.
      const TCellProjection one = Project(camera, viewport, c);
      const TScreenPoint point = ProjectPoint(camera, viewport, c % 4, c / 4 % 4, c / 16);
      EXPECT_EQ(one.X, m.X);
      EXPECT_EQ(one.Radius, m.Radius);
      EXPECT_EQ(point.X, m.X);
      EXPECT_EQ(point.Y, m.Y);
      EXPECT_EQ(point.Depth, m.Depth);
      // Perspective: the radius falls as 1 / depth, so nearer marks are larger.
      EXPECT_GT(m.Depth, 0);
      EXPECT_NEAR(m.Radius * m.Depth, marks[0].Radius * marks[0].Depth, 1e-9 * m.Radius * m.Depth);
      // Device pixels: everything doubles at twice the device scale.
      EXPECT_NEAR(sharp[c].X, 2 * m.X, 1e-9);
      EXPECT_NEAR(sharp[c].Y, 2 * m.Y, 1e-9);
      EXPECT_NEAR(sharp[c].Radius, 2 * m.Radius, 1e-9);
      // Zoom scales about the viewport's centre.
      EXPECT_NEAR(m.X - 320, a.Zoom * (whole[c].X - 320), 1e-9);
      EXPECT_NEAR(m.Radius, a.Zoom * whole[c].Radius, 1e-9);
      // At zoom 1 the whole mark lies inside the viewport, at any angle.
      EXPECT_GE(whole[c].X - whole[c].Radius, 0);
      EXPECT_LE(whole[c].X + whole[c].Radius, 640);
      EXPECT_GE(whole[c].Y - whole[c].Radius, 0);
      EXPECT_LE(whole[c].Y + whole[c].Radius, 480);
    }
  }
}

TEST(CubeProjection, PaintOrderRunsFarToNear) {
  for (const TAngle& a : ViewAngles()) {
    const TCubeCamera camera = CameraAt(a);
    const auto marks = ProjectAll(camera, TCubeViewport{300, 300, 1});
    const auto order = PaintOrder(camera);
    std::array<bool, 64> seen{};
    for (uint8_t c : order) seen[c] = true;
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) << "not every cell drawn";
    for (int k = 1; k < 64; ++k) {
      const TCellProjection &before = marks[order[k - 1]], &after = marks[order[k]];
      EXPECT_TRUE(before.Depth > after.Depth || (before.Depth == after.Depth && order[k - 1] > order[k]))
          << "yaw " << a.Yaw << " pitch " << a.Pitch << " place " << k;
    }
  }
  // Straight on, whole rows along x share a depth: the higher index goes first.
  TCubeCamera front;
  front.Set(0, 0, 1);
  const auto order = PaintOrder(front);
  EXPECT_EQ(order[0], 63);
  EXPECT_EQ(order[1], 62);
  EXPECT_EQ(order[63], 0);
}

TEST(CubePick, EveryCellPicksItselfAtTheStandardAngle) {
  const TCubeViewport viewports[] = {{800, 600, 1}, {1920, 1080, 1}, {400, 900, 2}, {188, 308, 1}};
  for (const TCubeViewport& viewport : viewports)
    for (double zoom : {TCubeCamera::MinZoom, 1.0, TCubeCamera::MaxZoom}) {
      TCubeCamera camera;
      camera.Zoom(zoom);
      const auto marks = ProjectAll(camera, viewport);
      for (uint8_t c = 0; c < 64; ++c) {
        EXPECT_FALSE(Hidden(marks, c)) << int(c);
        // Not just the centre: a disc of 0.4 of the mark's radius is free to click.
        for (int k = 0; k <= 8; ++k) {
          const double reach = k == 8 ? 0 : 0.4 * marks[c].Radius, angle = k * std::numbers::pi / 4;
          const double x = marks[c].X + reach * std::cos(angle), y = marks[c].Y + reach * std::sin(angle);
          EXPECT_EQ(PickCell(camera, viewport, x, y), c)
              << int(c) << " in " << viewport.Width << "x" << viewport.Height << " zoom " << zoom << " point " << k;
        }
      }
    }
}

// The pick agrees with what the drawing shows: at each visible centre that
// centre's cell, at any point the mark painted last there, off the marks none.
TEST(CubePick, AgreesWithTheDrawing) {
  const TCubeViewport viewport{640, 480, 1.5};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> across(0, 960), down(0, 720);
  int visible = 0, hidden = 0, onMarks = 0, offMarks = 0;
  for (const TAngle& a : ViewAngles()) {
    SCOPED_TRACE(testing::Message() << "yaw " << a.Yaw << " pitch " << a.Pitch << " zoom " << a.Zoom);
    const TCubeCamera camera = CameraAt(a);
    const auto marks = ProjectAll(camera, viewport);
    const auto order = PaintOrder(camera);
    for (uint8_t c = 0; c < 64; ++c) {
      const uint8_t picked = PickCell(camera, viewport, marks[c].X, marks[c].Y);
      if (Hidden(marks, c)) {
        ++hidden;
        ASSERT_NE(picked, NoCell) << int(c);
        EXPECT_LT(marks[picked].Depth, marks[c].Depth) << int(c) << " lies behind " << int(picked);
      } else {
        ++visible;
        EXPECT_EQ(picked, c);
      }
    }
    for (int k = 0; k < 300; ++k) {
      const double x = across(rng), y = down(rng);
      const uint8_t top = DrawnOnTop(marks, order, x, y);
      top == NoCell ? ++offMarks : ++onMarks;
      EXPECT_EQ(PickCell(camera, viewport, x, y), top) << x << ", " << y;
    }
  }
  // The sample reaches every kind of point, and from most angles most cells show.
  EXPECT_GT(hidden, 0);
  EXPECT_GT(visible, 4 * hidden);
  EXPECT_GT(onMarks, 100);
  EXPECT_GT(offMarks, 100);
}

TEST(CubePick, PointsOffTheCube) {
  const TCubeCamera camera;
  const TCubeViewport viewport{800, 600, 1};
  const auto marks = ProjectAll(camera, viewport);
  // Just outside the rim of the nearest mark, straight above it (nothing is
  // drawn above the top layer's front row), and the viewport's corners.
  const TCellProjection& nearest = marks[PaintOrder(camera).back()];
  struct TPoint {
    double x, y;
  };
  const TPoint points[] = {{nearest.X, nearest.Y - nearest.Radius * 1.001},
                           {0, 0},
                           {799.9, 599.9},
                           {-50, 300},
                           {400, 10000}};
  for (const TPoint& p : points) EXPECT_EQ(PickCell(camera, viewport, p.x, p.y), NoCell) << p.x << ", " << p.y;
  EXPECT_EQ(PickCell(camera, viewport, nearest.X, nearest.Y - nearest.Radius * 0.999), PaintOrder(camera).back());
  // Nothing to pick on an empty viewport.
  EXPECT_EQ(PickCell(camera, TCubeViewport{0, 0, 1}, 0, 0), NoCell);
}
