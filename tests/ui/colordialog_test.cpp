// The colour dialog: palette marks, the close query and its messages,
// "Отмена", and what persists between openings.
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "ui/boardimage.h"
#include "ui/colordialog.h"
#include "ui_support.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;

QPoint SwatchCentre(int column, int row) { return QPoint(44 * (column - 1) + 21, 15 * (row - 1) + 7); }

// Pixels of a colour inside the swatch's 41 x 12 interior.
int InSwatch(const TColorDialog& form, int column, int row, uint32_t colour) {
  const int X1 = 44 * (column - 1), Y1 = 15 * (row - 1);
  return CountPixels(form.PaletteImage->Canvas(), X1 + 1, Y1 + 1, X1 + 42, Y1 + 13, colour);
}

// The swatches carrying a cross: interior pixels of the cross colour
// (white in column 1, black in column 2).
QList<QPoint> MarkedSwatches(const TColorDialog& form) {
  QList<QPoint> marked;
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= 8; ++r)
      if (InSwatch(form, c, r, c == 1 ? White : Black) > 0) marked << QPoint(c, r);
  return marked;
}

}  // namespace

class TColorDialogTest : public QObject {
  Q_OBJECT

  TColors Colors = DefaultColors;
  std::unique_ptr<TColorDialog> Form;
  TMessages Messages;

  void Choose(int item) {
    QListWidgetItem* it = Form->ColorList->item(item);
    QTest::mouseClick(Form->ColorList->viewport(), Qt::LeftButton, {}, Form->ColorList->visualItemRect(it).center());
  }
  void ClickSwatch(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Form->PaletteImage, button, {}, SwatchCentre(column, row));
  }
  void Open() {
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
  }

private slots:
  void init() {
    Colors = DefaultColors;
    Messages = {};
    Form = std::make_unique<TColorDialog>(Colors);
    Form->ShowMessage = Messages.Hook();
  }
  void cleanup() { Form.reset(); }

  void layoutAndCaptions() {
    QCOMPARE(Form->windowTitle(), QStringLiteral("Настройка цвета"));
    QCOMPARE(Form->size(), QSize(248, 169));
    QStringList items;
    for (int i = 0; i < Form->ColorList->count(); ++i) items << Form->ColorList->item(i)->text();
    QCOMPARE(items, QStringList({"Первый игрок", "Второй игрок", "Фон", "Поле", "Сетка", "Мигание", "Курсор"}));
    QCOMPARE(Form->PaletteImage->geometry(), QRect(152, 8, 87, 119));
    QCOMPARE(Form->OkButton->text(), QStringLiteral("OK"));
    QCOMPARE(Form->CancelButton->text(), QStringLiteral("Отмена"));
    // Every swatch in its palette colour.
    for (int c = 1; c <= 2; ++c)
      for (int r = 1; r <= 8; ++r)
        QCOMPARE(InSwatch(*Form, c, r, Palette[size_t(c - 1)][size_t(r - 1)]), 41 * 12);
  }

  void openingChoosesAnItemAndThePaletteAnswersAtOnce_data() {
    QTest::addColumn<int>("current");  // the list's current row before opening; -1 none
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QPoint>("mark");
    QTest::newRow("first opening: the first item") << -1 << int(ColorFirst) << QPoint(2, 2);  // red
    QTest::newRow("a current item is chosen") << int(ColorGrid) << int(ColorGrid) << QPoint(1, 1);  // black
  }
  void openingChoosesAnItemAndThePaletteAnswersAtOnce() {
    QFETCH(int, current);
    QFETCH(int, chosen);
    QFETCH(QPoint, mark);
    if (current >= 0) Form->ColorList->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    Open();
    QCOMPARE(Form->ColorList->selectedItems().size(), 1);
    QCOMPARE(Form->ColorList->row(Form->ColorList->selectedItems().first()), chosen);
    QVERIFY(Form->PaletteActive);
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({mark}));
    ClickSwatch(1, 3);  // the first click on the palette already counts
    QCOMPARE(Colors[size_t(chosen)], 0x008000u);
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({QPoint(1, 3)}));
  }

  void choosingAnItemMarksItsColour() {
    Open();
    Choose(ColorBack);  // purple: column 1, row 6, white cross
    QVERIFY(Form->PaletteActive);
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({QPoint(1, 6)}));
    QVERIFY(InSwatch(*Form, 1, 6, 0x800080) > 0);  // the colour stays under the cross
    Choose(ColorFirst);  // red: column 2, row 2, black cross; the old mark is gone
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({QPoint(2, 2)}));
    QVERIFY(InSwatch(*Form, 2, 2, Black) > 0);
  }

  void paletteClickChangesTheColourAtOnce() {
    Open();
    Choose(ColorCursor);  // white: column 2, row 8
    ClickSwatch(2, 8, Qt::RightButton);  // the marked swatch: nothing changes
    QCOMPARE(Colors, DefaultColors);
    ClickSwatch(1, 7, Qt::RightButton);  // any button picks
    QCOMPARE(Colors[ColorCursor], 0x808000u);
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({QPoint(1, 7)}));
    // A click on the gap right of column 1 counts for column 1.
    QTest::mouseClick(Form->PaletteImage, Qt::LeftButton, {}, QPoint(43, 15 * 2 + 5));
    QCOMPARE(Colors[ColorCursor], 0x008000u);
  }

  void colourOutsideThePaletteIsUnmarkedAndReplacedByAnyClick() {
    Colors[ColorField] = 0x123456;
    Open();
    Choose(ColorField);
    QVERIFY(MarkedSwatches(*Form).isEmpty());
    ClickSwatch(1, 1);
    QCOMPARE(Colors[ColorField], 0x000000u);
  }

  void closeQueryMessages_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    // Defaults: red, blue, purple background, grey field, black grid.
    QTest::newRow("grid = background") << int(ColorGrid) << 1 << 6 << "Цвета сетки и фона не должны совпадать.";
    QTest::newRow("grid = field") << int(ColorGrid) << 1 << 8 << "Цвета сетки и поля не должны совпадать.";
    QTest::newRow("players equal") << int(ColorSecond) << 2 << 2 << "Цвета игроков и фона не должны совпадать.";
    QTest::newRow("player = background") << int(ColorFirst) << 1 << 6 << "Цвета игроков и фона не должны совпадать.";
    QTest::newRow("grid = player") << int(ColorGrid) << 2 << 2 << "Цвета игроков и сетки не должны совпадать.";
    QTest::newRow("first player = field") << int(ColorFirst) << 1 << 8 << "Цвета игроков и поля не должны совпадать.";
    QTest::newRow("second player = field") << int(ColorSecond) << 1 << 8 << "Цвета игроков и поля не должны совпадать.";
    QTest::newRow("blink = background is allowed") << int(ColorBlink) << 1 << 6 << "";
  }
  void closeQueryMessages() {
    QFETCH(int, item);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, message);
    Open();
    Choose(item);
    ClickSwatch(column, row);
    QTest::mouseClick(Form->OkButton, Qt::LeftButton);
    if (message.isEmpty()) {
      QVERIFY(Messages.Texts.isEmpty());
      QVERIFY(!Form->isVisible());
      QCOMPARE(Form->result(), int(QDialog::Accepted));
    } else {
      QCOMPARE(Messages.Texts, QStringList({message}));
      QVERIFY(Form->isVisible());  // stays open with the colours as they are
      QCOMPARE(Colors[size_t(item)], Palette[size_t(column - 1)][size_t(row - 1)]);
    }
  }

  void firstFailingTestChoosesTheMessage() {
    // Grid equal to the background and to a player: the first test wins.
    Colors[ColorGrid] = Colors[ColorBack] = Colors[ColorFirst] = 0x00FF00;
    QCOMPARE(ColorClash(Colors), QStringLiteral("Цвета сетки и фона не должны совпадать."));
  }

  void everyWayOfClosingAsksTheQuery() {
    Open();
    Choose(ColorGrid);
    ClickSwatch(1, 6);  // grid = background
    QTest::mouseClick(Form->OkButton, Qt::LeftButton);
    QVERIFY(Form->isVisible());
    Form->close();  // the close box
    QVERIFY(Form->isVisible());
    QCOMPARE(Messages.Texts.size(), 2);
    // The close box keeps the changes, as "OK" does.
    ClickSwatch(2, 1);
    Form->close();
    QVERIFY(!Form->isVisible());
    QCOMPARE(Colors[ColorGrid], 0xC0C0C0u);
  }

  void cancelRestoresAndSelectionPersists() {
    Open();
    Choose(ColorSecond);
    ClickSwatch(1, 3);
    ClickSwatch(1, 2);
    QCOMPARE(Colors[ColorSecond], 0x000080u);
    QTest::mouseClick(Form->CancelButton, Qt::LeftButton);
    QVERIFY(!Form->isVisible());
    QCOMPARE(Colors, DefaultColors);
    QVERIFY(Messages.Texts.isEmpty());

    // Reopened: the list keeps its choice, and its cross shows the colour
    // now in effect, the one restored.
    Open();
    QCOMPARE(Form->ColorList->selectedItems().size(), 1);
    QCOMPARE(Form->ColorList->row(Form->ColorList->selectedItems().first()), int(ColorSecond));
    QVERIFY(Form->PaletteActive);
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({QPoint(1, 4)}));  // blue
  }

  void reopenedAfterAChangeElsewhereMarksTheNewColour() {
    // Between two openings the window may change the colours ("Стандартные",
    // setup.dat): the cross follows them, not the last drawing.
    Open();
    Choose(ColorBack);
    QTest::mouseClick(Form->OkButton, Qt::LeftButton);
    QVERIFY(!Form->isVisible());
    Colors[ColorBack] = 0x008080;  // olive: column 2, row 5
    Open();
    QCOMPARE(MarkedSwatches(*Form), QList<QPoint>({QPoint(2, 5)}));
  }

  void escapeIsCancel_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Отмена") << false;
    QTest::newRow("Esc") << true;
  }
  void escapeIsCancel() {
    // From a clash and from colours that pass alike, the colours go back and
    // the dialog closes.
    QFETCH(bool, byEscape);
    for (int swatch : {6, 3}) {  // grid = background (a clash), grid = green
      Open();
      Choose(ColorGrid);
      ClickSwatch(1, swatch);
      if (byEscape)
        QTest::keyClick(Form->ColorList, Qt::Key_Escape);
      else
        QTest::mouseClick(Form->CancelButton, Qt::LeftButton);
      QVERIFY(!Form->isVisible());
      QCOMPARE(Form->result(), int(QDialog::Rejected));
      QCOMPARE(Colors, DefaultColors);
    }
    QVERIFY(Messages.Texts.isEmpty());
  }

  void cancelAlwaysCloses() {
    // Colours that clash already when the dialog opens (no longer reachable
    // from setup.dat, but never a trap): "Отмена" restores them and closes.
    Colors[ColorGrid] = Colors[ColorBack];
    Open();
    Choose(ColorGrid);
    ClickSwatch(2, 1);
    QTest::mouseClick(Form->CancelButton, Qt::LeftButton);
    QCOMPARE(Colors[ColorGrid], Colors[ColorBack]);
    QVERIFY(!Form->isVisible());
  }
};

QTEST_MAIN(TColorDialogTest)
#include "colordialog_test.moc"
