// The main window: menu tree, sizes, clicks and the computer's reply, the
// blink, settings, start-up with damaged files, saving at exit, side windows.
#include <QActionGroup>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <QFileInfo>
#include <sys/wait.h>
#include <unistd.h>

#include "learning/knowbase.h"
#include "ui/about.h"
#include "ui/boardimage.h"
#include "ui/colordialog.h"
#include "ui/helpview.h"
#include "ui/mainwindow.h"
#include "ui_support.h"

namespace {

// Colours are kept as 0xBBGGRR, with red in the low byte: 0x0000FF is red and 0xFF0000 is blue,
// the reverse of the usual RGB notation.
constexpr uint32_t Red = 0x0000FF, Blue = 0xFF0000, Purple = 0x800080, Grey = 0x808080, White = 0xFFFFFF;

// Nine lines ending in CR LF: size, start mode, then seven colours in decimal. 255 is Red,
// 16711680 is Blue, 8388736 is the Purple background, 8421504 is the Grey field and 0 is the grid;
// the eighth line is the blink colour. The level would be the tenth line, so tests append it
// themselves.
const QByteArray DefaultSetup = "2\r\n1\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n16777215\r\n16777215\r\n";

// A point well inside the drawn cell (and inside its hit area).
QPoint CellCentre(uint8_t cell, int scale) {
  // The origin is the cell's lower left part, so the point goes right and up from it. At scale 2
  // the offset is 19 pixels right and 8 up; at scale 1 the integer division gives 9 right and 4
  // up.
  const TCellOrigin o = CellOrigin(cell, scale);
  return QPoint(o.X0 + 19 * scale / 2, o.Y0 - 4 * scale);
}

// Reads the drawing surface and not the screen, at the board's present scale, so the same call
// stays right after a size change.
uint32_t CellPixel(TMainWindow& form, uint8_t cell) {
  const QPoint p = CellCentre(cell, form.Board.Scale);
  return form.BoardImage->Canvas().Pixel(p.x(), p.y());
}

// Samples one pixel per cell, so a cell counts as showing a colour when its middle has it. The
// comparison adds 0 or 1 to the sum.
int CellsShowing(TMainWindow& form, uint32_t colour) {
  int n = 0;
  for (uint8_t c = 0; c < 64; ++c) n += CellPixel(form, c) == colour;
  return n;
}

// Gives NoCell on a full board; the tests here call it after at most one move.
uint8_t FirstEmptyCell(TMainWindow& form) {
  for (uint8_t c = 0; c < 64; ++c)
    if (form.Game.Position().CellAt(c) == 0) return c;
  return NoCell;
}

// Sends a real mouse event to the board's widget, so the window's own hit test turns the point
// back into a cell. Turn, legality and the computer's reply are therefore exercised as in play.
void Click(TMainWindow& form, uint8_t cell, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(form.BoardImage, button, {}, CellCentre(cell, form.Board.Scale));
}

// One line of the menu tree: depth, name, caption, tag, kind.
QString Describe(QAction* action, int depth) {
  // The order of the questions matters: separators and submenus are sorted out first, and a
  // checkable item counts as "check" only when it belongs to no group. A star marks the item that
  // is on, so the text also pins down the initial state.
  QString kind = action->isSeparator() ? "separator"
                 : action->menu()      ? "submenu"
                 : action->isCheckable() && !action->actionGroup() ? (action->isChecked() ? "check*" : "check")
                 : action->isCheckable() ? (action->isChecked() ? "radio*" : "radio")
                                         : "command";
  // Empty parts still leave their spaces, so a separator without a caption shows two in a row, and
  // an item without data has tag 0.
  return QStringLiteral("%1 %2 %3 %4 %5")
      .arg(depth)
      .arg(action->objectName(), action->text())
      .arg(action->data().toInt())
      .arg(kind);
}

// Goes depth first: a submenu's own line comes before the lines of its items, which are one level
// deeper. Both lists grow in step, so the caller can check texts and actions from a single pass.
void Walk(const QList<QAction*>& actions, int depth, QStringList& out, QList<QAction*>& all) {
  for (QAction* a : actions) {
    out << Describe(a, depth);
    all << a;
    if (a->menu()) Walk(a->menu()->actions(), depth + 1, out, all);
  }
}

}  // namespace

// Tests of the whole window, driven through menu items, mouse events and the files in a working
// directory. A test first puts setup.dat, knowbase.dat or the dictionary in the state it needs,
// then calls Start, since the window reads them as it starts. Results are read from the game, the
// canvas, the saved files and the collected messages.
class TMainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWorkDir> Work;
  // Collects the texts the window would show to the user. A test that expects a quiet run checks
  // that the list is empty.
  TMessages Messages;

  // The window belongs to the caller and lives in the test's scope, so a test can end one run and
  // start another by closing a block. A window that is not exposed in time gives a warning and the
  // test goes on.
  std::unique_ptr<TMainWindow> Start() {
    auto form = std::make_unique<TMainWindow>(Messages.Hook());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("window not exposed");
    return form;
  }

  // Each message names its file with the full path and holds the given part
  // (the file layer's own text, or what the program does next).
  void ExpectMessages(const QString& file, const QStringList& parts) {
    // The number of messages must match exactly, so an extra message fails as surely as a missing
    // one. A failed check here leaves only this helper; the calling test still runs on to its next
    // line.
    QCOMPARE(Messages.Texts.size(), parts.size());
    // For setup.dat this gives "setup.dat (directory)", the form in which a message names its
    // file.
    const QString place = file + " (" + QFileInfo(Work->Path(file)).absolutePath() + ")";
    for (int i = 0; i < parts.size(); ++i) {
      QVERIFY2(Messages.Texts[i].contains(place), qPrintable(Messages.Texts[i]));
      QVERIFY2(Messages.Texts[i].contains(parts[i]), qPrintable(Messages.Texts[i]));
    }
  }

  // Two players fill row y = 1 of layer 1 (cells 0..3) for the first player.
  void WinForFirstPlayer(TMainWindow& form) {
    // The chosen start mode holds from the next game on, so the new game has to follow it.
    form.Item("StartTwoPlayers")->trigger();
    form.Item("NewGame")->trigger();
    // The sides take turns: the first gets 0, 1, 2, 3 and the second 16, 17, 18, which block
    // nothing. The seventh click completes the line, so the game ends with MoveNo 7.
    for (uint8_t cell : {0, 16, 1, 17, 2, 18, 3}) Click(form, cell);
  }

private slots:
  // Runs before each test function and each data row, so files and messages of one run can't reach
  // the next.
  void init() {
    Work = std::make_unique<TWorkDir>();
    Messages = {};
  }
  // Runs after the test function has returned, when its windows are gone, so what they write on
  // closing still finds the directory.
  void cleanup() { Work.reset(); }

  // Flattens the menu into text lines and compares them as a whole, so a moved, renamed or added
  // item fails. The same walk then supplies the actions for the checks of keys, enabled state, Alt
  // letters and groups.
  void menuTree() {
    auto form = Start();
    QStringList tree;
    QList<QAction*> all;
    Walk(form->menuBar()->actions(), 0, tree, all);
    // Depth, object name, caption, tag and kind, as Describe writes them. The tags are the numbers
    // the program works with and need not follow the menu's order: the levels run 2, 3, 0, 4, 1
    // from the weakest to the strongest.
    const QStringList expected{
        "0 Game &Игра 0 submenu",          "1 NewGame &Новая 0 command",       "1 TakeBack &Ход назад 0 command",
        "1 Redo Ход впе&рёд 0 command",
        "1 Hint &Подсказка 0 command",    "1 Statistics &Статистика... 0 command", "1 Puzzles &Задачи... 0 command",
        "1 Lessons &Уроки... 0 command",
        "1 NetworkGame Се&тевая игра... 0 command",
        "1 GameSeparator  0 separator",
        "1 Quit &Выход 0 command",        "0 Options &Опции 0 submenu",
        "1 BoardSize &Поле 0 submenu",          "2 SizeSmall &Малое 1 radio",          "2 SizeMedium &Среднее 2 radio*",
        "2 SizeLarge &Крупное 3 radio",         "2 SizeGiant &Гигант 4 radio",         "2 SizeSeparator  0 separator",
        "2 Colors &Цвета... 0 command",     "1 StartMode &Начинает 0 submenu",    "2 StartPlayer &Игрок 0 radio",
        "2 StartComputer &Компьютер 1 radio*",     "2 StartRandom &Случай 2 radio",        "2 StartAlternately &Очередь 3 radio",
        "2 StartTwoPlayers &2 игрока 4 radio",       "1 Level &Компьютер 0 submenu",   "2 LevelNovice &Новичок 2 radio",
        "2 LevelAmateur &Любитель 3 radio",     "2 LevelLearning &Обучаемый 0 radio*", "2 LevelExpert &Знаток 4 radio",
        "2 LevelMaster &Мастер 1 radio",         "1 View &Вид 0 submenu",               "2 ViewLayers &Слои 0 radio*",
        "2 ViewCube &Куб 1 radio",               "1 LineGuide &Линии через клетку 0 check",
        "1 ShowThrees Показывать &тройки 0 check", "1 Coordinates Ко&ординаты 0 check", "1 Sound &Звук 0 check*",
        "1 Language &Язык 0 submenu",        "2 LanguageSystem Как в &системе 0 radio*",
        "2 LanguageRussian &Русский 1 radio", "2 LanguageEnglish &English 2 radio",
        "1 Defaults &Стандартные 0 command", "1 SaveSettings Со&хранить 0 command",
        "0 Help По&мощь 0 submenu",        "1 HelpRules &Правила игры 1 command", "1 HelpProgram &Работа с программой 2 command",
        "1 HelpLearning &Самообучение 3 command", "1 HelpSeparator  0 separator",          "1 About &О программе 0 command",
    };
    QCOMPARE(tree, expected);
    // The standard keys, and no others.
    const std::map<QString, QString> keys{{"NewGame", "Ctrl+N"}, {"TakeBack", "Ctrl+Z"}, {"Redo", "Ctrl+Shift+Z"},
                                          {"Hint", "H"},         {"Quit", "Ctrl+Q"},      {"HelpRules", "F1"}};
    // An item outside the table must have an empty shortcut, which is what makes the table
    // complete in both directions.
    for (QAction* a : all) {
      const auto key = keys.find(a->objectName());
      QCOMPARE(a->shortcut().toString(), key == keys.end() ? QString() : key->second);
      // Nothing to take back (or redo) while only the computer's opening is on the board.
      QCOMPARE(a->isEnabled(), a->objectName() != "TakeBack" && a->objectName() != "Redo");
      QVERIFY(a->isVisible());
    }
    // Within each menu the Alt letters differ.
    for (QMenu* menu : form->findChildren<QMenu*>()) {
      // A new set for each menu: the same letter may serve in two different menus, but twice in
      // one menu it would no longer pick a single item.
      QSet<QChar> letters;
      for (QAction* a : menu->actions()) {
        const qsizetype at = a->text().indexOf('&');
        if (a->isSeparator()) continue;
        // Besides the presence of the mark, this makes sure that a letter follows it, so the index
        // used next stays inside the text.
        QVERIFY2(at >= 0 && at + 1 < a->text().size(), qPrintable(a->text()));
        // Alt letters ignore case, so "Н" and "н" must count as the same one.
        const QChar letter = a->text()[at + 1].toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
        letters.insert(letter);
      }
    }
    // Radio items form one exclusive group per submenu.
    QActionGroup* sizes = form->Item("SizeSmall")->actionGroup();
    QActionGroup* starts = form->Item("StartPlayer")->actionGroup();
    QActionGroup* levels = form->Item("LevelLearning")->actionGroup();
    QActionGroup* views = form->Item("ViewLayers")->actionGroup();
    // Shared groups would let a choice in one submenu clear the choice in another, so the groups
    // must differ pairwise as well as exist.
    QVERIFY(sizes && starts && levels && sizes != starts && levels != starts && levels != sizes);
    QVERIFY(views && views != sizes && views != starts && views != levels);
    QVERIFY(sizes->isExclusive() && starts->isExclusive() && levels->isExclusive() && views->isExclusive());
    QCOMPARE(sizes->actions().size(), 4);
    QCOMPARE(starts->actions().size(), 5);
    QCOMPARE(levels->actions().size(), 5);
    QCOMPARE(views->actions().size(), 2);
    QVERIFY(form->Game.MasterReady());
    // Level is the one chosen for the next game and GameLevel the one the present game is played
    // at. They agree here because nothing has been changed since the start.
    QVERIFY(form->Game.Level() == TLevel::Learning && form->Game.GameLevel() == TLevel::Learning);
  }

  // Checks that a new start mode leaves the running game alone: the position is copied first, and
  // after the choice both the move count and the cells must be as before.
  void startItemChangesOnlyTheNextGame() {
    auto form = Start();
    QCOMPARE(form->Game.Record().MoveNo, 1);  // the computer opened
    const TPosition before = form->Game.Position();
    form->Item("StartPlayer")->trigger();
    QVERIFY(form->Item("StartPlayer")->isChecked() && !form->Item("StartComputer")->isChecked());
    // 0 is the tag of "StartPlayer", the same number that stands in the second line of setup.dat.
    QCOMPARE(int(form->Game.StartMode()), 0);
    QCOMPARE(form->Game.Record().MoveNo, 1);
    QVERIFY(form->Game.Position().SameCells(before));
    form->Item("NewGame")->trigger();
    QCOMPARE(form->Game.Record().MoveNo, 0);  // now the player opens
  }

  // One row per size; the scale is also the item's tag and the first line of setup.dat.
  void sizes_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("scale");
    QTest::newRow("Малое") << "SizeSmall" << 1;
    QTest::newRow("Среднее") << "SizeMedium" << 2;
    QTest::newRow("Крупное") << "SizeLarge" << 3;
    QTest::newRow("Гигант") << "SizeGiant" << 4;
  }
  // Changes the size in the middle of a game and checks three things: the window's measurements,
  // which part of the canvas is painted, and that the position survives.
  void sizes() {
    QFETCH(QString, item);
    QFETCH(int, scale);
    auto form = Start();
    const TPosition game = form->Game.Position();
    // A colour no drawing uses shows what the size change paints.
    constexpr uint32_t Untouched = 0x123456;
    // Has to come after the window's first drawing and before the size change, so that whatever
    // keeps this colour was not painted by the change.
    form->BoardImage->Canvas().Clear(Untouched);
    form->Item(qPrintable(item))->trigger();
    QVERIFY(form->Item(qPrintable(item))->isChecked());
    QCOMPARE(int(form->Board.Scale), scale);
    // The board's area exactly, as wide as the menu bar at least; the status line below it.
    const int width = std::max(94 * scale, form->menuBar()->sizeHint().width());
    // At scale 3 the board is 94 * 3 = 282 by 154 * 3 = 462 pixels; a wider menu bar widens the
    // client area but never its height.
    QCOMPARE(form->Client->size(), QSize(width, 154 * scale));
    QCOMPARE(form->size(), QSize(width, 154 * scale + form->menuBar()->height() + form->statusBar()->height()));
    QVERIFY(form->Game.Position().SameCells(game));

    // The client area is whitened, then the background covers 105 (Scale 1)
    // or 94S pixels in width and 154S in height; every cell is redrawn.
    const TCanvas& canvas = form->BoardImage->Canvas();
    // The painted width is 105, 188, 282 and 376 for scales 1 to 4.
    const int X2 = scale == 1 ? 105 : 94 * scale;
    QCOMPARE(canvas.Pixel(X2 - 2, 154 * scale - 2), Purple);
    // X2 is the first column to the right of the painted part. At scale 4 it is 376 and the check
    // is left out, as is the one for the row below, 616.
    if (X2 < 376) QCOMPARE(canvas.Pixel(X2, 10), Untouched);
    if (scale < 4) QCOMPARE(canvas.Pixel(10, 154 * scale), Untouched);
    // The computer opened the game, so its one red cell and 63 grey ones make up the 64.
    QCOMPARE(CellsShowing(*form, Red), 1);
    QCOMPARE(CellsShowing(*form, Grey), 63);
    QCOMPARE(canvas.Pixel(4, 4), Blue);  // the human's turn
  }

  // The other tests read the canvas; this one grabs the widget itself, so it also covers the step
  // from the canvas to the screen and the order of the colour bytes.
  void windowShowsTheCanvasAsItStands() {
    auto form = Start();
    uint8_t red = NoCell;
    // Side 1 opened, so exactly one cell holds 1 at this moment.
    for (uint8_t c = 0; c < 64; ++c)
      if (form->Game.Position().CellAt(c) == 1) red = c;
    const QImage shown = form->BoardImage->grab().toImage();
    // Beside the last move's disc, which lies over the cell's middle.
    const QPoint p = CellCentre(red, 2) + QPoint(8, 0);
    // The canvas value 0x0000FF must arrive as red 255 and blue 0. With the bytes swapped, this
    // check and the next would show each other's colour.
    QCOMPARE(QColor(shown.pixel(p)), QColor(255, 0, 0));
    QCOMPARE(QColor(shown.pixel(4, 4)), QColor(0, 0, 255));
    QCOMPARE(QColor(shown.pixel(150, 300)), QColor(128, 0, 128));
    QVERIFY(form->NoteLabel->isHidden() && form->DetailLabel->isHidden());
  }

  // Follows one full exchange: opening, click and reply make three moves, and the reply is already
  // on the board when the click returns.
  void clickPlaysAndTheComputerReplies() {
    auto form = Start();
    const uint8_t cell = FirstEmptyCell(*form);
    Click(*form, cell, Qt::RightButton);  // any button plays
    QCOMPARE(form->Game.Record().MoveNo, 3);
    // The history counts from 1: entry 1 is the computer's opening, entry 2 this click and entry 3
    // the reply.
    QCOMPARE(form->Game.Record().History[2].Move, cell);
    // The person is side 2 because the computer moved first; side 2 is drawn in Blue.
    QCOMPARE(form->Game.Position().CellAt(cell), 2);
    QCOMPARE(CellPixel(*form, cell), Blue);
    QCOMPARE(CellsShowing(*form, Red), 2);
    QCOMPARE(CellsShowing(*form, Grey), 61);
    // Replays nothing by hand: the record itself is asked whether it agrees with the cells on the
    // board.
    QVERIFY(form->Game.Record().Consistent(form->Game.Position()));
    // Off the board and on an occupied cell: nothing happens.
    QTest::mouseClick(form->BoardImage, Qt::LeftButton, {}, QPoint(60, 150));
    // The cell already holds the person's piece. A click that was accepted would raise MoveNo and
    // call up another reply.
    Click(*form, cell);
    QCOMPARE(form->Game.Record().MoveNo, 3);
  }

  // Moves the pointer onto a cell and then to a point of the board that belongs to no cell. The
  // checks wait, because the move may reach the widget only when events are processed. The board
  // has its standard scale of 2.
  void cursorFollowsThePointer() {
    auto form = Start();
    const uint8_t cell = FirstEmptyCell(*form);
    QTest::mouseMove(form->BoardImage, CellCentre(cell, 2));
    QTRY_COMPARE(form->Board.Highlighted, cell);
    QTest::mouseMove(form->BoardImage, QPoint(60, 150));
    QTRY_COMPARE(form->Board.Highlighted, NoCell);
  }

  // Follows the blink through its whole life: started by a win, kept over a size change, stopped
  // by a take-back, started again by the same win and stopped by a new game.
  void winBlinksUntilNewGameOrTakeBack() {
    auto form = Start();
    WinForFirstPlayer(*form);
    QVERIFY(form->Game.Position().GameOver);
    QCOMPARE(form->WinCells.Count, 4);
    QCOMPARE(form->BlinkTimer->interval(), 500);
    QVERIFY(form->BlinkTimer->isActive());
    // No event has been processed since the win, so the timer has not ticked yet and the marks
    // still have their own colour.
    QCOMPARE(CellPixel(*form, 0), Red);
    // First tick: the blink colour; second tick: the marks again.
    QTRY_COMPARE_WITH_TIMEOUT(CellPixel(*form, 0), White, 5000);
    // Read directly after the wait succeeded, with no events in between, so the four cells are
    // seen in the same phase and must blink together.
    for (uint8_t c : {1, 2, 3}) QCOMPARE(CellPixel(*form, c), White);
    // The limit of 5000 ms is ten intervals of 500 ms, which leaves room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(CellPixel(*form, 0), Red, 5000);
    // A size change keeps the blink going.
    form->Item("SizeLarge")->trigger();
    // CellPixel uses the new scale from here on, so the next wait also shows that the blink is
    // drawn at the new places.
    QVERIFY(form->BlinkTimer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(CellPixel(*form, 3), White, 5000);

    form->Item("TakeBack")->trigger();  // take back the winning move
    QVERIFY(!form->BlinkTimer->isActive());
    // Between two people a take-back removes a single move, from 7 to 6. Against the computer it
    // removes the reply as well, as the hint test shows.
    QCOMPARE(form->Game.Record().MoveNo, 6);
    // Cell 3 is empty again and cell 0 must be back in its own colour, even if the blink was
    // stopped in its white phase.
    QCOMPARE(CellPixel(*form, 3), Grey);
    QCOMPARE(CellPixel(*form, 0), Red);
    // It is the first player's turn again, so the same cell wins once more.
    Click(*form, 3);
    QVERIFY(form->BlinkTimer->isActive());
    form->Item("NewGame")->trigger();
    QVERIFY(!form->BlinkTimer->isActive());
    QCOMPARE(form->Game.Record().MoveNo, 0);
    // Nobody opens for two people, so the new board is empty.
    QCOMPARE(CellsShowing(*form, Grey), 64);
  }

  // Starts from a file that differs from the defaults in its size, start mode, colours and level.
  // "Defaults" must then change what is shown at once, while the moves and the running game's
  // level stay.
  void standardSettingsDuringAGame() {
    Work->Write("setup.dat", "3\r\n0\r\n65280\r\n16776960\r\n0\r\n12632256\r\n128\r\n65535\r\n255\r\n1\r\n");
    auto form = Start();
    // Scale 3 gives 94 * 3 by 154 * 3.
    QCOMPARE(form->Client->size(), QSize(282, 462));
    QVERIFY(form->Item("SizeLarge")->isChecked() && form->Item("StartPlayer")->isChecked() && form->Item("LevelMaster")->isChecked());
    QVERIFY(form->Game.GameLevel() == TLevel::Master);
    const uint8_t cell = FirstEmptyCell(*form);
    Click(*form, cell);
    // The player opens under start mode 0, so one click and one reply make 2.
    QCOMPARE(form->Game.Record().MoveNo, 2);
    QCOMPARE(CellPixel(*form, cell), 0x00FF00u);  // lime: the first side in that file

    form->Item("Defaults")->trigger();
    QCOMPARE(form->Game.Record().MoveNo, 2);  // the game goes on
    // TSettings{} holds the defaults, so this one comparison covers the settings as a whole.
    QCOMPARE(form->CurrentSettings(), TSettings{});
    QCOMPARE(form->Client->size(), QSize(188, 308));
    QCOMPARE(form->BoardImage->Canvas().Pixel(180, 300), Purple);
    // The pieces on the board are drawn again in the default colours: the player, who opened,
    // turns from lime to Red and the computer's one piece to Blue, which leaves 62 cells empty.
    QCOMPARE(CellPixel(*form, cell), Red);
    QCOMPARE(CellsShowing(*form, Blue), 1);
    QCOMPARE(CellsShowing(*form, Grey), 62);
    QVERIFY(form->Item("SizeMedium")->isChecked() && form->Item("StartComputer")->isChecked() && form->Item("LevelLearning")->isChecked());
    // Like the start mode, the level holds from the next game on.
    QVERIFY(form->Game.GameLevel() == TLevel::Master);
    form->Item("NewGame")->trigger();
    QVERIFY(form->Game.GameLevel() == TLevel::Learning);
  }

  // Saves twice, first the defaults and then changed values, and reads the second file with a new
  // window. The block ends the first window's life before the second one starts.
  void settingsRoundTrip() {
    Work->Remove("setup.dat");
    {
      auto form = Start();
      // Starting without setup.dat has produced a message; it is dropped so that the check at the
      // end of the block sees only what saving says.
      Messages.Texts.clear();
      form->Item("Defaults")->trigger();
      form->Item("SaveSettings")->trigger();
      // The file has ten lines: the options after the level all have their first value, and such
      // lines at the end are not written.
      QCOMPARE(Work->Read("setup.dat"), DefaultSetup + "0\r\n");
      form->Item("SizeGiant")->trigger();
      form->Item("StartRandom")->trigger();
      form->Item("LevelMaster")->trigger();
      form->Item("SaveSettings")->trigger();
      QCOMPARE(Work->Read("setup.dat"),
               QByteArray("4\r\n2\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n16777215\r\n16777215\r\n1\r\n"));
      QVERIFY(Messages.Texts.isEmpty());
    }
    auto form = Start();
    QVERIFY(Messages.Texts.isEmpty());
    QCOMPARE(form->Client->size(), QSize(376, 616));
    QCOMPARE(int(form->Game.StartMode()), 2);
    QVERIFY(form->Item("SizeGiant")->isChecked() && form->Item("StartRandom")->isChecked() && form->Item("LevelMaster")->isChecked());
    // The level is read before the first game begins, so that game is already played at it; a
    // choice from the menu would have waited for the next.
    QVERIFY(form->Game.GameLevel() == TLevel::Master);
    QCOMPARE(form->BoardImage->Canvas().Pixel(370, 610), Purple);
  }

  // A directory stands where the file should go, which makes the write fail whatever the user's
  // rights are. It is made after Start, so reading the settings was still in order and the only
  // message comes from saving.
  void writeFailureIsReported() {
    auto form = Start();
    Work->Remove("setup.dat");
    QDir(Work->Path("")).mkpath("setup.dat/inside");
    form->Item("SaveSettings")->trigger();
    ExpectMessages("setup.dat", {"это папка, а не файл (I/O error 21). Настройки не сохранены, прежний файл не изменён."});
    // The failed save must leave what stands at that name untouched, here including its content.
    QVERIFY(QFileInfo(Work->Path("setup.dat/inside")).isDir());
  }

  // The rows cover files that can't be read, lines that aren't numbers or are out of range, and
  // files whose colours can't be told apart. Each row holds a part of the single message that is
  // expected.
  void startupWithBadSetup_data() {
    QTest::addColumn<QByteArray>("content");  // "missing": no file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray("missing") << "файл не найден (File not found). Действуют стандартные настройки.";
    QTest::newRow("junk") << QByteArray("abc\r\n") << "Invalid numeric input";
    QTest::newRow("pipe") << QByteArray("pipe") << "это канал (FIFO), а не обычный файл (File access denied). Действуют стандартные настройки.";
    QTest::newRow("empty") << QByteArray("") << "Invalid numeric input";
    // Sizes run from 1 to 4, and start modes in the next row from 0 to 4.
    QTest::newRow("scale 9") << QByteArray("9\r\n1\r\n255\r\n") << "Invalid numeric input";
    QTest::newRow("start mode 7") << QByteArray("2\r\n7\r\n255\r\n") << "Invalid numeric input";
    QTest::newRow("level 2") << DefaultSetup + "2\r\n" << "строка 10: не число или число вне допустимых значений (Invalid numeric input). Действуют стандартные настройки.";
    QTest::newRow("level junk") << DefaultSetup + "x\r\n" << "строка 10: не число или число вне допустимых значений (Invalid numeric input). Действуют стандартные настройки.";
    // The size and start mode before the bad line are good and differ from the defaults, so a
    // window that applied lines as it read them would fail the checks that follow.
    QTest::newRow("fails part-way")
        << QByteArray("3\r\n0\r\n65280\r\n65535\r\nxx\r\n0\r\n0\r\n0\r\n0\r\n") << "строка 5: не число";
    // Files that parse but would show a black board, a board without a grid,
    // or marks in the field's colour.
    QTest::newRow("two lines") << QByteArray("2\r\n1\r\n") << "Цвета сетки и фона не должны совпадать.";
    QTest::newRow("grid = field")
        << QByteArray("2\r\n1\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n8421504\r\n16777215\r\n16777215\r\n")
        << "Цвета сетки и поля не должны совпадать.";
    QTest::newRow("player = field")
        << QByteArray("2\r\n1\r\n8421504\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n16777215\r\n16777215\r\n")
        << "Цвета игроков и поля не должны совпадать.";
  }
  // Whatever is wrong in the first ten lines, the outcome is the same: one message, the complete
  // defaults and a game that can be played.
  void startupWithBadSetup() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QVERIFY(Work->Place("setup.dat", content));
    auto form = Start();
    ExpectMessages("setup.dat", {message});
    // The defaults as a whole, and a first game the computer has opened.
    QCOMPARE(form->CurrentSettings(), TSettings{});
    QVERIFY(form->Item("LevelLearning")->isChecked() && form->Game.GameLevel() == TLevel::Learning);
    QCOMPARE(form->Client->size(), QSize(188, 308));
    QCOMPARE(form->Game.Record().MoveNo, 1);
    QCOMPARE(form->BoardImage->Canvas().Pixel(180, 300), Purple);
    QCOMPARE(CellsShowing(*form, Red), 1);
    QCOMPARE(CellsShowing(*form, Grey), 63);
    Click(*form, FirstEmptyCell(*form));
    // The opening, this click and the reply: the game works in spite of the bad file.
    QCOMPARE(form->Game.Record().MoveNo, 3);
  }

  // A damaged line after the tenth costs its own item alone: the player's
  // size, colours, start and level stay, the message names the line, and
  // "Сохранить" writes them back with that item at its first value.
  void startupWithADamagedOptionalLine_data() {
    // What follows the ten good lines: view, line guide and threes, in that order. The last column
    // is what saving writes in their place.
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("view 2") << QByteArray("2\r\n1\r\n1\r\n") << "строка 11: 2 — не 0 и не 1 (вид доски)"
                            << QByteArray("0\r\n1\r\n1\r\n");
    QTest::newRow("guide in letters") << QByteArray("1\r\nда\r\n1\r\n") << "строка 12: «да» — не число (линии через клетку)"
                                      << QByteArray("1\r\n0\r\n1\r\n");
    QTest::newRow("blank line 11") << QByteArray("\r\n1\r\n") << "строка 11: пустая строка (вид доски)"
                                   << QByteArray("0\r\n1\r\n");
    QTest::newRow("threes 5") << QByteArray("1\r\n0\r\n5\r\n") << "строка 13: 5 — не 0 и не 1 (показ троек)"
                              << QByteArray("1\r\n");
  }
  void startupWithADamagedOptionalLine() {
    QFETCH(QByteArray, tail);
    QFETCH(QString, says);
    QFETCH(QByteArray, saved);
    // Ten lines that all parse and differ from the defaults in size, start mode and level, so a
    // fall back to the defaults as a whole would show.
    const QByteArray player = "3\r\n0\r\n65280\r\n16776960\r\n0\r\n12632256\r\n128\r\n65535\r\n255\r\n1\r\n";
    Work->Write("setup.dat", player + tail);
    auto form = Start();
    ExpectMessages("setup.dat", {says});
    QCOMPARE(form->Client->size(), QSize(282, 462));
    QVERIFY(form->Item("SizeLarge")->isChecked() && form->Item("StartPlayer")->isChecked() && form->Item("LevelMaster")->isChecked());
    QCOMPARE(form->CurrentSettings().Colors[0], 65280u);
    form->Item("SaveSettings")->trigger();
    // The ten good lines must come back byte for byte, followed by the repaired options.
    QCOMPARE(Work->Read("setup.dat"), player + saved);
  }

  // Each row gives the file, its messages, the number of records loaded and the texts of the two
  // labels.
  void startupWithBadKnowBase_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("detail");
    // One record is 17 bytes: 16 for the position, all zero for an empty board, and one for the
    // move, here cell 21.
    QByteArray record(16, '\0');
    record.append(char(21));
    QTest::newRow("missing") << QByteArray("missing")
                             << QStringList{"файл не найден (File not found). Компьютер начинает без выученного"} << 0 << "" << "";
    // 17 + 5 = 22 bytes: the whole record is kept and the 5 left over are reported.
    QTest::newRow("damaged tail") << record + QByteArray(5, '\x01')
                                  << QStringList{"файл обрывается посреди записи (Read beyond end of file). Загружено целых записей: 1"} << 1 << "" << "";
    // Cells run from 0 to 63, so 64 is the first number that can't be a move. The record is still
    // loaded and counted; it is reported as damaged, and the labels say which it was.
    QByteArray unplayable(16, '\0');
    unplayable.append(char(64));
    QTest::newRow("unplayable move") << unplayable << QStringList{"повреждено записей: 1 из 1."} << 1 << "truba"
                                     << "0 0 64";
    // Random bytes of whole records: every one is damaged, and it is said once.
    QByteArray noise;
    // A fixed seed gives the same bytes in each run. The 32-bit product wraps, and the shift takes
    // the byte from the upper half of the state.
    uint32_t state = 12345;
    // 17 * 20 = 340 bytes make 20 whole records, so no broken tail adds a second message.
    for (int i = 0; i < 17 * 20; ++i) noise.append(char((state = state * 1103515245 + 12345) >> 16));
    QTest::newRow("random records") << noise << QStringList{"повреждено записей: 20 из 20. Компьютер ими не пользуется."}
                                    << 20 << "" << "";
    // The record is read and used; the message is about saving at exit, and comes already at the
    // start.
    QTest::newRow("read-only") << QByteArray("read-only")
                               << QStringList{"нельзя будет сохранить: файл только для чтения (File access denied). Если не исправить это до выхода"}
                               << 1 << "" << "";
    QTest::newRow("pipe") << QByteArray("pipe")
                          << QStringList{"это канал (FIFO), а не обычный файл (File access denied). Компьютер играет без выученного; при выходе файл не будет"}
                          << 0 << "" << "";
  }
  void startupWithBadKnowBase() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    QFETCH(int, nodes);
    QFETCH(QString, label1);
    QFETCH(QString, detail);
    // The player opens, so no computer move writes into the labels.
    Work->Write("setup.dat", "2\r\n0\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n16777215\r\n16777215\r\n");
    // This row needs a good file with its write permission taken away, so it is built here: first
    // the content, then the permissions.
    if (content == "read-only") {
      Work->Remove("knowbase.dat");
      Work->Write("knowbase.dat", QByteArray(16, '\0') + char(21));
      QFile::setPermissions(Work->Path("knowbase.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    } else {
      QVERIFY(Work->Place("knowbase.dat", content));
    }
    auto form = Start();
    ExpectMessages("knowbase.dat", messages);
    // Damaged records count too: the row of random bytes expects all 20.
    QCOMPARE(int(form->Game.KnowBase().Count()), nodes);
    // The labels get their text even while they are hidden, so both are checked separately.
    QCOMPARE(form->NoteLabel->text(), label1);
    QCOMPARE(form->DetailLabel->text(), detail);
    QVERIFY(form->NoteLabel->isHidden() && form->DetailLabel->isHidden());
    QCOMPARE(CellsShowing(*form, Grey), 64);
    Click(*form, 0);
    // The computer answers without a usable knowledge base.
    QCOMPARE(form->Game.Record().MoveNo, 2);
  }

  // Two rows can't be read at all; the third is the shipped dictionary with a single change, which
  // must be refused just as well.
  void startupWithBadDictionary_data() {
    QTest::addColumn<QByteArray>("content");  // "missing": no file
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QByteArray("missing") << "File not found";
    QTest::newRow("pipe") << QByteArray("pipe") << "File access denied";
    // The path comes from the build, and the file is opened in place for reading; only the copy in
    // memory is altered.
    QFile shipped(QStringLiteral(ZORVEL_DATA_DIR "/qubic.dictionary.txt"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray altered = shipped.readAll();
    // The replacement has the same length, so the change can be told only from the content. If the
    // text were not found, the copy would stay good and the row would fail for want of a message.
    altered.replace("Copyright 1988", "Copyright 2024");
    QTest::newRow("first line changed") << altered << "строка 1: строка изменена";
  }
  // "Мастер" asked for by setup.dat, without a dictionary to play by: one
  // message, the items of "Мастер" disabled, and a game of the learning computer.
  void startupWithBadDictionary() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    Work->Write("setup.dat", DefaultSetup + "1\r\n");
    QVERIFY(Work->Place("qubic.dictionary.txt", content));
    auto form = Start();
    // One message has to cover both losses, the level asked for and the hint.
    QCOMPARE(Messages.Texts.size(), 1);
    const QString& text = Messages.Texts[0];
    QVERIFY2(text.contains(QFileInfo(Work->Path("qubic.dictionary.txt")).absoluteFilePath()), qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(text.contains("«Мастер» и «Подсказка» недоступны"), qPrintable(text));
    QVERIFY(!form->Item("LevelMaster")->isEnabled() && !form->Item("Hint")->isEnabled() && form->Item("LevelLearning")->isEnabled());
    QVERIFY(form->Item("LevelLearning")->isChecked());
    QVERIFY(form->Game.GameLevel() == TLevel::Learning);
    // The setting itself has fallen back to 0, so it agrees with the item that is checked.
    QCOMPARE(form->CurrentSettings().Level, 0);
    form->Item("LevelMaster")->trigger();  // a disabled item does nothing
    QVERIFY(form->Game.Level() == TLevel::Learning);
    QCOMPARE(form->Game.Record().MoveNo, 1);
    Click(*form, FirstEmptyCell(*form));
    QCOMPARE(form->Game.Record().MoveNo, 3);
    // The reply was found by another stage than Master's, so the level is out of use in play as
    // well as in the menu.
    QVERIFY(form->Game.LastStage() != TStage::Master);
  }

  // The hint fills one cell in the blink colour (yellow here, used for
  // nothing else) until the next move, take-back or new game.
  void hintOutlinesMastersCell() {
    // Red and green together, 65535 in decimal: the eighth line of the file written below.
    constexpr uint32_t Yellow = 0x00FFFF;
    Work->Write("setup.dat", "2\r\n0\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n65535\r\n16777215\r\n");
    auto form = Start();
    QVERIFY(Messages.Texts.isEmpty());
    const TCanvas& canvas = form->BoardImage->Canvas();
    // What the client area shows; the canvas keeps older drawings beyond it.
    auto yellow = [&] {
      const int scale = form->Board.Scale;
      // Limited to the board's area at the present scale; without that limit, yellow left from the
      // larger size would still be counted after going back to the smaller.
      return CountPixels(canvas, 0, 0, 94 * scale, 154 * scale, Yellow);
    };
    QCOMPARE(yellow(), 0);
    // Asks for a hint and checks that it names a free cell and is painted. The test on 64 also
    // rules out NoCell. A failed check leaves this lambda only.
    auto hint = [&] {
      form->Item("Hint")->trigger();
      const uint8_t cell = form->Board.Hinted;
      QVERIFY(cell < 64 && form->Game.Position().CellAt(cell) == 0);
      QVERIFY(yellow() > 0);
      // Filled, so no cursor outline looks like it.
      const TCellOrigin o = CellOrigin(cell, form->Board.Scale);
      QCOMPARE(canvas.Pixel(o.X0 + 3, o.Y0 - 1), Yellow);
      QCOMPARE(canvas.Pixel(o.X0 + 5, o.Y0), Yellow);
    };
    hint();
    const uint8_t cell = form->Board.Hinted;
    // The count at scale 2 without a cursor, to which the test returns twice below.
    const int outline = yellow();
    // The cursor passes over the hint and leaves it as it was.
    QTest::mouseMove(form->BoardImage, CellCentre(cell, 2));
    QTRY_COMPARE(form->Board.Highlighted, cell);
    // The cursor's outline covers part of the hint, so some yellow goes but the cell is not
    // checked for a full loss.
    QVERIFY(yellow() < outline);
    QTest::mouseMove(form->BoardImage, QPoint(60, 150));
    QTRY_COMPARE(form->Board.Highlighted, NoCell);
    QCOMPARE(yellow(), outline);
    // A size change redraws it at the new size.
    form->Item("SizeLarge")->trigger();
    QCOMPARE(form->Board.Hinted, cell);
    QVERIFY(yellow() > outline);
    form->Item("SizeMedium")->trigger();
    // Exactly the first count again: going to the larger size and back leaves the hint as it was
    // drawn.
    QCOMPARE(yellow(), outline);

    // The board is empty, so cells 0 and 1 are both free; the choice makes sure that it is not the
    // hinted one.
    Click(*form, cell == 0 ? 1 : 0);  // a move elsewhere
    QCOMPARE(form->Game.Record().MoveNo, 2);
    QCOMPARE(yellow(), 0);
    QCOMPARE(form->Board.Hinted, NoCell);
    hint();
    form->Item("TakeBack")->trigger();
    // One take-back against the computer removes its reply and the player's move, from 2 to 0.
    QCOMPARE(form->Game.Record().MoveNo, 0);
    QCOMPARE(yellow(), 0);
    hint();
    form->Item("NewGame")->trigger();
    QCOMPARE(yellow(), 0);
    hint();
    // The cell is passed by value before the click clears it. The piece now lies where the hint
    // was, and no yellow may show around it.
    Click(*form, form->Board.Hinted);  // the hinted move itself
    QCOMPARE(yellow(), 0);
  }

  // Temporaries are named after their file and the process that wrote them. Those of processes
  // that have ended are removed at the start; those of a running process or with no process number
  // stay.
  void startupClearsTemporariesOfDeadRuns() {
    // A process that has ended: its pid is free (barring reuse in this instant).
    const pid_t dead = ::fork();
    // The child leaves by _exit, so it neither runs the exit handlers nor flushes the buffers it
    // has copied from the test.
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The child has been waited for by now. Until then it would still hold its pid and would look
    // like a running process.
    const QStringList stale{QStringLiteral("knowbase.dat.%1.tmp").arg(dead), QStringLiteral("setup.dat.%1.tmp").arg(dead)};
    // The name with "x" has no number where the pid belongs, so nothing says whose it is and it
    // must be kept.
    const QStringList kept{"knowbase.dat.1.tmp", "setup.dat.1.tmp", "knowbase.dat.x.tmp"};  // pid 1 runs
    for (const QString& name : stale + kept) Work->Write(name, QByteArray(1000, 'x'));
    auto form = Start();
    for (const QString& name : stale) QVERIFY2(!QFile::exists(Work->Path(name)), qPrintable(name));
    for (const QString& name : kept) QVERIFY2(QFile::exists(Work->Path(name)), qPrintable(name));
    QVERIFY(Messages.Texts.isEmpty());
  }

  void closingSavesTheKnowledgeBase_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Выход") << true;
    QTest::newRow("close box") << false;
  }
  // Both ways out must save before they end, so the file is read right after the window has
  // closed.
  void closingSavesTheKnowledgeBase() {
    QFETCH(bool, byMenu);
    auto form = Start();
    // Adds one record, an empty board with move 21, so that there is something to save. The
    // opening move alone leaves nothing in the base, as the exact comparison below shows.
    form->Game.KnowBase().Remember(nullptr, TPosition(), 21);
    if (byMenu)
      form->Item("Quit")->trigger();
    else
      form->close();
    QVERIFY(!form->isVisible());
    // The same 17 bytes as a record in the loading tests: 16 zeros for the position and the move.
    QByteArray expected(16, '\0');
    expected.append(char(21));
    QCOMPARE(Work->Read("knowbase.dat"), expected);
    QVERIFY(Messages.Texts.isEmpty());
  }

  // The file is replaced by a directory only after the start, so loading went well and the single
  // message comes from saving.
  void saveFailureIsReportedAndTheWindowCloses() {
    auto form = Start();
    Work->Remove("knowbase.dat");
    QDir(Work->Path("")).mkpath("knowbase.dat/inside");
    form->Game.KnowBase().Remember(nullptr, TPosition(), 21);
    form->Item("Quit")->trigger();
    ExpectMessages("knowbase.dat", {"это папка, а не файл (I/O error 21). То, чему компьютер научился в этот раз, не сохранено."});
    // A failed save is reported but must not keep the user from leaving.
    QVERIFY(!form->isVisible());
    QVERIFY(QFileInfo(Work->Path("knowbase.dat/inside")).isDir());
  }

  // Takes the place of the desktop for file URLs, so that the test sees what would be opened
  // without starting another program.
  void helpItemsOpenTheirFiles() {
    auto form = Start();
    TUrlRecorder recorder;
    // Qt calls the slot by its name for each URL with the scheme "file" until the handler is taken
    // away.
    QDesktopServices::setUrlHandler("file", &recorder, "Open");
    // Each item shows its text in the program's own window; its button hands
    // the same file to the desktop.
    for (const char* item : {"HelpRules", "HelpProgram", "HelpLearning"}) {
      form->Item(item)->trigger();
      const QList<THelpView*> views = form->findChildren<THelpView*>();
      QCOMPARE(views.size(), 1);
      QTest::mouseClick(views[0]->EditorButton, Qt::LeftButton);
      views[0]->close();
      // The view is deleted when events are next processed, so the test waits. Without this, the
      // next round would find two views.
      QTRY_COMPARE(form->findChildren<THelpView*>().size(), 0);
    }
    // The help texts are numbered 1 to 3, the tags of their menu items; the numbers just outside
    // give no view.
    QVERIFY(OpenHelp(0) == nullptr);
    QVERIFY(OpenHelp(4) == nullptr);
    // The handler serves the whole process. The next test depends on there being none, and the
    // recorder ends with this function.
    QDesktopServices::unsetUrlHandler("file");
    const QDir here = QDir::current();
    // The list also fixes the order and that each button opened its file once. The paths are
    // absolute, taken from the current directory.
    QCOMPARE(recorder.Urls, QList<QUrl>({QUrl::fromLocalFile(here.absoluteFilePath("readme1.txt")),
                                         QUrl::fromLocalFile(here.absoluteFilePath("readme2.txt")),
                                         QUrl::fromLocalFile(here.absoluteFilePath("readme3.txt"))}));
    QVERIFY(QFileInfo(recorder.Urls[2].toLocalFile()).isFile());
  }

  // Covers the help window on its own: its text, the note when the desktop can't open the file,
  // its end on closing, and a help file that is missing.
  void helpWithoutADesktopViewerShowsOurOwnWindow() {
    auto form = Start();
    // The offscreen platform has no program for .txt files.
    form->Item("HelpProgram")->trigger();
    QList<THelpView*> views = form->findChildren<THelpView*>();
    QCOMPARE(views.size(), 1);
    QVERIFY(views[0]->isVisible());
    QVERIFY(views[0]->Text->isReadOnly());
    // The whole file must be shown, decoded as UTF-8.
    QCOMPARE(views[0]->Text->toPlainText(), QString::fromUtf8(Work->Read("readme2.txt")));
    // Asking for the desktop's editor then says that there is none.
    QTest::mouseClick(views[0]->EditorButton, Qt::LeftButton);
    QVERIFY(views[0]->Note->isVisible());
    QVERIFY2(views[0]->Note->text().contains(QStringLiteral("нет программы")), qPrintable(views[0]->Note->text()));
    // The note appears inside the view, which stays open with its text.
    QVERIFY(views[0]->isVisible());
    views[0]->close();
    QTRY_COMPARE(form->findChildren<THelpView*>().size(), 0);  // gone when closed
    Work->Remove("readme3.txt");
    form->Item("HelpLearning")->trigger();
    views = form->findChildren<THelpView*>();
    QCOMPARE(views.size(), 1);
    // A missing file still opens a view, which says so in place of the text.
    QVERIFY(views[0]->Text->toPlainText().startsWith(QStringLiteral("Файл readme3.txt не найден")));
  }

  // Picks the background's row, then a palette colour, then OK, and follows the colour from the
  // dialog through the settings to the picture.
  void colourDialogAppliesItsColours() {
    auto form = Start();
    TColorDialog* dialog = form->ColorDialog;
    // The driver has to exist before the item is triggered: the dialog keeps control until it is
    // closed, so the clicks can only come from within.
    TDialogDriver driver(dialog, [dialog] {
      QListWidget* list = dialog->ColorList;
      // The list's rows are in the order of the colour indexes, so ColorBack serves for both.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(ColorBack)).center());
      QTest::mouseClick(dialog->PaletteImage, Qt::LeftButton, {}, QPoint(21, 15 * 6 + 7));  // teal
      QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
    });
    form->Item("Colors")->trigger();
    QVERIFY(!driver.Hung);
    // Teal is green and blue at 128 each, and with red in the low byte that is 0x808000.
    QCOMPARE(form->Colors[ColorBack], 0x808000u);
    QCOMPARE(form->Board.BackColor, 0x808000u);
    QCOMPARE(form->BoardImage->Canvas().Pixel(180, 300), 0x808000u);
    // The field's colour is an entry of its own and must not follow the background.
    QCOMPARE(CellsShowing(*form, Grey), 63);
  }

  void aboutBoxFromTheMenu() {
    auto form = Start();
    TAboutBox* box = form->AboutBox;
    // Presses OK while the box is open; Hung tells afterwards whether the box failed to close by
    // that.
    TDialogDriver driver(box, [box] { QTest::mouseClick(box->OKButton, Qt::LeftButton); });
    form->Item("About")->trigger();
    QVERIFY(!driver.Hung);
    QVERIFY(!box->isVisible());
  }
};

// Supplies main and runs the slots of the class. The moc file has to be included after it because
// the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TMainWindowTest)
#include "mainwindow_test.moc"
