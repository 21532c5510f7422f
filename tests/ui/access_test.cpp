// The window as a screen reader reads it, through Qt's accessibility
// interfaces: the board's 64 cells (names, content, where they are, the
// cursor as focus) in both views, the status line saying moves and hints,
// the hidden diagnostic labels left out, and a name on every control of
// every dialog. The same through AT-SPI in a real X server: scripts/atspi-test.
#include <QAccessible>
#include <QDialog>
#include <QStatusBar>
#include <QtTest>
#include <memory>

#include "ui/about.h"
#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "ui/boardviews.h"
#include "ui/colordialog.h"
#include "ui/cubewidget.h"
#include "ui/lessondialog.h"
#include "ui/mainwindow.h"
#include "ui/netdialog.h"
#include "ui/puzzledialog.h"
#include "ui/replayview.h"
#include "ui/statsdialog.h"
#include "ui/statusline.h"
#include "ui_support.h"

namespace {

QAccessibleInterface* Iface(QObject* Object) { return QAccessible::queryAccessibleInterface(Object); }

// Every interface under Root, Root included (bounded: a tree is finite, a
// cycle would not be).
QList<QAccessibleInterface*> Tree(QAccessibleInterface* Root) {
  QList<QAccessibleInterface*> all{Root};
  for (int i = 0; i < all.size() && all.size() < 5000; ++i)
    for (int c = 0, n = all[i]->childCount(); c < n; ++c)
      if (QAccessibleInterface* child = all[i]->child(c)) all << child;
  return all;
}

// The controls a keyboard user lands on that carry no name.
QStringList Unnamed(QWidget* Root) {
  static const QList<QAccessible::Role> controls{
      QAccessible::PushButton, QAccessible::CheckBox,  QAccessible::RadioButton, QAccessible::ComboBox,
      QAccessible::EditableText, QAccessible::SpinBox, QAccessible::List,        QAccessible::Table,
      QAccessible::PageTab,    QAccessible::Slider,    QAccessible::Tree,        QAccessible::ProgressBar};
  QStringList unnamed;
  for (QAccessibleInterface* each : Tree(Iface(Root))) {
    if (!controls.contains(each->role()) || !each->text(QAccessible::Name).trimmed().isEmpty()) continue;
    QObject* object = each->object();
    unnamed << QStringLiteral("%1 (role %2)")
                   .arg(object ? QString::fromUtf8(object->metaObject()->className()) + QLatin1Char(' ') +
                                     object->objectName()
                               : QStringLiteral("?"))
                   .arg(int(each->role()));
  }
  return unnamed;
}

}  // namespace

class TAccessTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;

private slots:
  void init() { Fixture.Begin(); }
  void cleanup() { Fixture.End(); }

  void cellsAreNamedByPlaceAndContent() {
    struct {
      uint8_t Cell, Content;
      bool Hint;
      const char* Name;
    } cases[] = {
        {0, 0, false, "Слой 1, ряд 1, клетка 1: пусто"},
        {1, 1, false, "Слой 1, ряд 1, клетка 2: крестик"},
        {4, 2, false, "Слой 1, ряд 2, клетка 1: нолик"},
        {38, 0, true, "Слой 3, ряд 2, клетка 3: пусто, подсказка"},
        {63, 1, false, "Слой 4, ряд 4, клетка 4: крестик"},
    };
    for (const auto& c : cases) QCOMPARE(CellSpoken(c.Cell, c.Content, c.Hint), QString::fromUtf8(c.Name));
    QCOMPARE(MoveSpoken(QStringLiteral("Компьютер"), 22), QStringLiteral("Компьютер: слой 2, ряд 2, клетка 3"));
  }

  // Every pixel of a cell's area is in that cell's hit area, at every scale.
  void layerAreasLieOnTheirCells() {
    for (int scale = 1; scale <= 8; ++scale) {
      TBoardView view;
      view.Scale = uint8_t(scale);
      for (uint8_t cell = 0; cell < 64; ++cell) {
        const QRect area = LayerCellArea(cell, scale);
        QVERIFY(area.width() >= 4 * scale && area.height() >= 4 * scale);
        for (int y = area.top(); y <= area.bottom(); ++y)
          for (int x = area.left(); x <= area.right(); ++x)
            QVERIFY2(view.CellAtPoint(x, y) == cell, qPrintable(QStringLiteral("cell %1 scale %2").arg(cell).arg(scale)));
      }
    }
  }

  // The layers list the 64 cells in cell order, each on screen where a
  // click plays it, with the position's content; the overlays are not listed.
  void layersExposeTheirCells() {
    auto form = Fixture.Start();
    form->Item("Coordinates")->trigger();  // an overlay child of the board
    QAccessibleInterface* board = Iface(form->BoardImage);
    QCOMPARE(board->childCount(), 64);
    int crosses = 0;
    for (uint8_t cell = 0; cell < 64; ++cell) {
      QAccessibleInterface* child = board->child(cell);
      QCOMPARE(board->indexOfChild(child), int(cell));
      QCOMPARE(child->parent(), board);
      QCOMPARE(child->role(), QAccessible::Button);
      QCOMPARE(child->text(QAccessible::Name), CellSpoken(cell, form->Board.Position.CellAt(cell)));
      crosses += form->Board.Position.CellAt(cell) == 1;
      const QPoint centre = form->BoardImage->mapFromGlobal(child->rect().center());
      const double ratio = form->BoardImage->Ratio();
      QCOMPARE(form->Board.CellAtPoint(int(centre.x() * ratio), int(centre.y() * ratio)), cell);
      QCOMPARE(board->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    QCOMPARE(crosses, 1);  // the computer has opened
    // A move of the player's and the computer's answer show in the names.
    uint8_t empty = 0;
    while (form->Board.Position.CellAt(empty) != 0) ++empty;
    form->PlayCell(empty);
    QCOMPARE(board->child(empty)->text(QAccessible::Name), CellSpoken(empty, 2));
    const uint8_t reply = form->Game.LastMove();
    QVERIFY(reply != empty && reply < 64);
    QCOMPARE(board->child(reply)->text(QAccessible::Name), CellSpoken(reply, 1));
  }

  // The status line's name says the last move, the hint and the ending
  // besides its text; the text itself is as before.
  void statusLineSaysMovesAndHints() {
    auto form = Fixture.Start();
    const uint8_t opening = form->Game.LastMove();
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Ваш ход"));
    QCOMPARE(form->StatusLine->accessibleName(), MoveSpoken(QStringLiteral("Компьютер"), opening) + QStringLiteral(". Ваш ход"));
    uint8_t empty = 0;
    while (form->Board.Position.CellAt(empty) != 0) ++empty;
    form->PlayCell(empty);
    QCOMPARE(form->StatusLine->accessibleName(),
             MoveSpoken(QStringLiteral("Компьютер"), form->Game.LastMove()) + QStringLiteral(". Ваш ход"));
    form->Item("Hint")->trigger();
    const uint8_t hint = form->Board.Hinted;
    QVERIFY(hint < 64);
    QCOMPARE(form->StatusLine->accessibleName(), MoveSpoken(QStringLiteral("Подсказка"), hint) + QStringLiteral(". Ваш ход"));
    QCOMPARE(Iface(form->BoardImage)->child(hint)->text(QAccessible::Name), CellSpoken(hint, 0, true));
    // A new game starts from what the new game says.
    form->Item("NewGame")->trigger();
    QCOMPARE(form->StatusLine->accessibleName(),
             MoveSpoken(QStringLiteral("Компьютер"), form->Game.LastMove()) + QStringLiteral(". Ваш ход"));
    QCOMPARE(MoverWord(form->Game, form->Board, 2), QStringLiteral("Вы"));
    // Two players: the colour says who moved.
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    form->PlayCell(0);
    QCOMPARE(form->StatusLine->accessibleName(), QStringLiteral("Красные: слой 1, ряд 1, клетка 1. Ход синих"));
  }

  // The keyboard cursor is the focused cell, in the layers and in the cube.
  void cursorIsTheFocusedCell() {
    auto form = Fixture.Start();
    form->activateWindow();
    for (const char* view : {"ViewLayers", "ViewCube"}) {
      form->Item(view)->trigger();
      QWidget* shown = form->Views->View() == ViewCube ? static_cast<QWidget*>(form->Views->Cube) : form->BoardImage;
      QTRY_VERIFY(shown->hasFocus());
      QAccessibleInterface* board = Iface(shown);
      QCOMPARE(board->childCount(), 64);
      QTest::keyClick(shown, Qt::Key_Right);
      QTest::keyClick(shown, Qt::Key_PageUp);
      const uint8_t cursor = form->Board.Highlighted;
      QVERIFY(cursor < 64);
      for (uint8_t cell = 0; cell < 64; ++cell)
        QCOMPARE(bool(board->child(cell)->state().focused), cell == cursor);
      QCOMPARE(board->focusChild(), board->child(cursor));
      QVERIFY(shown->rect().contains(shown->mapFromGlobal(board->child(cursor)->rect().center())));
    }
  }

  // The diagnostic labels keep their texts but are nowhere in the tree.
  void diagnosticLabelsAreNotInTheTree() {
    auto form = Fixture.Start();
    QVERIFY(!form->NoteLabel->text().isEmpty());
    for (QAccessibleInterface* each : Tree(Iface(form.get()))) {
      QVERIFY(each->object() != form->NoteLabel && each->object() != form->DetailLabel);
      QVERIFY(each->text(QAccessible::Name) != form->NoteLabel->text());
    }
    QVERIFY(Tree(Iface(form.get())).contains(Iface(form->BoardImage)));
    QVERIFY(Tree(Iface(form.get())).contains(Iface(form->StatusLine)));
  }

  // Every control of every dialog has a name a screen reader says.
  // A replayed game reads as cells on the layers and the cube, each step's
  // marks in the names; its cells are only looked at, never pressed.
  void replayExposesItsCells() {
    auto form = Fixture.Start();
    for (bool cube : {false, true}) {
      TReplayView replay(form->Board, nullptr, cube);
      replay.ShowMoves({0, 21, 42});
      replay.GoTo(2);
      QWidget* board = cube ? static_cast<QWidget*>(replay.CubeView) : replay.Board;
      QAccessibleInterface* cells = Iface(board);
      QCOMPARE(cells->childCount(), 64);
      const std::pair<uint8_t, uint8_t> shown[] = {{0, 1}, {21, 2}, {42, 0}, {63, 0}};
      for (auto [cell, content] : shown) QCOMPARE(cells->child(cell)->text(QAccessible::Name), CellSpoken(cell, content));
      QVERIFY(cells->child(0)->actionInterface()->actionNames().isEmpty());
      replay.GoTo(3);
      QCOMPARE(cells->child(42)->text(QAccessible::Name), CellSpoken(42, 1));
    }
  }

  void dialogControlsHaveNames() {
    auto form = Fixture.Start();
    TBoardView look = form->Board;
    look.Scale = 1;
    std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> dialogs;
    dialogs.emplace_back("statistics", std::make_unique<TStatsDialog>(std::vector<TArchivedGame>{}, look, QString(),
                                                                      form.get(), form->GameLog->Archive()));
    dialogs.emplace_back("puzzles", std::make_unique<TPuzzleDialog>(look, form->GameLog->Archive(), form.get()));
    dialogs.emplace_back("lessons", std::make_unique<TLessonDialog>(look, form->GameLog->Archive(), form.get()));
    dialogs.emplace_back("network", std::make_unique<TNetDialog>(*form));
    std::vector<std::pair<const char*, QDialog*>> shown{{"colours", static_cast<QDialog*>(form->ColorDialog)},
                                                        {"about", static_cast<QDialog*>(form->AboutBox)}};
    for (auto& [name, dialog] : dialogs) shown.emplace_back(name, dialog.get());
    for (auto& [name, dialog] : shown) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      const QStringList unnamed = Unnamed(dialog);
      QVERIFY2(unnamed.isEmpty(), qPrintable(QString::fromUtf8(name) + QStringLiteral(": ") + unnamed.join(QStringLiteral(", "))));
      dialog->hide();
    }
  }
};

QTEST_MAIN(TAccessTest)
#include "access_test.moc"
