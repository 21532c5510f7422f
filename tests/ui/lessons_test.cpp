// "Игра → Уроки...": a lesson played to its end on the layers (a wrong move,
// a taken cell, then the right one from the keyboard), a multi-step lesson
// on the cube, the lessons done kept in the archive across a reopening, and
// an archive that cannot be written said in Russian while the lesson goes on.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "archive/archive.h"
#include "model/notation.h"
#include "ui/boardimage.h"
#include "ui/cubewidget.h"
#include "ui/lessondialog.h"
#include "ui/mainwindow.h"
#include "ui_support.h"

namespace {

uint8_t Cell(const char* Name) { return ParseCellName(Name); }

void ClickCell(TLessonDialog* dialog, uint8_t cell) { ClickStudyCell(dialog, cell); }

QString Verdict(TLessonDialog* dialog) { return dialog->VerdictLabel->text(); }

}  // namespace

class TLessonsTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;
  TMessages& Messages = Fixture.Messages;
  std::unique_ptr<TWorkDir>& Work = Fixture.Work;

  QString ArchiveFile() const { return Work->Path(QStringLiteral("games.sqlite")); }

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  void lessonOnTheLayersIsDoneAndKept() {
    auto form = Fixture.Start();
    const TPosition game = form->Board.Position;
    QVERIFY(WithDialog<TLessonDialog>(*form, "Lessons", [&](TLessonDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Уроки"));
      QVERIFY(!dialog->CubeView);
      QCOMPARE(dialog->Current(), 0);
      QCOMPARE(dialog->List->count(), int(engine::Lessons().size()));
      QCOMPARE(dialog->View.FirstColor, form->Board.FirstColor);
      QVERIFY(dialog->TaskLabel->text().contains(QString::fromStdString(engine::Lessons()[0].Task)));
      // A wrong move is explained and leaves the position.
      ClickCell(dialog, Cell("1d1"));
      QVERIFY2(Verdict(dialog).contains(QStringLiteral("не заканчивает линию")), qPrintable(Verdict(dialog)));
      QCOMPARE(int(dialog->View.Position.CellAt(Cell("1d1"))), 0);
      // A taken cell: said, nothing played.
      ClickCell(dialog, Cell("2a2"));
      QVERIFY(Verdict(dialog).contains(QStringLiteral("занята")));
      QCOMPARE(int(dialog->View.Position.MoveCount), 8);
      // The keys: the cursor from the board's middle one to the right, Enter.
      dialog->Board->setFocus();
      QTest::keyClick(dialog->Board, Qt::Key_Right);
      QCOMPARE(dialog->View.Highlighted, Cell("2c2"));
      QTest::keyClick(dialog->Board, Qt::Key_Return);
      QVERIFY2(Verdict(dialog).contains(QStringLiteral("Урок пройден")), qPrintable(Verdict(dialog)));
      QCOMPARE(int(dialog->View.Position.CellAt(Cell("2c2"))), 1);
      QCOMPARE(dialog->Outlined(), CellBit(Cell("2a2")) | CellBit(Cell("2b2")) | CellBit(Cell("2c2")) | CellBit(Cell("2d2")));
      const TCellOrigin o = CellOrigin(Cell("2a2"), dialog->View.Scale);
      QCOMPARE(dialog->Board->Canvas().Pixel(o.X0 + 2, o.Y0), form->Board.BlinkColor);
      QVERIFY(dialog->IsDone("layer-line"));
      QVERIFY(dialog->List->item(0)->text().startsWith(QStringLiteral("✓")));
      QVERIFY(!dialog->List->item(1)->text().startsWith(QStringLiteral("✓")));
      QTest::mouseClick(dialog->NextButton, Qt::LeftButton);
      QCOMPARE(dialog->Current(), 1);
      QCOMPARE(dialog->List->currentRow(), 1);
    }));
    // The game, its archive and the knowledge base saw nothing of it.
    QVERIFY(form->Board.Position.SameCells(game));
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
      std::map<std::string, int64_t> done;
      QVERIFY(archive.LoadLessons(done));
      QCOMPARE(done.size(), size_t(1));
      QVERIFY(done.count("layer-line"));
      std::vector<TArchivedGame> games;
      QVERIFY(archive.Load(games));
      QVERIFY(games.empty());
    }
    QCOMPARE(QFileInfo(Work->Path("knowbase.dat")).size(), QFileInfo(ZORVEL_DATA_DIR "/knowbase.dat").size());
    // A program started afresh opens on the first lesson not done.
    form.reset();
    form = Fixture.Start();
    QVERIFY(WithDialog<TLessonDialog>(*form, "Lessons", [&](TLessonDialog* dialog) {
      QCOMPARE(dialog->Current(), 1);
      QVERIFY(dialog->IsDone("layer-line"));
      QVERIFY(dialog->List->item(0)->text().startsWith(QStringLiteral("✓")));
    }));
    QVERIFY(Messages.Texts.isEmpty());
  }

  void chainOnTheCubeEndsInALineShownTurning() {
    auto form = Fixture.Start();
    form->Item("ViewCube")->trigger();
    QVERIFY(WithDialog<TLessonDialog>(*form, "Lessons", [&](TLessonDialog* dialog) {
      QVERIFY(dialog->CubeView);
      QVERIFY(dialog->CubeView->isVisible());
      dialog->List->setCurrentRow(int(engine::Lessons().size()) - 1);
      QCOMPARE(dialog->Run().Lesson().Id, std::string("chain"));
      // A move that makes no three is refused; the cube shows nothing turning.
      ClickCell(dialog, Cell("4d4"));
      QVERIFY(Verdict(dialog).contains(QStringLiteral("не делает тройки")));
      QVERIFY(!dialog->TurnTimer->isActive());
      const char* moves[] = {"3b3", "1d1", "1b3"};
      const char* blocks[] = {"3d1", "2c2", "1c2"};
      for (int i = 0; i < 3; ++i) {
        ClickCell(dialog, Cell(moves[i]));
        QCOMPARE(dialog->Run().LastReply(), Cell(blocks[i]));
        QCOMPARE(int(dialog->View.Position.CellAt(Cell(blocks[i]))), 2);
        QVERIFY(dialog->Outlined() != 0);
      }
      const double yaw = dialog->CubeView->Camera.Yaw();
      ClickCell(dialog, Cell("4b3"));
      QVERIFY2(Verdict(dialog).contains(QStringLiteral("Урок пройден")), qPrintable(Verdict(dialog)));
      QCOMPARE(CountCells(dialog->Outlined()), 4);
      QVERIFY(dialog->Outlined() >> Cell("4b3") & 1);
      QVERIFY(dialog->TurnTimer->isActive());
      QTRY_VERIFY(dialog->CubeView->Camera.Yaw() != yaw);
      // Once round, and back where it started.
      QTRY_VERIFY_WITH_TIMEOUT(!dialog->TurnTimer->isActive(), 10000);
      QVERIFY(std::abs(dialog->CubeView->Camera.Yaw() - yaw) < 1e-6);
      QVERIFY(dialog->IsDone("chain"));
      // "Дальше" after the last lesson goes back to the first.
      QTest::mouseClick(dialog->NextButton, Qt::LeftButton);
      QCOMPARE(dialog->Current(), 0);
    }));
    QVERIFY(Messages.Texts.isEmpty());
  }

  void anArchiveThatCannotBeWrittenIsSaidAndTheLessonGoesOn() {
    {
      TArchive archive(ArchiveFile());
      QVERIFY(archive.Open());
    }
    const bool root = geteuid() == 0;
    if (!root) QFile::setPermissions(ArchiveFile(), QFileDevice::ReadOwner);
    TArchive archive(ArchiveFile(), root ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    QVERIFY(archive.Open());
    TBoardView look;
    TLessonDialog dialog(look, &archive);
    dialog.ShowLesson(5);  // block
    dialog.PlayCell(Cell("3c2"));
    QVERIFY2(Verdict(&dialog).contains(QStringLiteral("Урок пройден")), qPrintable(Verdict(&dialog)));
    QVERIFY2(Verdict(&dialog).contains(QStringLiteral("не сохранена в архиве games.sqlite")), qPrintable(Verdict(&dialog)));
    QVERIFY(dialog.IsDone("block"));
    QFile::setPermissions(ArchiveFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
};

QTEST_MAIN(TLessonsTest)
#include "lessons_test.moc"
