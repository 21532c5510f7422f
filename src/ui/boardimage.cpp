/*
 * Paints a canvas of pixels and turns mouse positions back into places on it. FRatio links the two
 * directions: painting divides canvas measures by it and CanvasPoint multiplies by it, so both
 * must keep the same rule. The marker is drawn afresh in each paint, so moving or clearing it
 * leaves the canvas pixels alone. Code that draws through Canvas() has to request the repaint
 * itself, since nothing here watches the pixels.
 */
#include "ui/boardimage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "view/boardview.h"

TBoardImage::TBoardImage(int Width, int Height, uint32_t Fill, QWidget* parent)
    : QWidget(parent), FCanvas(Width, Height, Fill) {
  setFixedSize(FCanvas.Width(), FCanvas.Height());
  setMouseTracking(true);
  // Qt then skips clearing the background, so paintEvent has to cover all it is asked to paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardImage::SetDisplay(int Width, int Height, double Ratio) {
  // Zero, a negative ratio or NaN becomes 1, because paintEvent divides by it.
  FRatio = Ratio > 0 ? Ratio : 1;
  setFixedSize(Width, Height);
  update();
}

void TBoardImage::GrowCanvas(int Width, int Height, uint32_t Fill) {
  if (Width <= FCanvas.Width() && Height <= FCanvas.Height()) return;
  // Each side keeps the larger value: a 100 x 50 canvas asked for 80 x 60 becomes 100 x 60.
  TCanvas grown(std::max(Width, FCanvas.Width()), std::max(Height, FCanvas.Height()), Fill);
  // Rows are copied singly because a wider canvas starts them at other offsets; Data() steps in
  // pixels, Stride() counts bytes.
  for (int y = 0; y < FCanvas.Height(); ++y)
    std::memcpy(grown.Data() + std::size_t(y) * std::size_t(grown.Width()),
                FCanvas.Data() + std::size_t(y) * std::size_t(FCanvas.Width()), std::size_t(FCanvas.Stride()));
  FCanvas = std::move(grown);
  update();
}

void TBoardImage::SetMarker(std::optional<TBoardMarker> Marker) {
  if (Marker == FMarker) return;
  FMarker = Marker;
  update();
}

void TBoardImage::paintEvent(QPaintEvent* event) {
  // 0x00BBGGRR words are the bytes R, G, B, X on a little-endian machine:
  // exactly RGBX8888, so the buffer is shown as it stands.
  static_assert(std::endian::native == std::endian::little, "the canvas layout assumes a little-endian machine");
  // The image borrows the canvas memory without copying it, so it must not outlive this call.
  QImage image(reinterpret_cast<const uchar*>(FCanvas.Data()), FCanvas.Width(), FCanvas.Height(), FCanvas.Stride(),
               QImage::Format_RGBX8888);
  QPainter painter(this);
  // No smoothing: a canvas pixel never becomes a blur, whatever the screen.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (FRatio == 1) {
    const QRect dirty = event->rect();
    painter.drawImage(dirty, image, dirty);
  } else {
    // Drawn at device pixels: with the image's ratio equal to the screen's,
    // each canvas pixel lands on one device pixel.
    image.setDevicePixelRatio(FRatio);
    painter.drawImage(QPointF(0, 0), image);
  }
  if (FMarker) {
    auto colour = [](uint32_t c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); };
    const QPointF centre(FMarker->X / FRatio, FMarker->Y / FRatio);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // The ring is a larger disc whose middle the marker's own disc then covers.
    if (FMarker->RimWidth > 0) {
      const double outer = (FMarker->Radius + FMarker->RimWidth) / FRatio;
      painter.setBrush(colour(FMarker->RimColor));
      painter.drawEllipse(centre, outer, outer);
    }
    painter.setBrush(colour(FMarker->Color));
    painter.drawEllipse(centre, FMarker->Radius / FRatio, FMarker->Radius / FRatio);
  }
}

// Floor, unlike a cast, keeps points left of or above the widget negative: -0.5 gives -1, not
// pixel 0. At ratio 1.5, 10.5 gives 15.75 and so pixel 15.
QPoint TBoardImage::CanvasPoint(const QPointF& Logical) const {
  return {int(std::floor(Logical.x() * FRatio)), int(std::floor(Logical.y() * FRatio))};
}

void TBoardImage::mousePressEvent(QMouseEvent* event) {
  const QPoint p = CanvasPoint(event->position());
  emit MouseDown(p.x(), p.y());
}

void TBoardImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = CanvasPoint(event->position());
  emit MouseMove(p.x(), p.y());
}

std::optional<TBoardMarker> LastMoveDisc(uint8_t Cell, const TBoardView& Look) {
  if (Cell > 63) return std::nullopt;
  const int s = Look.Scale;
  const TCellOrigin o = CellOrigin(Cell, s);
  // At scale 10 the centre lies 95 right of and 40 above the cell's origin; radius 24 plus ring 8
  // makes 32, inside the half height of 40.
  return TBoardMarker{o.X0 + 9.5 * s, o.Y0 - 4.0 * s, 2.4 * s, Look.GridColor, Look.FieldColor, 0.8 * s};
}
