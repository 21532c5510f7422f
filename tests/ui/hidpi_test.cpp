// The board on a screen of twice the pixels (run with QT_SCALE_FACTOR=2):
// drawn at device pixels, so it is the layered board at the doubled unit,
// pixel for pixel, not a small picture scaled up; and clicks still land.
#include <QtTest>

#include "ui/boardimage.h"
#include "ui/mainwindow.h"
#include "ui_support.h"

class THiDpiTest : public QObject {
  Q_OBJECT
  TWindowFixture F;

private slots:
  void init() { F.Begin(); }
  void cleanup() { F.End(); }

  void boardIsDrawnAtDevicePixels() {
    auto form = F.Start();
    QCOMPARE(form->devicePixelRatioF(), 2.0);
    QCOMPARE(form->BoardUnit(), 2);  // "Среднее"
    QCOMPARE(int(form->Board.Scale), 4);
    QCOMPARE(form->BoardImage->size(), QSize(188, 308));

    // The same position drawn by the board view at unit 4 on a 1x canvas.
    TBoardView reference = form->Board;
    TCanvas expected(BoardImageWidth, BoardImageHeight, 0xFFFFFF);
    expected.BrushColor = 0xFFFFFF;
    expected.Rectangle(0, 0, 376, 616);
    reference.DrawBoard(expected);
    const TCanvas& canvas = form->BoardImage->Canvas();
    int differ = 0;
    for (int y = 0; y < 616; ++y)
      for (int x = 0; x < 376; ++x) differ += canvas.Pixel(x, y) != expected.Pixel(x, y);
    QCOMPARE(differ, 0);

    // What reaches the screen is that canvas, one canvas pixel per device
    // pixel (the last-move dot aside).
    const QImage shown = form->BoardImage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(376, 616));
    const TBoardMarker dot = *form->BoardImage->Marker();
    int blurred = 0;
    for (int y = 0; y < 616; ++y)
      for (int x = 0; x < 376; ++x) {
        if (std::hypot(x + 0.5 - dot.X, y + 0.5 - dot.Y) < dot.Radius + dot.RimWidth + 2) continue;
        const uint32_t c = canvas.Pixel(x, y);
        blurred += shown.pixel(x, y) != qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
      }
    QCOMPARE(blurred, 0);

    // A click in logical pixels plays the cell under it.
    uint8_t cell = 0;
    while (form->Game.Position().CellAt(cell) != 0) ++cell;
    const TCellOrigin p = CellHitPoint(cell, 4);
    QTest::mouseClick(form->BoardImage, Qt::LeftButton, {}, QPoint(p.X0 / 2, p.Y0 / 2));
    QCOMPARE(form->Game.Record().History[2].Move, cell);
  }
};

QTEST_MAIN(THiDpiTest)
#include "hidpi_test.moc"
