#include "ui/coordinates.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "ui/boardimage.h"
#include "ui/boardscene.h"
#include "view/boardview.h"

void PaintCoordinates(QPainter& Painter, const TBoardView& View) {
  const int s = View.Scale;
  if (s < 1) return;
  Painter.save();
  QFont font = Painter.font();
  font.setPixelSize(std::max(7, int(4.5 * s)));
  Painter.setFont(font);
  Painter.setPen(ColorOf(View.GridColor));
  const QFontMetricsF metrics(font);
  const double high = metrics.height();
  for (int layer = 1; layer <= 4; ++layer) {
    const uint8_t base = uint8_t(16 * (layer - 1));
    // Left of the layer, beside its third row, where the layer leaves the most room.
    const TCellOrigin third = CellOrigin(uint8_t(base + 8), s);
    const double room = third.X0 - 1.5 * s;
    const QString long_name = TCoordinates::tr("слой %1").arg(layer);
    const QString name = metrics.horizontalAdvance(long_name) <= room ? long_name : QString::number(layer);
    Painter.drawText(QRectF(0, third.Y0 - 4 * s - high / 2, room, high), Qt::AlignRight | Qt::AlignVCenter, name);
    for (int k = 0; k < 4; ++k) {
      // The column's letter under the near row's cell, the row's number right of its last cell.
      const TCellOrigin near = CellOrigin(uint8_t(base + k), s);
      // At the smallest size the gap between two layers holds no letter: only the bottom layer's are written.
      if (layer == 1 || s > 1)
        Painter.drawText(QRectF(near.X0, near.Y0 + 0.5 * s, 11 * s, high), Qt::AlignHCenter | Qt::AlignTop,
                         QString(QChar('a' + k)));
      const TCellOrigin last = CellOrigin(uint8_t(base + 4 * k + 3), s);
      Painter.drawText(QRectF(last.X0 + 20 * s, last.Y0 - 4 * s - high / 2, 8 * s, high), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(k + 1));
    }
  }
  Painter.restore();
}

TCoordinates::TCoordinates(const TBoardView& View, QWidget* Board) : QWidget(Board), FView(View) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(Board->rect());
  Board->installEventFilter(this);
}

bool TCoordinates::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void TCoordinates::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Placed in canvas pixels, as the board is drawn.
  if (const auto* image = qobject_cast<const TBoardImage*>(parentWidget()); image && image->Ratio() != 1)
    painter.scale(1 / image->Ratio(), 1 / image->Ratio());
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintCoordinates(painter, FView);
}
