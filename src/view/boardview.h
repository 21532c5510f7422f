// The layered board view: TBoardView draws the cube as four oblique 4x4
// layers on a TCanvas, turns image points into cells, plays moves on the
// position it owns, follows the pointer with the cursor outline, shows the
// side to move and blinks the cells of completed lines at the end of a game.
#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"
#include "view/canvas.h"

// The cells of the completed lines after a win; only the first Count entries
// mean anything. Seven lines at most pass through the winning move, so no
// more than 22 cells can qualify.
struct TWinCells {
  std::array<uint8_t, 30> Cells{};
  uint8_t Count = 0;
};
// The cells of a mask (bit c: cell c), in increasing index order.
TWinCells WinCellsOf(uint64_t Cells);

// How DrawCell draws a cell. 0..2 equal the cell contents, so a cell is drawn
// with its content by passing CellAt(c) as the kind.
enum : uint8_t {
  KindEmpty = 0,    // grid outline, field fill when the probe pixel differs
  KindFirst = 1,    // grid outline, first side's fill when the probe differs
  KindSecond = 2,   // grid outline, second side's fill when the probe differs
  KindOutline = 3,  // grid outline only
  KindCursor = 4,   // cursor outline only
  KindBlink = 5,    // grid outline, blink fill always
  KindHint = 6,     // blink-coloured outline only
  KindHintFill = 7, // blink-coloured outline, blink fill always: the hint on the board
};

// Corner points of a drawn cell: (X0, Y0) is its lower left corner.
struct TCellOrigin {
  int X0;
  int Y0;
};
// The lower left corner of cell 0..63 at a scale; the probe pixel is (X0 + 3, Y0 - 1).
TCellOrigin CellOrigin(uint8_t Cell, int Scale);

// A point inside the hit area of cell 0..63 at a scale, near the middle of
// the drawn cell: where the keyboard "clicks".
TCellOrigin CellHitPoint(uint8_t Cell, int Scale);
// The cell one step away along x (Dx), y (Dy) and between layers (Dz), held
// at the edges of the cube; NoCell and other bad cells give cell 0.
uint8_t NeighbourCell(uint8_t Cell, int Dx, int Dy, int Dz);

// The board image: the client area at the largest scale, 94x154 per unit of scale.
constexpr int BoardImageWidth = 376;
constexpr int BoardImageHeight = 616;

class TBoardView {
public:
  uint8_t Scale = 2;
  uint32_t FirstColor = 0;
  uint32_t SecondColor = 0;
  uint32_t BackColor = 0;
  uint32_t FieldColor = 0;
  uint32_t GridColor = 0;
  uint32_t BlinkColor = 0;
  uint32_t CursorColor = 0;
  uint8_t Highlighted = NoCell;
  uint8_t Hinted = NoCell;  // the cell of the hint, filled in the blink colour
  TPosition Position;

  TBoardView() = default;  // Scale 2, nothing highlighted, empty position, all colours black

  // The seven colours in the order of the settings' colour set; draws nothing.
  void SetColors(uint32_t First, uint32_t Second, uint32_t Back, uint32_t Field, uint32_t Grid,
                 uint32_t Blink, uint32_t Cursor);

  // One cell (0..63; other indices draw nothing) in one of the kinds above.
  void DrawCell(uint8_t Cell, TCanvas& Canvas, uint8_t Kind) const;
  // The triangle in the top left corner in the colour of the side to move;
  // in the field colour once the game is over.
  void DrawTurnMark(TCanvas& Canvas) const;
  // Background (only when the probe pixel (92, 2) is not BackColor), turn
  // mark, every cell with its content, and the hint.
  void DrawBoard(TCanvas& Canvas) const;

  // The cell whose hit area holds the point, or NoCell.
  uint8_t CellAtPoint(int32_t X, int32_t Y) const;
  // Plays the side to move's mark at Cell and redraws the cell and the turn
  // mark; the hint goes. False, with nothing changed or drawn, when the move
  // is refused.
  bool PlayCell(uint8_t Cell, TCanvas& Canvas);
  // Shows a mark just placed at Cell on Position: the hint goes, the cell and
  // the turn mark are redrawn.
  void ShowMove(uint8_t Cell, TCanvas& Canvas);
  bool ClickCell(int32_t X, int32_t Y, TCanvas& Canvas);
  // Outlines the cell under the point in the cursor colour, then gives the
  // previously highlighted cell its grid (or hint) outline back.
  void MoveCursor(int32_t X, int32_t Y, TCanvas& Canvas);
  // The hint's outline, if there is one; the pen colour stays as it was.
  void DrawHint(TCanvas& Canvas) const;
  // Moves the hint to Cell (NoCell: no hint), giving the old one its grid
  // outline back.
  void ShowHint(uint8_t Cell, TCanvas& Canvas);
  // One blink step of the cells of a won game: the blink fill when Phase is
  // 0, else their marks; Phase flips.
  void BlinkCells(const TWinCells& List, uint8_t& Phase, TCanvas& Canvas) const;
};
