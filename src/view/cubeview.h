// Module cubeview: the geometry of the turnable cube view, without a window.
// It offers a camera that orbits the cube (yaw, pitch, zoom, the standard
// angle), the perspective projection of the 64 cell marks onto a viewport,
// the painter's order of the marks, and picking: the front-most mark under a
// point, found along the ray through that point with the same projection the
// drawing uses.
//
// Cell c sits at x = c % 4 (to the right), y = c / 4 % 4 (away from the
// viewer), z = c / 16 (upwards), as in the layered view: cells 0..15 form the
// bottom layer. Layers lie further apart than rows, so they read as four
// slabs. A mark is a disc of radius MarkRadius facing the viewer, so on the
// screen it is a circle around its projected centre, larger when nearer.
#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"

// Centre-to-centre distances in units of the row spacing, and the mark's radius.
constexpr double CubeRowSpacing = 1.0;
constexpr double CubeLayerSpacing = 1.5;
constexpr double MarkRadius = 0.15;
// The eye's distance from the cube's centre.
constexpr double EyeDistance = 12.0;

class TCubeCamera {
public:
  // A 3/4 view from the front right and above, chosen so that no mark's
  // centre is covered by a nearer mark.
  static constexpr double StandardYaw = 28.0;    // degrees, eye moved to the right
  static constexpr double StandardPitch = 20.0;  // degrees, eye raised
  static constexpr double MaxPitch = 80.0;       // |pitch| stays below the pole: no flip
  static constexpr double MinZoom = 0.5;
  static constexpr double MaxZoom = 3.0;

  TCubeCamera() = default;  // the standard angle at zoom 1

  double Yaw() const { return FYaw; }      // -180 < yaw <= 180
  double Pitch() const { return FPitch; }  // -MaxPitch..MaxPitch
  double ZoomFactor() const { return FZoom; }

  void Reset();
  // Angles in degrees; yaw wraps round, pitch is held within its limits.
  void Turn(double DYaw, double DPitch);
  // Multiplies the zoom, held within MinZoom..MaxZoom; factors <= 0 do nothing.
  void Zoom(double Factor);
  // An absolute view, e.g. one restored from the settings, held as above.
  void Set(double Yaw, double Pitch, double Zoom);

private:
  double FYaw = StandardYaw;
  double FPitch = StandardPitch;
  double FZoom = 1.0;
};

// The surface drawn on: Width x Height device-independent pixels at
// DeviceScale device pixels each. Every screen figure below (centres, radii,
// pick points) is in device pixels, (0, 0) the top left corner.
struct TCubeViewport {
  double Width = 0;
  double Height = 0;
  double DeviceScale = 1;
};

struct TScreenPoint {
  double X;
  double Y;
  double Depth;  // distance from the eye along the line of sight
};

struct TCellProjection {
  double X;
  double Y;
  double Depth;
  double Radius;  // of the mark's circle
};

// A point in cell coordinates (cell centres at whole numbers 0..3; the cube's
// outer faces at -0.5 and 3.5), e.g. for drawing frames or layer plates.
TScreenPoint ProjectPoint(const TCubeCamera& Camera, const TCubeViewport& Viewport, double X, double Y,
                          double Z);
TCellProjection Project(const TCubeCamera& Camera, const TCubeViewport& Viewport, uint8_t Cell);
std::array<TCellProjection, 64> ProjectAll(const TCubeCamera& Camera, const TCubeViewport& Viewport);

// The 64 cells far to near; at equal depth the higher index first, so the
// mark drawn last at any point is the one PickCell gives there.
std::array<uint8_t, 64> PaintOrder(const TCubeCamera& Camera);

// The front-most cell whose mark holds the point; at equal depth the lowest
// index. NoCell when the point is on no mark or the viewport is empty.
uint8_t PickCell(const TCubeCamera& Camera, const TCubeViewport& Viewport, double X, double Y);
