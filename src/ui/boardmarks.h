// The line guide and the threes on the layers. They are drawn over the board
// image by a transparent child widget, never into its canvas: the layers'
// own pixels, which the board view reads back for its flood fills, stay as
// they are, and with both options off nothing at all is drawn.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/boardscene.h"

// Small markers in the cells of the lines through the cursor cell, one shape
// a state: a dot in the colour of the side to move (the line is open for it),
// a ring in the opponent's colour (open only for the opponent), a cross in
// the grid colour (dead); and an inner outline, in the side's colour, of
// every empty cell that completes a three. Coordinates are the canvas's.
void PaintLayerMarks(QPainter& Painter, const TBoardScene& Scene);

class TLayerMarks : public QWidget {
  Q_OBJECT
public:
  using TSceneSource = std::function<TBoardScene()>;
  // Covers Board, whatever its size, and lets every mouse event through.
  TLayerMarks(TSceneSource Scene, QWidget* Board);

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TSceneSource FScene;
};
