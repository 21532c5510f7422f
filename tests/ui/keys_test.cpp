// Keyboard play in the main window: arrows within a layer, Page Up/Down
// between layers, Enter and Space play through the click path, mouse and
// keys share the cursor; menus, the board and the dialogs carry accessible
// names.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>

#include "ui/about.h"
#include "ui/boardimage.h"
#include "ui/colordialog.h"
#include "ui/mainwindow.h"
#include "ui_support.h"

namespace {

constexpr uint32_t Cursor = 0x00FF00;

// True when the cursor colour shows on the cell's outline and nowhere else.
// (Neighbours share edges, so the edge towards the previous cursor cell may
// have its grid colour back; the others keep the cursor's.)
bool CursorOn(TMainWindow& form, uint8_t cell) {
  const int s = form.Board.Scale;
  const TCellOrigin o = CellOrigin(cell, s);
  const TCanvas& canvas = form.BoardImage->Canvas();
  const int inside = CountPixels(canvas, o.X0, o.Y0 - 8 * s, o.X0 + 19 * s + 1, o.Y0 + 1, Cursor);
  return inside > 0 && inside == CountPixels(canvas, 0, 0, canvas.Width(), canvas.Height(), Cursor);
}

}  // namespace

class TKeysTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;
  TMessages& Messages = Fixture.Messages;

  std::unique_ptr<TMainWindow> Start() {
    auto form = Fixture.Start();
    form->Board.CursorColor = Cursor;  // apart from the grid and the marks
    return form;
  }

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  void arrowsAndPagesMoveTheCursor() {
    auto form = Start();
    QVERIFY(form->BoardImage->hasFocus() || QApplication::focusWidget() == nullptr);
    TBoardView& view = form->Board;
    QCOMPARE(view.Highlighted, NoCell);
    QTest::keyClick(form->BoardImage, Qt::Key_Right);  // the first key shows the cursor
    const uint8_t first = view.Highlighted;
    QVERIFY(first < 64);
    QVERIFY(CursorOn(*form, first));
    struct {
      Qt::Key Key;
      int Dx, Dy, Dz;
    } steps[] = {{Qt::Key_Right, 1, 0, 0},    {Qt::Key_Up, 0, 1, 0},       {Qt::Key_PageUp, 0, 0, 1},
                 {Qt::Key_Left, -1, 0, 0},    {Qt::Key_Down, 0, -1, 0},    {Qt::Key_PageDown, 0, 0, -1},
                 {Qt::Key_PageDown, 0, 0, -1}, {Qt::Key_PageDown, 0, 0, -1}};
    for (const auto& s : steps) {
      const uint8_t from = view.Highlighted;
      QTest::keyClick(form->BoardImage, s.Key);
      const uint8_t to = NeighbourCell(from, s.Dx, s.Dy, s.Dz);
      QCOMPARE(view.Highlighted, to);
      QVERIFY2(CursorOn(*form, to), qPrintable(QString::number(to)));
    }
  }

  void enterAndSpacePlayLikeAClickAndMixWithTheMouse() {
    auto form = Start();
    TGame& game = form->Game;
    QCOMPARE(game.Record().MoveNo, 1);  // the computer opened
    // The mouse puts the cursor on an empty cell, the keys go on from there.
    uint8_t target = 0;
    while (game.Position().CellAt(target) != 0 ||
           game.Position().CellAt(NeighbourCell(target, 1, 0, 0)) != 0 || target % 4 == 3)
      ++target;
    const TCellOrigin p = CellHitPoint(target, form->Board.Scale);
    QTest::mouseMove(form->BoardImage, QPoint(p.X0, p.Y0));
    QTRY_COMPARE(form->Board.Highlighted, target);
    QTest::keyClick(form->BoardImage, Qt::Key_Right);
    const uint8_t cell = NeighbourCell(target, 1, 0, 0);
    QCOMPARE(form->Board.Highlighted, cell);
    QTest::keyClick(form->BoardImage, Qt::Key_Return);
    QCOMPARE(game.Record().MoveNo, 3);  // the player's move and the computer's reply
    QCOMPARE(game.Record().History[2].Move, cell);
    QCOMPARE(game.Position().CellAt(cell), 2);
    QVERIFY(CursorOn(*form, cell));  // the cursor stays where it was
    // An occupied cell refuses the key as it refuses a click.
    QTest::keyClick(form->BoardImage, Qt::Key_Space);
    QCOMPARE(game.Record().MoveNo, 3);
    // Space plays an empty cell: with three marks on the board, the column
    // of four cells through the cursor has one, found with Page Up / Down.
    for (int i = 0; i < 3; ++i) QTest::keyClick(form->BoardImage, Qt::Key_PageDown);
    while (game.Position().CellAt(form->Board.Highlighted) != 0 && form->Board.Highlighted < 48)
      QTest::keyClick(form->BoardImage, Qt::Key_PageUp);
    const uint8_t next = form->Board.Highlighted;
    QCOMPARE(game.Position().CellAt(next), 0);
    QCOMPARE(next % 16, cell % 16);
    QTest::keyClick(form->BoardImage, Qt::Key_Space);
    QCOMPARE(game.Record().MoveNo, 5);
    QCOMPARE(game.Record().History[4].Move, next);
    QVERIFY(game.Record().Consistent(game.Position()));
  }

  void accessibleNames() {
    auto form = Start();
    QVERIFY(!form->BoardImage->accessibleName().isEmpty());
    QVERIFY(form->BoardImage->accessibleDescription().contains(QStringLiteral("Page Up")));
    const QList<QMenu*> menus = form->findChildren<QMenu*>();
    QVERIFY(menus.size() >= 5);
    for (QMenu* menu : menus) {
      // Read out without the & that marks the Alt letter.
      QCOMPARE(menu->accessibleName(), QString(menu->title()).remove(QLatin1Char('&')));
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(menu);
      QVERIFY(iface);
      for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* item = iface->child(i);
        if (item->role() == QAccessible::Separator) continue;
        QVERIFY2(!item->text(QAccessible::Name).isEmpty(), qPrintable(menu->title()));
      }
    }
    QCOMPARE(form->ColorDialog->accessibleName(), QStringLiteral("Настройка цвета"));
    QCOMPARE(form->AboutBox->accessibleName(), QStringLiteral("О программе"));
  }
};

QTEST_MAIN(TKeysTest)
#include "keys_test.moc"
