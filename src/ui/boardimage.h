// An image component: a widget that owns a TCanvas, shows it 1:1 in
// device-independent pixels and reports mouse presses and moves in canvas
// pixels. The main window's board and the colour dialog's palette are two.
#pragma once

#include <QWidget>

#include "view/canvas.h"

class TBoardImage : public QWidget {
  Q_OBJECT
public:
  TBoardImage(int Width, int Height, uint32_t Fill, QWidget* parent = nullptr);

  TCanvas& Canvas() { return FCanvas; }
  const TCanvas& Canvas() const { return FCanvas; }

signals:
  void MouseDown(int X, int Y);  // any button
  void MouseMove(int X, int Y);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  TCanvas FCanvas;
};
