/*
 * Lets the player work through lessons, with engine::TLessonRun judging each move. A chosen row, a
 * restart or a step to the next lesson ends in ShowLesson, which builds a fresh run, while clicks
 * and keys on the board end in PlayCell, which shows the run's verdict. View is shared by the flat
 * picture and the cube, and DrawRun refills it from the run, so a change to the run or the outline
 * shows only after a redraw. FDone is filled from the archive before the list is marked and the
 * first unfinished lesson is chosen.
 */
#include "ui/lessondialog.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/archive.h"
#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "ui/cellwords.h"
#include "ui/coordinates.h"
#include "ui/coretext.h"
#include "ui/cubewidget.h"
#include "ui/options.h"
#include "ui/statusline.h"
#include "ui/studyboard.h"

namespace {

// One full turn of the cube in steps of this many degrees, one step a tick.
constexpr double TurnDegrees = 6.0;
constexpr int TurnTickMs = 30;

// A lesson's title or task in the window's language.
QString Text(const std::string& Text) { return CoreText("Lessons", Text); }

// The lesson's marks as a position reached X first, so the side to move is the player's.
TPosition PositionOf(uint64_t X, uint64_t O) {
  // Marks are played alternately in cell order, not in the order of a real game: X on 0 and 5 with
  // O on 9 gives 0, 9, 5, and O is to move. X must therefore have as many marks as O or one more.
  TPosition position;
  while (X | O) {
    position.Play(LowestCell(X));
    X &= X - 1;
    if (O) {
      position.Play(LowestCell(O));
      O &= O - 1;
    }
  }
  return position;
}

// Sets a wrapped label's words and makes it as high as its lines need (at
// least Lines lines): a window's least size counts no wrapped lines, and a
// label short of them would lie under the board.
void FitText(QLabel* Label, const QString& Words, int Lines) {
  // The height is computed from the label's current width, so the width must be fixed before the
  // first call.
  Label->setText(Words);
  Label->setMinimumHeight(std::max(Label->heightForWidth(Label->width()), Label->fontMetrics().lineSpacing() * Lines));
}

}  // namespace

TLessonDialog::TLessonDialog(const TBoardView& Look, TArchive* Archive, QWidget* parent, bool Cube)
    : QDialog(parent), FArchive(Archive) {
  setWindowTitle(tr("Уроки"));
  setAccessibleName(tr("Уроки"));
  CopyLook(View, Look);
  const int s = View.Scale;
  if (FArchive && FArchive->IsOpen()) FArchive->LoadLessons(FDone);

  List = new QListWidget(this);
  List->setAccessibleName(tr("Список уроков"));
  for (const engine::TLesson& lesson : engine::Lessons()) List->addItem(Text(lesson.Title));
  // Measured on the bare titles: MarkDone puts its prefix in front of them later, and the extra 32
  // pixels have to hold it.
  List->setFixedWidth(List->sizeHintForColumn(0) + 2 * List->frameWidth() + 32);
  // The words take the board's width, and the height their lines need (see FitText).
  const int wide = 154 * s;
  TaskLabel = new QLabel(this);
  VerdictLabel = new QLabel(this);
  for (QLabel* label : {TaskLabel, VerdictLabel}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFixedWidth(wide);
  }
  RestartButton = new QPushButton(tr("&Сначала"), this);
  RestartButton->setToolTip(tr("Начать урок с его позиции"));
  NextButton = new QPushButton(tr("&Дальше"), this);
  NextButton->setToolTip(tr("Следующий урок"));
  auto* close = new QPushButton(tr("&Закрыть"), this);
  // Push buttons in a QDialog are auto-default, so without this Enter could press one of them
  // while the player is on the board.
  for (QPushButton* b : {RestartButton, NextButton, close}) b->setAutoDefault(false);

  Board = new TBoardImage(94 * s, 154 * s, 0xFFFFFF, this);
  Board->setAccessibleName(tr("Доска урока"));
  Board->setFocusPolicy(Qt::StrongFocus);
  Board->installEventFilter(this);
  if (ReadBoolOption("coordinates", false)) new TCoordinates(View, Board);
  if (Cube) {
    // The scene is built anew on each request and points at View itself, so the cube needs no copy
    // of the position. It may be asked for before the first ShowLesson, hence the test of FRun.
    CubeView = MakeStudyCube(this, View, [this] {
      TBoardScene scene;
      scene.Board = &View;
      scene.LastMove = FRun ? FRun->LastReply() : NoCell;
      scene.Outlined = FOutlined;
      return scene;
    });
    CubeView->setAccessibleName(tr("Доска урока, куб"));
    CubeView->setFocusPolicy(Qt::StrongFocus);
    CubeView->installEventFilter(this);
    Board->hide();
    connect(CubeView, &TCubeWidget::CellClicked, this, &TLessonDialog::PlayCell);
  }
  connect(Board, &TBoardImage::MouseDown, this, [this](int x, int y) {
    // A point outside the cells gives a number of 64 or more, which is dropped here.
    const uint8_t cell = View.CellAtPoint(x, y);
    if (cell < 64) PlayCell(cell);
  });
  ExposeStudyBoard(Board, CubeView, View, [this](uint8_t Cell) { PlayCell(Cell); });
  TurnTimer = new QTimer(this);
  TurnTimer->setInterval(TurnTickMs);
  // CubeView needs no null test here, because ShowLine starts the timer only when there is a cube.
  connect(TurnTimer, &QTimer::timeout, this, [this] {
    CubeView->Camera.Turn(TurnDegrees, 0);
    CubeView->update();
    if (--FTurnSteps <= 0) TurnTimer->stop();
  });

  auto* board = new QVBoxLayout;
  board->addWidget(TaskLabel);
  board->addWidget(Board, 0, Qt::AlignHCenter | Qt::AlignTop);
  if (CubeView) board->addWidget(CubeView, 0, Qt::AlignHCenter | Qt::AlignTop);
  board->addWidget(VerdictLabel, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(RestartButton);
  buttons->addWidget(NextButton);
  buttons->addStretch();
  buttons->addWidget(close);
  board->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(List);
  layout->addLayout(board, 1);

  // Connected after the list is filled and before the first row is chosen below, so that choice
  // already opens a lesson.
  connect(List, &QListWidget::currentRowChanged, this, &TLessonDialog::ShowLesson);
  connect(RestartButton, &QPushButton::clicked, this, [this] { ShowLesson(FIndex); });
  connect(NextButton, &QPushButton::clicked, this, &TLessonDialog::NextLesson);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // The first lesson not done yet; all done, the first.
  int first = 0;
  const auto& lessons = engine::Lessons();
  for (int i = 0; i < int(lessons.size()); ++i)
    if (!IsDone(lessons[size_t(i)].Id)) {
      first = i;
      break;
    }
  MarkDone();
  List->setCurrentRow(first);
  // setCurrentRow sends no signal when the row is already current; the lesson is then opened
  // directly, so FRun exists.
  if (FIndex != first) ShowLesson(first);
}

void TLessonDialog::MarkDone() {
  const auto& lessons = engine::Lessons();
  for (int i = 0; i < List->count(); ++i) {
    const bool done = IsDone(lessons[size_t(i)].Id);
    QListWidgetItem* item = List->item(i);
    item->setText((done ? QStringLiteral("✓ ") : QStringLiteral("    ")) + Text(lessons[size_t(i)].Title));
    // A screen reader gets the title with a spoken word instead of the tick or the padding spaces.
    item->setData(Qt::AccessibleTextRole,
                  Text(lessons[size_t(i)].Title) + (done ? tr(", пройден") : QString()));
  }
}

void TLessonDialog::ShowLesson(int Index) {
  const auto& lessons = engine::Lessons();
  // Also drops the -1 that the list sends when no row is current.
  if (Index < 0 || Index >= int(lessons.size())) return;
  FIndex = Index;
  if (List->currentRow() != Index) {
    // Without the blocker, setCurrentRow would call ShowLesson again through currentRowChanged and
    // build the run twice.
    const QSignalBlocker quiet(List);
    List->setCurrentRow(Index);
  }
  const engine::TLesson& lesson = lessons[size_t(Index)];
  FRun = std::make_unique<engine::TLessonRun>(lesson);
  // A turn still running from the previous lesson would otherwise carry on and spoil the camera
  // reset below.
  TurnTimer->stop();
  if (CubeView) CubeView->Camera.Reset();
  const bool first = lesson.Mark() == 1;
  const QString colour = ColourPluralName(first ? View.FirstColor : View.SecondColor);
  // Titles and tasks are escaped because the label shows rich text. One arg call fills all three
  // places at once, so a percent sign inside a title is not taken for a place.
  FitText(TaskLabel,
          (first ? tr("<b>%1.</b> %2 Вы — первый игрок%3.") : tr("<b>%1.</b> %2 Вы — второй игрок%3."))
              .arg(Text(lesson.Title).toHtmlEscaped(), Text(lesson.Task).toHtmlEscaped(),
                   colour.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(colour)),
          3);
  SetVerdict(IsDone(lesson.Id) ? tr("Этот урок уже пройден; его можно пройти ещё раз.") : tr("Ваш ход."));
  FOutlined = 0;
  DrawRun();
}

void TLessonDialog::SetVerdict(const QString& Words) { FitText(VerdictLabel, Words, 4); }

void TLessonDialog::DrawRun() {
  // The whole position is rebuilt from the run's two cell sets each time, so View cannot drift
  // from what the run accepted.
  View.Position = PositionOf(FRun->XCells(), FRun->OCells());
  View.Hinted = NoCell;
  // The order matters: the full board is drawn first, and the outline and then the keyboard cursor
  // go over it.
  View.DrawBoard(Board->Canvas());
  OutlineCells(View, Board->Canvas(), FOutlined);
  if (View.Highlighted < 64) View.DrawCell(View.Highlighted, Board->Canvas(), KindCursor);
  Board->SetMarker(LastMoveDisc(FRun->LastReply(), View));
  Board->update();
  if (CubeView) CubeView->update();
}

void TLessonDialog::ShowLine(uint64_t Cells) {
  FOutlined = Cells;
  DrawRun();
  // The cube turns once round, the line outlined, so it is seen from every side.
  if (CubeView && Cells) {
    // 360 / 6 gives 60 steps, at 30 ms each about 1.8 seconds. A new line shown during a turn
    // starts the count again.
    FTurnSteps = int(360.0 / TurnDegrees);
    TurnTimer->start();
  }
}

void TLessonDialog::PlayCell(uint8_t Cell) {
  if (!FRun) return;
  const engine::TLessonAnswer answer = FRun->Play(Cell);
  const QString text = CoreText(answer.Words).toHtmlEscaped();
  switch (answer.Verdict) {
    // Only the words change; the board and any outline from the move before stay.
    case engine::TLessonVerdict::Illegal: SetVerdict(text); return;
    case engine::TLessonVerdict::Wrong:
      SetVerdict(tr("Не так. %1 Попробуйте ещё раз.").arg(text));
      ShowLine(answer.Cells);
      return;
    case engine::TLessonVerdict::Step:
      SetVerdict(text);
      // A correct move with more to come is outlined without turning the cube, unlike a wrong or a
      // final one.
      FOutlined = answer.Cells;
      DrawRun();
      return;
    case engine::TLessonVerdict::Done: break;
  }
  QString verdict = tr("%1 <b>Урок пройден.</b>").arg(text);
  const std::string& id = FRun->Lesson().Id;
  // emplace keeps an existing entry, so a lesson solved again keeps the time of its first
  // completion, and that time is what goes to the archive.
  FDone.emplace(id, QDateTime::currentMSecsSinceEpoch());
  // A failed save only adds a sentence to the verdict; the lesson still counts as done while this
  // dialog is open.
  if (FArchive && FArchive->IsOpen() && !FArchive->RecordLesson(id, FDone[id]))
    verdict += tr(" Отметка о пройденном уроке не сохранена в архиве %1: %2")
                   .arg(FileAndFolder(FArchive->FileName()), FArchive->Error())
                   .toHtmlEscaped();
  SetVerdict(verdict);
  MarkDone();
  ShowLine(answer.Cells);
  // With the focus here, Space opens the next lesson.
  NextButton->setFocus();
}

void TLessonDialog::NextLesson() { ShowLesson((FIndex + 1) % int(engine::Lessons().size())); }

void TLessonDialog::MoveCursor(int DX, int DY, int DZ) {
  // With no cell highlighted the step starts from 2, 2, 2, so a first DX of 1 lands on 3, 2, 2. At
  // an edge the clamp holds the cursor: 4 plus 1 stays 4.
  uint8_t x = 2, y = 2, z = 2;
  if (View.Highlighted < 64) IndexToXYZ(View.Highlighted, x, y, z);
  x = uint8_t(std::clamp(x + DX, 1, 4)), y = uint8_t(std::clamp(y + DY, 1, 4)), z = uint8_t(std::clamp(z + DZ, 1, 4));
  View.Highlighted = XYZToIndex(x, y, z);
  SetVerdict(tr("Клетка %1.").arg(CellText(View.Highlighted)));
  DrawRun();
  // Announced on the widget the player sees, since Board is hidden when the cube is shown.
  AnnounceCursor(CubeView ? static_cast<QWidget*>(CubeView) : Board, View.Highlighted);
}

bool TLessonDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress || (Watched != Board && Watched != CubeView))
    return QDialog::eventFilter(Watched, Event);
  // A true result stops the key here, before the board widget sees it.
  return StudyBoardKey(
      *static_cast<QKeyEvent*>(Event), View.Highlighted, [this](int dx, int dy, int dz) { MoveCursor(dx, dy, dz); },
      [this](uint8_t Cell) { PlayCell(Cell); });
}

void ShowLessons(QWidget* Parent, const TBoardView& Look, TArchive* Archive, bool Cube) {
  TBoardView look = Look;
  // Each scale tried builds a throwaway dialog just for its size hint. It gets no archive, so
  // measuring reads and writes no lesson records. The lambda changes look.Scale as it goes, and
  // the assignment then sets the scale finally chosen.
  look.Scale = FittingScale(Parent, Look.Scale, [&](uint8_t Scale) {
    look.Scale = Scale;
    return TLessonDialog(look, nullptr, Parent, Cube).sizeHint();
  });
  TLessonDialog(look, Archive, Parent, Cube).exec();
}
