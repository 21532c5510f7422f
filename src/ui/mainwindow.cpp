#include "ui/mainwindow.h"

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
#include "ui/colordialog.h"
#include "ui/filemessages.h"
#include "ui/statsdialog.h"

namespace {

constexpr int ClientUnitWidth = 94;
constexpr int ClientUnitHeight = 154;
constexpr uint32_t White = 0xFFFFFF;

const char* const KnowBaseFile = "knowbase.dat";
const char* const SetupFile = "setup.dat";
const char* const DictionaryFile = "qubic.dictionary.txt";
const QString KnowBaseName = QString::fromUtf8(KnowBaseFile);
const QString SetupName = QString::fromUtf8(SetupFile);

enum class TItemKind { Submenu, Command, Radio, RadioChecked, Separator };

struct TMenuRow {
  int Depth;  // 0: on the menu bar
  const char* Name;
  const char* Caption;
  int Tag;
  TItemKind Kind;
};

// The whole menu tree, in order.
constexpr TMenuRow MenuRows[] = {
    {0, "Game", "Игра", 0, TItemKind::Submenu},
    {1, "NewGame", "Новая", 0, TItemKind::Command},
    {1, "TakeBack", "Ход назад", 0, TItemKind::Command},
    {1, "Hint", "Подсказка", 0, TItemKind::Command},
    {1, "Statistics", "Статистика...", 0, TItemKind::Command},
    {1, "GameSeparator", "-", 0, TItemKind::Separator},
    {1, "Quit", "Выход", 0, TItemKind::Command},
    {0, "Options", "Опции", 0, TItemKind::Submenu},
    {1, "BoardSize", "Поле", 0, TItemKind::Submenu},
    {2, "SizeSmall", "Малое", 1, TItemKind::Radio},
    {2, "SizeMedium", "Среднее", 2, TItemKind::RadioChecked},
    {2, "SizeLarge", "Крупное", 3, TItemKind::Radio},
    {2, "SizeGiant", "Гигант", 4, TItemKind::Radio},
    {2, "SizeSeparator", "-", 0, TItemKind::Separator},
    {2, "Colors", "Цвета...", 0, TItemKind::Command},
    {1, "StartMode", "Начинает", 0, TItemKind::Submenu},
    {2, "StartPlayer", "Игрок", 0, TItemKind::Radio},
    {2, "StartComputer", "Компьютер", 1, TItemKind::RadioChecked},
    {2, "StartRandom", "Случай", 2, TItemKind::Radio},
    {2, "StartAlternately", "Очередь", 3, TItemKind::Radio},
    {2, "StartTwoPlayers", "2 игрока", 4, TItemKind::Radio},
    {1, "Level", "Компьютер", 0, TItemKind::Submenu},
    {2, "LevelLearning", "Обучаемый", 0, TItemKind::RadioChecked},
    {2, "LevelMaster", "Мастер", 1, TItemKind::Radio},
    {1, "Defaults", "Стандартные", 0, TItemKind::Command},
    {1, "SaveSettings", "Сохранить", 0, TItemKind::Command},
    {0, "Help", "Помощь", 0, TItemKind::Submenu},
    {1, "HelpRules", "Правила игры", 1, TItemKind::Command},
    {1, "HelpProgram", "Работа с программой", 2, TItemKind::Command},
    {1, "HelpLearning", "Самообучение", 3, TItemKind::Command},
    {1, "HelpSeparator", "-", 0, TItemKind::Separator},
    {1, "About", "О программе", 0, TItemKind::Command},
};

}  // namespace

void ShowErrorBox(const QString& Text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Зорвель"), Text, QMessageBox::Ok);
  box.exec();
}

TMainWindow::TMainWindow(TMessageFunction ShowError, QWidget* parent)
    : QMainWindow(parent), ShowError(std::move(ShowError)), Game(*this) {
  InitResources();
  setWindowTitle(QStringLiteral("Зорвель"));
  setWindowIcon(QIcon(QStringLiteral(":/zorvel.png")));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  move(200, 98);

  Client = new QWidget(this);
  setCentralWidget(Client);
  // The window takes exactly the size of the menu bar and the client area.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  BoardImage = new TBoardImage(BoardImageWidth, BoardImageHeight, White, Client);
  BoardImage->move(0, 0);
  connect(BoardImage, &TBoardImage::MouseDown, this, &TMainWindow::BoardMouseDown);
  connect(BoardImage, &TBoardImage::MouseMove, this, &TMainWindow::BoardMouseMove);

  NoteLabel = new QLabel(Client);
  NoteLabel->move(128, 272);
  NoteLabel->hide();
  DetailLabel = new QLabel(Client);
  DetailLabel->move(128, 288);
  DetailLabel->hide();

  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(500);
  connect(BlinkTimer, &QTimer::timeout, this, &TMainWindow::BlinkStep);

  BuildMenu();
  SetClientSize(2 * ClientUnitWidth, 2 * ClientUnitHeight);

  GameLog = std::make_unique<TGameLog>([this](const QString& Text) {
    if (this->ShowError) this->ShowError(Text);
  });
  StartUp();
  GameLog->Open();

  ColorDialog = new TColorDialog(Colors, this);
  AboutBox = new TAboutBox(this);
  new TBoardKeys(*this);
  NameForAccessibility(*this);
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildMenu() {
  std::vector<QMenu*> menus;  // the open submenu of each depth
  std::map<QMenu*, QActionGroup*> groups;
  std::map<std::string, std::function<void(QAction*)>> handlers{
      {"NewGame", [this](QAction*) { NewGame(); }},
      {"TakeBack", [this](QAction*) { TakeBack(); }},
      {"Hint", [this](QAction*) { ShowHint(); }},
      {"Statistics", [this](QAction*) { ShowStatistics(); }},
      {"Quit", [this](QAction*) { Quit(); }},
      {"SizeSmall", [this](QAction* a) { ChangeBoardSize(a); }},
      {"SizeMedium", [this](QAction* a) { ChangeBoardSize(a); }},
      {"SizeLarge", [this](QAction* a) { ChangeBoardSize(a); }},
      {"SizeGiant", [this](QAction* a) { ChangeBoardSize(a); }},
      {"Colors", [this](QAction*) { ChangeColor(); }},
      {"StartPlayer", [this](QAction* a) { ChangeStartMode(a); }},
      {"StartComputer", [this](QAction* a) { ChangeStartMode(a); }},
      {"StartRandom", [this](QAction* a) { ChangeStartMode(a); }},
      {"StartAlternately", [this](QAction* a) { ChangeStartMode(a); }},
      {"StartTwoPlayers", [this](QAction* a) { ChangeStartMode(a); }},
      {"LevelLearning", [this](QAction* a) { ChangeLevel(a); }},
      {"LevelMaster", [this](QAction* a) { ChangeLevel(a); }},
      {"Defaults", [this](QAction*) { RestoreDefaults(); }},
      {"SaveSettings", [this](QAction*) { SaveSettings(); }},
      {"HelpRules", [this](QAction* a) { OpenHelp(a); }},
      {"HelpProgram", [this](QAction* a) { OpenHelp(a); }},
      {"HelpLearning", [this](QAction* a) { OpenHelp(a); }},
      {"About", [this](QAction*) { ShowAbout(); }},
  };
  for (const TMenuRow& row : MenuRows) {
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
        QActionGroup*& group = groups[menus.back()];
        if (!group) {
          group = new QActionGroup(menus.back());
          group->setExclusive(true);
        }
        action->setCheckable(true);
        action->setActionGroup(group);
        action->setChecked(row.Kind == TItemKind::RadioChecked);
      }
      if (auto handler = handlers.find(row.Name); handler != handlers.end())
        connect(action, &QAction::triggered, this, [handler = handler->second, action] { handler(action); });
    }
    action->setObjectName(QString::fromUtf8(row.Name));
    action->setData(row.Tag);
  }
}

QAction* TMainWindow::Item(const char* Name) const {
  return findChild<QAction*>(QString::fromUtf8(Name));
}

// The logic's window interface.

TCanvas& TMainWindow::Canvas() {
  // Whoever asks for the canvas draws on it: the picture is repainted at the
  // next turn of the event loop.
  BoardImage->update();
  return BoardImage->Canvas();
}

void TMainWindow::ProcessPendingEvents() {
  BoardImage->update();
  // Paints and timers run; clicks and keys wait until the move is complete.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainWindow::StartBlinkTimer() { BlinkTimer->start(); }
void TMainWindow::StopBlinkTimer() { BlinkTimer->stop(); }

// Start-up and shut-down.

void TMainWindow::Report(const QString& Text) {
  if (ShowError) ShowError(Text);
}

void TMainWindow::StartUp() {
  Randomize();
  // What saves killed part-way left behind is of use to no one.
  RemoveStaleTemporaries(KnowBaseFile);
  RemoveStaleTemporaries(SetupFile);
  bool replaceable = true;
  try {
    Game.LoadKnowBase(KnowBaseFile);
  } catch (const std::exception& error) {
    // Whatever was read before the failure stays; check it as a whole file would be.
    Report(KnowBaseLoadMessage(KnowBaseName, error.what(), Game.KnowBase.Count()));
    if (!CheckKnowBase(Game.KnowBase, Game.DiagnosticDetail)) Game.DiagnosticNote = "truba";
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
  if (const std::size_t damaged = DamagedRecords(Game.KnowBase))
    Report(KnowBaseDamageMessage(KnowBaseName, damaged, Game.KnowBase.Count()));
  LoadDictionary();
  ReadSettings();
  NewGame();
}

void TMainWindow::ShutDown() {
  BlinkTimer->stop();
  GameLog->Left(Game);
  try {
    Game.KnowBase.SaveToFile(KnowBaseFile);
  } catch (const std::exception& error) {
    // The save never touches the old file on failure; nothing more can be done here.
    Report(KnowBaseSaveMessage(KnowBaseName, error.what()));
  }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (Game.MoveInProgress()) {
    // A close that arrives in the middle of a move waits for the move, so
    // what the move teaches is saved too.
    event->ignore();
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  ShutDown();
  event->accept();
}

void TMainWindow::Quit() { close(); }

// The game.

void TMainWindow::SyncLabels() {
  NoteLabel->setText(QString::fromStdString(Game.DiagnosticNote));
  DetailLabel->setText(QString::fromStdString(Game.DiagnosticDetail));
}

void TMainWindow::NewGame() {
  const bool accepted = !Game.MoveInProgress();  // the logic ignores it during a move
  if (accepted) GameLog->Left(Game);
  Game.NewGame();
  if (accepted) GameLog->Started();
  SyncLabels();
}

void TMainWindow::GameEnded(uint8_t Winner) { GameLog->Ended(Game, Winner); }

void TMainWindow::TakeBack() {
  Game.TakeBack();
  SyncLabels();
}

void TMainWindow::BoardMouseDown(int X, int Y) {
  Game.MouseDown(X, Y);
  SyncLabels();
}

void TMainWindow::ShowHint() {
  Game.ShowHint();
  BoardImage->update();
}

void TMainWindow::BoardMouseMove(int X, int Y) {
  if (Game.MoveInProgress()) return;
  Game.Board.MoveCursor(X, Y, Canvas());
}

void TMainWindow::BlinkStep() { Game.BlinkStep(); BoardImage->update(); }

// Sizes, start mode and settings.

void TMainWindow::SetClientSize(int Width, int Height) {
  Client->setFixedSize(Width, Height);
  layout()->activate();
}

void TMainWindow::WhitenClientArea() {
  TCanvas& canvas = Canvas();
  canvas.BrushColor = White;
  canvas.Rectangle(0, 0, Client->width(), Client->height());
}

void TMainWindow::ChangeBoardSize(QAction* Sender) {
  const int scale = Sender->data().toInt();
  if (scale < 1 || scale > 4) return;
  Sender->setChecked(true);
  Game.Board.Scale = uint8_t(scale);
  SetClientSize(ClientUnitWidth * scale, ClientUnitHeight * scale);
  WhitenClientArea();
  Game.Board.DrawBoard(Canvas());
}

void TMainWindow::ChangeStartMode(QAction* Sender) {
  Game.StartMode = uint8_t(Sender->data().toInt());
  Sender->setChecked(true);
}

void TMainWindow::LoadDictionary() {
  // Opened by its name in the working folder: a full path may pass PATH_MAX
  // where the name alone still opens. The message adds the folder.
  const engine::TLoadResult result = Game.LoadDictionary(DictionaryFile);
  if (!result.Ok) Report(DictionaryLoadMessage(QString::fromUtf8(DictionaryFile), result.Error));
  // Without the whole dictionary "Мастер" is not offered at all.
  Item("LevelMaster")->setEnabled(Game.MasterReady());
  Item("Hint")->setEnabled(Game.MasterReady());
}

void TMainWindow::ChangeLevel(QAction* Sender) {
  const int level = Sender->data().toInt();
  if (level == 1 && !Game.MasterReady()) return;
  Game.Level = TLevel(level);
  Sender->setChecked(true);
}

void TMainWindow::CheckMenuItems() {
  for (const char* name : {"SizeSmall", "SizeMedium", "SizeLarge", "SizeGiant"})
    if (QAction* item = Item(name); item->data().toInt() == Game.Board.Scale) item->setChecked(true);
  for (const char* name : {"StartPlayer", "StartComputer", "StartRandom", "StartAlternately", "StartTwoPlayers"})
    if (QAction* item = Item(name); item->data().toInt() == Game.StartMode) item->setChecked(true);
  Item(Game.Level == TLevel::Master ? "LevelMaster" : "LevelLearning")->setChecked(true);
}

void TMainWindow::ApplySettings(const TSettings& Settings) {
  Game.Board.Scale = Settings.Scale;
  SetClientSize(ClientUnitWidth * Settings.Scale, ClientUnitHeight * Settings.Scale);
  WhitenClientArea();
  Game.StartMode = Settings.StartMode;
  // "Мастер" asked for without its dictionary: the message at start-up has
  // said that the computer plays at "Обучаемый".
  Game.Level = Settings.Level == 1 && Game.MasterReady() ? TLevel::Master : TLevel::Learning;
  Colors = Settings.Colors;
  Game.Board.SetColors(Colors[0], Colors[1], Colors[2], Colors[3], Colors[4], Colors[5], Colors[6]);
  CheckMenuItems();
}

TSettings TMainWindow::CurrentSettings() const {
  return TSettings{Game.Board.Scale, Game.StartMode, Colors, uint8_t(Game.Level)};
}

void TMainWindow::ReadSettings() {
  TSettings settings;  // the defaults, as a whole, when the file fails anywhere
  try {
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
  ApplySettings(settings);
}

void TMainWindow::SaveSettings() {
  try {
    WriteSettingsFile(SetupFile, CurrentSettings());
  } catch (const std::exception& error) {
    Report(SetupWriteMessage(SetupName, error.what()));
  }
}

void TMainWindow::RestoreDefaults() {
  ApplySettings(TSettings{});
  Game.Board.DrawBoard(Canvas());
}

// Side windows.

void TMainWindow::ChangeColor() {
  if (!ColorDialog) return;
  ColorDialog->exec();
  Game.Board.SetColors(Colors[0], Colors[1], Colors[2], Colors[3], Colors[4], Colors[5], Colors[6]);
  Game.Board.DrawBoard(Canvas());
}

void TMainWindow::ShowAbout() {
  if (AboutBox) AboutBox->exec();
}

void TMainWindow::OpenHelp(QAction* Sender) { ::OpenHelp(Sender->data().toInt(), this); }

void TMainWindow::ShowStatistics() {
  std::vector<TArchivedGame> games;
  QString note;
  if (!GameLog->Load(games))
    note = QStringLiteral("Архив партий %1 недоступен, статистика пуста.").arg(FileAndFolder(GameLog->FileName()));
  TStatsDialog dialog(std::move(games), Game.Board, note, this);
  dialog.exec();
}
