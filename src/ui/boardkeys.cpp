#include "ui/boardkeys.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "ui/about.h"
#include "ui/boardimage.h"
#include "ui/colordlg.h"
#include "ui/igra.h"

TBoardKeys::TBoardKeys(TForm1& Form) : QObject(&Form), FForm(Form) {
  FForm.Image1->setFocusPolicy(Qt::StrongFocus);
  FForm.Image1->installEventFilter(this);
  FForm.Image1->setFocus();
}

void TBoardKeys::MoveCursor(uint8_t Cell) {
  FCell = Cell;
  const TCellOrigin p = CellHitPoint(Cell, FForm.Igra.Pole.Scale);
  FForm.Image1MouseMove(p.X0, p.Y0);
}

void TBoardKeys::Play() {
  const uint8_t cell = FForm.Igra.Pole.Highlighted;
  if (cell > 63) return MoveCursor(FCell);  // the first key only shows where the cursor is
  const TCellOrigin p = CellHitPoint(cell, FForm.Igra.Pole.Scale);
  FForm.Image1MouseDown(p.X0, p.Y0);
  // The move redraws its cell with the grid outline; the cursor stays on it.
  FForm.Image1MouseMove(p.X0, p.Y0);
}

bool TBoardKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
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
      if (!key->isAutoRepeat()) Play();
      return true;
    case Qt::Key_F10:
      if (!FForm.menuBar()->actions().isEmpty()) FForm.menuBar()->setActiveAction(FForm.menuBar()->actions().first());
      return true;
    default:
      return false;
  }
  const uint8_t from = FForm.Igra.Pole.Highlighted;
  MoveCursor(from > 63 ? FCell : NeighbourCell(from, dx, dy, dz));
  return true;
}

void NameForAccessibility(TForm1& Form) {
  for (QMenu* menu : Form.findChildren<QMenu*>()) menu->setAccessibleName(menu->title());
  Form.menuBar()->setAccessibleName(QStringLiteral("Главное меню"));
  Form.Image1->setAccessibleName(QStringLiteral("Игровое поле"));
  Form.Image1->setAccessibleDescription(
      QStringLiteral("Стрелки — клетка в слое, Page Up и Page Down — слой выше или ниже, "
                     "Enter или пробел — ход в клетку под курсором, F10 — меню."));
  if (Form.Form2) Form.Form2->setAccessibleName(Form.Form2->windowTitle());
  if (Form.AboutBox) Form.AboutBox->setAccessibleName(Form.AboutBox->windowTitle());
}
