/*
 * Turns key presses into the pointer moves and cell plays that the mouse would cause. The event
 * filter reads the highlighted cell, steps to a neighbour and hands its hit point to the window's
 * BoardMouseMove, so highlighting has one path. FCell only remembers the last cell set by
 * keyboard, for when nothing is highlighted. The filter never looks at which widget it watches, so
 * it can serve several.
 */
#include "ui/boardkeys.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "ui/about.h"
#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "ui/colordialog.h"
#include "ui/mainwindow.h"

// The window is the parent and so deletes this object. Key events go to the widget with focus,
// hence the focus policy and setFocus.
TBoardKeys::TBoardKeys(TMainWindow& Window) : QObject(&Window), FWindow(Window) {
  FWindow.BoardImage->setFocusPolicy(Qt::StrongFocus);
  FWindow.BoardImage->installEventFilter(this);
  FWindow.BoardImage->setFocus();
}

void TBoardKeys::MoveCursor(uint8_t Cell) {
  FCell = Cell;
  const TCellOrigin p = CellHitPoint(Cell, FWindow.Board.Scale);
  FWindow.BoardMouseMove(p.X0, p.Y0);
  AnnounceWindowCursor(FWindow);
}

void TBoardKeys::Play() {
  const uint8_t cell = FWindow.Board.Highlighted;
  if (cell > 63) return MoveCursor(FCell);  // the first key only shows where the cursor is
  // The cell was copied beforehand, so the cursor returns to it whatever the move does to
  // Highlighted.
  FWindow.PlayCell(cell);
  const TCellOrigin p = CellHitPoint(cell, FWindow.Board.Scale);
  // The move redraws its cell with the grid outline; the cursor stays on it.
  FWindow.BoardMouseMove(p.X0, p.Y0);
}

namespace {

bool PlayingKey(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Space; }

}  // namespace

// Enter released at 5000 and pressed at 5000 is a repeat; pressed at 5040 it is a new press.
// Return and Enter count as different keys here.
bool TBoardKeys::IsRepeat(const QKeyEvent& Key) const {
  // A timestamp of 0 says no time at all (synthetic events), never a repeat.
  return Key.isAutoRepeat() ||
         (FReleaseSeen && Key.key() == FReleasedKey && Key.timestamp() != 0 && Key.timestamp() == FReleasedAt);
}

bool TBoardKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (PlayingKey(key->key())) {
      FReleasedKey = key->key();
      FReleasedAt = key->timestamp();
      FReleaseSeen = true;
    }
    // Releases are only noted, then passed on.
    return QObject::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Left unconsumed so that shortcuts still work. Shift and the keypad flag are not tested, so
  // keypad arrows move the cursor too.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  int dx = 0, dy = 0, dz = 0;
  switch (key->key()) {
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Up: dy = 1; break;
    case Qt::Key_Down: dy = -1; break;
    case Qt::Key_PageUp: dz = 1; break;
    case Qt::Key_PageDown: dz = -1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A repeat is swallowed as well, so it reaches no other handler.
      if (!IsRepeat(*key)) Play();
      return true;
    case Qt::Key_F10:
      // first() needs a non-empty list.
      if (!FWindow.menuBar()->actions().isEmpty()) FWindow.menuBar()->setActiveAction(FWindow.menuBar()->actions().first());
      return true;
    default:
      return false;
  }
  const uint8_t from = FWindow.Board.Highlighted;
  // With no cell highlighted, a direction key only brings the cursor back to FCell, without a
  // step.
  MoveCursor(from > 63 ? FCell : NeighbourCell(from, dx, dy, dz));
  return true;
}

// Call it once the menus and dialogs exist and have their titles: names are copied, and a null
// dialog is skipped. Removing the mnemonic sign makes "&File" read as "File".
void NameForAccessibility(TMainWindow& Window) {
  for (QMenu* menu : Window.findChildren<QMenu*>()) menu->setAccessibleName(QString(menu->title()).remove(QLatin1Char('&')));
  Window.menuBar()->setAccessibleName(TBoardKeys::tr("Главное меню"));
  Window.BoardImage->setAccessibleName(TBoardKeys::tr("Игровое поле"));
  Window.BoardImage->setAccessibleDescription(
      TBoardKeys::tr("Стрелки — клетка в слое, Page Up и Page Down — слой выше или ниже, "
                     "Enter или пробел — ход в клетку под курсором, F10 — меню."));
  if (Window.ColorDialog) Window.ColorDialog->setAccessibleName(Window.ColorDialog->windowTitle());
  if (Window.AboutBox) Window.AboutBox->setAccessibleName(Window.AboutBox->windowTitle());
}
