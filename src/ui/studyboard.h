// What the study windows (puzzles, lessons) share about their board: the
// game's look on a board of their own, the cube over the same board view,
// the cells outlined in the hint colour, and the largest board size that
// fits on the screen.
#pragma once

#include <QSize>
#include <cstdint>
#include <functional>

#include "ui/cubewidget.h"
#include "view/boardview.h"

class QWidget;
class TCanvas;

// Look's board size (Small when out of range) and colours, on View.
void CopyLook(TBoardView& View, const TBoardView& Look);

// The cube of a study window over View, the size of the layers' board:
// deep in the cube, the cursor's ring tells which mark the pointer is on.
// The window connects CellClicked itself.
TCubeWidget* MakeStudyCube(QWidget* Parent, TBoardView& View, TCubeWidget::TSceneSource Scene);

// Outlines Cells on the layers in the hint colour; the pen stays as it was.
void OutlineCells(const TBoardView& View, TCanvas& Canvas, uint64_t Cells);

// The largest board size from Scale down to 1 whose window, as Wanted
// measures it, fits the screen of Parent.
uint8_t FittingScale(QWidget* Parent, int Scale, const std::function<QSize(uint8_t)>& Wanted);
