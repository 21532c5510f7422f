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

class QKeyEvent;
class QWidget;
class TBoardImage;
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

// The keys of a study board, layers or cube: the arrows move the cursor
// within its layer and Page Up and Page Down between layers (Move(dx, dy,
// dz)); Enter and Space play the cursor's cell (Play), once for a held key.
// Ctrl is left to the cube's turning. True for a key taken.
bool StudyBoardKey(const QKeyEvent& Key, uint8_t Cursor, const std::function<void(int, int, int)>& Move,
                   const std::function<void(uint8_t)>& Play);

// The study board read as cells by a screen reader, on the layers and on
// the cube (when there is one): View's marks, cursor and hint; pressing a
// cell plays it.
void ExposeStudyBoard(TBoardImage* Board, TCubeWidget* Cube, const TBoardView& View,
                      std::function<void(uint8_t)> Play);
