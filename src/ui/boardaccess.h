// The board as a screen reader reads it. A board widget (the layers or the
// cube) gets 64 accessible children, one per cell, each named by its layer,
// row and column and what it holds ("Слой 2, ряд 3, клетка 1: крестик"); the
// keyboard cursor is the accessible focus. Widgets that only show decoration
// or diagnostics can be kept out of the accessibility tree altogether.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// The cell's place in words, with the numbers of model/notation.h (column 1
// is column a): "слой 2, ряд 3, клетка 1".
QString CellPlaceWords(uint8_t Cell);
// What a cell holds: "крестик" (the first player's mark), "нолик" (the
// second's) or "пусто".
QString CellContentWord(uint8_t Content);
// A cell's accessible name: "Слой 2, ряд 3, клетка 1: крестик", and ", подсказка"
// when it is the hint.
QString CellSpoken(uint8_t Cell, uint8_t Content, bool Hint = false);
// A move in words: "Компьютер: слой 1, ряд 2, клетка 3".
QString MoveSpoken(const QString& Mover, uint8_t Cell);

// Where a cell of the layered board lies, in canvas pixels at Scale: a
// rectangle inside both the drawn cell and its hit area, round the point the
// keyboard clicks.
QRect LayerCellArea(uint8_t Cell, int Scale);
class TCubeWidget;
// Where a cell of the cube lies, in the widget's coordinates: the square
// inside its mark's disc (a nearer mark may cover part of it).
QRect CubeCellArea(const TCubeWidget& Cube, uint8_t Cell);

// What a board widget shows, asked each time a screen reader asks.
struct TCellSource {
  std::function<uint8_t(uint8_t Cell)> Content;  // 0 empty, 1 first player, 2 second player
  std::function<uint8_t()> Cursor;               // the keyboard cursor's cell, or NoCell
  std::function<uint8_t()> Hint;                 // the hint's cell, or NoCell
  std::function<QRect(uint8_t Cell)> Area;       // in the widget's coordinates
  std::function<void(uint8_t Cell)> Press;       // plays the cell, as a click there would
};

// Gives Board 64 accessible children, one per cell, in cell order (cell c
// is child c); its own child widgets (overlays) are left out of the tree.
void ExposeCells(QWidget* Board, TCellSource Source);
// The keyboard cursor is on Cell of Board: a focus event for that cell.
void AnnounceCursor(QWidget* Board, uint8_t Cell);
// Cell of Board now holds something else: its name has changed.
void AnnounceCell(QWidget* Board, uint8_t Cell);
// Keeps Widget out of the accessibility tree: its parent does not list it.
void HideFromAccessibility(QWidget* Widget);

// The main window's side of it.
class TBoardView;
class TGame;
class TMainWindow;

// Who placed a mark of Side (1 or 2): "Вы", "Компьютер", "Соперник"; with
// two players "Красные" in the side's colour, or "Первый игрок".
QString MoverWord(const TGame& Game, const TBoardView& Look, uint8_t Side);
// The window's layers and cube read as cells; its hidden diagnostic labels
// are left out of the tree.
void MakeWindowAccessible(TMainWindow& Window);
// The keyboard cursor of the view shown has moved: a focus event for its cell.
void AnnounceWindowCursor(TMainWindow& Window);
// A mark has been placed on Cell: its cell is renamed in both views, and
// the status line says who played where along with its text.
void AnnounceWindowMove(TMainWindow& Window, uint8_t Cell);
// The hint has been shown: the status line says its cell.
void AnnounceWindowHint(TMainWindow& Window);
