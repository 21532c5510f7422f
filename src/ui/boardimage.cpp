#include "ui/boardimage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <bit>
#include <cmath>

TBoardImage::TBoardImage(int Width, int Height, uint32_t Fill, QWidget* parent)
    : QWidget(parent), FCanvas(Width, Height, Fill) {
  setFixedSize(FCanvas.Width(), FCanvas.Height());
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardImage::paintEvent(QPaintEvent* event) {
  // 0x00BBGGRR words are the bytes R, G, B, X on a little-endian machine:
  // exactly RGBX8888, so the buffer is shown as it stands.
  static_assert(std::endian::native == std::endian::little, "the canvas layout assumes a little-endian machine");
  const QImage image(reinterpret_cast<const uchar*>(FCanvas.Data()), FCanvas.Width(), FCanvas.Height(),
                     FCanvas.Stride(), QImage::Format_RGBX8888);
  QPainter painter(this);
  // No smoothing: on a high-DPI screen each canvas pixel becomes a crisp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect dirty = event->rect();
  painter.drawImage(dirty, image, dirty);
}

void TBoardImage::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  emit MouseDown(int(std::floor(p.x())), int(std::floor(p.y())));
}

void TBoardImage::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  emit MouseMove(int(std::floor(p.x())), int(std::floor(p.y())));
}
