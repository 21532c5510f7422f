// "Игра → Задачи...": a shipped puzzle solved and one failed through the
// window (with the solution stepped through after), a puzzle made from a
// win the player missed in an archived game, the attempts kept and counted
// in the statistics, and a missing or damaged puzzle file said in Russian.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QtTest>
#include <memory>

#include "archive/archive.h"
#include "engine/review.h"
#include "model/notation.h"
#include "ui/boardimage.h"
#include "ui/cubewidget.h"
#include "ui/mainwindow.h"
#include "ui/puzzledialog.h"
#include "ui/reviewpanel.h"
#include "ui/statsdialog.h"
#include "ui_support.h"

namespace {

void ClickCell(TPuzzleDialog* dialog, uint8_t cell) { ClickStudyCell(dialog, cell); }

// Plays the puzzle's solution through the board: its attacker moves (the
// defender's blocks come from the window), then a cell of the double threat
// the defender left open.
void Solve(TPuzzleDialog* dialog) {
  const engine::TWinProof& solution = dialog->Current()->Puzzle.Solution;
  for (size_t i = 0; i < solution.Moves.size(); i += 2) {
    QVERIFY(!dialog->Over());
    ClickCell(dialog, solution.Moves[i]);
    // The window answered the three with the block the solution foresaw.
    if (i + 1 < solution.Moves.size()) QVERIFY(dialog->View.Position.CellAt(solution.Moves[i + 1]) != 0);
  }
  for (uint8_t c = 0; c < 64; ++c)
    if ((solution.Finish >> c & 1) && dialog->View.Position.CellAt(c) == 0) {
      ClickCell(dialog, c);
      break;
    }
}

int IndexOf(QComboBox* box, const QString& prefix) {
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i).startsWith(prefix)) return i;
  return -1;
}

}  // namespace

class TPuzzlesTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;
  TMessages& Messages = Fixture.Messages;
  std::unique_ptr<TWorkDir>& Work = Fixture.Work;

  QString ArchiveFile() const { return Work->Path(QStringLiteral("games.sqlite")); }
  void ShipPuzzles() { QVERIFY(QFile::copy(QStringLiteral(ZORVEL_DATA_DIR "/puzzles.txt"), Work->Path("puzzles.txt"))); }

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  void solvedAndFailedAttemptsAreKeptAndCounted() {
    ShipPuzzles();
    auto form = Fixture.Start();
    std::vector<uint8_t> firstPuzzle;
    QVERIFY(WithDialog<TPuzzleDialog>(*form, "Puzzles", [&](TPuzzleDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Задачи"));
      QVERIFY(!dialog->NoteLabel->isVisible());
      const int grade2 = IndexOf(dialog->SourceBox, QStringLiteral("Ранг 2"));
      QVERIFY(grade2 >= 0);
      QVERIFY(IndexOf(dialog->SourceBox, QStringLiteral("Ранг 6 и выше")) >= 0);
      QVERIFY(IndexOf(dialog->SourceBox, QStringLiteral("Из ваших партий")) >= 0);
      dialog->SourceBox->setCurrentIndex(grade2);
      const TPuzzleEntry* puzzle = dialog->Current();
      QVERIFY(puzzle);
      QCOMPARE(puzzle->Puzzle.Grade, 2);
      firstPuzzle = puzzle->Puzzle.Moves;
      // The board shows the position in the game's colours.
      for (uint8_t c : puzzle->Puzzle.Moves) QVERIFY(dialog->View.Position.CellAt(c) != 0);
      QCOMPARE(dialog->View.FirstColor, form->Board.FirstColor);
      Solve(dialog);
      QVERIFY(dialog->Over());
      QVERIFY2(dialog->StatusLabel->text().contains(QStringLiteral("Решено")), qPrintable(dialog->StatusLabel->text()));
      QVERIFY(!dialog->SolutionButton->isEnabled());

      // The next puzzle of the grade, failed by a quiet move away from its solution.
      QTest::mouseClick(dialog->NextButton, Qt::LeftButton);
      const TPuzzleEntry* next = dialog->Current();
      QVERIFY(next != puzzle);
      QVERIFY(!dialog->Over());
      const uint64_t solutionCells = next->Puzzle.Solution.Cells() | CellBit(next->Puzzle.FirstMove());
      uint8_t quiet = 0;
      while (dialog->View.Position.CellAt(quiet) != 0 || (solutionCells >> quiet & 1)) ++quiet;
      const int before = int(next->Puzzle.Moves.size());
      ClickCell(dialog, quiet);
      QVERIFY(dialog->Over());
      QVERIFY(dialog->StatusLabel->text().contains(QStringLiteral("упускает выигрыш")));
      QCOMPARE(int(dialog->View.Position.MoveCount), before + 2);  // the move and the defender's answer
      ClickCell(dialog, quiet == 63 ? 62 : 63);  // the attempt is over: clicks do nothing
      QCOMPARE(int(dialog->View.Position.MoveCount), before + 2);
      // The solution from the puzzle's position, move by move.
      const engine::TWinProof& solution = next->Puzzle.Solution;
      QVERIFY(dialog->SolutionButton->isEnabled());
      for (size_t step = 1; step <= solution.Moves.size(); ++step) {
        QTest::mouseClick(dialog->SolutionButton, Qt::LeftButton);
        QCOMPARE(int(dialog->View.Position.MoveCount), before + int(step));
        QVERIFY(dialog->View.Position.CellAt(solution.Moves[step - 1]) != 0);
        QVERIFY(dialog->View.Position.CellAt(quiet) == 0);
      }
      QVERIFY(!dialog->SolutionButton->isEnabled());
      QVERIFY(dialog->StatusLabel->text().contains(QStringLiteral("двойная угроза")));
      for (uint8_t c = 0; c < 64; ++c)
        if (solution.Finish >> c & 1) {
          const TCellOrigin o = CellOrigin(c, dialog->View.Scale);
          QCOMPARE(dialog->Board->Canvas().Pixel(o.X0 + 2, o.Y0), form->Board.BlinkColor);
        }
    }));
    std::vector<TPuzzleAttempt> attempts;
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
      QVERIFY(archive.LoadAttempts(attempts));
    }
    QCOMPARE(attempts.size(), size_t(2));
    QVERIFY(attempts[0].Solved);
    QVERIFY(!attempts[1].Solved);
    for (const TPuzzleAttempt& a : attempts) {
      QCOMPARE(int(a.Source), int(TPuzzleSource::Shipped));
      QCOMPARE(a.Grade, 2);
      QVERIFY(a.Line > 0 && a.Key.size() == 16);
      QVERIFY(a.Tried > 0);
    }
    QVERIFY(attempts[0].Key != attempts[1].Key);
    // The statistics count them by grade.
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
      QVERIFY2(dialog->PuzzleLabel->text().contains(QStringLiteral("ранг 2: решено 1 из 2 (50 %)")),
               qPrintable(dialog->PuzzleLabel->text()));
    }));
    // Opened again, the grade starts from the puzzle not solved yet.
    QVERIFY(WithDialog<TPuzzleDialog>(*form, "Puzzles", [&](TPuzzleDialog* dialog) {
      dialog->SourceBox->setCurrentIndex(IndexOf(dialog->SourceBox, QStringLiteral("Ранг 2")));
      QVERIFY(dialog->Current()->Puzzle.Moves != firstPuzzle);
    }));
    QVERIFY(Messages.Texts.isEmpty());
  }

  // A wrong move offers "Ещё раз", which sets the same puzzle up again; a
  // right one shows the opponent's reply marked on the board and named in
  // the words; and the list opens again at the puzzle the player left.
  void retryMarkedReplyAndReopening() {
    ShipPuzzles();
    auto form = Fixture.Start();
    std::string key;
    QVERIFY(WithDialog<TPuzzleDialog>(*form, "Puzzles", [&](TPuzzleDialog* dialog) {
      dialog->SourceBox->setCurrentIndex(IndexOf(dialog->SourceBox, QStringLiteral("Ранг 3")));
      QTest::mouseClick(dialog->NextButton, Qt::LeftButton);
      const TPuzzleEntry* puzzle = dialog->Current();
      QVERIFY(puzzle && puzzle->Puzzle.Grade == 3);
      key = puzzle->Key;
      QVERIFY2(dialog->StatusLabel->text().startsWith(
                   QStringLiteral("Ранг 3. Выигрыш в 3 хода: 2 тройки, затем двойная угроза. Ваш ход: вы играете за ")),
               qPrintable(dialog->StatusLabel->text()));
      QVERIFY(!dialog->Board->Marker());
      const engine::TWinProof& solution = puzzle->Puzzle.Solution;
      uint8_t quiet = 0;
      while (dialog->View.Position.CellAt(quiet) != 0 || ((solution.Cells() | CellBit(solution.First())) >> quiet & 1))
        ++quiet;
      QVERIFY(dialog->RetryButton->isHidden());
      ClickCell(dialog, quiet);
      QVERIFY(dialog->Over());
      QVERIFY(dialog->RetryButton->isVisibleTo(dialog));
      QVERIFY(QTextDocumentFragment::fromHtml(dialog->StatusLabel->text())
                  .toPlainText()
                  .startsWith(QStringLiteral("Ход %1 упускает выигрыш.").arg(QString::fromStdString(CellName(quiet)))));
      QTest::mouseClick(dialog->RetryButton, Qt::LeftButton);
      QCOMPARE(dialog->Current(), puzzle);
      QVERIFY(!dialog->Over());
      QVERIFY(dialog->RetryButton->isHidden());
      QCOMPARE(int(dialog->View.Position.MoveCount), int(puzzle->Puzzle.Moves.size()));
      QVERIFY(!dialog->Board->Marker());
      // The right first move: the forced block answers it, marked and named.
      ClickCell(dialog, solution.Moves[0]);
      const uint8_t reply = solution.Moves[1];
      QCOMPARE(dialog->LastReply(), reply);
      const TCellOrigin o = CellOrigin(reply, dialog->View.Scale);
      QVERIFY(dialog->Board->Marker());
      QVERIFY(std::abs(dialog->Board->Marker()->X - (o.X0 + 9.5 * dialog->View.Scale)) < 3 * dialog->View.Scale);
      QVERIFY(std::abs(dialog->Board->Marker()->Y - (o.Y0 - 4 * dialog->View.Scale)) < 4 * dialog->View.Scale);
      QCOMPARE(QTextDocumentFragment::fromHtml(dialog->StatusLabel->text()).toPlainText(),
               QStringLiteral("Соперник закрыл тройку ходом в %1. Ваш ход.").arg(QString::fromStdString(CellName(reply))));
    }));
    // Reopened, the list stands at the same grade and puzzle.
    QVERIFY(WithDialog<TPuzzleDialog>(*form, "Puzzles", [&](TPuzzleDialog* dialog) {
      QVERIFY(dialog->Current());
      QCOMPARE(dialog->Current()->Key, key);
      QCOMPARE(dialog->SourceBox->currentText(), QStringLiteral("Ранг 3"));
      QCOMPARE(int(dialog->View.Position.MoveCount), int(dialog->Current()->Puzzle.Moves.size()));
    }));
    QVERIFY(Messages.Texts.isEmpty());
  }

  // With the cube as the view the puzzle is played on the cube; the line
  // that solves it is outlined there, in the hint colour.
  void solvedOnTheCube() {
    ShipPuzzles();
    auto form = Fixture.Start();
    form->Item("ViewCube")->trigger();
    QVERIFY(WithDialog<TPuzzleDialog>(*form, "Puzzles", [&](TPuzzleDialog* dialog) {
      QVERIFY(dialog->CubeView && dialog->CubeView->isVisible() && dialog->Board->isHidden());
      dialog->SourceBox->setCurrentIndex(IndexOf(dialog->SourceBox, QStringLiteral("Ранг 1")));
      QVERIFY(dialog->Current());
      QCOMPARE(dialog->Outlined(), uint64_t(0));
      Solve(dialog);
      QVERIFY2(dialog->StatusLabel->text().contains(QStringLiteral("Решено")), qPrintable(dialog->StatusLabel->text()));
      // The line goes through the cell of the double threat that was played.
      const TPosition& position = dialog->View.Position;
      const uint64_t line = dialog->Outlined();
      QVERIFY(std::popcount(line) >= 4 && (line & dialog->Current()->Puzzle.Solution.Finish) != 0);
      const uint8_t attacker = uint8_t(dialog->Current()->Puzzle.Moves.size() % 2 + 1);
      for (uint8_t c = 0; c < 64; ++c)
        if (line >> c & 1) QCOMPARE(position.CellAt(c), attacker);
    }));
    QVERIFY(!form->Item("ViewLayers")->isChecked());
    QVERIFY(Messages.Texts.isEmpty());
  }

  // The fork at 0 that the first player let go in move 9: reviewed, it
  // becomes the player's own puzzle; solving it is kept with its game.
  void ownMissedWinBecomesAPuzzle() {
    TArchivedGame game;
    game.Started = 1'700'000'000'000;
    game.Mode = TMode::TwoPlayers;
    game.Moves = {1, 63, 2, 54, 4, 45, 8, 59, 33};
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
      QVERIFY(archive.Record(game));
      QVERIFY(archive.StoreReview(StoredReview(engine::ReviewGame(game.Moves), game, game.Started)));
    }
    // The shipped file missing: said in the window, the own puzzles stay.
    auto form = Fixture.Start();
    QVERIFY(WithDialog<TPuzzleDialog>(*form, "Puzzles", [&](TPuzzleDialog* dialog) {
      QVERIFY(dialog->NoteLabel->text().contains(QStringLiteral("puzzles.txt")));
      QCOMPARE(dialog->SourceBox->count(), 1);
      QCOMPARE(dialog->SourceBox->itemText(0), QStringLiteral("Из ваших партий (1)"));
      const TPuzzleEntry* own = dialog->Current();
      QVERIFY(own);
      QCOMPARE(own->Puzzle.Moves, std::vector<uint8_t>(game.Moves.begin(), game.Moves.begin() + 8));
      QCOMPARE(own->Puzzle.Grade, 1);
      QVERIFY(dialog->StatusLabel->text().contains(QStringLiteral("перед ходом 9")));
      ClickCell(dialog, 0);  // the fork: the defender blocks one line, the other stays open
      QVERIFY(!dialog->Over());
      const uint8_t open = dialog->View.Position.CellAt(3) == 0 ? 3 : 12;
      QVERIFY(dialog->View.Position.CellAt(open) == 0);
      ClickCell(dialog, open);
      QVERIFY(dialog->Over());
      QVERIFY(dialog->StatusLabel->text().contains(QStringLiteral("Решено")));
    }));
    TArchive archive(ArchiveFile());
    QVERIFY(archive.Open());
    std::vector<TPuzzleAttempt> attempts;
    QVERIFY(archive.LoadAttempts(attempts));
    QCOMPARE(attempts.size(), size_t(1));
    QCOMPARE(int(attempts[0].Source), int(TPuzzleSource::Own));
    QCOMPARE(attempts[0].GameId, game.Id);
    QCOMPARE(attempts[0].Ply, 8);
    QVERIFY(attempts[0].Solved);
  }

  // Missed wins of the computer are no puzzles of the player's.
  void ownPuzzlesAreThePlayersMoves() {
    TArchivedGame game;
    game.Id = 5;
    game.Moves = {1, 63, 2, 54, 4, 45, 8, 59, 33};
    const TStoredReview review = StoredReview(engine::ReviewGame(game.Moves), game, 0);
    std::map<int64_t, TStoredReview> reviews{{5, review}};
    const struct {
      TMode Mode;
      uint8_t ComputerFirst;
      size_t Puzzles;
    } cases[] = {{TMode::TwoPlayers, 0, 1}, {TMode::AgainstComputer, 0, 1}, {TMode::AgainstComputer, 1, 0}};
    for (const auto& c : cases) {
      game.Mode = c.Mode;
      game.ComputerFirst = c.ComputerFirst;
      QCOMPARE(OwnPuzzles({game}, reviews).size(), c.Puzzles);
    }
    // A review of other moves (the game went on after a take-back) gives none.
    game.Moves.push_back(0);
    QCOMPARE(OwnPuzzles({game}, reviews).size(), size_t(0));
  }

  void damagedOrStrangePuzzleFileIsSaid_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    QTest::newRow("не задача") << QByteArray("# comment\n2 | 0 1 | 5 | 5 (6) 7 => 9 10\nнечто\n")
                               << QStringLiteral("строка 3");
    QTest::newRow("занятая клетка") << QByteArray("1 | 0 1 2 | 1 | 1 => 3 12\n") << QStringLiteral("строка 1");
    QTest::newRow("канал") << QByteArray("pipe") << QStringLiteral("не обычный файл");
  }
  void damagedOrStrangePuzzleFileIsSaid() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    QVERIFY(Work->Place(QStringLiteral("puzzles.txt"), content));
    TBoardView look;
    look.Scale = 2;
    TPuzzleDialog dialog(look, nullptr);
    const QString note = dialog.NoteLabel->text();
    QVERIFY2(note.contains(says), qPrintable(note));
    QVERIFY(note.contains(QStringLiteral("puzzles.txt")));
    QVERIFY(note.contains(QDir::toNativeSeparators(QDir::currentPath())));
    QCOMPARE(dialog.SourceBox->count(), 1);  // only the player's own puzzles
    QVERIFY(!dialog.Current());
    ClickCell(&dialog, 0);  // nothing to play: nothing happens
    QCOMPARE(int(dialog.View.Position.MoveCount), 0);
  }

  // What loads from a puzzle file: the puzzles that pass the lab's check
  // without its searches (a taken cell, a grade the solution does not have,
  // a line that is no puzzle are skipped and counted once), the built-in
  // set for a copy without a puzzle, and the real cause for a file that
  // cannot be read.
  void puzzleFilesLoadWhatHolds_data() {
    QTest::addColumn<QByteArray>("content");  // "link": a link to nothing; "oversized": one byte over the bound
    QTest::addColumn<int>("loaded");          // -1: as many as the shipped file holds
    QTest::addColumn<QString>("says");
    QFile shipped(QStringLiteral(ZORVEL_DATA_DIR "/puzzles.txt"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray good;
    for (const QByteArray& line : shipped.readAll().split('\n'))
      if (!line.isEmpty() && !line.startsWith('#')) good = line;  // the last puzzle of the shipped set
    const QList<QByteArray> fields = good.split('|');
    QByteArray taken = fields[0] + "|" + fields[1] + " " + fields[1].trimmed().split(' ').front() + " |" + fields[2] + "|" + fields[3];
    QByteArray huge = "2147483647 |" + fields[1] + "|" + fields[2] + "|" + fields[3];
    QTest::newRow("empty") << QByteArray("") << -1 << "нет ни одной задачи: предложены задачи, поставляемые с игрой";
    QTest::newRow("comments only") << QByteArray("# old puzzles\n\n   \n# none left\n") << -1
                                   << "нет ни одной задачи: предложены задачи, поставляемые с игрой";
    QTest::newRow("taken cell, huge grade, no puzzle")
        << QByteArray("# three bad, one good\n" + taken + "\n" + good + "\n" + huge + "\n4 | 1 2\n") << 1
        << "пропущено задач, не прошедших проверку: 3 из 4 — строка 2 (move " + QString::number(fields[1].trimmed().split(' ').size() + 1)
               + " cannot be played), строка 4 (the solution has ";
    QTest::newRow("oversized") << QByteArray("oversized") << 0 << "файл слишком велик (16777217 байт, допустимо до 16777216)";
    QTest::newRow("dangling link") << QByteArray("link") << 0 << "ссылка ведёт на несуществующий файл gone.txt";
  }
  void puzzleFilesLoadWhatHolds() {
    QFETCH(QByteArray, content);
    QFETCH(int, loaded);
    QFETCH(QString, says);
    if (content == "link") {
      QVERIFY(QFile::link(QStringLiteral("gone.txt"), Work->Path("puzzles.txt")));
    } else if (content == "oversized") {
      QFile file(Work->Path("puzzles.txt"));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.resize((qint64(16) << 20) + 1));
    } else {
      Work->Write("puzzles.txt", content);
    }
    if (loaded < 0) {  // every line of the shipped file passes
      QFile file(QStringLiteral(ZORVEL_DATA_DIR "/puzzles.txt"));
      QVERIFY(file.open(QIODevice::ReadOnly));
      loaded = 0;
      for (const QByteArray& line : file.readAll().split('\n')) loaded += !line.isEmpty() && !line.startsWith('#');
      QVERIFY(loaded >= 300);
    }
    TBoardView look;
    look.Scale = 2;
    TPuzzleDialog dialog(look, nullptr);
    const QString note = dialog.NoteLabel->text();
    QVERIFY2(note.contains(says), qPrintable(note));
    QVERIFY(note.contains(QStringLiteral("puzzles.txt в папке ") + QDir::toNativeSeparators(QDir::currentPath())));
    QCOMPARE(dialog.SourceBox->count(), loaded > 0 ? TPuzzleDialog::TopGrade + 1 : 1);
    size_t offered = 0;
    for (int i = 0; i + 1 < dialog.SourceBox->count(); ++i) offered += dialog.Choice(i).size();
    QCOMPARE(int(offered), loaded);
  }

  // Only games that replay legally give puzzles: a damaged row (a taken
  // cell, a cell off the board) is no position to play, even with a review
  // stored for exactly those moves.
  void ownPuzzlesComeFromLegalGamesOnly() {
    const std::vector<uint8_t> played = {1, 63, 2, 54, 4, 45, 8, 59, 33};
    const TArchivedGame reviewed = [&] {
      TArchivedGame g;
      g.Id = 5;
      g.Mode = TMode::TwoPlayers;
      g.Moves = played;
      return g;
    }();
    const TStoredReview review = StoredReview(engine::ReviewGame(played), reviewed, 0);
    const struct {
      const char* Name;
      std::vector<uint8_t> Moves;
      size_t Puzzles;
    } cases[] = {
        {"legal", played, 1},
        {"a taken cell after the mark", {1, 63, 2, 54, 4, 45, 8, 59, 33, 1}, 0},
        {"a taken cell before the mark", {1, 63, 2, 54, 4, 45, 8, 8, 33}, 0},
        {"a cell off the board", {1, 63, 2, 54, 4, 45, 8, 59, 33, 70}, 0},
    };
    for (const auto& c : cases) {
      TArchivedGame game = reviewed;
      game.Moves = c.Moves;
      TStoredReview stored = review;
      stored.Moves = c.Moves;
      QVERIFY2(OwnPuzzles({game}, {{5, stored}}).size() == c.Puzzles, c.Name);
    }
  }
};

QTEST_MAIN(TPuzzlesTest)
#include "puzzles_test.moc"
