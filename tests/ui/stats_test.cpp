// The archive as the window uses it: every kind of ending recorded once with
// its moves and take-backs, a damaged or locked archive reported once while
// play goes on, games the archive could not take kept and written later, and the statistics dialog with its tallies, chart, list and
// replay board at the window's board size.
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QValueAxis>
#include <QHeaderView>
#include <QScreen>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QtTest>
#include <memory>

#include "archive/archive.h"
#include "archive/raw_connection.h"
#include "game/game_support.h"
#include "model/notation.h"
#include "support/fixtures.h"
#include "ui/boardimage.h"
#include "ui/mainwindow.h"
#include "ui/replayview.h"
#include "ui/reviewpanel.h"
#include "ui/statsdialog.h"
#include "ui_support.h"

namespace {

void ClickCell(TMainWindow& form, uint8_t cell) {
  const TCellOrigin p = CellHitPoint(cell, form.Board.Scale);
  QTest::mouseClick(form.BoardImage, Qt::LeftButton, {}, QPoint(p.X0, p.Y0));
}

// A new game in a start mode, with moves put on the record as if played.
void NewGameWith(TMainWindow& form, const char* startItem, std::initializer_list<int> moves) {
  form.Item(startItem)->trigger();
  form.Item("NewGame")->trigger();
  for (int c : moves) Replay(form.Game, {c});
}

std::vector<TArchivedGame> Archived(const QString& file) {
  std::vector<TArchivedGame> games;
  TArchive archive(file);
  if (archive.Open()) archive.Load(games);
  return games;
}

std::vector<uint8_t> DrawnMoves() {
  const TPosition full = PositionFromText(DrawnBoard);
  std::vector<uint8_t> ones, twos, moves;
  for (uint8_t c = 0; c < 64; ++c) (full.CellAt(c) == 1 ? ones : twos).push_back(c);
  for (size_t i = 0; i < 32; ++i) moves.insert(moves.end(), {ones[i], twos[i]});
  return moves;
}

// A seeded archive: results in order, against the computer at level 0.
void SeedArchive(const QString& file, const std::vector<TResult>& results) {
  TArchive archive(file);
  QVERIFY(archive.Open());
  int64_t start = 1'700'000'000'000;
  for (TResult result : results) {
    TArchivedGame game;
    game.Started = start += 3'600'000;
    game.Ended = start + 60'000;
    game.ComputerFirst = 1;
    game.Moves = {0, 16, 1, 17, 2, 18, 3};
    game.Result = result;
    QVERIFY(archive.Record(game));
  }
}

// A game of two players where the second's 8th move lets the first's fork
// at 0 stand and the first's 9th plays 33 instead of the fork.
TArchivedGame MissedForkGame() {
  TArchivedGame game;
  game.Started = 1'700'000'000'000;
  game.Ended = game.Started + 60'000;
  game.Mode = TMode::TwoPlayers;
  game.Moves = {1, 63, 2, 54, 4, 45, 8, 59, 33};
  return game;
}

// Whether a cell of a board is outlined in a colour (its lower edge).
bool Outlined(const TReplayView* replay, uint8_t cell, uint32_t colour) {
  const TCellOrigin o = CellOrigin(cell, replay->Replay.Board.Scale);
  return replay->Board->Canvas().Pixel(o.X0 + 2, o.Y0) == colour;
}

}  // namespace

class TStatsTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;
  TMessages& Messages = Fixture.Messages;
  std::unique_ptr<TWorkDir>& Work = Fixture.Work;

  std::unique_ptr<TMainWindow> Start() { return Fixture.Start(); }
  QString ArchiveFile() const { return Work->Path(QStringLiteral("games.sqlite")); }

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  void everyKindOfEndingIsRecordedOnce() {
    auto form = Start();
    QVERIFY(Messages.Texts.isEmpty());
    // The computer's opening alone is not worth recording.
    form->Item("NewGame")->trigger();

    NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 2, 40});
    ClickCell(*form, 3);  // the player completes 0..3
    NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 42, 18});
    ClickCell(*form, 60);  // the computer completes 16..19
    const std::vector<uint8_t> drawn = DrawnMoves();
    form->Item("NewGame")->trigger();
    for (size_t i = 0; i < 62; ++i) Replay(form->Game, {drawn[i]});
    ClickCell(*form, drawn[62]);  // the computer fills the last cell
    NewGameWith(*form, "StartTwoPlayers", {0, 16, 1, 17, 2, 18});
    ClickCell(*form, 3);  // two players: the first wins
    // Won, taken back, played on and left: one row, replaced.
    NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 2, 40});
    ClickCell(*form, 3);
    form->Item("TakeBack")->trigger();
    form->Item("TakeBack")->trigger();
    form->Item("NewGame")->trigger();
    // Left through "Выход" after one move of the player's.
    NewGameWith(*form, "StartComputer", {});
    const uint8_t opening = form->Game.Record().History[1].Move;
    ClickCell(*form, opening == 0 ? 1 : 0);
    form->Item("Quit")->trigger();
    QVERIFY(!form->isVisible());

    const std::vector<TArchivedGame> games = Archived(ArchiveFile());
    struct TExpected {
      TResult Result;
      TMode Mode;
      uint8_t ComputerFirst;
      size_t Moves;
      uint32_t TakeBacks;
    } expected[] = {
        {TResult::PlayerWon, TMode::AgainstComputer, 0, 7, 0},
        {TResult::ComputerWon, TMode::AgainstComputer, 0, 8, 0},
        {TResult::Draw, TMode::AgainstComputer, 0, 64, 0},
        {TResult::FirstWon, TMode::TwoPlayers, 0, 7, 0},
        {TResult::Left, TMode::AgainstComputer, 0, 4, 2},
        {TResult::Left, TMode::AgainstComputer, 1, 3, 0},
    };
    QCOMPARE(games.size(), std::size(expected));
    for (size_t i = 0; i < games.size(); ++i) {
      const TArchivedGame& g = games[i];
      QCOMPARE(int(g.Result), int(expected[i].Result));
      QCOMPARE(int(g.Mode), int(expected[i].Mode));
      QCOMPARE(int(g.ComputerFirst), int(expected[i].ComputerFirst));
      QCOMPARE(g.Moves.size(), expected[i].Moves);
      QCOMPARE(g.TakeBacks, expected[i].TakeBacks);
      QCOMPARE(g.Level, 0);
      QVERIFY(g.Started > 0 && g.Ended >= g.Started);
    }
    QCOMPARE(games[0].Moves, (std::vector<uint8_t>{0, 16, 1, 17, 2, 40, 3}));
    QCOMPARE(games[1].Moves.back(), 19);
    QVERIFY(Messages.Texts.isEmpty());
  }

  void gamesAreRecordedAtTheLevelTheyWerePlayedAt() {
    auto form = Start();
    NewGameWith(*form, "StartPlayer", {});
    ClickCell(*form, 0);
    form->Item("LevelMaster")->trigger();  // "Мастер" holds from the next game on
    form->Item("NewGame")->trigger();
    ClickCell(*form, 0);
    form->Item("Quit")->trigger();
    const std::vector<TArchivedGame> games = Archived(ArchiveFile());
    QCOMPARE(games.size(), size_t(2));
    QCOMPARE(games[0].Level, 0);
    QCOMPARE(games[1].Level, 1);
    QCOMPARE(games[1].Moves.size(), size_t(2));
  }

  void damagedArchiveIsReportedOnceAndPlayGoesOn() {
    const QByteArray garbage = QByteArray("not a database ").repeated(300);
    Work->Write(QStringLiteral("games.sqlite"), garbage);
    auto form = Start();
    QCOMPARE(Messages.Texts.size(), 1);
    QVERIFY(Messages.Texts[0].contains(QStringLiteral("повреждён")));
    NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 2, 40});
    ClickCell(*form, 3);
    QCOMPARE(form->Game.Position().GameOver, 1);  // the game ended as ever
    form->Item("NewGame")->trigger();
    ClickCell(*form, 5);
    QCOMPARE(form->Game.Record().MoveNo, 2);
    // The statistics say why they are empty, without another message.
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [](TStatsDialog* dialog) {
      QVERIFY(dialog->NoteLabel->text().contains(QStringLiteral("недоступен")));
      QCOMPARE(dialog->GamesList->model()->rowCount(), 0);
    }));
    form->close();
    QCOMPARE(Messages.Texts.size(), 1);
    QCOMPARE(Work->Read(QStringLiteral("games.sqlite")), garbage);
    QVERIFY(QFileInfo(Work->Path("knowbase.dat")).isFile());
  }

  void lockedArchiveIsReportedOnceAndUsedWhenFree() {
    auto form = Start();
    QVERIFY(form->GameLog->Archive());
    form->GameLog->Archive()->SetBusyTimeout(50);
    {
      QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
      other.setDatabaseName(ArchiveFile());
      QVERIFY(other.open());
      QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
      NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 2, 40});
      ClickCell(*form, 3);
      QCOMPARE(form->Game.Position().GameOver, 1);
      QCOMPARE(Messages.Texts.size(), 1);
      QVERIFY(Messages.Texts[0].contains(QStringLiteral("занят")));
      QVERIFY(Messages.Texts[0].contains(QStringLiteral("сохранена")));
      NewGameWith(*form, "StartPlayer", {0, 16});
      form->Item("NewGame")->trigger();  // left while still locked: no second message
      QCOMPARE(Messages.Texts.size(), 1);
      QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
      other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    NewGameWith(*form, "StartTwoPlayers", {0, 16, 1, 17, 2, 18});
    ClickCell(*form, 3);
    // The two games kept while it was locked come first, in their order.
    const std::vector<TArchivedGame> games = Archived(ArchiveFile());
    QCOMPARE(games.size(), size_t(3));
    QCOMPARE(int(games[0].Result), int(TResult::PlayerWon));
    QCOMPARE(int(games[1].Result), int(TResult::Left));
    QCOMPARE(games[1].Moves, (std::vector<uint8_t>{0, 16}));
    QCOMPARE(int(games[2].Result), int(TResult::FirstWon));
    QVERIFY(!QFileInfo::exists(ArchiveFile() + QStringLiteral(".pending")));
    QCOMPARE(Messages.Texts.size(), 1);
  }

  // A game of two players where the second's 8th move lets the first's fork
  // at 0 stand (fatal, 0 would have denied it) and the first's 9th plays
  // 33 instead of the fork (a missed win, and fatal too). The review runs
  // from the dialog, marks those moves, shows the proof on the replay board
  // and is kept: the dialog shows it again without another review.
  void reviewMarksTheMovesAndKeepsTheMarks() {
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
      TArchivedGame game = MissedForkGame();
      QVERIFY(archive.Record(game));
    }
    auto form = Start();
    const uint32_t hint = form->Board.BlinkColor;
    QVERIFY(hint != form->Board.GridColor);
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
      TReviewPanel* review = dialog->Review;
      QAbstractItemModel* list = dialog->GamesList->model();
      QVERIFY(!list->index(0, 4).data().isValid());  // not reviewed yet
      // Cancelled at once: nothing marked, nothing kept.
      QTest::mouseClick(review->ReviewButton, Qt::LeftButton);
      QVERIFY(review->Running());
      QVERIFY(review->Progress->isVisible());
      QTest::mouseClick(review->CancelButton, Qt::LeftButton);
      QVERIFY(!review->Running());
      QVERIFY(!review->HasReview());
      QVERIFY(!review->Progress->isVisible());

      QTest::mouseClick(review->ReviewButton, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!review->Running(), 60000);
      QVERIFY(review->HasReview());
      QCOMPARE(review->Progress->value(), 9);
      QCOMPARE(list->index(0, 4).data().toInt(), 3);
      QCOMPARE(review->MoveList->count(), 9);
      for (int row = 0; row < 9; ++row) {
        const QString text = review->MoveList->item(row)->text();
        QCOMPARE(text.contains(QStringLiteral("роковой ход")), row >= 7);
        QCOMPARE(text.contains(QStringLiteral("упущен выигрыш")), row == 8);
        QVERIFY2(!text.contains(QStringLiteral("насколько видно")), qPrintable(text));
      }
      // The missed win: the position before the move, the fork at 0 outlined.
      TReplayView* replay = dialog->Replay;
      review->MoveList->setCurrentRow(8);
      QCOMPARE(replay->Replay.Step(), 8);
      QVERIFY(Outlined(replay, 0, hint));
      QVERIFY(!Outlined(replay, 33, hint));
      QVERIFY(QTextDocumentFragment::fromHtml(review->MarkLabel->text())
                  .toPlainText()
                  .contains(QStringLiteral("Ход 1a1 — двойная угроза: 1d1 и 1a4")));
      QVERIFY(review->ShowWinButton->isEnabled());
      QTest::mouseClick(review->ShowWinButton, Qt::LeftButton);
      QCOMPARE(replay->Replay.Step(), 9);
      QCOMPARE(replay->Replay.Board.Position.CellAt(0), 1);
      QVERIFY(Outlined(replay, 3, hint) && Outlined(replay, 12, hint));
      QVERIFY(!review->ShowWinButton->isEnabled());
      // The fatal move: the position after it, the fork outlined; the cure named.
      review->MoveList->setCurrentRow(7);
      QCOMPARE(replay->Replay.Step(), 8);
      QCOMPARE(replay->Replay.Count(), 9);
      QVERIFY(Outlined(replay, 0, hint));
      QVERIFY(review->MarkLabel->text().contains(QStringLiteral("Ход в клетку")));
    }));
    std::map<int64_t, TStoredReview> stored;
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
      QVERIFY(archive.LoadReviews(stored));
    }
    QCOMPARE(stored.size(), size_t(1));
    const TStoredReview& kept = stored.begin()->second;
    QCOMPARE(kept.Marks.size(), size_t(3));
    QCOMPARE(kept.Marks[0].Ply, 7);
    QCOMPARE(int(kept.Marks[0].Kind), int(TStoredMarkKind::Fatal));
    QCOMPARE(kept.Marks[1].Ply, 8);
    QCOMPARE(int(kept.Marks[1].Kind), int(TStoredMarkKind::MissedWin));
    QCOMPARE(kept.Marks[1].Proof.Moves, std::vector<uint8_t>{0});
    // Shown again at once from the archive.
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
      QVERIFY(dialog->Review->HasReview());
      QVERIFY(!dialog->Review->Running());
      QCOMPARE(dialog->GamesList->model()->index(0, 4).data().toInt(), 3);
      QVERIFY(dialog->Review->MoveList->item(8)->text().contains(QStringLiteral("упущен выигрыш")));
    }));
  }

  // A reviewed game (marks on moves 8 and 9) in an archive damaged before
  // the start. Marks that cannot be read are shown as a damaged review, never
  // as one that found nothing, and no damaged row as a mark; a missing table
  // comes back at the start, is said once, and a new review is kept in it.
  void damagedReviewsAreShownAsDamaged() {
    struct TCase {
      const char* Name;
      QStringList Damage;    // SQL on a plain connection; "page": the marks' page
      const char* Message;   // the one message at the start ("" none)
      const char* Marks;     // the list's count of marks ("" not reviewed)
      QStringList Label;     // in the review's words
      const char* Note;      // in the dialog's note ("" none)
      bool ReviewAgain;      // a new review is kept and counted
    } cases[] = {
        {"marks dropped", {"DROP TABLE review_marks"}, "review_marks", "?", {"Разбор повреждён", "потеряны"}, "", true},
        {"reviews and attempts dropped", {"DROP TABLE reviews", "DROP TABLE puzzle_attempts"}, "puzzle_attempts", "",
         {}, "", true},
        {"marks page damaged", {"page"}, "", "?", {"Разбор повреждён", "повреждён (SQLite: «"}, "", false},
        {"garbage rows",
         {"UPDATE review_marks SET proof = '99' WHERE ply = 7", "UPDATE review_marks SET finish = -1 WHERE kind = 1",
          "UPDATE review_marks SET ply = 'девятый' WHERE ply = 8 AND kind = 2"},
         "", "?", {"Разбор повреждён", "повреждённых отметок пропущено: 3"}, "пропущено: 3", false},
    };
    for (const TCase& c : cases) {
      Fixture.End();
      Fixture.Begin();
      {
        TArchive archive(ArchiveFile());
        QVERIFY(archive.Open());
        TArchivedGame game = MissedForkGame();
        QVERIFY(archive.Record(game));
        TStoredReview review;
        review.GameId = game.Id;
        review.Moves = game.Moves;
        review.Nodes = 100000;
        const TStoredProof fork{{0}, (1ull << 3) | (1ull << 12), false};
        review.Marks = {{7, TStoredMarkKind::Fatal, false, fork, 0},
                        {8, TStoredMarkKind::MissedWin, false, fork},
                        {8, TStoredMarkKind::Fatal, false, fork, 64}};
        QVERIFY(archive.StoreReview(review));
      }
      for (const QString& sql : c.Damage)
        QVERIFY2(sql == QStringLiteral("page") ? DamageRootPage(ArchiveFile(), QStringLiteral("review_marks"))
                                               : TRawConnection(ArchiveFile()).Exec(sql),
                 c.Name);
      auto form = Start();
      QCOMPARE(Messages.Texts.size(), *c.Message ? 1 : 0);
      if (*c.Message) QVERIFY2(Messages.Texts[0].contains(QString::fromUtf8(c.Message)), qPrintable(Messages.Texts[0]));
      QVERIFY2(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
        TReviewPanel* review = dialog->Review;
        QAbstractItemModel* list = dialog->GamesList->model();
        QCOMPARE(list->index(0, 4).data().toString(), QString::fromUtf8(c.Marks));
        const QString words = review->MarkLabel->text();
        QVERIFY2(!words.contains(QStringLiteral("не нашёл")), qPrintable(words));
        for (const QString& part : c.Label) QVERIFY2(words.contains(part), qPrintable(c.Name + (": " + words)));
        QCOMPARE(dialog->NoteLabel->text().contains(QString::fromUtf8(c.Note)), true);
        QCOMPARE(dialog->NoteLabel->isVisible(), *c.Note != 0);
        // No damaged row becomes a mark: move 1 above all (a ply of text).
        for (int row = 0; row < review->MoveList->count(); ++row) {
          const QString text = review->MoveList->item(row)->text();
          QVERIFY2(!text.contains(QStringLiteral(" — ")) || row >= 7, qPrintable(text));
          review->MoveList->setCurrentRow(row);
          QVERIFY2(!review->MarkLabel->text().contains(QStringLiteral("клетки 64")), qPrintable(review->MarkLabel->text()));
        }
        if (!c.ReviewAgain) return;
        QTest::mouseClick(review->ReviewButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!review->Running(), 60000);
        QVERIFY2(!review->MarkLabel->text().contains(QStringLiteral("не сохранён")), qPrintable(review->MarkLabel->text()));
        QCOMPARE(list->index(0, 4).data().toInt(), 3);
        QVERIFY(dialog->PuzzleLabel->text().contains(QStringLiteral("попыток ещё не было")));
      }), c.Name);
      QCOMPARE(Messages.Texts.size(), *c.Message ? 1 : 0);
      form.reset();
    }
  }

  // The wording of marks behind which only a bounded search stands.
  void boundedMarksSaySo() {
    const TStoredMark marks[] = {
        {4, TStoredMarkKind::MissedWin, true, {{0}, (1ull << 3) | (1ull << 12), false}},
        {5, TStoredMarkKind::Fatal, true, {{0}, (1ull << 3) | (1ull << 12), false}, 7},
    };
    QCOMPARE(NodesText(100000).remove(QChar(0x00A0)).remove(QLatin1Char(' ')), QStringLiteral("100000"));
    for (const TStoredMark& mark : marks) {
      const QString bound = QStringLiteral("насколько видно за %1 позиций").arg(NodesText(100000));
      QVERIFY(MarkName(mark, 100000).contains(bound));
      QVERIFY(MarkDetail(mark, 100000).contains(bound));
      TStoredMark plain = mark;
      plain.Bounded = false;
      QVERIFY(!MarkName(plain, 100000).contains(QStringLiteral("насколько")));
      QVERIFY(!MarkDetail(plain, 100000).contains(QStringLiteral("насколько")));
    }
  }

  // An archive written by a newer program: said once, left as it is, and
  // play goes on without it.
  void newerArchiveIsReportedAndLeftAlone() {
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
      TArchivedGame game;
      game.Moves = {0, 16, 1};
      QVERIFY(archive.Record(game));
    }
    {
      QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
      raw.setDatabaseName(ArchiveFile());
      QVERIFY(raw.open());
      QVERIFY(QSqlQuery(raw).exec(QStringLiteral("PRAGMA user_version = 99")));
      raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    auto form = Start();
    QCOMPARE(Messages.Texts.size(), 1);
    QVERIFY(Messages.Texts[0].contains(QStringLiteral("более новой версией")));
    QVERIFY(Messages.Texts[0].contains(QStringLiteral("games.sqlite")));
    NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 2, 40});
    ClickCell(*form, 3);
    QCOMPARE(form->Game.Position().GameOver, 1);
    form->Item("NewGame")->trigger();
    QCOMPARE(Messages.Texts.size(), 1);
    form->close();
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
    raw.setDatabaseName(ArchiveFile());
    QVERIFY(raw.open());
    {
      QSqlQuery query(raw);
      QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM games")) && query.next());
      QCOMPARE(query.value(0).toInt(), 1);
      QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
      QCOMPARE(query.value(0).toInt(), 99);
    }
    raw.close();
    raw = {};
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
  }

  // On the 1280 x 1024 screen of the tests the dialog fits whole at every
  // board size; its board is as large as the main one while it fits.
  void statisticsFitTheScreen_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("largestUnit");
    QTest::newRow("Малое") << "SizeSmall" << 1;
    QTest::newRow("Среднее") << "SizeMedium" << 2;
    QTest::newRow("Крупное") << "SizeLarge" << 3;
    QTest::newRow("Гигант") << "SizeGiant" << 4;
  }
  void statisticsFitTheScreen() {
    QFETCH(QString, item);
    QFETCH(int, largestUnit);
    auto form = Start();
    form->Item(item.toUtf8().constData())->trigger();
    const QSize room = form->screen()->availableGeometry().size();
    QCOMPARE(room, QSize(1280, 1024));
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
      const QSize size = dialog->frameGeometry().size().expandedTo(dialog->sizeHint());
      QVERIFY2(size.width() <= room.width() && size.height() <= room.height(),
               qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
      auto* replay = dialog->findChild<TReplayView*>();
      QVERIFY(replay);
      const int unit = replay->Board->width() / 94;
      QVERIFY(unit >= 1 && unit <= largestUnit);
      if (largestUnit <= 3) QCOMPARE(unit, largestUnit);
    }));
  }

  // At the display scale of the run (1 here; 1.5 and 2 in their own runs)
  // on the 1280 x 1024 screen, at the largest preset: the dialog opens
  // inside the screen with the list, the replay and "Закрыть" in view; the
  // chart's x axis steps by whole games, its titles are whole.
  void statisticsOpenInsideTheScreen() {
    SeedArchive(ArchiveFile(), std::vector<TResult>(7, TResult::PlayerWon));
    auto form = Start();
    form->Item("SizeGiant")->trigger();
    const QRect room = form->screen()->availableGeometry();
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
      const QString size = QStringLiteral("%1x%2 on %3x%4 (scale %5)")
                               .arg(dialog->frameGeometry().width())
                               .arg(dialog->frameGeometry().height())
                               .arg(room.width())
                               .arg(room.height())
                               .arg(qgetenv("QT_SCALE_FACTOR"));
      QVERIFY2(room.contains(dialog->frameGeometry()), qPrintable(size));
      auto* close = dialog->Buttons->button(QDialogButtonBox::Close);
      QVERIFY(close);
      QCOMPARE(close->text(), QStringLiteral("Закрыть"));
      // In view: inside the dialog and, for what scrolls, inside the visible part of the scroll area.
      const QRect seen(dialog->Content->viewport()->mapTo(dialog, QPoint()), dialog->Content->viewport()->size());
      auto inView = [&](QWidget* w, const QRect& within) {
        return w->isVisible() && within.contains(QRect(w->mapTo(dialog, QPoint()), w->size()));
      };
      QVERIFY2(inView(close, dialog->rect()), qPrintable(size));
      const QRect replay(dialog->Replay->mapTo(dialog, QPoint()), dialog->Replay->size());
      QVERIFY2(inView(dialog->Replay, seen),
               qPrintable(size + QStringLiteral(": replay %1,%2 %3x%4 in %5,%6 %7x%8")
                                     .arg(replay.x()).arg(replay.y()).arg(replay.width()).arg(replay.height())
                                     .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
      // The list: its header and a few rows at least.
      const QRect list(dialog->GamesList->mapTo(dialog, QPoint()), dialog->GamesList->size());
      QVERIFY2(seen.contains(list.topLeft()) && seen.contains(list.topRight()), qPrintable(size));
      QVERIFY2(seen.intersected(list).height() >= 5 * dialog->GamesList->verticalHeader()->defaultSectionSize(),
               qPrintable(size));
      auto* x = qobject_cast<QValueAxis*>(dialog->ChartView->chart()->axes(Qt::Horizontal).value(0));
      QVERIFY(x);
      QCOMPARE(x->tickType(), QValueAxis::TicksDynamic);
      QCOMPARE(x->tickInterval(), 2.0);  // 7 games: 0, 2, 4, 6 between 1 and 7
      QCOMPARE(x->labelFormat(), QStringLiteral("%d"));
      auto* y = qobject_cast<QValueAxis*>(dialog->ChartView->chart()->axes(Qt::Vertical).value(0));
      QVERIFY(y);
      for (QValueAxis* axis : {x, y}) {
        const QFontMetrics metrics(axis->titleFont());
        QVERIFY2(metrics.horizontalAdvance(axis->titleText()) < dialog->ChartView->height() - 20,
                 qPrintable(axis->titleText()));
        QVERIFY(axis->labelsVisible());
      }
      close->click();
    }));
  }

  void wholeTickSteps() {
    const int cases[][3] = {{1, 5, 1}, {2, 5, 1}, {5, 5, 1}, {6, 5, 2}, {10, 5, 2}, {11, 5, 5},
                            {25, 5, 5}, {26, 5, 10}, {1000, 5, 200}, {2147483000, 5, 500000000}};
    for (const auto& c : cases) QCOMPARE(WholeTickStep(c[0], c[1]), c[2]);
  }

  void lockedAtExitIsKeptAndWrittenAtTheNextStart() {
    auto form = Start();
    NewGameWith(*form, "StartPlayer", {0, 16, 1, 17, 2, 40});
    ClickCell(*form, 3);
    {
      QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
      other.setDatabaseName(ArchiveFile());
      QVERIFY(other.open());
      QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
      NewGameWith(*form, "StartPlayer", {0, 16, 5});
      form->Item("Quit")->trigger();  // waits for the lock, then keeps the game
      QVERIFY(!form->isVisible());
      QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
      other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QString pending = ArchiveFile() + QStringLiteral(".pending");
    QCOMPARE(Messages.Texts.size(), 1);
    QVERIFY(Messages.Texts[0].contains(QStringLiteral("сохранена")));
    QVERIFY(Messages.Texts[0].contains(QFileInfo(pending).absoluteFilePath()));
    QVERIFY(QFileInfo::exists(pending));
    QCOMPARE(Archived(ArchiveFile()).size(), size_t(1));
    form.reset();

    form = Start();
    std::vector<TArchivedGame> games = Archived(ArchiveFile());
    QCOMPARE(games.size(), size_t(2));
    QCOMPARE(int(games[1].Result), int(TResult::Left));
    QCOMPARE(games[1].Moves, (std::vector<uint8_t>{0, 16, 5}));
    QVERIFY(!QFileInfo::exists(pending));
    form->close();
    QCOMPARE(Archived(ArchiveFile()).size(), size_t(2));
    QCOMPARE(Messages.Texts.size(), 1);
  }

  // A close the player did not ask for (a quit signal, the session's end)
  // with the archive held: the knowledge base is saved, no message shows, and
  // what became of the game is said once, at the next start.
  void unseenCloseWithTheArchiveHeldSavesFirstAndSaysItAtTheNextStart() {
    auto form = Start();
    form->Game.KnowBase().Remember(nullptr, TPosition(), 21);
    {
      QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
      other.setDatabaseName(ArchiveFile());
      QVERIFY(other.open());
      QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
      NewGameWith(*form, "StartPlayer", {0, 16, 5});
      form->CloseUnseen();
      form->close();
      QVERIFY(!form->isVisible());
      QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
      other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QByteArray learnt(16, '\0');
    learnt.append(char(21));
    QCOMPARE(Work->Read("knowbase.dat"), learnt);
    QVERIFY2(Messages.Texts.isEmpty(), qPrintable(Messages.Texts.join('\n')));
    const QString pending = QFileInfo(ArchiveFile() + QStringLiteral(".pending")).absoluteFilePath();
    QVERIFY(QFileInfo::exists(pending));
    const QString note = QString::fromUtf8(Work->Read(TMainWindow::ExitNoteFile));
    QVERIFY2(note.contains(pending), qPrintable(note));
    form.reset();

    form = Start();
    QCOMPARE(Messages.Texts.size(), 1);
    QVERIFY(Messages.Texts[0].contains(pending));
    QVERIFY(!QFileInfo::exists(Work->Path(TMainWindow::ExitNoteFile)));
    const std::vector<TArchivedGame> games = Archived(ArchiveFile());
    QCOMPARE(games.size(), size_t(1));
    QCOMPARE(games[0].Moves, (std::vector<uint8_t>{0, 16, 5}));
    form->close();
    form = Start();
    QCOMPARE(Messages.Texts.size(), 1);
  }

  void damagedPendingFileIsReportedAndSetAside() {
    const QByteArray garbage = QByteArray("not a list of games\n").repeated(10);
    SeedArchive(ArchiveFile(), {TResult::Draw});
    Work->Write(QStringLiteral("games.sqlite.pending"), garbage);
    auto form = Start();
    QCOMPARE(Messages.Texts.size(), 1);
    QVERIFY(Messages.Texts[0].contains(QStringLiteral("повреждён")));
    QVERIFY(Messages.Texts[0].contains(Work->Path(QStringLiteral("games.sqlite.pending.damaged"))));
    QCOMPARE(Work->Read(QStringLiteral("games.sqlite.pending.damaged")), garbage);
    QCOMPARE(Archived(ArchiveFile()).size(), size_t(1));
  }

  void statisticsShowTalliesChartListAndReplay() {
    using R = TResult;
    std::vector<TResult> results;
    for (int i = 0; i < 25; ++i) results.push_back(i % 5 == 0 ? R::Draw : i % 2 ? R::PlayerWon : R::ComputerWon);
    results.push_back(R::Left);
    SeedArchive(ArchiveFile(), results);
    auto form = Start();
    form->Item("SizeLarge")->trigger();  // "Крупное": Scale 3
    bool checked = false;
    QVERIFY(WithDialog<TStatsDialog>(*form, "Statistics", [&](TStatsDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Статистика"));
      QTableWidget* table = dialog->SummaryTable;
      QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("Всего"));
      const TSummary s = Summarize(dialog->Games());
      QCOMPARE(table->item(0, 0)->text(), QString::number(26));
      QCOMPARE(table->item(0, 1)->text(), QString::number(s.Total.Won));
      QCOMPARE(table->item(0, 4)->text(), QStringLiteral("1"));
      QCOMPARE(table->item(2, 0)->text(), QString::number(26));  // the computer opened all
      QCOMPARE(table->item(1, 0)->text(), QStringLiteral("0"));
      QCOMPARE(table->verticalHeaderItem(3)->text(), QStringLiteral("Уровень: Обучаемый"));
      // The chart: one point per finished game, the moving average of the last 20.
      auto* series = qobject_cast<QLineSeries*>(dialog->ChartView->chart()->series().value(0));
      QVERIFY(series);
      QCOMPARE(series->count(), 25);
      const std::vector<TScorePoint> points = MovingAverage(dialog->Games(), TStatsDialog::AverageWindow);
      QCOMPARE(series->at(24).y(), points[24].Average);
      QVERIFY(dialog->ChartView->chart()->title().contains(QStringLiteral("25")));
      // The list, newest first; the newest game is on the replay board.
      QCOMPARE(dialog->GamesList->model()->rowCount(), 26);
      QCOMPARE(dialog->GamesList->model()->index(0, 2).data().toString(), QStringLiteral("Не доиграна"));
      QCOMPARE(dialog->GamesList->model()->index(1, 1).data().toString(), QStringLiteral("Компьютер"));
      QCOMPARE(dialog->GamesList->model()->index(1, 3).data().toInt(), 7);
      TReplayView* replay = dialog->Replay;
      QCOMPARE(replay->Board->size(), QSize(282, 462));
      QCOMPARE(replay->Replay.Count(), 7);
      QCOMPARE(replay->Replay.Step(), 0);
      QVERIFY(!replay->BackButton->isEnabled());
      QTest::mouseClick(replay->ForwardButton, Qt::LeftButton);
      QTest::mouseClick(replay->ForwardButton, Qt::LeftButton);
      QCOMPARE(replay->Replay.Step(), 2);
      QCOMPARE(replay->StepLabel->text(),
               QStringLiteral("Ход 2 из 7: ") + QString::fromStdString(CellName(replay->Replay.LastMove())));
      QTest::mouseClick(replay->BackButton, Qt::LeftButton);
      QCOMPARE(replay->Replay.Step(), 1);
      QTest::mouseClick(replay->ToEndButton, Qt::LeftButton);
      QVERIFY(replay->Replay.Won());
      QVERIFY(replay->BlinkTimer->isActive());
      QVERIFY(!replay->ForwardButton->isEnabled());
      const TCellOrigin p = CellHitPoint(2, 3);
      QTRY_COMPARE_WITH_TIMEOUT(replay->Board->Canvas().Pixel(p.X0, p.Y0), form->Board.BlinkColor, 2000);
      QTest::mouseClick(replay->ToStartButton, Qt::LeftButton);
      QVERIFY(!replay->BlinkTimer->isActive());
      QCOMPARE(replay->Board->Canvas().Pixel(p.X0, p.Y0), form->Board.FieldColor);
      // Choosing another game shows it from its start.
      dialog->GamesList->selectRow(3);
      QCOMPARE(replay->Replay.Step(), 0);
      QCOMPARE(replay->Replay.Count(), 7);
      // The keys of the help text: Tab from the list reaches the replay
      // board, where End, Left, Home and Right step through the game.
      dialog->activateWindow();
      dialog->GamesList->setFocus();
      QTRY_VERIFY_WITH_TIMEOUT(dialog->GamesList->hasFocus(), 2000);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(replay));
      QCOMPARE(replay->Replay.Count(), 7);  // still the chosen game
      QTest::keyClick(replay, Qt::Key_End);
      QCOMPARE(replay->Replay.Step(), 7);
      QTest::keyClick(replay, Qt::Key_Left);
      QCOMPARE(replay->Replay.Step(), 6);
      QTest::keyClick(replay, Qt::Key_Home);
      QCOMPARE(replay->Replay.Step(), 0);
      QTest::keyClick(replay, Qt::Key_Right);
      QCOMPARE(replay->Replay.Step(), 1);
      checked = true;
    }));
    QVERIFY(checked);
  }
};

QTEST_MAIN(TStatsTest)
#include "stats_test.moc"
