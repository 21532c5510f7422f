/*
 * Sets up and serves a small board drawn from a TBoardView that the caller owns. The view is the
 * shared state: the cube writes the hovered cell into it, and the screen-reader callbacks read
 * marks, cursor and hint from it. Keys go the other way, turned into the caller's Move and Play
 * callbacks.
 */
#include "ui/studyboard.h"

#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "view/canvas.h"
#include "view/cubeview.h"

void CopyLook(TBoardView& View, const TBoardView& Look) {
  // A Scale of 0 or 5 becomes 2. Position, Highlighted and Hinted stay View's own.
  View.Scale = Look.Scale >= 1 && Look.Scale <= 4 ? Look.Scale : 2;
  View.SetColors(Look.FirstColor, Look.SecondColor, Look.BackColor, Look.FieldColor, Look.GridColor, Look.BlinkColor,
                 Look.CursorColor);
}

TCubeWidget* MakeStudyCube(QWidget* Parent, TBoardView& View, TCubeWidget::TSceneSource Scene) {
  auto* cube = new TCubeWidget(std::move(Scene), Parent);
  cube->setFixedSize(154 * View.Scale, 154 * View.Scale);
  // The slot holds a reference to View, which must therefore outlive the cube; with cube as
  // context, the connection ends when the cube is destroyed.
  QObject::connect(cube, &TCubeWidget::CellHovered, cube, [cube, &View](uint8_t Cell) {
    View.Highlighted = Cell;
    cube->update();
  });
  return cube;
}

void OutlineCells(const TBoardView& View, TCanvas& Canvas, uint64_t Cells) {
  const uint32_t pen = Canvas.PenColor;
  for (uint8_t c = 0; c < 64; ++c)
    if (Cells >> c & 1) View.DrawCell(c, Canvas, KindHint);
  Canvas.PenColor = pen;
}

uint8_t FittingScale(QWidget* Parent, int Scale, const std::function<QSize(uint8_t)>& Wanted) {
  const QSize room = Parent && Parent->screen() ? Parent->screen()->availableGeometry().size() : QSize(1280, 1024);
  int scale = std::clamp(Scale, 1, 4);
  // Scale 1 is returned unmeasured. With 1280 by 1024 free and a window 600 by 300 per unit, 4 and
  // 3 are too wide and 2 (1200 by 600) is taken.
  for (; scale > 1; --scale) {
    const QSize wanted = Wanted(uint8_t(scale));
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) break;
  }
  return uint8_t(scale);
}

bool StudyBoardKey(const QKeyEvent& Key, uint8_t Cursor, const std::function<void(int, int, int)>& Move,
                   const std::function<void(uint8_t)>& Play) {
  if (Key.modifiers() & Qt::ControlModifier) return false;
  switch (Key.key()) {
    case Qt::Key_Left: Move(-1, 0, 0); return true;
    case Qt::Key_Right: Move(1, 0, 0); return true;
    case Qt::Key_Up: Move(0, 1, 0); return true;
    case Qt::Key_Down: Move(0, -1, 0); return true;
    case Qt::Key_PageUp: Move(0, 0, 1); return true;
    case Qt::Key_PageDown: Move(0, 0, -1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A repeat from a held key or a cursor outside 0..63 plays nothing, yet the key still counts
      // as taken.
      if (Cursor < 64 && !Key.isAutoRepeat()) Play(Cursor);
      return true;
    default: return false;
  }
}

void ExposeStudyBoard(TBoardImage* Board, TCubeWidget* Cube, const TBoardView& View,
                      std::function<void(uint8_t)> Play) {
  // The callbacks read View through this pointer at each call, so they see its current marks, and
  // View must outlive them.
  const TBoardView* view = &View;
  TCellSource source{[view](uint8_t Cell) { return view->Position.CellAt(Cell); },
                     [view] { return view->Highlighted; },
                     [view] { return view->Hinted; },
                     // The study boards show their canvas 1:1.
                     [view](uint8_t Cell) { return LayerCellArea(Cell, view->Scale); },
                     std::move(Play)};
  ExposeCells(Board, source);
  if (!Cube) return;
  source.Area = [Cube](uint8_t Cell) { return CubeCellArea(*Cube, Cell); };
  ExposeCells(Cube, source);
}
