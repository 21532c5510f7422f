// The cube view: the 64 cells as marks in a perspective view of the cube,
// drawn with QPainter over the projection of view/cubeview.h, and a widget
// that shows it, turns it with the mouse and the keys and reports clicks on
// marks. What it shows (marks, colours, cursor, hint, last move, the won
// lines, the side to move, the line guide and the threes) comes from a board
// view it never changes; the game is played elsewhere.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/boardscene.h"
#include "view/cubeview.h"

class QPainter;

// Draws the whole frame on a painter that works in the viewport's device
// pixels: background, layer plates, the marks far to near, then the lines
// and the outlines that must stay visible (won lines, guide, cursor, hint)
// and the triangle of the side to move in the top left corner.
void PaintCube(QPainter& Painter, const TCubeCamera& Camera, const TCubeViewport& Viewport,
               const TBoardScene& Scene);

class TCubeWidget : public QWidget {
  Q_OBJECT
public:
  using TSceneSource = std::function<TBoardScene()>;

  // Drag, the wheel, + and − turn and zoom; Home returns to the standard
  // angle; Ctrl with the arrows turns. Other keys go to the parent.
  explicit TCubeWidget(TSceneSource Scene, QWidget* parent = nullptr);

  TCubeCamera Camera;
  // The widget's surface in device pixels.
  TCubeViewport Viewport() const;
  // The front-most cell under a point in widget coordinates, or NoCell.
  uint8_t CellAt(QPointF Point) const;
  // The centre of a cell's mark in widget coordinates.
  QPointF CellCentre(uint8_t Cell) const;

  // Degrees per pixel of a drag and per key press with Ctrl.
  static constexpr double DragDegrees = 0.4;
  static constexpr double KeyDegrees = 5.0;
  // A press and release nearer than this (pixels) is a click, not a drag.
  static constexpr int DragThreshold = 4;

signals:
  void CellClicked(uint8_t Cell);  // a click on a mark, any button
  void CellHovered(uint8_t Cell);  // the pointer moved (no button): the cell under it or NoCell

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  TSceneSource FScene;
  QPointF FPressAt, FLastDrag;
  bool FPressed = false;
  bool FDragging = false;
};
