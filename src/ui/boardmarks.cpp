/*
 * Draws hints about lines and threes over the board picture, using the same cell geometry as the
 * board. TLayerMarks asks its source for a new scene on every paint and passes it to
 * PaintLayerMarks, so it holds no copy of the position that could go stale. A change of the board
 * therefore needs only an update() of the overlay. All measures are multiples of the board's
 * scale, with minimum pen widths so thin strokes survive at small scales.
 */
#include "ui/boardmarks.h"

#include "ui/boardimage.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "view/lineguide.h"

namespace {

// The middle of a drawn cell, and its outline shrunk about it.
QPointF CellMiddle(uint8_t Cell, int s) {
  // The middle is the mean of the four corners in CellOutline: (0 + 8 + 19 + 11) / 4 = 9.5 across
  // and 4 up, times the scale.
  const TCellOrigin o = CellOrigin(Cell, s);
  return {o.X0 + 9.5 * s, o.Y0 - 4.0 * s};
}

// Each corner moves towards the middle by the factor: with 0.6 at scale 10, the corner 95 left and
// 40 below ends 57 left and 24 below.
QPolygonF CellOutline(uint8_t Cell, int s, double Shrink) {
  const TCellOrigin o = CellOrigin(Cell, s);
  const QPointF middle = CellMiddle(Cell, s);
  QPolygonF outline;
  for (const QPointF corner : {QPointF(o.X0, o.Y0), QPointF(o.X0 + 8 * s, o.Y0 - 8 * s),
                               QPointF(o.X0 + 19 * s, o.Y0 - 8 * s), QPointF(o.X0 + 11 * s, o.Y0)})
    outline << middle + (corner - middle) * Shrink;
  return outline;
}

}  // namespace

void PaintLayerMarks(QPainter& Painter, const TBoardScene& Scene) {
  if (!Scene.Board || Scene.Board->Scale < 1) return;
  const TBoardView& board = *Scene.Board;
  const TPosition& position = board.Position;
  const int s = board.Scale;
  const QColor grid = ColorOf(board.GridColor);
  // Indexed by side, 1 or 2; slot 0 is the field colour.
  const QColor sides[3] = {ColorOf(board.FieldColor), ColorOf(board.FirstColor), ColorOf(board.SecondColor)};
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, true);

  if (Scene.Threes) {
    // Bit c of a mask stands for cell c; slot 0 is filler so that the side can be the index.
    const uint64_t threes[3] = {0, LineCompletingCells(position, 1), LineCompletingCells(position, 2)};
    Painter.setBrush(Qt::NoBrush);
    for (uint8_t c = 0; c < 64; ++c)
      for (uint8_t side : {1, 2})
        if (threes[side] >> c & 1) {
          // A cell that completes threes of both sides shows the second inside the first.
          const double shrink = side == 2 && (threes[1] >> c & 1) ? 0.3 : 0.6;
          Painter.setPen(QPen(sides[side], std::max(1.0, 0.75 * s)));
          Painter.drawPolygon(CellOutline(c, s, shrink));
        }
  }

  // Without a cursor cell there are no lines to look up, so GuideLines is not called.
  if (Scene.LineGuide && board.Highlighted < 64) {
    const TLineGuide guide = GuideLines(position, board.Highlighted);
    const uint8_t mover = position.SideToMove();
    // At scale 4 the radius is 8.5 and the rim 2.
    const double r = 2.0 * s + 0.5, rim = std::max(1.0, 0.5 * s);
    for (uint8_t k = 0; k < guide.Count; ++k)
      for (uint8_t c : Lines()[guide.Line[k]].Cell) {
        if (c == board.Highlighted) continue;  // the cursor's own outline marks it
        const QPointF m = CellMiddle(c, s);
        switch (guide.State[k]) {
          case TLineState::Open:
            Painter.setPen(QPen(grid, rim));
            Painter.setBrush(sides[mover]);
            Painter.drawEllipse(m, r, r);
            break;
          case TLineState::Opponent:
            Painter.setBrush(Qt::NoBrush);
            // The wide grid stroke goes first; the side's narrower one on the same circle leaves a
            // rim of grid colour on both edges.
            Painter.setPen(QPen(grid, 3 * rim));
            Painter.drawEllipse(m, r, r);
            // 3 - mover swaps sides 1 and 2.
            Painter.setPen(QPen(sides[3 - mover], rim));
            Painter.drawEllipse(m, r, r);
            break;
          case TLineState::Dead:
            Painter.setPen(QPen(grid, std::max(1.0, 0.6 * s), Qt::SolidLine, Qt::RoundCap));
            Painter.drawLine(m + QPointF(-r, -r), m + QPointF(r, r));
            Painter.drawLine(m + QPointF(-r, r), m + QPointF(r, -r));
            break;
        }
      }
  }
  // Gives the caller back its pen, brush and render hints.
  Painter.restore();
}

TLayerMarks::TLayerMarks(TSceneSource Scene, QWidget* Board) : QWidget(Board), FScene(std::move(Scene)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // The filter hears only later resizes, so the present size is taken here.
  setGeometry(Board->rect());
  Board->installEventFilter(this);
}

bool TLayerMarks::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // The resize is not consumed, so the board still handles it.
  return QWidget::eventFilter(watched, event);
}

void TLayerMarks::paintEvent(QPaintEvent*) {
  // Calling an empty std::function would throw.
  if (!FScene) return;
  QPainter painter(this);
  // The marks are placed in canvas pixels, as the board is drawn; a board
  // drawn at device pixels shows more than one of them per logical pixel.
  if (const auto* image = qobject_cast<const TBoardImage*>(parentWidget()); image && image->Ratio() != 1)
    painter.scale(1 / image->Ratio(), 1 / image->Ratio());
  PaintLayerMarks(painter, FScene());
}
