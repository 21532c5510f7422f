// The main window as a player first meets it: the size of a first start and
// the place kept across starts, the status line under the board in both
// views, the last move and the hint told apart from the cursor, the cube's
// marks apart at every size, and a held key that plays once.
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>
#include <cmath>
#include <memory>

#include "ui/boardimage.h"
#include "ui/boardviews.h"
#include "ui/cubewidget.h"
#include "ui/statusline.h"
#include "ui/windowplace.h"
#include "ui_support.h"

namespace {

const char* const Presets[] = {"SizeSmall", "SizeMedium", "SizeLarge", "SizeGiant"};

QPoint CellPoint(const TMainWindow& form, uint8_t cell) {
  const TCellOrigin p = CellHitPoint(cell, form.Board.Scale);
  const double ratio = form.BoardImage->Ratio();
  return QPoint(int(p.X0 / ratio), int(p.Y0 / ratio));
}

void Click(TMainWindow& form, uint8_t cell) { QTest::mouseClick(form.BoardImage, Qt::LeftButton, {}, CellPoint(form, cell)); }

uint8_t FirstEmptyCell(const TMainWindow& form) {
  for (uint8_t c = 0; c < 64; ++c)
    if (form.Game.Position().CellAt(c) == 0) return c;
  return NoCell;
}

uint32_t Word(const QColor& c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }

uint32_t PixelOf(const QImage& image, QPointF p) { return Word(image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())))); }

// A key event of the board with its own timestamp, as a window system sends it.
void SendKey(QWidget* target, QEvent::Type type, int key, quint64 time, bool autoRepeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
  event.setTimestamp(time);
  QApplication::sendEvent(target, &event);
}

QWidget* Shown(TMainWindow& form) {
  return form.Views->View() == ViewCube ? static_cast<QWidget*>(form.Views->Cube) : form.BoardImage;
}

}  // namespace

class TWindowTest : public QObject {
  Q_OBJECT
  TWindowFixture F;

private slots:
  void init() { F.Begin(); }
  void cleanup() { F.End(); }

  // The unit of a first start: the board's height within two thirds of the
  // screen's available height.
  void startUnitFromTheScreen_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("unit");
    QTest::newRow("800x600") << 600 << 2;
    QTest::newRow("1366x768") << 768 << 3;
    QTest::newRow("1280x1024") << 1024 << 4;
    QTest::newRow("1920x1080 less a panel") << 1040 << 4;
    QTest::newRow("2560x1440") << 1440 << 6;
    QTest::newRow("3840x2160") << 2160 << 9;
    QTest::newRow("tiny") << 200 << 1;
    QTest::newRow("none") << 0 << 1;
  }
  void startUnitFromTheScreen() {
    QFETCH(int, height);
    QFETCH(int, unit);
    QCOMPARE(StartUnit(height), unit);
    QVERIFY(unit == 1 || 154 * unit <= height * 2 / 3);
  }

  // A first start on the test screen: the board at its start unit, whole
  // and centred, the window inside the screen; nothing written to setup.dat.
  void firstStartOpensAtTheStartUnit() {
    const QByteArray setup = F.Work->Read(QStringLiteral("setup.dat"));
    TMainWindow form(F.Messages.Hook());
    form.ShowInPlace();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect room = form.screen()->availableGeometry();
    const int unit = StartUnit(room.height());
    QCOMPARE(unit, 4);
    QTRY_COMPARE(form.BoardUnit(), unit);
    QCOMPARE(form.Client->size(), QSize(94 * unit, 154 * unit));
    QCOMPARE(form.BoardImage->geometry(), form.Client->rect());
    QVERIFY(room.contains(form.frameGeometry()));
    QVERIFY(F.Messages.Texts.isEmpty());
    form.close();
    QCOMPARE(F.Work->Read(QStringLiteral("setup.dat")), setup);
  }

  // The size, the place and the maximised state the player leaves come
  // back at the next start; zorvel.ini keeps its other groups.
  void placeIsKeptAcrossAStart() {
    F.Work->Write(QStringLiteral("zorvel.ini"), "[options]\nnotation=true\n");
    const QRect normal(40, 60, 600, 520);
    {
      TMainWindow form(F.Messages.Hook());
      form.ShowInPlace();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.setGeometry(normal);
      QTRY_COMPARE(form.geometry(), normal);
      form.close();
    }
    const QByteArray kept = F.Work->Read(QStringLiteral("zorvel.ini"));
    QVERIFY(kept.contains("[options]\nnotation=true"));
    QVERIFY(kept.contains("[window]"));
    int unit = 0;
    {
      TMainWindow form(F.Messages.Hook());
      form.ShowInPlace();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      QCOMPARE(form.geometry(), normal);
      unit = form.BoardUnit();
      QCOMPARE(unit, BoardUnitThatFits(form.Client->width(), form.Client->height()));
      form.showMaximized();
      QTRY_VERIFY(form.isMaximized());
      form.close();
    }
    TMainWindow form(F.Messages.Hook());
    form.ShowInPlace();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.isMaximized());
    QVERIFY(form.BoardUnit() > unit);
    form.showNormal();
    QTRY_COMPARE(form.geometry(), normal);
    QVERIFY(F.Messages.Texts.isEmpty());
  }

  // A kept place that cannot be used is passed over: the window opens at
  // the start unit, says nothing and closes without harm.
  void unusablePlaceFallsBackToTheStartSize_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01[[[\x00=\n\xfe", 11);
    QTest::newRow("words for numbers") << QByteArray("[window]\nx=a\ny=b\nwidth=c\nheight=d\nmaximized=e\n");
    QTest::newRow("a width of zero") << QByteArray("[window]\nx=0\ny=0\nwidth=0\nheight=500\nmaximized=false\n");
    QTest::newRow("off every screen") << QByteArray("[window]\nx=5000\ny=5000\nwidth=400\nheight=500\nmaximized=false\n");
    QTest::newRow("a missing key") << QByteArray("[window]\nx=0\ny=0\nwidth=400\nmaximized=false\n");
    QTest::newRow("a folder in its place") << QByteArray("folder");
  }
  void unusablePlaceFallsBackToTheStartSize() {
    QFETCH(QByteArray, content);
    if (content == "folder")
      QVERIFY(QDir(F.Work->Path({})).mkdir(QStringLiteral("zorvel.ini")));
    else
      F.Work->Write(QStringLiteral("zorvel.ini"), content);
    {
      TMainWindow form(F.Messages.Hook());
      form.ShowInPlace();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      QTRY_COMPARE(form.BoardUnit(), StartUnit(form.screen()->availableGeometry().height()));
      QVERIFY(!form.isMaximized());
      form.close();
    }
    QVERIFY(F.Messages.Texts.isEmpty());
  }

  // Whose turn, the ending and a notice, through games against the computer
  // and between two players; the title keeps the ending.
  void statusLineSaysWhereThePlayerIs() {
    auto form = F.Start();
    TStatusLine* line = form->StatusLine;
    QVERIFY(line->isVisible());
    QCOMPARE(line->Text(), QStringLiteral("Ваш ход"));  // the computer has opened
    // While the computer thinks: read from within the move, when paints run.
    QString during;
    QTimer::singleShot(0, form.get(), [&] { during = line->Text(); });
    Click(*form, FirstEmptyCell(*form));
    QCOMPARE(during, QStringLiteral("Компьютер думает…"));
    QCOMPARE(line->Text(), QStringLiteral("Ваш ход"));
    form->Item(form->Game.Level() == TLevel::Master ? "LevelLearning" : "LevelMaster")->trigger();
    QCOMPARE(line->Text(), QStringLiteral("Уровень изменится со следующей партии"));
    form->Item("StartTwoPlayers")->trigger();
    QCOMPARE(line->Text(), QStringLiteral("Очерёдность изменится со следующей партии"));
    form->Item("NewGame")->trigger();
    struct TStep {
      uint8_t Cell;
      const char* Text;
    };
    for (const TStep& step : {TStep{NoCell, "Ход красных"}, TStep{0, "Ход синих"}, TStep{16, "Ход красных"},
                              TStep{1, "Ход синих"}, TStep{17, "Ход красных"}, TStep{2, "Ход синих"},
                              TStep{18, "Ход красных"}, TStep{3, "Выиграли красные"}}) {
      if (step.Cell < 64) Click(*form, step.Cell);
      QCOMPARE(line->Text(), QString::fromUtf8(step.Text));
    }
    QCOMPARE(form->windowTitle(), QStringLiteral("Зорвель — Выиграли красные"));
    form->Item("TakeBack")->trigger();
    QCOMPARE(line->Text(), QStringLiteral("Ход красных"));
    // The same line in the cube view.
    form->Item("ViewCube")->trigger();
    Click(*form, 3);  // the click path of both views
    QVERIFY(line->isVisible());
    QCOMPARE(line->Text(), QStringLiteral("Выиграли красные"));
    QVERIFY(!QRect(line->mapTo(form.get(), QPoint()), line->size()).intersects(form->Client->geometry()));
  }

  // At every preset, in both views, the status line lies below every cell
  // and below the board's area; the preset sets the board's area exactly and
  // the window is as wide as its menu bar at least.
  void statusLineCoversNoCell() {
    auto form = F.Start();
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    for (uint8_t cell : {0, 16, 1, 17, 2, 18, 3}) Click(*form, cell);  // a won game: the ending is shown
    QVERIFY(form->Game.Position().GameOver);
    for (const char* view : {"ViewLayers", "ViewCube"})
      for (int unit = 1; unit <= 4; ++unit) {
        const QString where = QStringLiteral("%1 at %2").arg(QString::fromLatin1(view)).arg(unit);
        form->Item(view)->trigger();
        form->Item(Presets[unit - 1])->trigger();
        QTRY_COMPARE(form->BoardUnit(), unit);
        QCOMPARE(form->Client->height(), 154 * unit);
        QCOMPARE(form->Client->width(), std::max(94 * unit, form->menuBar()->sizeHint().width()));
        QVERIFY2(form->width() >= form->menuBar()->sizeHint().width(), qPrintable(where));
        const QRect line(form->StatusLine->mapTo(form.get(), QPoint()), form->StatusLine->size());
        QVERIFY2(form->StatusLine->isVisible() && !line.isEmpty(), qPrintable(where));
        QVERIFY2(form->rect().contains(line), qPrintable(where));
        // What the window shows: every cell's middle shows the board, none lies in the line.
        const QImage shown = form->grab().toImage();
        const QPoint board = Shown(*form)->mapTo(form.get(), QPoint());
        for (uint8_t c = 0; c < 64; ++c) {
          const QPointF middle = form->Views->View() == ViewCube
                                     ? form->Views->Cube->CellCentre(c) + board
                                     : QPointF(CellPoint(*form, c) + board);
          QVERIFY2(middle.y() < line.top(), qPrintable(where + QStringLiteral(" cell %1").arg(c)));
          const uint8_t content = form->Game.Position().CellAt(c);
          const uint32_t expected = content == 1 ? form->Board.FirstColor
                                    : content == 2 ? form->Board.SecondColor : form->Board.FieldColor;
          if (c != form->Game.LastMove())  // the last move's mark sits on its middle
            QVERIFY2(PixelOf(shown, middle + QPointF(form->Views->View() == ViewCube ? 0 : 2, 0)) == expected ||
                         form->Game.Position().OnCompletedLine(c),  // the won line blinks
                     qPrintable(where + QStringLiteral(" cell %1").arg(c)));
        }
      }
  }

  // The hint fills its cell in the blink colour, the cursor only outlines
  // its own, and the last move carries a disc in the grid colour: three
  // looks a glance tells apart, on the layers and on the cube.
  void hintAndLastMoveApartFromTheCursor() {
    auto form = F.Start();
    QVERIFY(form->Item("Hint")->isEnabled());
    const TBoardView& b = form->Board;
    QCOMPARE(b.CursorColor, b.BlinkColor);  // the standard colours: outline alone cannot tell them apart
    form->Item("Hint")->trigger();
    const uint8_t hint = b.Hinted;
    QVERIFY(hint < 64);
    uint8_t cursor = 0;
    while (cursor == hint || form->Game.Position().CellAt(cursor) != 0) ++cursor;
    const uint8_t last = form->Game.LastMove();
    QVERIFY(last < 64);
    for (const char* view : {"ViewLayers", "ViewCube"}) {
      form->Item(view)->trigger();
      QWidget* shown = Shown(*form);
      const bool cube = form->Views->View() == ViewCube;
      const QPoint at = cube ? form->Views->Cube->CellCentre(cursor).toPoint() : CellPoint(*form, cursor);
      QTest::mouseMove(shown, at);
      QTRY_COMPARE(b.Highlighted, cursor);
      const QImage image = shown->grab().toImage();
      auto middle = [&](uint8_t cell) {
        return cube ? form->Views->Cube->CellCentre(cell) : QPointF(CellPoint(*form, cell));
      };
      QCOMPARE(PixelOf(image, middle(hint)), b.BlinkColor);
      QCOMPARE(PixelOf(image, middle(cursor)), b.FieldColor);
      QCOMPARE(PixelOf(image, middle(last)), b.GridColor);
      QVERIFY(b.GridColor != (form->Game.Position().CellAt(last) == 1 ? b.FirstColor : b.SecondColor));
      // The mark is more than a dot: a third of the cell's height across at least.
      const double reach = cube ? 0 : 8 * b.Scale / 6.0;
      if (!cube) {
        QCOMPARE(PixelOf(image, middle(last) + QPointF(reach, 0)), b.GridColor);
        QCOMPARE(PixelOf(image, middle(last) - QPointF(reach, 0)), b.GridColor);
      }
    }
  }

  // Once a game is won no one is to move: the triangle shows neither side's colour.
  void turnMarkAfterAWin() {
    auto form = F.Start();
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    const TCanvas& canvas = form->BoardImage->Canvas();
    QCOMPARE(canvas.Pixel(6, 6), form->Board.FirstColor);
    for (uint8_t cell : {0, 16, 1, 17, 2, 18, 3}) Click(*form, cell);
    QVERIFY(form->Game.Position().GameOver);
    QCOMPARE(canvas.Pixel(6, 6), form->Board.FieldColor);
    form->Item("ViewCube")->trigger();
    const QImage cube = form->Views->Cube->grab().toImage();
    QCOMPARE(PixelOf(cube, QPointF(6, 6)), form->Board.FieldColor);
  }

  // At the standard angle, at every preset, no mark, rings and all, covers
  // the centre of another.
  void cubeMarksApartAtEveryPreset() {
    auto form = F.Start();
    form->Item("ViewCube")->trigger();
    for (int unit = 1; unit <= 4; ++unit) {
      form->Item(Presets[unit - 1])->trigger();
      QTRY_COMPARE(form->Views->Cube->size(), form->Client->size());
      const TCubeWidget& cube = *form->Views->Cube;
      const auto marks = ProjectAll(cube.Camera, cube.Viewport());
      for (uint8_t near = 0; near < 64; ++near)
        for (uint8_t far = 0; far < 64; ++far) {
          if (near == far || marks[near].Depth > marks[far].Depth) continue;
          const double gap = std::hypot(marks[near].X - marks[far].X, marks[near].Y - marks[far].Y);
          // Past the nearer mark's outermost ring: the cursor's on a hinted cell.
          QVERIFY2(gap > marks[near].Radius * 1.5,
                   qPrintable(QStringLiteral("unit %1: mark %2 over the centre of %3").arg(unit).arg(near).arg(far)));
        }
    }
  }

  // A held Enter or Space plays the move of its first press and no more,
  // whether the repeats come flagged or as a release and a press at one time.
  void heldKeyPlaysOnce_data() {
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("key");
    QTest::newRow("layers, Enter") << "ViewLayers" << int(Qt::Key_Return);
    QTest::newRow("layers, Space") << "ViewLayers" << int(Qt::Key_Space);
    QTest::newRow("cube, Enter") << "ViewCube" << int(Qt::Key_Return);
  }
  void heldKeyPlaysOnce() {
    QFETCH(QString, view);
    QFETCH(int, key);
    auto form = F.Start();
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    form->Item(view.toLatin1().constData())->trigger();
    QWidget* target = Shown(*form);
    TGame& game = form->Game;
    // Held while the window came up: the first it hears is a repeat.
    for (quint64 t : {100, 130, 160}) {
      SendKey(target, QEvent::KeyRelease, key, t);
      SendKey(target, QEvent::KeyPress, key, t);
    }
    SendKey(target, QEvent::KeyPress, key, 190, true);
    QCOMPARE(game.Record().MoveNo, 0);
    QCOMPARE(form->Board.Highlighted, NoCell);
    SendKey(target, QEvent::KeyRelease, key, 200);
    // A real press shows the cursor, the next plays; holding it plays nothing more.
    SendKey(target, QEvent::KeyPress, key, 300);
    SendKey(target, QEvent::KeyRelease, key, 320);
    QVERIFY(form->Board.Highlighted < 64);
    SendKey(target, QEvent::KeyPress, key, 400);
    QCOMPARE(game.Record().MoveNo, 1);
    for (quint64 t : {430, 460, 490}) {
      SendKey(target, QEvent::KeyRelease, key, t);
      SendKey(target, QEvent::KeyPress, key, t);
      SendKey(target, QEvent::KeyPress, key, t + 10, true);
      // The cursor stays on the cell just played; a repeat would play the next.
      QTest::keyClick(target, Qt::Key_Right);
    }
    QCOMPARE(game.Record().MoveNo, 1);
    SendKey(target, QEvent::KeyRelease, key, 500);
    SendKey(target, QEvent::KeyPress, key, 600);  // pressed again: a move
    QCOMPARE(game.Record().MoveNo, 2);
  }
};

QTEST_MAIN(TWindowTest)
#include "window_test.moc"
