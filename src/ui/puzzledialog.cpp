/*
 * Collects forced-win puzzles from a text file and from reviewed archive games, then lets the
 * player solve them on a board. FCurrent points into FOwn or the shared shipped set, so neither
 * vector may change once a puzzle is shown. Show resets an attempt, PlayMove sends a move to the
 * engine and adds its reply, Finish closes and records the attempt, and StepSolution walks the
 * stored proof. FMoves must be updated before DrawPosition or MarkReply, because LastReply
 * compares its length with the puzzle's own moves.
 */
#include "ui/puzzledialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>
#include <set>
#include <sstream>

#include "engine/review.h"
#include "ui/about.h"
#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "ui/cellwords.h"
#include "ui/coordinates.h"
#include "ui/cubewidget.h"
#include "ui/filemessages.h"
#include "ui/options.h"
#include "ui/reviewpanel.h"
#include "ui/studyboard.h"

namespace {

// FNV-1a: the same text gives the same key in every run and build.
std::string LineKey(const std::string& Line) {
  // The multiplication wraps modulo 2^64. Changing either constant changes the keys, and stored
  // attempts and the remembered puzzle would no longer match their lines.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : Line) h = (h ^ c) * 1099511628211ull;
  // Sixteen zero-padded hex digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Ply counts from 0 and the key from 1: game 7 with Ply 11 gives "game 7 move 12". The spaces keep
// it from equalling a LineKey, which holds hex digits only.
std::string OwnKey(int64_t GameId, int Ply) { return "game " + std::to_string(GameId) + " move " + std::to_string(Ply + 1); }

// Players alternate, so Parity 0 collects the first player's cells and 1 the second's: moves 5, 9,
// 6 with Parity 0 give the bits of cells 5 and 6.
uint64_t Plane(const std::vector<uint8_t>& Moves, size_t Parity) {
  uint64_t plane = 0;
  for (size_t i = Parity; i < Moves.size(); i += 2) plane |= CellBit(Moves[i]);
  return plane;
}

}  // namespace

TPuzzleText ReadPuzzleEntries(const QByteArray& Text) {
  TPuzzleText read;
  std::istringstream in(Text.toStdString());
  engine::ForEachPuzzleLine(in, [&](int Line, const std::string& LineText) {
    ++read.Lines;
    TPuzzleEntry entry;
    std::string why;
    if (!engine::ReadSoundPuzzle(LineText, entry.Puzzle, &why)) {
      if (read.Skipped.size() < 3) read.Skipped.emplace_back(Line, why);
      ++read.SkippedCount;
      return true;
    }
    entry.Source = TPuzzleSource::Shipped;
    entry.Line = Line;
    // The key comes from the trimmed text, not the line number, so lines inserted above or other
    // line endings leave solved puzzles solved. Editing the puzzle's own line gives it a new key.
    entry.Key = LineKey(QByteArray::fromStdString(LineText).trimmed().toStdString());
    read.Entries.push_back(std::move(entry));
    return true;
  });
  return read;
}

// A file that cannot be read returns no entries, only a note; the built-in set is used just for a
// file that was read but holds no puzzle line. A file whose lines all fail the check is a third
// case: its list stays empty and the note tells of the skipped lines.
TShippedPuzzles ReadShippedPuzzles(const QString& FileName) {
  TShippedPuzzles shipped;
  const QString place = TPuzzleDialog::tr("%1 в папке %2").arg(QFileInfo(FileName).fileName(), FolderOfFile(FileName));
  QString fault;
  const QByteArray text = ReadPlainFile(FileName, qint64(engine::LargestPuzzleFile), fault);
  if (!fault.isEmpty()) {
    shipped.Note = TPuzzleDialog::tr("Файл задач %1 не читается: %2.").arg(place, fault);
    return shipped;
  }
  TPuzzleText read = ReadPuzzleEntries(text);
  if (read.Lines == 0) {
    // An empty copy (a copy cut short, a file emptied by hand) is no choice
    // to play without puzzles: the set built into the program stands in.
    InitResources();
    QFile builtIn(QStringLiteral(":/puzzles.txt"));
    if (builtIn.open(QIODevice::ReadOnly)) read = ReadPuzzleEntries(builtIn.readAll());
    shipped.Entries = std::move(read.Entries);
    shipped.Note = TPuzzleDialog::tr("В файле задач %1 нет ни одной задачи: предложены задачи, поставляемые с игрой.")
                       .arg(place);
    return shipped;
  }
  if (read.SkippedCount > 0) {
    QStringList lines;
    for (const auto& [line, why] : read.Skipped)
      lines << TPuzzleDialog::tr("строка %1 (%2)").arg(QString::number(line), QString::fromStdString(why));
    // With 10 lines skipped, Skipped holds 3, so the note names those and adds the other 7 as a
    // number.
    if (read.SkippedCount > int(read.Skipped.size()))
      lines << TPuzzleDialog::tr("и ещё %1").arg(read.SkippedCount - int(read.Skipped.size()));
    shipped.Note = TPuzzleDialog::tr("В файле задач %1 пропущено задач, не прошедших проверку: %2 из %3 — %4.")
                       .arg(place, QString::number(read.SkippedCount), QString::number(read.Lines),
                            lines.join(QStringLiteral(", ")));
  }
  shipped.Entries = std::move(read.Entries);
  return shipped;
}

std::vector<TPuzzleEntry> OwnPuzzles(const std::vector<TArchivedGame>& Games,
                                     const std::map<int64_t, TStoredReview>& Reviews) {
  std::vector<TPuzzleEntry> own;
  for (const TArchivedGame& game : Games) {
    const auto found = Reviews.find(game.Id);
    // The marks of a review are indexes into its moves, so it counts only when those are exactly
    // the game's moves.
    if (found == Reviews.end() || found->second.Moves != game.Moves || game.Moves.empty()) continue;
    // A game that cannot be replayed (a damaged row) makes no position to play.
    if (engine::FirstIllegalMove(game.Moves)) continue;
    const TStoredReview& review = found->second;
    for (const TStoredMark& mark : review.Marks) {
      // A quiet move's win is no chain of threes to play out.
      if (mark.Kind != TStoredMarkKind::MissedWin || mark.Proof.Completed || mark.Proof.Quiet ||
          mark.Proof.Moves.empty())
        continue;
      // Ply is used as an iterator offset below; a value outside the game would slice past its
      // moves.
      if (mark.Ply < 0 || size_t(mark.Ply) >= game.Moves.size()) continue;
      // Even plies belong to whoever moved first. With ComputerFirst 1 the computer has plies 0,
      // 2, 4, so a mark at Ply 3 is the person's and passes; with ComputerFirst 0 the even ones
      // pass. A game of two players takes the marks of both sides.
      const bool players = game.Mode == TMode::TwoPlayers || (mark.Ply % 2 == 1) == (game.ComputerFirst == 1);
      if (!players) continue;
      TPuzzleEntry entry;
      // The position just before the missed move: Ply 12 takes moves 0 to 11 and leaves the
      // attacker to move.
      entry.Puzzle.Moves.assign(game.Moves.begin(), game.Moves.begin() + mark.Ply);
      entry.Puzzle.Solution = ProofOf(mark.Proof);
      entry.Puzzle.Grade = entry.Puzzle.Solution.Threes();
      if (!engine::CheckPuzzleSound(entry.Puzzle)) continue;
      entry.Source = TPuzzleSource::Own;
      entry.Key = OwnKey(game.Id, mark.Ply);
      entry.GameId = game.Id;
      entry.Ply = mark.Ply;
      // The review may have used a larger bound than the default; answering with a smaller one
      // could miss the win it recorded.
      entry.Nodes = std::max(engine::PuzzleNodes, review.Nodes);
      own.push_back(std::move(entry));
    }
  }
  return own;
}

// Loads the puzzles first, then builds the choices that count them, then the boards, and connects
// the signals last. Archive is not owned and must outlive the dialog.
TPuzzleDialog::TPuzzleDialog(const TBoardView& Look, TArchive* Archive, QWidget* parent, bool Cube,
                             std::shared_ptr<const TShippedPuzzles> Shipped)
    : QDialog(parent), FArchive(Archive), FShipped(Shipped ? std::move(Shipped)
                                                           : std::make_shared<const TShippedPuzzles>(ReadShippedPuzzles())) {
  setWindowTitle(tr("Задачи"));
  setAccessibleName(tr("Задачи"));
  CopyLook(View, Look);
  const int s = View.Scale;

  // The shipped set; without it the player's own puzzles are still offered.
  QString note = FShipped->Note;
  if (Archive && Archive->IsOpen()) {
    std::vector<TArchivedGame> games;
    std::map<int64_t, TStoredReview> reviews;
    // Both loads must succeed; otherwise FOwn stays empty and the dialog opens without own
    // puzzles.
    if (Archive->Load(games) && Archive->LoadReviews(reviews)) FOwn = OwnPuzzles(games, reviews);
    Archive->LoadAttempts(FAttempts);
  }
  if (!note.isEmpty() && FShipped->Entries.empty()) note += tr(" Остаются задачи из ваших партий.");

  NoteLabel = new QLabel(note, this);
  NoteLabel->setWordWrap(true);
  NoteLabel->setVisible(!note.isEmpty());
  SourceBox = new QComboBox(this);
  SourceBox->setAccessibleName(tr("Какие задачи"));
  // The open list of choices is said by the same name.
  SourceBox->view()->setAccessibleName(SourceBox->accessibleName());
  if (!FShipped->Entries.empty())
    for (int grade = 1; grade <= TopGrade; ++grade) {
      // The item's data is its grade, with 0 for the own puzzles below. Choice reads that data, so
      // the item has to be added before its tooltip can count the puzzles.
      const QString name = (grade < TopGrade ? tr("Ранг %1") : tr("Ранг %1 и выше")).arg(grade);
      SourceBox->addItem(name, grade);
      SourceBox->setItemData(SourceBox->count() - 1,
                             tr("%1: задач %2").arg(name).arg(Choice(SourceBox->count() - 1).size()),
                             Qt::ToolTipRole);
    }
  // Added even when there are no own puzzles, so the box has at least one choice.
  SourceBox->addItem(tr("Из ваших партий (%1)").arg(FOwn.size()), 0);
  NextButton = new QPushButton(tr("&Следующая задача"), this);
  SolutionButton = new QPushButton(tr("Показать &решение"), this);
  RetryButton = new QPushButton(tr("Ещё &раз"), this);
  RetryButton->setToolTip(tr("Начать эту задачу сначала"));
  RetryButton->hide();
  // QDialog makes its push buttons auto-default, and Enter pressed elsewhere in the window could
  // then press one of them.
  for (QPushButton* b : {NextButton, SolutionButton, RetryButton}) b->setAutoDefault(false);
  StatusLabel = new QLabel(this);
  StatusLabel->setWordWrap(true);
  StatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StatusLabel->setMinimumWidth(260);
  // A cell named in the words is outlined on the board.
  PointAtCells(StatusLabel, [this](uint8_t Cell) {
    // Board is not created yet at this point; the callback reads the member when it runs, so it
    // must not run before the constructor has set it.
    PointCell(View, Board->Canvas(), Cell, FOutlined);
    Repaint();
  });
  auto* rules = new QLabel(tr("Сыграйте за сторону, у которой выигрыш: ставьте тройки, на которые "
                                          "соперник обязан отвечать, и закончите двойной угрозой. Ход, "
                                          "который упускает выигрыш, заканчивает попытку."),
                           this);
  rules->setWordWrap(true);
  Board = new TBoardImage(94 * s, 154 * s, 0xFFFFFF, this);
  Board->setAccessibleName(tr("Доска задачи"));
  if (ReadBoolOption("coordinates", false)) new TCoordinates(View, Board);
  if (Cube) {
    // The scene is built from the dialog's present state on each call, so after a change the cube
    // needs only update(), as Repaint does.
    CubeView = MakeStudyCube(this, View, [this] {
      TBoardScene scene;
      scene.Board = &View;
      // The defender's answer is the move the player looks for.
      scene.LastMove = LastReply();
      scene.Outlined = FOutlined;
      return scene;
    });
    CubeView->setAccessibleName(tr("Доска задачи, куб"));
    Board->hide();
    connect(CubeView, &TCubeWidget::CellClicked, this, &TPuzzleDialog::PlayMove);
  }

  auto* side = new QVBoxLayout;
  side->addWidget(NoteLabel);
  side->addWidget(SourceBox);
  side->addWidget(NextButton);
  side->addWidget(rules);
  side->addWidget(StatusLabel, 1);
  auto* tries = new QHBoxLayout;
  tries->addWidget(RetryButton);
  tries->addWidget(SolutionButton);
  tries->addStretch();
  side->addLayout(tries);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Board, 0, Qt::AlignTop);
  if (CubeView) layout->addWidget(CubeView, 0, Qt::AlignTop);
  layout->addLayout(side, 1);

  connect(Board, &TBoardImage::MouseDown, this, [this](int x, int y) {
    const uint8_t cell = View.CellAtPoint(x, y);
    if (cell < 64) PlayMove(cell);
  });
  // The keys play as on the lessons' board.
  for (QWidget* board : {static_cast<QWidget*>(Board), static_cast<QWidget*>(CubeView)})
    if (board) {
      board->setFocusPolicy(Qt::StrongFocus);
      board->installEventFilter(this);
    }
  ExposeStudyBoard(Board, CubeView, View, [this](uint8_t Cell) { PlayMove(Cell); });
  // Connected after the box is filled: the first addItem already changes the current index, and
  // NextPuzzle would then run before the labels and boards exist. With FCurrent cleared,
  // NextPuzzle looks for the first unsolved puzzle of the new choice.
  connect(SourceBox, &QComboBox::currentIndexChanged, this, [this] {
    FCurrent = nullptr;
    NextPuzzle();
  });
  connect(NextButton, &QPushButton::clicked, this, &TPuzzleDialog::NextPuzzle);
  connect(SolutionButton, &QPushButton::clicked, this, &TPuzzleDialog::StepSolution);
  connect(RetryButton, &QPushButton::clicked, this, &TPuzzleDialog::Retry);
  if (!ReopenLast()) NextPuzzle();
}

// Searches the choices in the box's order. A key no longer matches when its line was edited or its
// game is gone; the constructor then falls back to NextPuzzle.
bool TPuzzleDialog::ReopenLast() {
  const std::string key = ReadTextOption("puzzle").toStdString();
  if (key.empty()) return false;
  for (int index = 0; index < SourceBox->count(); ++index)
    for (const TPuzzleEntry* entry : Choice(index))
      if (entry->Key == key) {
        // Without the blocker the index change would run NextPuzzle and put another puzzle on the
        // board first.
        const QSignalBlocker quiet(SourceBox);
        SourceBox->setCurrentIndex(index);
        Show(entry);
        return true;
      }
  return false;
}

void TPuzzleDialog::Retry() { Show(FCurrent); }

// QDialog's accept() and reject() both end here, so Esc saves the key too. With no current puzzle
// the key saved earlier stays.
void TPuzzleDialog::done(int Result) {
  // The list opens here next time.
  if (FCurrent) WriteOption("puzzle", QString::fromStdString(FCurrent->Key));
  QDialog::done(Result);
}

// Returns pointers into the dialog's own lists, in their order. The last grade is open-ended: a
// puzzle of grade 8 is offered under 6. An index without data reads as 0 and gives the own
// puzzles.
std::vector<const TPuzzleEntry*> TPuzzleDialog::Choice(int Index) const {
  std::vector<const TPuzzleEntry*> list;
  const int grade = SourceBox->itemData(Index).toInt();
  if (grade == 0) {
    for (const TPuzzleEntry& e : FOwn) list.push_back(&e);
  } else {
    for (const TPuzzleEntry& e : FShipped->Entries)
      if (e.Puzzle.Grade == grade || (grade == TopGrade && e.Puzzle.Grade > TopGrade)) list.push_back(&e);
  }
  return list;
}

void TPuzzleDialog::NextPuzzle() {
  const std::vector<const TPuzzleEntry*> list = Choice(SourceBox->currentIndex());
  if (list.empty()) {
    Show(nullptr);
    // Show leaves the status text alone when it gets no entry, so the reason is written after it.
    StatusLabel->setText(SourceBox->itemData(SourceBox->currentIndex()).toInt() == 0
                             ? tr("Упущенных выигрышей пока нет: разберите свои партии в «Игра → Статистика...».")
                             : tr("Задач этого ранга нет."));
    return;
  }
  // From a puzzle of this choice, step to its neighbour, solved or not, and from the last back to
  // the first.
  const auto at = std::find(list.begin(), list.end(), FCurrent);
  if (at != list.end()) {
    Show(*(at + 1 == list.end() ? list.begin() : at + 1));
    return;
  }
  // A new choice starts from the first puzzle not solved yet.
  std::set<std::string> solved;
  // FAttempts also holds this session's attempts, so a puzzle just solved counts. One solved
  // attempt is enough, whatever failed before or after; when all are solved, the first is shown.
  for (const TPuzzleAttempt& a : FAttempts)
    if (a.Solved) solved.insert(a.Key);
  const auto open = std::find_if(list.begin(), list.end(), [&](const TPuzzleEntry* e) { return !solved.count(e->Key); });
  Show(open != list.end() ? *open : list.front());
}

// The number of stones tells who is to move: after 7 moves it is the second player's turn, after 8
// the first's.
QString TPuzzleDialog::SideName() const {
  return FCurrent && FCurrent->Puzzle.Moves.size() % 2 ? tr("второго игрока") : tr("первого игрока");
}

// Puts the dialog at the start of Entry's attempt. With nullptr it leaves an empty board and sets
// FOver, so PlayMove ignores clicks.
void TPuzzleDialog::Show(const TPuzzleEntry* Entry) {
  FCurrent = Entry;
  FOver = Entry == nullptr;
  FSolutionStep = 0;
  FMoves = Entry ? Entry->Puzzle.Moves : std::vector<uint8_t>{};
  DrawPosition(FMoves);
  // The solution stays locked until Finish reports a failed attempt.
  SolutionButton->setEnabled(false);
  SolutionButton->setText(tr("Показать &решение"));
  RetryButton->hide();
  if (!Entry) return;
  const QString from = Entry->Source == TPuzzleSource::Own
                           ? tr(" Позиция из вашей партии перед ходом %1.").arg(Entry->Ply + 1)
                           : QString();
  StatusLabel->setText(tr("Ранг %1. %2 Ваш ход: вы играете за %3.%4")
                           .arg(Entry->Puzzle.Grade)
                           .arg(GoalText(Entry->Puzzle.Grade), SideName(), from));
}

// The last move of the win makes the double threat, so the threes before it number Grade - 1:
// grade 3 reads as 2 threes and then the threat. Grades of 1 and below have none to name.
QString GoalText(int Grade) {
  if (Grade <= 1) return TPuzzleDialog::tr("Выигрыш в 1 ход: двойная угроза.");
  const int threes = Grade - 1;
  return TPuzzleDialog::tr("Выигрыш в %1: %2, затем двойная угроза.")
      .arg(MovesText(Grade), CountText(TPuzzleDialog::tr("%n троек", nullptr, threes), threes,
                                       "%n тройка", "%n тройки", "%n троек"));
}

// Replays Moves from an empty board and drops the hint, cursor and outlines of the position
// before. The reply's marker comes from FMoves, not from Moves, so callers set FMoves to the same
// list first.
void TPuzzleDialog::DrawPosition(const std::vector<uint8_t>& Moves) {
  View.Position.Clear();
  View.Hinted = NoCell;
  for (uint8_t m : Moves) View.Position.Play(m);
  FOutlined = 0;
  View.Highlighted = NoCell;
  View.DrawBoard(Board->Canvas());
  MarkReply();
  Repaint();
}

uint8_t TPuzzleDialog::LastReply() const {
  // The defender's answer is the move the player looks for; the puzzle's own
  // position carries no mark.
  if (!FCurrent || FMoves.size() <= FCurrent->Puzzle.Moves.size()) return NoCell;
  // The attacker moves first from the puzzle's position, so an even number of added moves ends on
  // the defender's. With 6 puzzle moves, 8 on the board mark the last one, and 7 mark none.
  return (FMoves.size() - FCurrent->Puzzle.Moves.size()) % 2 == 0 ? FMoves.back() : NoCell;
}

// Only key presses on the two boards are taken; the buttons and the choice box keep their own
// keys.
bool TPuzzleDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress || (Watched != Board && Watched != CubeView))
    return QDialog::eventFilter(Watched, Event);
  return StudyBoardKey(
      *static_cast<QKeyEvent*>(Event), View.Highlighted, [this](int dx, int dy, int dz) { MoveCursor(dx, dy, dz); },
      [this](uint8_t Cell) { PlayMove(Cell); });
}

// Without a cursor the step is taken from cell 21, so the first arrow already lands on a neighbour
// of it.
void TPuzzleDialog::MoveCursor(int DX, int DY, int DZ) {
  const uint8_t cell = NeighbourCell(View.Highlighted < 64 ? View.Highlighted : 21, DX, DY, DZ);
  PointCell(View, Board->Canvas(), cell, FOutlined);
  Repaint();
  // The announcement goes to the board in view, as the flat one is hidden when there is a cube.
  AnnounceCursor(CubeView ? static_cast<QWidget*>(CubeView) : Board, cell);
}

void TPuzzleDialog::MarkReply() { Board->SetMarker(LastMoveDisc(LastReply(), View)); }

void TPuzzleDialog::Repaint() {
  Board->update();
  if (CubeView) CubeView->update();
}

void TPuzzleDialog::Outline(uint64_t Cells) {
  OutlineCells(View, Board->Canvas(), Cells);
  // Outlines add up until DrawPosition clears them; the mask is kept so that the cube's scene and
  // PointCell know them.
  FOutlined |= Cells;
  Repaint();
}

// Ignores moves without a puzzle, after the attempt's end, off the board or on a taken cell. Each
// accepted move leaves FMoves and View with the same stones.
void TPuzzleDialog::PlayMove(uint8_t Cell) {
  if (!FCurrent || FOver || Cell > 63 || View.Position.CellAt(Cell) != 0) return;
  // The engine gets the position without the new move and the move apart, so this call has to come
  // before Cell is appended to FMoves.
  const engine::TPuzzleReply reply = engine::AnswerMove(FMoves, Cell, FCurrent->Nodes);
  const size_t attacker = FCurrent->Puzzle.Moves.size() % 2;
  View.PlayCell(Cell, Board->Canvas());
  FMoves.push_back(Cell);
  if (reply.Solved) {
    // Cell must already be in FMoves here, or the attacker's plane would lack the stone that
    // completes the line.
    Outline(engine::CompletedLines(Plane(FMoves, attacker), Cell));
    StatusLabel->setText(tr("Решено: линия собрана!"));
    Finish(true);
    return;
  }
  // A reply of 64 or more means there is none to play. A reply to a losing move is still put on
  // the board, so the player sees the answer to the mistake.
  if (reply.Reply < 64) {
    View.PlayCell(reply.Reply, Board->Canvas());
    FMoves.push_back(reply.Reply);
  }
  MarkReply();
  Repaint();
  const QString answer = reply.Reply > 63 ? QString()
                         : reply.DefenderWins ? tr(" Соперник собрал линию ходом в %1.").arg(CellText(reply.Reply, true))
                         : reply.Forced ? tr(" Соперник закрыл тройку ходом в %1.").arg(CellText(reply.Reply, true))
                                        : tr(" Соперник ответил ходом в %1.").arg(CellText(reply.Reply, true));
  if (!reply.KeepsWin) {
    // The text is set before Finish, because Finish appends to it when the result cannot be saved.
    StatusLabel->setText(tr("Ход %1 упускает выигрыш.%2 Нажмите «Ещё раз», чтобы попробовать снова, "
                                        "или «Показать решение», чтобы пройти его по ходам.")
                             .arg(CellText(Cell, true), answer));
    Finish(false);
    RetryButton->show();
    return;
  }
  StatusLabel->setText(answer.trimmed() + tr(" Ваш ход."));
}

// Ends the attempt and stores its result; needs a current puzzle. Setting FOver stops further
// moves, and the solution opens only after a failure. A retry ends in another record, it does not
// replace this one.
void TPuzzleDialog::Finish(bool Solved) {
  FOver = true;
  SolutionButton->setEnabled(!Solved);
  TPuzzleAttempt attempt;
  attempt.Source = FCurrent->Source;
  attempt.Line = FCurrent->Line;
  attempt.Key = FCurrent->Key;
  attempt.GameId = FCurrent->GameId;
  attempt.Ply = FCurrent->Ply;
  attempt.Grade = FCurrent->Puzzle.Grade;
  attempt.Solved = Solved;
  attempt.Tried = QDateTime::currentMSecsSinceEpoch();
  // The error text is escaped because a QLabel can show its text as rich text, where a "<" would
  // start a tag.
  if (FArchive && FArchive->IsOpen() && !FArchive->RecordAttempt(attempt))
    StatusLabel->setText(StatusLabel->text() + tr(" Результат не сохранён: %1").arg(FArchive->Error().toHtmlEscaped()));
  // Kept even if the archive is closed or refuses the record, so NextPuzzle still knows it while
  // the dialog is open.
  FAttempts.push_back(attempt);
}

// Rebuilds the position from the puzzle's own moves on each call, so the moves of a failed attempt
// vanish. With a proof of 4 moves, calls 1 to 3 show that many moves and outline the next one;
// call 4 shows them all and outlines the double threat.
void TPuzzleDialog::StepSolution() {
  if (!FCurrent) return;
  const engine::TWinProof& solution = FCurrent->Puzzle.Solution;
  const int n = int(solution.Moves.size());
  // Capped at n, so a further call repeats the last picture instead of reading past the proof.
  FSolutionStep = std::min(FSolutionStep + 1, n);
  std::vector<uint8_t> moves = FCurrent->Puzzle.Moves;
  moves.insert(moves.end(), solution.Moves.begin(), solution.Moves.begin() + FSolutionStep);
  FMoves = moves;
  DrawPosition(moves);
  if (FSolutionStep < n) {
    Outline(uint64_t(1) << solution.Moves[size_t(FSolutionStep)]);
    // The proof starts with the attacker, so after an odd number of moves the defender's forced
    // answer is next.
    StatusLabel->setText((FSolutionStep % 2 ? tr("Решение, ход %1 из %2. Дальше вынужденный ответ соперника в %3.")
                                            : tr("Решение, ход %1 из %2. Дальше ваша тройка в %3."))
                             .arg(FSolutionStep)
                             .arg(n)
                             .arg(CellText(solution.Moves[size_t(FSolutionStep)], true)));
    SolutionButton->setText(tr("&Дальше"));
  } else {
    Outline(solution.Finish);
    StatusLabel->setText(tr("Решение: двойная угроза в %1 — обе соперник не закроет.")
                             .arg(CellsText(solution.Finish, true)));
    SolutionButton->setEnabled(false);
  }
}

// Finds the scale by building unseen dialogs and asking for their size. They get no archive, so
// trials load no games, and being destroyed without done() they leave the remembered puzzle alone.
std::unique_ptr<TPuzzleDialog> OpenPuzzles(QWidget* Parent, const TBoardView& Look, TArchive* Archive, bool Cube) {
  TBoardView look = Look;
  // The file is read once, for the trial sizes and the dialog shown.
  const auto shipped = std::make_shared<const TShippedPuzzles>(ReadShippedPuzzles());
  // The trials overwrite look.Scale, and the last one tried need not be the one chosen, so the
  // result is assigned back.
  look.Scale = FittingScale(Parent, Look.Scale, [&](uint8_t Scale) {
    look.Scale = Scale;
    return TPuzzleDialog(look, nullptr, Parent, Cube, shipped).sizeHint();
  });
  return std::make_unique<TPuzzleDialog>(look, Archive, Parent, Cube, shipped);
}

// The temporary pointer lives until exec() returns, and then the dialog is destroyed rather than
// left with Parent.
void ShowPuzzles(QWidget* Parent, const TBoardView& Look, TArchive* Archive, bool Cube) {
  OpenPuzzles(Parent, Look, Archive, Cube)->exec();
}
