#include "view/boardview.h"

namespace {

// The probe pixel (92, 2) lies inside the background rectangle at every scale.
constexpr int BackProbeX = 92;
constexpr int BackProbeY = 2;

// Width of the background rectangle: at Scale 1 it reaches past the 94-pixel
// client area, at the larger scales it is the client width.
int BackWidth(int s) { return s == 1 ? 105 : 94 * s; }

}  // namespace

TWinCells WinCellsOf(uint64_t Cells) {
  TWinCells list;
  for (uint8_t c = 0; c < 64 && list.Count < list.Cells.size(); ++c)
    if (Cells >> c & 1) list.Cells[list.Count++] = c;
  return list;
}

TCellOrigin CellOrigin(uint8_t Cell, int Scale) {
  uint8_t x, y, z;
  IndexToXYZ(uint8_t(Cell & 63), x, y, z);
  return {Scale * (11 * x + 8 * y - 14), Scale * (193 - 37 * z - 8 * y)};
}

TCellOrigin CellHitPoint(uint8_t Cell, int Scale) {
  const TCellOrigin o = CellOrigin(Cell, Scale);
  return {o.X0 + 9 * Scale, o.Y0 - 4 * Scale};
}

uint8_t NeighbourCell(uint8_t Cell, int Dx, int Dy, int Dz) {
  if (Cell > 63) return 0;
  uint8_t x, y, z;
  IndexToXYZ(Cell, x, y, z);
  auto step = [](int v, int d) { return v + d < 1 ? 1 : v + d > 4 ? 4 : v + d; };
  return uint8_t(16 * (step(z, Dz) - 1) + 4 * (step(y, Dy) - 1) + (step(x, Dx) - 1));
}

void TBoardView::SetColors(uint32_t First, uint32_t Second, uint32_t Back, uint32_t Field, uint32_t Grid,
                      uint32_t Blink, uint32_t Cursor) {
  FirstColor = First;
  SecondColor = Second;
  BackColor = Back;
  FieldColor = Field;
  GridColor = Grid;
  BlinkColor = Blink;
  CursorColor = Cursor;
}

void TBoardView::DrawCell(uint8_t Cell, TCanvas& Canvas, uint8_t Kind) const {
  if (Cell > 63) return;
  const int s = Scale;
  const TCellOrigin o = CellOrigin(Cell, s);
  Canvas.PenColor = Kind == KindCursor ? CursorColor : Kind == KindHint || Kind == KindHintFill ? BlinkColor : GridColor;
  Canvas.MoveTo(o.X0, o.Y0);
  Canvas.LineTo(o.X0 + 8 * s, o.Y0 - 8 * s);
  Canvas.LineTo(o.X0 + 19 * s, o.Y0 - 8 * s);
  Canvas.LineTo(o.X0 + 11 * s, o.Y0);
  Canvas.LineTo(o.X0, o.Y0);
  const int px = o.X0 + 3, py = o.Y0 - 1;
  switch (Kind) {
    case KindEmpty:
    case KindFirst:
    case KindSecond: {
      const uint32_t fill = Kind == KindEmpty ? FieldColor : Kind == KindFirst ? FirstColor : SecondColor;
      Canvas.BrushColor = fill;
      const uint32_t probe = Canvas.Pixel(px, py);
      if (probe != fill) Canvas.FloodFill(px, py, probe);
      break;
    }
    case KindBlink:
    case KindHintFill:  // the hint fills its cell: no outline of the cursor's looks like it
      Canvas.BrushColor = BlinkColor;
      Canvas.FloodFill(px, py, Canvas.Pixel(px, py));
      break;
    default:  // outlines only; the interior stays as it is
      break;
  }
}

void TBoardView::DrawTurnMark(TCanvas& Canvas) const {
  const int s = Scale;
  Canvas.PenColor = GridColor;
  // Once the game is over no one is to move: the triangle shows the field
  // colour rather than the colour of the side that lost.
  Canvas.BrushColor = Position.GameOver ? FieldColor : Position.SideToMove() == 1 ? FirstColor : SecondColor;
  Canvas.MoveTo(2, 2);
  Canvas.LineTo(10 * s + 2, 2);
  Canvas.LineTo(2, 10 * s + 2);
  Canvas.LineTo(2, 2);
  Canvas.FloodFill(4, 4, Canvas.Pixel(4, 4));
}

void TBoardView::DrawBoard(TCanvas& Canvas) const {
  const int s = Scale;
  if (Canvas.Pixel(BackProbeX, BackProbeY) != BackColor) {
    Canvas.BrushColor = BackColor;
    Canvas.Rectangle(0, 0, BackWidth(s), 154 * s);
  }
  DrawTurnMark(Canvas);
  for (uint8_t c = 0; c < 64; ++c) DrawCell(c, Canvas, Position.CellAt(c));
  DrawHint(Canvas);
}

void TBoardView::DrawHint(TCanvas& Canvas) const {
  if (Hinted > 63) return;
  // Rectangles take the pen of the last drawing: the hint leaves it as it found it.
  const uint32_t pen = Canvas.PenColor;
  DrawCell(Hinted, Canvas, KindHintFill);
  Canvas.PenColor = pen;
}

uint8_t TBoardView::CellAtPoint(int32_t X, int32_t Y) const {
  // A scale of 0 (a damaged settings file) has no cells and must not divide by zero.
  const int64_t s = Scale;
  if (s == 0) return NoCell;
  int64_t z = 0;
  for (int64_t k = 1; k <= 4; ++k)
    if (s * (154 - 37 * k) <= Y && Y <= s * (185 - 37 * k)) z = k;
  if (z == 0) return NoCell;
  const int64_t y = 4 - (Y - s * (154 - 37 * z)) / (8 * s);
  const int64_t w = int64_t(X) + Y - s * (191 - 37 * z);
  if (w <= -11 * s || w >= 44 * s) return NoCell;
  const int64_t x = 1 + w / (11 * s);  // truncation toward zero widens column 1 to the left
  return uint8_t((z - 1) * 16 + (y - 1) * 4 + (x - 1));
}

bool TBoardView::PlayCell(uint8_t Cell, TCanvas& Canvas) {
  if (!Position.Play(Cell)) return false;
  ShowMove(Cell, Canvas);
  return true;
}

void TBoardView::ShowMove(uint8_t Cell, TCanvas& Canvas) {
  ShowHint(NoCell, Canvas);
  DrawCell(Cell, Canvas, Position.CellAt(Cell));
  DrawTurnMark(Canvas);
}

bool TBoardView::ClickCell(int32_t X, int32_t Y, TCanvas& Canvas) { return PlayCell(CellAtPoint(X, Y), Canvas); }

void TBoardView::MoveCursor(int32_t X, int32_t Y, TCanvas& Canvas) {
  const uint8_t c = CellAtPoint(X, Y);
  if (c != NoCell) DrawCell(c, Canvas, KindCursor);
  if (Highlighted < 64 && Highlighted != c) Highlighted == Hinted ? DrawHint(Canvas) : DrawCell(Highlighted, Canvas, KindOutline);
  Highlighted = c;
}

void TBoardView::ShowHint(uint8_t Cell, TCanvas& Canvas) {
  const uint8_t old = Hinted;
  Hinted = Cell < 64 ? Cell : NoCell;
  if (old < 64 && old != Hinted) {
    // The old hint's fill goes with it: the cell gets its content back.
    DrawCell(old, Canvas, Position.CellAt(old));
    if (old == Highlighted) DrawCell(old, Canvas, KindCursor);
  }
  DrawHint(Canvas);
}

void TBoardView::BlinkCells(const TWinCells& List, uint8_t& Phase, TCanvas& Canvas) const {
  for (int i = 0; i < List.Count && i < int(List.Cells.size()); ++i) {
    const uint8_t cell = List.Cells[size_t(i)];
    DrawCell(cell, Canvas, Phase == 0 ? uint8_t(KindBlink) : Position.CellAt(cell));
  }
  Phase ^= 1;
}
