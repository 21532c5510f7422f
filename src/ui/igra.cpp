/*
 * Runs the main window: it builds the board picture, menu, timer and side windows, and passes
 * clicks and menu commands to the game logic in Igra. The logic draws through Canvas() and lets
 * the window breathe through ProcessPendingEvents; its labels are copied over afterwards by
 * SyncLabels. Settings travel as one TSettings: ReadINI and standart feed ApplySettings, and
 * CurrentSettings gathers them again for WriteIni. Start-up order matters, because the menu and
 * GameLog must exist before FormCreate loads the files and starts the first game.
 */
#include "ui/igra.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "learning/fileerror.h"
#include "learning/recall.h"
#include "learning/safefile.h"
#include "model/random.h"
#include "ui/about.h"
#include "ui/boardimage.h"
#include "ui/boardkeys.h"
#include "ui/colordlg.h"
#include "ui/filemessages.h"
#include "ui/statsdlg.h"

namespace {

// The client area is these units times the board's scale: scale 2 gives 188 by 308 pixels, scale 4
// gives 376 by 616.
constexpr int ClientUnitWidth = 94;
constexpr int ClientUnitHeight = 154;
constexpr uint32_t White = 0xFFFFFF;

// Names without a folder, so the files are looked for in the working folder.
const char* const KnowBaseFile = "knowbase.dat";
const char* const SetupFile = "setup.dat";
const char* const DictionaryFile = "qubic.dictionary.txt";
const QString KnowBaseName = QString::fromUtf8(KnowBaseFile);
const QString SetupName = QString::fromUtf8(SetupFile);

enum class TItemKind { Submenu, Command, Radio, RadioChecked, Separator };

// Name ties a row to its handler in BuildMenu and to the lookups through Item, so renaming a row
// means changing those too. Tag becomes the action's data, from which the handlers read the scale,
// start mode, level or help number. A row may stand at most one level below the submenu open
// before it.
struct TMenuRow {
  int Depth;  // 0: on the menu bar
  const char* Name;
  const char* Caption;
  int Tag;
  TItemKind Kind;
};

// The whole menu tree, in order.
constexpr TMenuRow MenuRows[] = {
    {0, "N1", "Игра", 0, TItemKind::Submenu},
    {1, "N11", "Новая", 0, TItemKind::Command},
    {1, "N12", "Ход назад", 0, TItemKind::Command},
    {1, "N29", "Подсказка", 0, TItemKind::Command},
    {1, "N28", "Статистика...", 0, TItemKind::Command},
    {1, "N18", "-", 0, TItemKind::Separator},
    {1, "N19", "Выход", 0, TItemKind::Command},
    {0, "N2", "Опции", 0, TItemKind::Submenu},
    {1, "N4", "Поле", 0, TItemKind::Submenu},
    {2, "N5", "Малое", 1, TItemKind::Radio},
    {2, "N6", "Среднее", 2, TItemKind::RadioChecked},
    {2, "N7", "Крупное", 3, TItemKind::Radio},
    {2, "N8", "Гигант", 4, TItemKind::Radio},
    {2, "N9", "-", 0, TItemKind::Separator},
    {2, "N10", "Цвета...", 0, TItemKind::Command},
    {1, "N13", "Начинает", 0, TItemKind::Submenu},
    {2, "N14", "Игрок", 0, TItemKind::Radio},
    {2, "N15", "Компьютер", 1, TItemKind::RadioChecked},
    {2, "N16", "Случай", 2, TItemKind::Radio},
    {2, "N17", "Очередь", 3, TItemKind::Radio},
    {2, "N27", "2 игрока", 4, TItemKind::Radio},
    {1, "N30", "Компьютер", 0, TItemKind::Submenu},
    {2, "N31", "Обучаемый", 0, TItemKind::RadioChecked},
    {2, "N32", "Мастер", 1, TItemKind::Radio},
    {1, "N20", "Стандартные", 0, TItemKind::Command},
    {1, "N21", "Сохранить", 0, TItemKind::Command},
    {0, "N3", "Помощь", 0, TItemKind::Submenu},
    {1, "N22", "Правила игры", 1, TItemKind::Command},
    {1, "N23", "Работа с программой", 2, TItemKind::Command},
    {1, "N26", "Самообучение", 3, TItemKind::Command},
    {1, "N24", "-", 0, TItemKind::Separator},
    {1, "N25", "О программе", 0, TItemKind::Command},
};

}  // namespace

void ShowErrorBox(const QString& Text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Зорвель"), Text, QMessageBox::Ok);
  box.exec();
}

TForm1::TForm1(TMessageFunction ShowError, QWidget* parent)
    : QMainWindow(parent), ShowError(std::move(ShowError)), Igra(*this) {
  InitResources();
  setWindowTitle(QStringLiteral("Зорвель"));
  setWindowIcon(QIcon(QStringLiteral(":/zorvel.png")));
  // The window is given its buttons one by one, without a maximize button, as its size is fixed by
  // the scale.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  move(200, 98);

  Client = new QWidget(this);
  setCentralWidget(Client);
  // The window takes exactly the size of the menu bar and the client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // The picture keeps this size at every scale; SetClientSize only changes how much of it can be
  // seen.
  Image1 = new TBoardImage(BoardImageWidth, BoardImageHeight, White, Client);
  Image1->move(0, 0);
  connect(Image1, &TBoardImage::MouseDown, this, &TForm1::Image1MouseDown);
  connect(Image1, &TBoardImage::MouseMove, this, &TForm1::Image1MouseMove);

  // Both labels stay hidden, yet SyncLabels keeps their text up to date.
  Label1 = new QLabel(Client);
  Label1->move(128, 272);
  Label1->hide();
  Label2 = new QLabel(Client);
  Label2->move(128, 288);
  Label2->hide();

  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TForm1::TimerSuper);

  // Comes before FormCreate, because loading the dictionary and the settings enables and checks
  // menu items by name.
  BuildMenu();
  SetClientSize(2 * ClientUnitWidth, 2 * ClientUnitHeight);

  // Created before FormCreate, whose NewGame already calls into it, but opened only afterwards.
  // Its messages therefore follow those about the other files.
  GameLog = std::make_unique<TGameLog>([this](const QString& Text) {
    if (this->ShowError) this->ShowError(Text);
  });
  FormCreate();
  GameLog->Open();

  Form2 = new TForm2(Colors, this);
  AboutBox = new TAboutBox(this);
  new TBoardKeys(*this);
  NameForAccessibility(*this);
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  std::vector<QMenu*> menus;  // the open submenu of each depth
  std::map<QMenu*, QActionGroup*> groups;
  std::map<std::string, std::function<void(QAction*)>> handlers{
      {"N11", [this](QAction*) { NewGame(); }},
      {"N12", [this](QAction*) { UndoKletka(); }},
      {"N29", [this](QAction*) { ShowHint(); }},
      {"N28", [this](QAction*) { ShowStatistics(); }},
      {"N19", [this](QAction*) { N19Click(); }},
      {"N5", [this](QAction* a) { ChangeRazm(a); }},
      {"N6", [this](QAction* a) { ChangeRazm(a); }},
      {"N7", [this](QAction* a) { ChangeRazm(a); }},
      {"N8", [this](QAction* a) { ChangeRazm(a); }},
      {"N10", [this](QAction*) { ChangeColor(); }},
      {"N14", [this](QAction* a) { ChangeFirstNext(a); }},
      {"N15", [this](QAction* a) { ChangeFirstNext(a); }},
      {"N16", [this](QAction* a) { ChangeFirstNext(a); }},
      {"N17", [this](QAction* a) { ChangeFirstNext(a); }},
      {"N27", [this](QAction* a) { ChangeFirstNext(a); }},
      {"N31", [this](QAction* a) { ChangeLevel(a); }},
      {"N32", [this](QAction* a) { ChangeLevel(a); }},
      {"N20", [this](QAction*) { standart(); }},
      {"N21", [this](QAction*) { WriteIni(); }},
      {"N22", [this](QAction* a) { loadhelp(a); }},
      {"N23", [this](QAction* a) { loadhelp(a); }},
      {"N26", [this](QAction* a) { loadhelp(a); }},
      {"N25", [this](QAction*) { ShowAbout(); }},
  };
  for (const TMenuRow& row : MenuRows) {
    // Cuts the list back to the parents of this row. After "Цвета..." at depth 2 it holds "Опции"
    // and "Поле"; "Начинает" at depth 1 shortens it to "Опции", is added there, and takes the
    // place of "Поле".
    menus.resize(size_t(row.Depth));
    const QString caption = QString::fromUtf8(row.Caption);
    QAction* action = nullptr;
    if (row.Kind == TItemKind::Submenu) {
      QMenu* menu = row.Depth == 0 ? menuBar()->addMenu(caption) : menus.back()->addMenu(caption);
      menu->setObjectName(QString::fromUtf8(row.Name) + QStringLiteral("Menu"));
      action = menu->menuAction();
      menus.push_back(menu);
    } else if (row.Kind == TItemKind::Separator) {
      action = menus.back()->addSeparator();
    } else {
      action = menus.back()->addAction(caption);
      if (row.Kind == TItemKind::Radio || row.Kind == TItemKind::RadioChecked) {
        // A reference into the map, so the group made for a menu's first radio item is stored and
        // found again by the next ones. Each menu gets its own group, which keeps a choice of size
        // from clearing the start mode.
        QActionGroup*& group = groups[menus.back()];
        if (!group) {
          group = new QActionGroup(menus.back());
          group->setExclusive(true);
        }
        action->setCheckable(true);
        action->setActionGroup(group);
        action->setChecked(row.Kind == TItemKind::RadioChecked);
      }
      // Rows without a handler are left unconnected. The signal is triggered and not toggled, so
      // setChecked in CheckMenuItems moves the marks without running the handlers.
      if (auto handler = handlers.find(row.Name); handler != handlers.end())
        connect(action, &QAction::triggered, this, [handler = handler->second, action] { handler(action); });
    }
    action->setObjectName(QString::fromUtf8(row.Name));
    // Set for submenus and separators as well, where the tag is 0.
    action->setData(row.Tag);
  }
}

// Gives null for an unknown name, and callers use the result directly, so the name must be one
// from MenuRows.
QAction* TForm1::Item(const char* Name) const {
  return findChild<QAction*>(QString::fromUtf8(Name));
}

// The logic's window interface.

TCanvas& TForm1::Canvas() {
  // Whoever asks for the canvas draws on it: the picture is repainted at the
  // next turn of the event loop.
  Image1->update();
  return Image1->Canvas();
}

void TForm1::ProcessPendingEvents() {
  // update only asks for a repaint; the paint itself happens in the processEvents call that
  // follows.
  Image1->update();
  // Paints and timers run; clicks and keys wait until the move is complete.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::StartBlinkTimer() { Timer1->start(); }
void TForm1::StopBlinkTimer() { Timer1->stop(); }

// Start-up and shut-down.

void TForm1::Report(const QString& Text) {
  if (ShowError) ShowError(Text);
}

void TForm1::FormCreate() {
  Randomize();
  // What saves killed part-way left behind is of use to no one.
  RemoveStaleTemporaries(KnowBaseFile);
  RemoveStaleTemporaries(SetupFile);
  // Stays true when the load succeeds, so the check for a file that cannot be saved is made in
  // that case too.
  bool replaceable = true;
  try {
    Igra.LoadKnowBase(KnowBaseFile);
  } catch (const std::exception& error) {
    // Whatever was read before the failure stays; check it as a whole file would be.
    Report(KnowBaseLoadMessage(KnowBaseName, error.what(), Igra.KnowBase.Count()));
    if (!CheckKnowBase(Igra.KnowBase, Igra.Label2)) Igra.Label1 = "truba";
    // The message has said already that the file stays as it is.
    replaceable = LoadLeavesFileReplaceable(error.what());
  }
  if (replaceable) {
    // Said now, while it can still be mended, rather than after a whole session.
    try {
      CheckReplaceable(KnowBaseFile);
    } catch (const std::exception& error) {
      Report(KnowBaseUnsavableMessage(KnowBaseName, error.what()));
    }
  }
  // Runs after a failed load as well, on the records that were read before the failure.
  if (const std::size_t damaged = DamagedRecords(Igra.KnowBase))
    Report(KnowBaseDamageMessage(KnowBaseName, damaged, Igra.KnowBase.Count()));
  // The order of these three matters: ApplySettings asks whether the dictionary is ready before it
  // allows "Мастер", and the first game needs the start mode and scale from the settings.
  LoadDictionary();
  ReadINI();
  NewGame();
}

void TForm1::FormClose() {
  // Stopped first, as a message box below would run the event loop and let the blinking go on.
  Timer1->stop();
  GameLog->Left(Igra);
  try {
    Igra.KnowBase.SaveToFile(KnowBaseFile);
  } catch (const std::exception& error) {
    // The save never touches the old file on failure; nothing more can be done here.
    Report(KnowBaseSaveMessage(KnowBaseName, error.what()));
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (Igra.MoveInProgress()) {
    // A close that arrives in the middle of a move waits for the move, so
    // what the move teaches is saved too.
    event->ignore();
    // Queues a new close for the next turn of the event loop. If the move is still running then,
    // the same happens again until it is done.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // Reached only when no move is running, so the game is recorded and the knowledge saved in a
  // settled state.
  FormClose();
  event->accept();
}

// Goes through closeEvent like the window's own button, so a running move is waited for here too.
void TForm1::N19Click() { close(); }

// The game.

void TForm1::SyncLabels() {
  Label1->setText(QString::fromStdString(Igra.Label1));
  Label2->setText(QString::fromStdString(Igra.Label2));
}

void TForm1::NewGame() {
  // Asked before Igra.NewGame, so that the log and the logic go by the same state. Left has to
  // come before the call, while the old game is still there to be recorded, and Started after it.
  // During a move the log is not touched.
  const bool accepted = !Igra.MoveInProgress();  // the logic ignores it during a move
  if (accepted) GameLog->Left(Igra);
  Igra.NewGame();
  if (accepted) GameLog->Started();
  SyncLabels();
}

void TForm1::GameEnded(uint8_t Winner) { GameLog->Ended(Igra, Winner); }

void TForm1::UndoKletka() {
  Igra.UndoKletka();
  SyncLabels();
}

void TForm1::Image1MouseDown(int X, int Y) {
  Igra.MouseDown(X, Y);
  SyncLabels();
}

void TForm1::ShowHint() {
  Igra.ShowHint();
  Image1->update();
}

void TForm1::Image1MouseMove(int X, int Y) {
  // The cursor is drawn on the same picture as the move, so it keeps still until the move is
  // complete.
  if (Igra.MoveInProgress()) return;
  Igra.Pole.MoveCursor(X, Y, Canvas());
}

void TForm1::TimerSuper() { Igra.TimerSuper(); Image1->update(); }

// Sizes, start mode and settings.

void TForm1::SetClientSize(int Width, int Height) {
  Client->setFixedSize(Width, Height);
  // Makes the layout work out the new size at once, so the window follows the client area now and
  // not at a later event.
  layout()->activate();
}

// Whites out only the visible part, measured from Client, so SetClientSize must have run before.
// Without this, traces of a board drawn at another scale would remain around the new one.
void TForm1::WhitenClientArea() {
  TCanvas& canvas = Canvas();
  canvas.BrushColor = White;
  canvas.Rectangle(0, 0, Client->width(), Client->height());
}

void TForm1::ChangeRazm(QAction* Sender) {
  const int scale = Sender->data().toInt();
  // The scale is stored in a uint8_t and multiplies the window size, so anything outside 1 to 4 is
  // turned away before it is used.
  if (scale < 1 || scale > 4) return;
  Sender->setChecked(true);
  Igra.Pole.Scale = uint8_t(scale);
  // Size, white ground and board have to follow in this order: the whitening needs the new size
  // and would wipe out a board drawn before it.
  SetClientSize(ClientUnitWidth * scale, ClientUnitHeight * scale);
  WhitenClientArea();
  Igra.Pole.DrawBoard(Canvas());
}

void TForm1::ChangeFirstNext(QAction* Sender) {
  // Only stores the mode; the game on the board goes on.
  Igra.StartMode = uint8_t(Sender->data().toInt());
  Sender->setChecked(true);
}

void TForm1::LoadDictionary() {
  const engine::TLoadResult result =
      Igra.LoadDictionary(QFileInfo(QString::fromUtf8(DictionaryFile)).absoluteFilePath().toStdString());
  if (!result.Ok) Report(DictionaryLoadMessage(result.Error));
  // Without the whole dictionary "Мастер" is not offered at all.
  Item("N32")->setEnabled(Igra.MasterReady());
  // The hint depends on the same dictionary, so it is switched together with "Мастер".
  Item("N29")->setEnabled(Igra.MasterReady());
}

void TForm1::ChangeLevel(QAction* Sender) {
  const int level = Sender->data().toInt();
  // The menu item is disabled in this case already; the check also covers a call that does not
  // come from a click.
  if (level == 1 && !Igra.MasterReady()) return;
  Igra.Level = TLevel(level);
  Sender->setChecked(true);
}

void TForm1::CheckMenuItems() {
  // Finds the item whose tag equals the current value, and the exclusive group clears the others:
  // StartMode 3 checks "Очередь". A value that fits no tag leaves the old mark in place.
  for (const char* name : {"N5", "N6", "N7", "N8"})
    if (QAction* item = Item(name); item->data().toInt() == Igra.Pole.Scale) item->setChecked(true);
  for (const char* name : {"N14", "N15", "N16", "N17", "N27"})
    if (QAction* item = Item(name); item->data().toInt() == Igra.StartMode) item->setChecked(true);
  Item(Igra.Level == TLevel::Master ? "N32" : "N31")->setChecked(true);
}

// Puts all settings into force but leaves the client area white: drawing the board is up to the
// caller. standart does it itself, and at start-up NewGame follows.
void TForm1::ApplySettings(const TSettings& Settings) {
  Igra.Pole.Scale = Settings.Scale;
  SetClientSize(ClientUnitWidth * Settings.Scale, ClientUnitHeight * Settings.Scale);
  WhitenClientArea();
  Igra.StartMode = Settings.StartMode;
  // "Мастер" asked for without its dictionary: the message at start-up has
  // said that the computer plays at "Обучаемый".
  Igra.Level = Settings.Level == 1 && Igra.MasterReady() ? TLevel::Master : TLevel::Learning;
  // Kept here beside the copy given to Pole, because CurrentSettings and the colour dialog work on
  // this one.
  Colors = Settings.Colors;
  Igra.Pole.SetColors(Colors[0], Colors[1], Colors[2], Colors[3], Colors[4], Colors[5], Colors[6]);
  // Comes last, since it reads back the scale, start mode and level set above.
  CheckMenuItems();
}

TSettings TForm1::CurrentSettings() const {
  return TSettings{Igra.Pole.Scale, Igra.StartMode, Colors, uint8_t(Igra.Level)};
}

void TForm1::ReadINI() {
  TSettings settings;  // the defaults, as a whole, when the file fails anywhere
  try {
    // Read into a variable of its own, so a failure or a colour clash leaves settings at its
    // defaults.
    const TSettings read = ReadSettingsFile(SetupFile);
    // Colours the colour dialog would refuse would hide the grid or the marks.
    const QString clash = ColorClash(read.Colors);
    if (clash.isEmpty())
      settings = read;
    else
      Report(SetupColoursMessage(SetupName, clash));
  } catch (const std::exception& error) {
    Report(SetupReadMessage(SetupName, error.what()));
  }
  // Reached on each path above, so size, colours and menu marks are set even when there is no
  // usable file.
  ApplySettings(settings);
}

void TForm1::WriteIni() {
  try {
    // FormClose does not call this, so settings changed during a session outlast it only if the
    // user saves them with the menu command.
    WriteSettingsFile(SetupFile, CurrentSettings());
  } catch (const std::exception& error) {
    Report(SetupWriteMessage(SetupName, error.what()));
  }
}

void TForm1::standart() {
  ApplySettings(TSettings{});
  // ApplySettings has just whitened the picture, so the board has to be drawn again.
  Igra.Pole.DrawBoard(Canvas());
}

// Side windows.

void TForm1::ChangeColor() {
  // Form2 is made at the very end of the constructor, after messages may already have been shown.
  if (!Form2) return;
  Form2->exec();
  // Done whatever the dialog's result, as Colors then holds either the new colours or the old
  // ones. Pole has its own set and would go on drawing with the old colours without this.
  Igra.Pole.SetColors(Colors[0], Colors[1], Colors[2], Colors[3], Colors[4], Colors[5], Colors[6]);
  Igra.Pole.DrawBoard(Canvas());
}

void TForm1::ShowAbout() {
  if (AboutBox) AboutBox->exec();
}

// The leading colons call the free function; without them the name would mean this method.
void TForm1::loadhelp(QAction* Sender) { ::loadhelp(Sender->data().toInt(), this); }

void TForm1::ShowStatistics() {
  std::vector<TArchivedGame> games;
  QString note;
  // Load leaves the list empty on failure, so the window still opens and the note explains why it
  // shows nothing.
  if (!GameLog->Load(games))
    note = QStringLiteral("Архив партий %1 недоступен, статистика пуста.").arg(GameLog->FileName());
  TStatsDialog dialog(std::move(games), Igra.Pole, note, this);
  dialog.exec();
}
