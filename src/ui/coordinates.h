// "Опции → Координаты": the names of the layers, columns and rows written
// around the layers (see model/notation.h): "слой 1" (or "1" where there is
// no room) left of each layer, a..d under its near row, 1..4 right of its
// rows, in the grid colour. Drawn over the board image by a transparent child
// widget, never into its canvas, and never over a cell: with the option off
// the board is exactly as without it. The replay and puzzle boards carry the
// same labels while the option is on.
#pragma once

#include <QWidget>

class QPainter;
class TBoardView;

// The labels, in canvas pixels of the view's scale.
void PaintCoordinates(QPainter& Painter, const TBoardView& View);

class TCoordinates : public QWidget {
  Q_OBJECT
public:
  // Covers Board (a TBoardImage) whatever its size, lets every mouse event
  // through, and follows View's scale and colours.
  TCoordinates(const TBoardView& View, QWidget* Board);

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const TBoardView& FView;
};
