// An image component: a widget that owns a TCanvas and shows it, reporting
// mouse presses and moves in canvas pixels. The main window's board and the
// colour dialog's palette are two.
//
// By default the canvas is shown 1:1 in device-independent pixels. The main
// window may instead draw its canvas at device pixels (a ratio of canvas
// pixels to logical pixels above 1 on a high-DPI screen), so the board stays
// sharp: the picture is then handed to the screen without scaling.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "view/canvas.h"

// A filled disc painted over the canvas, never into it, with a ring round
// it in another colour.
struct TBoardMarker {
  double X = 0, Y = 0;     // centre, in canvas pixels
  double Radius = 0;       // of the disc, in canvas pixels
  uint32_t Color = 0;      // 0x00BBGGRR
  uint32_t RimColor = 0;   // the ring outside the disc
  double RimWidth = 0;     // in canvas pixels; 0 draws no ring
  bool operator==(const TBoardMarker&) const = default;
};

class TBoardView;
// The mark of the last move on a layered board, or none for no cell: a disc
// filling most of the cell's height in its middle, well inside the outline
// where the cursor and the hint draw, in the grid colour (which the colour
// rules keep apart from both players' colours), ringed in the field colour
// so it stands out on either mark.
std::optional<TBoardMarker> LastMoveDisc(uint8_t Cell, const TBoardView& Look);

class TBoardImage : public QWidget {
  Q_OBJECT
public:
  TBoardImage(int Width, int Height, uint32_t Fill, QWidget* parent = nullptr);

  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }

  // Shows the canvas in a widget of Width x Height logical pixels, Ratio
  // canvas pixels to one logical pixel.
  void SetDisplay(int Width, int Height, double Ratio);
  double Ratio() const { return FRatio; }
  // Makes the canvas at least Width x Height, keeping its pixels; new ones get Fill.
  void GrowCanvas(int Width, int Height, uint32_t Fill);

  void SetMarker(std::optional<TBoardMarker> Marker);
  const std::optional<TBoardMarker>& Marker() const { return FMarker; }

signals:
  void MouseDown(int X, int Y);  // any button
  void MouseMove(int X, int Y);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  QPoint CanvasPoint(const QPointF& Logical) const;
  TCanvas FCanvas;
  double FRatio = 1;
  std::optional<TBoardMarker> FMarker;
};
