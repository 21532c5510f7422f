/*
 * Plays a list of moves on a flat board image and, when asked, on a cube, with four buttons and
 * the keys to step through it. Buttons and keys meet in GoTo, which wipes the old outline, lets
 * Replay redraw the canvas and calls Update for the label, the buttons, the blink timer and the
 * screen reader. Replay and FOutlined are the shared state: the flat image is drawn into at once,
 * while the cube asks for a scene made from them.
 */
#include "ui/replayview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <bit>

#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "ui/cellwords.h"
#include "ui/coordinates.h"
#include "ui/options.h"
#include "ui/cubewidget.h"
#include "ui/studyboard.h"

namespace {

// The sign on the button says little when read aloud, so the name serves as tooltip and accessible
// name. Auto-default is off because in a dialog Enter would otherwise press the button.
QPushButton* StepButton(const QString& text, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setToolTip(name);
  button->setAccessibleName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TReplayView::TReplayView(const TBoardView& Look, QWidget* parent, bool Cube) : QWidget(parent) {
  // A scale outside 1 to 4 falls back to 2, so 0 and 5 both give 2. The widget sizes below are
  // multiples of it: at 2 the flat board is 188 by 308 pixels.
  Replay.Board.Scale = Look.Scale >= 1 && Look.Scale <= 4 ? Look.Scale : 2;
  Replay.Board.SetColors(Look.FirstColor, Look.SecondColor, Look.BackColor, Look.FieldColor, Look.GridColor,
                        Look.BlinkColor, Look.CursorColor);
  const int s = Replay.Board.Scale;
  Board = new TBoardImage(94 * s, 154 * s, 0xFFFFFF, this);
  Board->setAccessibleName(tr("Доска просмотра"));
  if (ReadBoolOption("coordinates", false)) new TCoordinates(Replay.Board, Board);
  if (Cube) {
    // The scene is put together anew at each call, so after a change of Replay or FOutlined an
    // update() of the cube is enough.
    CubeView = new TCubeWidget(
        [this] {
          TBoardScene scene;
          scene.Board = &Replay.Board;
          scene.LastMove = Replay.LastMove();
          scene.BlinkShown = Replay.Won() && Replay.BlinkPhase == 1;
          scene.Outlined = FOutlined;
          return scene;
        },
        this);
    CubeView->setAccessibleName(tr("Доска просмотра, куб"));
    // The keys step through the game; the mouse turns the cube.
    CubeView->setFocusPolicy(Qt::NoFocus);
    CubeView->setFixedSize(154 * s, 154 * s);
    Board->hide();
  }
  ToStartButton = StepButton(QStringLiteral("|<"), tr("В начало"), this);
  BackButton = StepButton(QStringLiteral("<"), tr("Назад"), this);
  ForwardButton = StepButton(QStringLiteral(">"), tr("Вперёд"), this);
  ToEndButton = StepButton(QStringLiteral(">|"), tr("В конец"), this);
  StepLabel = new QLabel(this);
  StepLabel->setAlignment(Qt::AlignCenter);
  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(500);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ToStartButton, BackButton, ForwardButton, ToEndButton}) {
    b->setMaximumWidth(40 + 4 * s);
    buttons->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Board, 0, Qt::AlignHCenter);
  if (CubeView) layout->addWidget(CubeView, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  layout->addWidget(StepLabel);
  layout->addStretch();

  connect(ToStartButton, &QPushButton::clicked, this, [this] { GoTo(0); });
  connect(BackButton, &QPushButton::clicked, this, [this] { GoTo(Replay.Step() - 1); });
  connect(ForwardButton, &QPushButton::clicked, this, [this] { GoTo(Replay.Step() + 1); });
  connect(ToEndButton, &QPushButton::clicked, this, [this] { GoTo(Replay.Count()); });
  connect(BlinkTimer, &QTimer::timeout, this, [this] {
    Replay.Blink(Board->Canvas());
    Board->update();
    if (CubeView) CubeView->update();
  });
  setFocusPolicy(Qt::StrongFocus);
  // The empty game gives Replay a state before Update reads its step and count; Update also needs
  // the label, the buttons and the timer made above.
  Replay.Load({}, Board->Canvas());
  // A replay is only looked at: its cells are read, never pressed.
  ExposeStudyBoard(Board, CubeView, Replay.Board, {});
  Update();
}

void TReplayView::Show(const TArchivedGame& Game) { ShowMoves(Game.Moves); }

void TReplayView::ShowMoves(const std::vector<uint8_t>& Moves) {
  ClearOutline();
  Replay.Load(Moves, Board->Canvas());
  Update();
}

// The outline goes first, while the board still holds the position it was drawn on.
void TReplayView::GoTo(int Step) {
  ClearOutline();
  Replay.GoTo(Step, Board->Canvas());
  Update();
}

// Replaces the outline instead of adding to it. Bit c stands for cell c, so a set with bits 5 and
// 9 draws those two cells. The pen colour is put back afterwards, so the hint colour does not leak
// into later drawing.
void TReplayView::Outline(uint64_t Cells) {
  ClearOutline();
  FOutlined = Cells;
  const uint32_t pen = Board->Canvas().PenColor;
  for (uint8_t c = 0; c < 64; ++c)
    if (Cells >> c & 1) Replay.Board.DrawCell(c, Board->Canvas(), KindHint);
  Board->Canvas().PenColor = pen;
  Board->update();
  if (CubeView) CubeView->update();
}

void TReplayView::Point(uint8_t Cell) {
  PointCell(Replay.Board, Board->Canvas(), Cell, FOutlined);
  Board->update();
  if (CubeView) CubeView->update();
}

// Redraws just the cells in FOutlined, so with an empty set it does nothing. It asks for no
// repaint: the callers do that once their own drawing is done.
void TReplayView::ClearOutline() {
  for (uint8_t c = 0; c < 64; ++c)
    if (FOutlined >> c & 1) Replay.Board.DrawCell(c, Board->Canvas(), KindOutline);
  FOutlined = 0;
}

void TReplayView::Update() {
  const uint8_t last = Replay.LastMove();
  // A last move of 64 or more is no cell, and the label then gives the step alone.
  StepLabel->setText(last < 64 ? tr("Ход %1 из %2: %3").arg(Replay.Step()).arg(Replay.Count()).arg(CellText(last))
                               : tr("Ход %1 из %2").arg(Replay.Step()).arg(Replay.Count()));
  // The board is drawn anew at each step: the pointed cell keeps its outline.
  if (Replay.Board.Highlighted < 64) PointCell(Replay.Board, Board->Canvas(), Replay.Board.Highlighted, FOutlined);
  ToStartButton->setEnabled(Replay.Step() > 0);
  BackButton->setEnabled(Replay.Step() > 0);
  ForwardButton->setEnabled(Replay.Step() < Replay.Count());
  ToEndButton->setEnabled(Replay.Step() < Replay.Count());
  // Checked at every step, so the blinking ends as soon as Won() no longer holds.
  if (Replay.Won())
    BlinkTimer->start();
  else
    BlinkTimer->stop();
  Board->update();
  if (CubeView) CubeView->update();
  AnnounceChangedCells();
}

// A cell counts as changed when either plane differs from what was last announced. If bit 0 was
// set and bits 0 and 2 are set now, the difference is bit 2 and cell 2 is announced; changed &
// (changed - 1) then drops that bit and ends the loop. A jump over many steps announces each
// differing cell once.
void TReplayView::AnnounceChangedCells() {
  const TPlanes shown = Replay.Board.Position.Planes();
  for (uint64_t changed = (shown.X ^ FSpoken.X) | (shown.O ^ FSpoken.O); changed; changed &= changed - 1) {
    const uint8_t cell = uint8_t(std::countr_zero(changed));
    AnnounceCell(Board, cell);
    if (CubeView) AnnounceCell(CubeView, cell);
  }
  FSpoken = shown;
}

// Unlike the buttons, the keys are not switched off at the ends: Left at step 0 asks for step -1,
// so the range is left to Replay.GoTo. Other keys go to the base class and return before accept(),
// so that the parent can still get them.
void TReplayView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: GoTo(Replay.Step() - 1); break;
    case Qt::Key_Right: GoTo(Replay.Step() + 1); break;
    case Qt::Key_Home: GoTo(0); break;
    case Qt::Key_End: GoTo(Replay.Count()); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}
