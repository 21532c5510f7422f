// What a player meets in the first minute: the ending said in the title, the
// dot on the last move, a window that resizes and still plays, and the
// commands that cannot run now greyed out.
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "ui/statusline.h"
#include <QtTest>

#include "game/game.h"
#include "ui/boardimage.h"
#include "ui/mainwindow.h"
#include "ui_support.h"

namespace {

constexpr uint32_t Red = 0x0000FF, Blue = 0xFF0000;

QPoint CellCentre(uint8_t cell, int scale) {
  const TCellOrigin o = CellOrigin(cell, scale);
  return QPoint(o.X0 + 19 * scale / 2, o.Y0 - 4 * scale);
}

// A click in widget coordinates, wherever the board sits and whatever its ratio.
void Click(TMainWindow& form, uint8_t cell) {
  const QPoint canvas = CellCentre(cell, form.Board.Scale);
  const double ratio = form.BoardImage->Ratio();
  QTest::mouseClick(form.BoardImage, Qt::LeftButton, {}, QPoint(int(canvas.x() / ratio), int(canvas.y() / ratio)));
}

uint8_t FirstEmptyCell(const TMainWindow& form) {
  for (uint8_t c = 0; c < 64; ++c)
    if (form.Game.Position().CellAt(c) == 0) return c;
  return NoCell;
}

// The cell the dot sits on, found from where it is drawn.
uint8_t MarkedCell(const TMainWindow& form) {
  const auto& marker = form.BoardImage->Marker();
  if (!marker) return NoCell;
  return form.Board.CellAtPoint(int(marker->X), int(marker->Y));
}

QString Title(const QString& ending) { return ending.isEmpty() ? "Зорвель" : "Зорвель — " + ending; }

}  // namespace

class TFirstMinuteTest : public QObject {
  Q_OBJECT
  TWindowFixture F;

private slots:
  void init() { F.Begin(); }
  void cleanup() { F.End(); }

  // Who won, as the title says it; the window and the players' colours decide the words.
  void endingTexts_data() {
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("winner");
    QTest::addColumn<uint32_t>("firstColour");
    QTest::addColumn<QString>("text");
    QTest::newRow("player opened and won") << 0 << 1 << Red << "Вы выиграли";
    QTest::newRow("player opened, computer won") << 0 << 2 << Red << "Компьютер выиграл";
    QTest::newRow("computer opened and won") << 1 << 1 << Red << "Компьютер выиграл";
    QTest::newRow("computer opened, player won") << 1 << 2 << Red << "Вы выиграли";
    QTest::newRow("draw") << 1 << 0 << Red << "Ничья";
    QTest::newRow("two players, red") << 4 << 1 << Red << "Выиграли красные";
    QTest::newRow("two players, blue second") << 4 << 2 << Red << "Выиграли синие";
    QTest::newRow("two players, unnamed colour") << 4 << 1 << 0x123456u << "Выиграл первый игрок";
    QTest::newRow("two players, draw") << 4 << 0 << Red << "Ничья";
  }
  void endingTexts() {
    QFETCH(int, startMode);
    QFETCH(int, winner);
    QFETCH(uint32_t, firstColour);
    QFETCH(QString, text);
    TNoEvents events;
    TGame game(events);
    game.SetStartMode(TStartMode(startMode));
    TBoardView look;
    look.SetColors(firstColour, Blue, 0, 0, 0, 0, 0);
    game.NewGame();
    QCOMPARE(EndingText(game, look, uint8_t(winner)), text);
  }

  // Through the window: the title says the ending, a take-back that reopens
  // the game clears it, and the hint is off while the game is over.
  void endingInTheTitle() {
    auto form = F.Start();
    QCOMPARE(form->windowTitle(), Title({}));
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    QVERIFY(!form->Item("TakeBack")->isEnabled());
    for (uint8_t cell : {0, 16, 1, 17, 2, 18}) Click(*form, cell);
    QVERIFY(form->Item("TakeBack")->isEnabled());
    QVERIFY(form->Item("Hint")->isEnabled());
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Ход красных"));
    Click(*form, 3);  // the first player's line 0..3
    QVERIFY(form->Game.Position().GameOver);
    QCOMPARE(form->windowTitle(), Title("Выиграли красные"));
    // Also in the status line under the board, where the player looks, whole.
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Выиграли красные"));
    QCOMPARE(form->StatusLine->text(), QStringLiteral("Выиграли красные"));
    QVERIFY(form->StatusLine->mapTo(form.get(), QPoint()).y() >= form->Client->geometry().bottom());
    QVERIFY(!form->Item("Hint")->isEnabled());
    form->Item("TakeBack")->trigger();
    QVERIFY(!form->Game.Position().GameOver);
    QCOMPARE(form->windowTitle(), Title({}));
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Ход красных"));
    QVERIFY(form->Item("Hint")->isEnabled());
    Click(*form, 3);
    QCOMPARE(form->windowTitle(), Title("Выиграли красные"));
    form->Item("NewGame")->trigger();
    QCOMPARE(form->windowTitle(), Title({}));
  }

  // The dot follows the last move of either side through a move, a
  // take-back and a new game, and is painted over the board, not into it.
  void lastMoveMarker() {
    auto form = F.Start();
    const uint8_t opening = form->Game.Record().History[1].Move;  // the computer opens
    QCOMPARE(MarkedCell(*form), opening);
    Click(*form, FirstEmptyCell(*form));
    QCOMPARE(form->Game.Record().MoveNo, 3);
    const uint8_t reply = form->Game.Record().History[3].Move;
    QCOMPARE(MarkedCell(*form), reply);
    // On the screen the dot is in the grid colour; the canvas keeps the mark.
    const TBoardMarker dot = *form->BoardImage->Marker();
    QCOMPARE(dot.Color, form->Board.GridColor);
    QCOMPARE(form->BoardImage->Canvas().Pixel(int(dot.X), int(dot.Y)), Red);
    const QImage shown = form->BoardImage->grab().toImage();
    QCOMPARE(shown.pixelColor(int(dot.X), int(dot.Y)), QColor(0, 0, 0));
    form->Item("TakeBack")->trigger();
    QCOMPARE(form->Game.Record().MoveNo, 1);
    QCOMPARE(MarkedCell(*form), opening);
    form->Item("StartPlayer")->trigger();
    form->Item("NewGame")->trigger();
    QVERIFY(!form->BoardImage->Marker());  // an empty board has no last move
    Click(*form, 5);
    QCOMPARE(form->Game.Record().History[1].Move, 5);
    QCOMPARE(MarkedCell(*form), form->Game.Record().History[2].Move);
  }

  // "Ход вперёд" replays what each "Ход назад" took back, and is greyed out
  // while there is nothing to replay: at the start and after a new move.
  void redoAfterTakeBacks() {
    auto form = F.Start();
    QAction* redo = form->Item("Redo");
    QCOMPARE(redo->shortcuts(), QKeySequence::listFromString("Ctrl+Shift+Z; Ctrl+Y"));
    QVERIFY(!redo->isEnabled());
    for (int i = 0; i < 2; ++i) Click(*form, FirstEmptyCell(*form));
    QCOMPARE(form->Game.Record().MoveNo, 5);  // the computer opened
    const TPosition played = form->Game.Position();
    form->Item("TakeBack")->trigger();
    QVERIFY(redo->isEnabled());
    form->Item("TakeBack")->trigger();
    QCOMPARE(form->Game.Record().MoveNo, 1);
    redo->trigger();
    QCOMPARE(form->Game.Record().MoveNo, 3);
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QVERIFY(form->Game.Position() == played);
    QVERIFY(form->Board.Position == played);
    QVERIFY(!redo->isEnabled());
    form->Item("TakeBack")->trigger();
    QVERIFY(redo->isEnabled());
    Click(*form, FirstEmptyCell(*form));
    QCOMPARE(form->Game.Record().MoveNo, 5);
    QVERIFY(!redo->isEnabled());
  }

  // A resized window draws the board at the largest whole unit that fits,
  // centred, and a click at the new size plays its cell; a preset brings
  // the exact size back.
  void resizedWindowPlays_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("unit");
    QTest::newRow("three units and a margin") << QSize(94 * 3 + 30, 154 * 3 + 7) << 3;
    QTest::newRow("wide: height decides") << QSize(1200, 154 * 2 + 100) << 2;
    QTest::newRow("maximised on 1280x1024") << QSize(1280, 990) << 6;
    QTest::newRow("smaller than one unit") << QSize(60, 100) << 1;
  }
  void resizedWindowPlays() {
    QFETCH(QSize, client);
    QFETCH(int, unit);
    auto form = F.Start();
    form->resize(client.width(), client.height() + form->menuBar()->height() + form->statusBar()->height());
    QTRY_COMPARE(form->BoardUnit(), unit);
    QCOMPARE(int(form->Board.Scale), unit);
    QCOMPARE(form->BoardImage->size(), QSize(94 * unit, 154 * unit));
    if (form->Client->width() >= 94 * unit && form->Client->height() >= 154 * unit) {
      QCOMPARE(form->BoardImage->x(), (form->Client->width() - 94 * unit) / 2);
      QCOMPARE(form->BoardImage->y(), (form->Client->height() - 154 * unit) / 2);
    }
    // The board was drawn anew at the unit: the computer's opening shows there.
    const uint8_t opening = form->Game.Record().History[1].Move;
    const QPoint p = CellCentre(opening, unit);
    QCOMPARE(form->BoardImage->Canvas().Pixel(p.x(), p.y()), Red);
    const uint8_t cell = FirstEmptyCell(*form);
    Click(*form, cell);
    QCOMPARE(form->Game.Record().History[2].Move, cell);
    QCOMPARE(form->Game.Record().MoveNo, 3);
    form->Item("SizeLarge")->trigger();
    QCOMPARE(form->Client->size(), QSize(282, 462));
    QCOMPARE(form->BoardUnit(), 3);
  }

  void unitThatFits() {
    QCOMPARE(BoardUnitThatFits(94, 154), 1);
    QCOMPARE(BoardUnitThatFits(187, 307), 1);
    QCOMPARE(BoardUnitThatFits(188, 308), 2);
    QCOMPARE(BoardUnitThatFits(1920, 1080 - 30), 6);
    QCOMPARE(BoardUnitThatFits(0, 0), 1);
    QCOMPARE(BoardDeviceScale(2, 1.0), 2);
    QCOMPARE(BoardDeviceScale(2, 2.0), 4);
    QCOMPARE(BoardDeviceScale(2, 1.5), 3);
    QCOMPARE(BoardDeviceScale(1, 1.5), 1);
    QCOMPARE(BoardDeviceScale(3, 0.5), 3);  // never below the unit
  }

  // The menu bar keeps its three menus in view at the standard size.
  void menuBarDoesNotFold() {
    auto form = F.Start();
    QCOMPARE(form->Client->width(), 188);
    for (QAction* menu : form->menuBar()->actions())
      QVERIFY2(!form->menuBar()->actionGeometry(menu).isEmpty() &&
                   form->menuBar()->actionGeometry(menu).right() < form->menuBar()->width(),
               qPrintable(menu->text()));
  }
};

QTEST_MAIN(TFirstMinuteTest)
#include "firstminute_test.moc"
