#include "view/cubeview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The bounding sphere of every mark about the cube's centre; at zoom 1 its
// outline just fits the shorter side of the viewport, at any angle.
const double BoundRadius = std::hypot(1.5 * CubeRowSpacing, 1.5 * CubeRowSpacing, 1.5 * CubeLayerSpacing) + MarkRadius;

// The camera's frame: Eye points from the cube's centre to the eye, Right and
// Up span the screen. World axes: cell x to the right, layers up, cell y away.
struct TFrame {
  double Right[3], Up[3], Eye[3];
  double Focal;              // device pixels per unit of world at unit depth
  double CentreX, CentreY;  // the cube's centre on the screen
};

TFrame MakeFrame(const TCubeCamera& Camera, const TCubeViewport& Viewport) {
  const double yaw = Camera.Yaw() * std::numbers::pi / 180, pitch = Camera.Pitch() * std::numbers::pi / 180;
  const double sy = std::sin(yaw), cy = std::cos(yaw), sp = std::sin(pitch), cp = std::cos(pitch);
  TFrame f{{cy, 0, sy}, {-sy * sp, cp, cy * sp}, {sy * cp, sp, -cy * cp}, 0, 0, 0};
  const double width = Viewport.Width * Viewport.DeviceScale, height = Viewport.Height * Viewport.DeviceScale;
  const double reach = BoundRadius / std::sqrt(EyeDistance * EyeDistance - BoundRadius * BoundRadius);
  f.Focal = Camera.ZoomFactor() * 0.5 * std::min(width, height) / reach;
  f.CentreX = 0.5 * width;
  f.CentreY = 0.5 * height;
  return f;
}

// A point in cell coordinates, in the camera's frame: across, up, depth.
struct TViewPoint {
  double Across, Up, Depth;
};

TViewPoint ToView(const TFrame& f, double x, double y, double z) {
  const double p[3] = {(x - 1.5) * CubeRowSpacing, (z - 1.5) * CubeLayerSpacing, (y - 1.5) * CubeRowSpacing};
  auto dot = [&](const double (&a)[3]) { return a[0] * p[0] + a[1] * p[1] + a[2] * p[2]; };
  return {dot(f.Right), dot(f.Up), EyeDistance - dot(f.Eye)};
}

TViewPoint CellToView(const TFrame& f, uint8_t cell) { return ToView(f, cell % 4, cell / 4 % 4, cell / 16); }

TCellProjection Screen(const TFrame& f, const TViewPoint& v) {
  const double k = f.Focal / v.Depth;
  return {f.CentreX + k * v.Across, f.CentreY - k * v.Up, v.Depth, k * MarkRadius};
}

double WrapDegrees(double a) {
  a = std::fmod(a, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

void TCubeCamera::Reset() { *this = TCubeCamera(); }

void TCubeCamera::Turn(double DYaw, double DPitch) { Set(FYaw + DYaw, FPitch + DPitch, FZoom); }

void TCubeCamera::Zoom(double Factor) {
  if (Factor > 0) Set(FYaw, FPitch, FZoom * Factor);
}

void TCubeCamera::Set(double Yaw, double Pitch, double Zoom) {
  // A NaN from a bad settings file or a degenerate gesture keeps the old value.
  if (std::isfinite(Yaw)) FYaw = WrapDegrees(Yaw);
  if (std::isfinite(Pitch)) FPitch = std::clamp(Pitch, -MaxPitch, MaxPitch);
  if (std::isfinite(Zoom) && Zoom > 0) FZoom = std::clamp(Zoom, MinZoom, MaxZoom);
}

TScreenPoint ProjectPoint(const TCubeCamera& Camera, const TCubeViewport& Viewport, double X, double Y,
                          double Z) {
  const TFrame f = MakeFrame(Camera, Viewport);
  const TCellProjection s = Screen(f, ToView(f, X, Y, Z));
  return {s.X, s.Y, s.Depth};
}

TCellProjection Project(const TCubeCamera& Camera, const TCubeViewport& Viewport, uint8_t Cell) {
  const TFrame f = MakeFrame(Camera, Viewport);
  return Screen(f, CellToView(f, uint8_t(Cell & 63)));
}

std::array<TCellProjection, 64> ProjectAll(const TCubeCamera& Camera, const TCubeViewport& Viewport) {
  const TFrame f = MakeFrame(Camera, Viewport);
  std::array<TCellProjection, 64> all;
  for (uint8_t c = 0; c < 64; ++c) all[c] = Screen(f, CellToView(f, c));
  return all;
}

std::array<uint8_t, 64> PaintOrder(const TCubeCamera& Camera) {
  // Depth does not depend on the viewport; any frame gives the same order.
  const TFrame f = MakeFrame(Camera, TCubeViewport{1, 1, 1});
  std::array<double, 64> depth;
  std::array<uint8_t, 64> order;
  for (uint8_t c = 0; c < 64; ++c) {
    depth[c] = CellToView(f, c).Depth;
    order[c] = c;
  }
  std::sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) {
    return depth[a] != depth[b] ? depth[a] > depth[b] : a > b;
  });
  return order;
}

uint8_t PickCell(const TCubeCamera& Camera, const TCubeViewport& Viewport, double X, double Y) {
  if (!(Viewport.Width > 0 && Viewport.Height > 0 && Viewport.DeviceScale > 0)) return NoCell;
  const TFrame f = MakeFrame(Camera, Viewport);
  // The ray through the point: at depth d it passes (U d, V d) in the view frame.
  const double u = (X - f.CentreX) / f.Focal, v = (f.CentreY - Y) / f.Focal;
  uint8_t best = NoCell;
  double bestDepth = 0;
  for (uint8_t c = 0; c < 64; ++c) {
    const TViewPoint p = CellToView(f, c);
    // Equal depth keeps the lower index. Marks at one depth lie in a plane
    // facing the eye, a row spacing apart, so they never overlap: the rule
    // only makes the answer independent of how the loop runs.
    if (best != NoCell && p.Depth >= bestDepth) continue;
    const double da = u * p.Depth - p.Across, du = v * p.Depth - p.Up;
    if (da * da + du * du <= MarkRadius * MarkRadius) {
      best = c;
      bestDepth = p.Depth;
    }
  }
  return best;
}
