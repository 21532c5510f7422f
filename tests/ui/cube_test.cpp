// The cube view and the two options: the cube's picture at the standard
// angle against reference images (1x and 2x), the line guide and the threes
// in the picture, playing and turning in the main window, the guide and the
// threes over the layers only when asked for, the view and the options in
// setup.dat, and the statistics' replay on the cube.
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>

#include "ui/boardimage.h"
#include "ui/boardmarks.h"
#include "ui/boardviews.h"
#include "ui/cubewidget.h"
#include "ui/replayview.h"
#include "ui/statsdialog.h"
#include "view/lineguide.h"
#include "ui_support.h"

namespace {

constexpr uint32_t Red = 0x0000FF, Blue = 0xFF0000, Black = 0x000000, Grey = 0x808080;

const QByteArray DefaultSetup = "2\r\n1\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n16777215\r\n16777215\r\n";

TBoardView StandardLook() {
  TBoardView view;
  view.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF);
  return view;
}

TBoardView Played(std::initializer_list<uint8_t> Moves) {
  TBoardView view = StandardLook();
  for (uint8_t cell : Moves) view.Position.Play(cell);
  return view;
}

QImage Render(const TBoardScene& Scene, int Width, int Height, double Scale,
              const TCubeCamera& Camera = TCubeCamera()) {
  QImage image(int(Width * Scale), int(Height * Scale), QImage::Format_RGB32);
  image.fill(Qt::green);  // a colour the picture never uses: every pixel must be drawn
  QPainter painter(&image);
  PaintCube(painter, Camera, TCubeViewport{double(Width), double(Height), Scale}, Scene);
  return image;
}

uint32_t PixelAt(const QImage& Image, QPointF Point) {
  const QRgb p = Image.pixel(int(std::floor(Point.x())), int(std::floor(Point.y())));
  return uint32_t(qRed(p)) | uint32_t(qGreen(p)) << 8 | uint32_t(qBlue(p)) << 16;
}

// The canvas as the window would show it.
QImage CanvasImage(const TCanvas& Canvas, int Width, int Height) {
  return QImage(reinterpret_cast<const uchar*>(Canvas.Data()), Canvas.Width(), Canvas.Height(), Canvas.Stride(),
                QImage::Format_RGBX8888)
      .copy(0, 0, Width, Height)
      .convertToFormat(QImage::Format_RGB32);
}

// The cells in whose drawn area (shrunk a little, so that neighbours do not
// share an edge) two pictures of the layers differ, and the count of
// differing pixels outside every cell.
struct TDifference {
  uint64_t Cells = 0;
  int Elsewhere = 0;
};
TDifference LayerDifference(const QImage& A, const QImage& B, int Scale) {
  QPolygonF areas[64];
  for (uint8_t c = 0; c < 64; ++c) {
    const TCellOrigin o = CellOrigin(c, Scale);
    const QPointF middle(o.X0 + 9.5 * Scale, o.Y0 - 4.0 * Scale);
    for (const QPointF corner : {QPointF(o.X0, o.Y0), QPointF(o.X0 + 8 * Scale, o.Y0 - 8 * Scale),
                                 QPointF(o.X0 + 19 * Scale, o.Y0 - 8 * Scale), QPointF(o.X0 + 11 * Scale, o.Y0)})
      areas[c] << middle + (corner - middle) * 0.9;
  }
  TDifference d;
  for (int y = 0; y < A.height(); ++y)
    for (int x = 0; x < A.width(); ++x) {
      if (A.pixel(x, y) == B.pixel(x, y)) continue;
      bool placed = false;
      for (uint8_t c = 0; c < 64; ++c)
        if (areas[c].containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) {
          d.Cells |= uint64_t(1) << c;
          placed = true;
        }
      d.Elsewhere += !placed;
    }
  return d;
}

void SendMove(QWidget* Widget, QPoint At, Qt::MouseButtons Buttons) {
  QMouseEvent move(QEvent::MouseMove, At, Widget->mapToGlobal(At), Qt::NoButton, Buttons, Qt::NoModifier);
  QApplication::sendEvent(Widget, &move);
}

void SendWheel(QWidget* Widget, int Delta) {
  const QPointF at(Widget->width() / 2.0, Widget->height() / 2.0);
  QWheelEvent wheel(at, Widget->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(Widget, &wheel);
}

// An empty cell whose mark's centre the cube shows (not hidden by a nearer one).
uint8_t VisibleEmptyCell(TMainWindow& Form) {
  const TCubeWidget* cube = Form.Views->Cube;
  for (uint8_t c = 0; c < 64; ++c)
    if (Form.Game.Position().CellAt(c) == 0 && cube->CellAt(cube->CellCentre(c)) == c) return c;
  return NoCell;
}

}  // namespace

class TCubeTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  // A won game (the space diagonal 0-21-42-63), the second side to move, the
  // cursor on 27, the hint on 30, the last move 63 marked. The pictures use
  // no text, so they do not depend on the fonts of the machine.
  void goldenAtTheStandardAngle_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("file");
    QTest::newRow("1x") << 1.0 << "cube-standard.png";
    QTest::newRow("2x") << 2.0 << "cube-standard@2x.png";
  }
  void goldenAtTheStandardAngle() {
    QFETCH(double, scale);
    QFETCH(QString, file);
    TBoardView board = Played({0, 5, 21, 16, 42, 50, 63});
    board.Position.GameOver = 1;
    board.Highlighted = 27;
    board.Hinted = 30;
    TBoardScene scene;
    scene.Board = &board;
    scene.LastMove = 63;
    const QImage picture = Render(scene, 320, 320, scale);
    const QString reference = QStringLiteral(ZORVEL_TESTS_DIR "/ui/golden/") + file;
    if (qEnvironmentVariableIsSet("ZORVEL_UPDATE_GOLDEN")) picture.save(reference);
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), picture.size());
    if (expected != picture) {
      const QString actual = QDir::current().absoluteFilePath(file);
      picture.save(actual);
      QFAIL(qPrintable("the picture differs from " + reference + "; written to " + actual));
    }
  }

  // Cells outlined beside the hint (a line won, a double threat) get the
  // hint's ring, all of them: 30 hinted and 33 outlined draw the same
  // picture as the other way round, but for the hint's fill inside its mark.
  void outlinedCellsAreRingedLikeTheHint() {
    TBoardView board = Played({0, 5, 21});
    TBoardScene scene;
    scene.Board = &board;
    board.Hinted = 30;
    const QImage hintOnly = Render(scene, 600, 600, 1.0);
    scene.Outlined = uint64_t(1) << 33;
    const QImage both = Render(scene, 600, 600, 1.0);
    board.Hinted = 33;
    scene.Outlined = uint64_t(1) << 30;
    const QImage swapped = Render(scene, 600, 600, 1.0);
    QVERIFY(both != hintOnly);
    const auto marks = ProjectAll(TCubeCamera(), TCubeViewport{600, 600, 1});
    auto inside = [&](int x, int y, uint8_t c) {
      return std::hypot(x + 0.5 - marks[c].X, y + 0.5 - marks[c].Y) < marks[c].Radius + 1;  // the fill and the ring's inner edge over it
    };
    int differ = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 600; ++x)
        if (!inside(x, y, 30) && !inside(x, y, 33)) differ += both.pixel(x, y) != swapped.pixel(x, y);
    QCOMPARE(differ, 0);
    // The hint's mark is filled in the blink colour, the outlined one keeps its fill.
    QCOMPARE(PixelAt(both, QPointF(marks[30].X, marks[30].Y)), uint32_t(0xFFFFFF));
    QCOMPARE(PixelAt(both, QPointF(marks[33].X, marks[33].Y)), Grey);
    QCOMPARE(PixelAt(swapped, QPointF(marks[33].X, marks[33].Y)), uint32_t(0xFFFFFF));
  }

  // The lines through the cursor cell: open ones solid in the colour of the
  // side to move, the opponent's dashed in its colour, dead ones dotted in
  // the grid colour. The threes: a ring in the side's colour.
  void guideAndThreesInTheCube() {
    // The first side to move. Through cell 0: row 0-3 holds the second's 1
    // (the opponent's), column 0-12 holds 4 and 8 of both (dead), the space
    // diagonal holds the first's 21 (open), the rest are empty (open).
    TBoardView board = Played({4, 1, 21, 8});
    board.Highlighted = 0;
    const TLineGuide guide = GuideLines(board.Position, 0);
    QCOMPARE(int(guide.Count), 7);
    TBoardScene scene;
    scene.Board = &board;
    const QImage plain = Render(scene, 600, 600, 1);
    scene.LineGuide = true;
    const QImage guided = Render(scene, 600, 600, 1);
    const auto marks = ProjectAll(TCubeCamera(), TCubeViewport{600, 600, 1});
    int seen[3] = {0, 0, 0};
    for (uint8_t k = 0; k < guide.Count; ++k) {
      const TLine& line = Lines()[guide.Line[k]];
      // Samples along the middle of the segment, between its second and third cells.
      const QPointF from(marks[line.Cell[1]].X, marks[line.Cell[1]].Y), to(marks[line.Cell[2]].X, marks[line.Cell[2]].Y);
      int red = 0, blue = 0, black = 0, blackBefore = 0;
      for (int i = 0; i <= 40; ++i) {
        const QPointF p = from + (to - from) * (0.3 + 0.4 * i / 40);
        const uint32_t c = PixelAt(guided, p);
        red += c == Red;
        blue += c == Blue;
        black += c == Black;
        blackBefore += PixelAt(plain, p) == Black;
      }
      const QString what = QStringLiteral("line %1: red %2 blue %3 black %4 (before %5)")
                               .arg(guide.Line[k]).arg(red).arg(blue).arg(black).arg(blackBefore);
      switch (guide.State[k]) {
        case TLineState::Open: QVERIFY2(red > 30 && blue == 0, qPrintable(what)); break;
        case TLineState::Opponent: QVERIFY2(blue > 10 && black > 0 && red == 0, qPrintable(what)); break;
        case TLineState::Dead: QVERIFY2(red == 0 && blue == 0 && black > blackBefore + 3, qPrintable(what)); break;
      }
      ++seen[int(guide.State[k])];
    }
    QCOMPARE(seen[0], 5);
    QCOMPARE(seen[1], 1);
    QCOMPARE(seen[2], 1);

    // The first side has 0, 1, 2: cell 3 completes its three; the second has two only.
    TBoardView threes = Played({0, 16, 1, 17, 2});
    scene = {};
    scene.Board = &threes;
    const QImage without = Render(scene, 600, 600, 1);
    scene.Threes = true;
    const QImage with = Render(scene, 600, 600, 1);
    int ringed = 0;
    for (uint8_t c = 0; c < 64; ++c) {
      const TCellProjection& m = marks[c];
      // A point on the ring that this cell's mark shows (a nearer mark may cover a side).
      for (const QPointF dir : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        const QPointF p = QPointF(m.X, m.Y) + dir * 0.72 * m.Radius;
        if (PickCell(TCubeCamera(), TCubeViewport{600, 600, 1}, p.x(), p.y()) != c) continue;
        if (c == 3) {
          QCOMPARE(PixelAt(without, p), Grey);
          QCOMPARE(PixelAt(with, p), Red);
          ++ringed;
        } else {
          QVERIFY2(PixelAt(with, p) == PixelAt(without, p), qPrintable(QString::number(c)));
        }
        break;
      }
    }
    QCOMPARE(ringed, 1);
  }

  void playingAndTurningTheCube() {
    auto form = Fixture.Start();
    TGame& game = form->Game;
    QCOMPARE(game.Record().MoveNo, 1);  // the computer opened
    form->Item("ViewCube")->trigger();
    TCubeWidget* cube = form->Views->Cube;
    QVERIFY(cube->isVisible() && form->Item("ViewCube")->isChecked());
    QCOMPARE(cube->geometry(), form->Client->rect());

    // A drag turns the cube and nothing else.
    const TPosition before = game.Position();
    const double yaw = cube->Camera.Yaw(), pitch = cube->Camera.Pitch();
    QTest::mousePress(cube, Qt::LeftButton, {}, QPoint(40, 100));
    SendMove(cube, QPoint(60, 100), Qt::LeftButton);
    SendMove(cube, QPoint(80, 115), Qt::LeftButton);
    QTest::mouseRelease(cube, Qt::LeftButton, {}, QPoint(80, 115));
    QCOMPARE(cube->Camera.Yaw(), yaw - 40 * TCubeWidget::DragDegrees);
    QCOMPARE(cube->Camera.Pitch(), pitch + 15 * TCubeWidget::DragDegrees);
    QCOMPARE(game.Record().MoveNo, 1);
    QVERIFY(game.Position().SameCells(before));

    // A click on no mark does nothing; a click on an empty mark plays it and
    // the computer answers, as a click on the layers does.
    QTest::mouseClick(cube, Qt::LeftButton, {}, QPoint(2, cube->height() - 2));
    QCOMPARE(game.Record().MoveNo, 1);
    const uint8_t cell = VisibleEmptyCell(*form);
    QVERIFY(cell < 64);
    QTest::mouseMove(cube, cube->CellCentre(cell).toPoint());
    QTRY_COMPARE(form->Board.Highlighted, cell);
    QTest::mouseClick(cube, Qt::LeftButton, {}, cube->CellCentre(cell).toPoint());
    QCOMPARE(game.Record().MoveNo, 3);
    QCOMPARE(game.Record().History[2].Move, cell);
    QCOMPARE(game.Position().CellAt(cell), 2);
    QVERIFY(game.Record().Consistent(game.Position()));
    // The layers below kept pace: back in "Слои" the cell shows the move.
    form->Item("ViewLayers")->trigger();
    QVERIFY(!cube->isVisible());
    const TCellOrigin o = CellOrigin(cell, form->Board.Scale);
    QCOMPARE(form->BoardImage->Canvas().Pixel(o.X0 + 3, o.Y0 - 1), Blue);
  }

  void keysOnTheCube() {
    auto form = Fixture.Start();
    TGame& game = form->Game;
    form->Item("ViewCube")->trigger();
    TCubeWidget* cube = form->Views->Cube;
    // The keyboard cursor of the layers: the first key shows it, the arrows
    // move it, Enter plays it through the click path.
    QTest::keyClick(cube, Qt::Key_Right);
    uint8_t cell = form->Board.Highlighted;
    QVERIFY(cell < 64);
    while (game.Position().CellAt(cell) != 0) {
      QTest::keyClick(cube, Qt::Key_PageUp);
      if (form->Board.Highlighted == cell) QTest::keyClick(cube, Qt::Key_Right);
      cell = form->Board.Highlighted;
    }
    QTest::keyClick(cube, Qt::Key_Return);
    QCOMPARE(game.Record().MoveNo, 3);
    QCOMPARE(game.Record().History[2].Move, cell);

    // Ctrl with the arrows turns, + and − zoom within limits, Home comes back.
    const TCubeCamera standard;
    QTest::keyClick(cube, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(cube, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(cube->Camera.Yaw(), standard.Yaw() - TCubeWidget::KeyDegrees);
    QCOMPARE(cube->Camera.Pitch(), standard.Pitch() - TCubeWidget::KeyDegrees);
    QCOMPARE(form->Board.Highlighted, cell);  // the cursor stays
    QTest::keyClick(cube, Qt::Key_Plus);
    QCOMPARE(cube->Camera.ZoomFactor(), 1.1);
    for (int i = 0; i < 40; ++i) QTest::keyClick(cube, Qt::Key_Minus);
    QCOMPARE(cube->Camera.ZoomFactor(), TCubeCamera::MinZoom);
    for (int i = 0; i < 40; ++i) SendWheel(cube, 120);
    QCOMPARE(cube->Camera.ZoomFactor(), TCubeCamera::MaxZoom);
    QTest::keyClick(cube, Qt::Key_Home);
    QCOMPARE(cube->Camera.Yaw(), standard.Yaw());
    QCOMPARE(cube->Camera.Pitch(), standard.Pitch());
    QCOMPARE(cube->Camera.ZoomFactor(), 1.0);
    QCOMPARE(game.Record().MoveNo, 3);
  }

  // Over the layers the options draw markers and outlines and nothing else;
  // turned off, the picture is the canvas pixel for pixel.
  void layersShowGuideAndThreesOnlyWhenOn() {
    auto form = Fixture.Start();
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    TGame& game = form->Game;
    const int s = form->Board.Scale;
    auto click = [&](uint8_t cell) {
      const TCellOrigin p = CellHitPoint(cell, s);
      QTest::mouseClick(form->BoardImage, Qt::LeftButton, {}, QPoint(p.X0, p.Y0));
    };
    for (uint8_t cell : {0, 16, 1, 17, 2}) click(cell);  // the first side's three: cell 3 completes it
    QCOMPARE(game.Record().MoveNo, 5);
    const TCellOrigin cursor = CellHitPoint(37, s);
    QTest::mouseMove(form->BoardImage, QPoint(cursor.X0, cursor.Y0));
    QTRY_COMPARE(form->Board.Highlighted, 37);
    const QSize size = form->Client->size();
    // The last move's dot is painted over the canvas whatever the options;
    // its disc is left out of both pictures.
    auto withoutDot = [&](QImage image) {
      if (const auto& dot = form->BoardImage->Marker()) {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::magenta);
        painter.drawEllipse(QPointF(dot->X, dot->Y), dot->Radius + dot->RimWidth + 2, dot->Radius + dot->RimWidth + 2);
      }
      return image;
    };
    auto shown = [&] {
      return withoutDot(form->BoardImage->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), size)));
    };
    auto canvas = [&] { return withoutDot(CanvasImage(form->BoardImage->Canvas(), size.width(), size.height())); };
    QCOMPARE(shown(), canvas());

    form->Item("ShowThrees")->trigger();
    TDifference d = LayerDifference(shown(), canvas(), s);
    QCOMPARE(d.Cells, uint64_t(1) << 3);
    QCOMPARE(d.Elsewhere, 0);

    form->Item("ShowThrees")->trigger();
    form->Item("LineGuide")->trigger();
    d = LayerDifference(shown(), canvas(), s);
    uint64_t expected = 0;
    for (uint8_t l = 0; l < 76; ++l)
      if (Lines()[l].Mask >> 37 & 1) expected |= Lines()[l].Mask;
    expected &= ~(uint64_t(1) << 37);
    QCOMPARE(d.Cells, expected);
    QCOMPARE(d.Elsewhere, 0);
    // Off the board, no cursor: no guide.
    QTest::mouseMove(form->BoardImage, QPoint(1, 1));
    QTRY_COMPARE(form->Board.Highlighted, NoCell);
    QCOMPARE(shown(), canvas());

    form->Item("LineGuide")->trigger();
    QTest::mouseMove(form->BoardImage, QPoint(cursor.X0, cursor.Y0));
    QTRY_COMPARE(form->Board.Highlighted, 37);
    QCOMPARE(shown(), canvas());
    QCOMPARE(game.Record().MoveNo, 5);
  }

  void viewAndOptionsAreSavedAndReset() {
    {
      auto form = Fixture.Start();
      QVERIFY(form->Item("ViewLayers")->isChecked() && !form->Item("LineGuide")->isChecked() &&
              !form->Item("ShowThrees")->isChecked());
      form->Item("ViewCube")->trigger();
      form->Item("LineGuide")->trigger();
      form->Item("SaveSettings")->trigger();
      QCOMPARE(Fixture.Work->Read("setup.dat"), DefaultSetup + "0\r\n1\r\n1\r\n");
    }
    auto form = Fixture.Start();
    QVERIFY(Fixture.Messages.Texts.isEmpty());
    QVERIFY(form->Views->Cube->isVisible());
    QVERIFY(form->Item("ViewCube")->isChecked() && form->Item("LineGuide")->isChecked() &&
            !form->Item("ShowThrees")->isChecked());
    QCOMPARE(form->CurrentSettings().View, ViewCube);
    form->Item("Defaults")->trigger();
    QVERIFY(!form->Views->Cube->isVisible() && !form->Views->LayerMarks->isVisible());
    QVERIFY(form->Item("ViewLayers")->isChecked() && !form->Item("LineGuide")->isChecked());
    QCOMPARE(form->CurrentSettings(), TSettings{});
  }

  // The replay shows the game on the cube when the cube is the view: the
  // marks in their colours and the last move's dot.
  void replayOnTheCube() {
    TBoardView look = StandardLook();
    TReplayView replay(look, nullptr, true);
    QVERIFY(replay.CubeView && replay.Board->isHidden());
    TArchivedGame game;
    game.Moves = {21, 42, 0, 63};
    replay.Show(game);
    replay.GoTo(4);
    const QImage picture = replay.CubeView->grab().toImage();
    auto colourOf = [&](uint8_t cell) { return PixelAt(picture, replay.CubeView->CellCentre(cell)); };
    QCOMPARE(colourOf(21), Red);
    QCOMPARE(colourOf(42), Blue);
    QCOMPARE(colourOf(0), Red);
    QCOMPARE(colourOf(63), Black);  // the last move
    replay.GoTo(3);
    QCOMPARE(PixelAt(replay.CubeView->grab().toImage(), replay.CubeView->CellCentre(63)), Grey);
    // A review's winning move is outlined on the cube too, until the next step.
    const QImage plain = replay.CubeView->grab().toImage();
    replay.Outline(uint64_t(1) << 63);
    QVERIFY(replay.CubeView->grab().toImage() != plain);
    replay.GoTo(3);
    QCOMPARE(replay.CubeView->grab().toImage(), plain);

    TStatsDialog layers({}, look), cube({}, look, {}, nullptr, nullptr, true);
    QVERIFY(!layers.Replay->CubeView && cube.Replay->CubeView);
  }
};

QTEST_MAIN(TCubeTest)
#include "cube_test.moc"
