#include "ui/mainwindow.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <iterator>
#include <string>

#include "learning/fileerror.h"
#include "learning/recall.h"
#include "learning/safefile.h"
#include "model/random.h"
#include "ui/about.h"
#include "ui/boardaccess.h"
#include "ui/boardimage.h"
#include "ui/boardkeys.h"
#include "ui/boardviews.h"
#include "ui/colordialog.h"
#include "ui/coordinates.h"
#include "ui/coretext.h"
#include "ui/filemessages.h"
#include "ui/netdialog.h"
#include "ui/netgame.h"
#include "ui/options.h"
#include "ui/lessondialog.h"
#include "ui/puzzledialog.h"
#include "ui/statsdialog.h"
#include "ui/statusline.h"
#include "ui/translations.h"
#include "ui/windowplace.h"

namespace {

constexpr int ClientUnitWidth = 94;
constexpr int ClientUnitHeight = 154;
constexpr uint32_t White = 0xFFFFFF;

const char* const KnowBaseFile = "knowbase.dat";
const char* const SetupFile = "setup.dat";
const char* const DictionaryFile = "qubic.dictionary.txt";
const QString KnowBaseName = QString::fromUtf8(KnowBaseFile);
const QString SetupName = QString::fromUtf8(SetupFile);

// Ladder: the computer's levels, one radio item each, from the ladder's table.
enum class TItemKind { Submenu, Command, Radio, RadioChecked, Check, Separator, Ladder };

struct TMenuRow {
  int Depth;  // 0: on the menu bar
  const char* Name;
  const char* Caption;  // '&' marks the Alt letter; translated in context TMainWindow
  int Tag;
  TItemKind Kind;
  const char* Shortcut = "";
};

// The whole menu tree, in order.
constexpr TMenuRow MenuRows[] = {
    {0, "Game", QT_TRANSLATE_NOOP("TMainWindow", "&Игра"), 0, TItemKind::Submenu},
    {1, "NewGame", QT_TRANSLATE_NOOP("TMainWindow", "&Новая"), 0, TItemKind::Command, "Ctrl+N"},
    {1, "TakeBack", QT_TRANSLATE_NOOP("TMainWindow", "&Ход назад"), 0, TItemKind::Command, "Ctrl+Z"},
    {1, "Redo", QT_TRANSLATE_NOOP("TMainWindow", "Ход впе&рёд"), 0, TItemKind::Command, "Ctrl+Shift+Z; Ctrl+Y"},
    {1, "Hint", QT_TRANSLATE_NOOP("TMainWindow", "&Подсказка"), 0, TItemKind::Command, "H"},
    {1, "Statistics", QT_TRANSLATE_NOOP("TMainWindow", "&Статистика..."), 0, TItemKind::Command},
    {1, "Puzzles", QT_TRANSLATE_NOOP("TMainWindow", "&Задачи..."), 0, TItemKind::Command},
    {1, "Lessons", QT_TRANSLATE_NOOP("TMainWindow", "&Уроки..."), 0, TItemKind::Command},
    {1, "NetworkGame", QT_TRANSLATE_NOOP("TMainWindow", "Се&тевая игра..."), 0, TItemKind::Command},
    {1, "GameSeparator", "-", 0, TItemKind::Separator},
    {1, "Quit", QT_TRANSLATE_NOOP("TMainWindow", "&Выход"), 0, TItemKind::Command, "Ctrl+Q"},
    {0, "Options", QT_TRANSLATE_NOOP("TMainWindow", "&Опции"), 0, TItemKind::Submenu},
    {1, "BoardSize", QT_TRANSLATE_NOOP("TMainWindow", "&Поле"), 0, TItemKind::Submenu},
    {2, "SizeSmall", QT_TRANSLATE_NOOP("TMainWindow", "&Малое"), 1, TItemKind::Radio},
    {2, "SizeMedium", QT_TRANSLATE_NOOP("TMainWindow", "&Среднее"), 2, TItemKind::RadioChecked},
    {2, "SizeLarge", QT_TRANSLATE_NOOP("TMainWindow", "&Крупное"), 3, TItemKind::Radio},
    {2, "SizeGiant", QT_TRANSLATE_NOOP("TMainWindow", "&Гигант"), 4, TItemKind::Radio},
    {2, "SizeSeparator", "-", 0, TItemKind::Separator},
    {2, "Colors", QT_TRANSLATE_NOOP("TMainWindow", "&Цвета..."), 0, TItemKind::Command},
    {1, "StartMode", QT_TRANSLATE_NOOP("TMainWindow", "&Начинает"), 0, TItemKind::Submenu},
    {2, "StartPlayer", QT_TRANSLATE_NOOP("TMainWindow", "&Игрок"), 0, TItemKind::Radio},
    {2, "StartComputer", QT_TRANSLATE_NOOP("TMainWindow", "&Компьютер"), 1, TItemKind::RadioChecked},
    {2, "StartRandom", QT_TRANSLATE_NOOP("TMainWindow", "&Случай"), 2, TItemKind::Radio},
    {2, "StartAlternately", QT_TRANSLATE_NOOP("TMainWindow", "&Очередь"), 3, TItemKind::Radio},
    {2, "StartTwoPlayers", QT_TRANSLATE_NOOP("TMainWindow", "&2 игрока"), 4, TItemKind::Radio},
    {1, "Level", QT_TRANSLATE_NOOP("TMainWindow", "&Компьютер"), 0, TItemKind::Submenu},
    {2, "Level", "", 0, TItemKind::Ladder},
    {1, "View", QT_TRANSLATE_NOOP("TMainWindow", "&Вид"), 0, TItemKind::Submenu},
    {2, "ViewLayers", QT_TRANSLATE_NOOP("TMainWindow", "&Слои"), 0, TItemKind::RadioChecked},
    {2, "ViewCube", QT_TRANSLATE_NOOP("TMainWindow", "&Куб"), 1, TItemKind::Radio},
    {1, "LineGuide", QT_TRANSLATE_NOOP("TMainWindow", "&Линии через клетку"), 0, TItemKind::Check},
    {1, "ShowThrees", QT_TRANSLATE_NOOP("TMainWindow", "Показывать &тройки"), 0, TItemKind::Check},
    {1, "Coordinates", QT_TRANSLATE_NOOP("TMainWindow", "Ко&ординаты"), 0, TItemKind::Check},
    {1, "Sound", QT_TRANSLATE_NOOP("TMainWindow", "&Звук"), 0, TItemKind::Check},
    {1, "Language", QT_TRANSLATE_NOOP("TMainWindow", "&Язык"), 0, TItemKind::Submenu},
    {2, "LanguageSystem", QT_TRANSLATE_NOOP("TMainWindow", "Как в &системе"), 0, TItemKind::RadioChecked},
    // Each language by its own name, whatever the program speaks.
    {2, "LanguageRussian", "&Русский", 1, TItemKind::Radio},
    {2, "LanguageEnglish", "&English", 2, TItemKind::Radio},
    {1, "Defaults", QT_TRANSLATE_NOOP("TMainWindow", "&Стандартные"), 0, TItemKind::Command},
    {1, "SaveSettings", QT_TRANSLATE_NOOP("TMainWindow", "Со&хранить"), 0, TItemKind::Command},
    {0, "Help", QT_TRANSLATE_NOOP("TMainWindow", "По&мощь"), 0, TItemKind::Submenu},
    {1, "HelpRules", QT_TRANSLATE_NOOP("TMainWindow", "&Правила игры"), 1, TItemKind::Command, "F1"},
    {1, "HelpProgram", QT_TRANSLATE_NOOP("TMainWindow", "&Работа с программой"), 2, TItemKind::Command},
    {1, "HelpLearning", QT_TRANSLATE_NOOP("TMainWindow", "&Самообучение"), 3, TItemKind::Command},
    {1, "HelpSeparator", "-", 0, TItemKind::Separator},
    {1, "About", QT_TRANSLATE_NOOP("TMainWindow", "&О программе"), 0, TItemKind::Command},
};

QString ProgramName() { return TMainWindow::tr("Зорвель"); }

// The languages of "Опции → Язык", by the items' tags: 0 follows the system.
const char* const LanguageCodes[] = {"", "ru", "en"};

// The mark after the name of a level the player has beaten.
const QString BeatenMark = QStringLiteral(" ✓");

QString Text(std::string_view Utf8) { return QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())); }

}  // namespace

QString LevelItemName(TLevel Level) {
  const QString lab = Text(LevelInfo(Level).LabName);
  return QStringLiteral("Level") + lab.left(1).toUpper() + lab.mid(1);
}

QString LevelChosenText(TLevel Level) {
  const QString line = LevelDescription(Level);
  return LevelName(Level) + QStringLiteral(": ") + line.left(1).toLower() + line.mid(1);
}

QString NextLevelText(TLevel Beaten, bool MasterReady) {
  const QString beaten = TMainWindow::tr("Уровень «%1» пройден").arg(LevelName(Beaten));
  for (int step = LadderStep(Beaten) + 1; step < int(Ladder().size()); ++step) {
    const TLevelInfo& next = Ladder()[size_t(step)];
    if (next.Level != TLevel::Master || MasterReady)
      return beaten + TMainWindow::tr(" — попробуйте «%1»").arg(LevelName(next.Level));
  }
  return beaten + TMainWindow::tr(" — сильнее уровня нет");
}

QString EndingText(const TGame& Game, const TBoardView& Look, uint8_t Winner) {
  if (Winner != 1 && Winner != 2) return TMainWindow::tr("Ничья");
  if (Game.Handler() != THandler::TwoPlayers) {
    const uint8_t human = Game.Record().ComputerFirst == 1 ? 2 : 1;
    if (Winner == human) return TMainWindow::tr("Вы выиграли");
    return Game.Handler() == THandler::Remote ? TMainWindow::tr("Соперник выиграл") : TMainWindow::tr("Компьютер выиграл");
  }
  const QString colour = ColourPluralName(Winner == 1 ? Look.FirstColor : Look.SecondColor);
  if (!colour.isEmpty()) return TMainWindow::tr("Выиграли %1").arg(colour);
  return Winner == 1 ? TMainWindow::tr("Выиграл первый игрок") : TMainWindow::tr("Выиграл второй игрок");
}

std::optional<TBoardMarker> LastMoveMarker(const TGame& Game, const TBoardView& Look) {
  const uint8_t cell = Game.LastMove();
  if (cell > 63 || Game.Position().CellAt(cell) == 0) return std::nullopt;
  return LastMoveDisc(cell, Look);
}

void ShowErrorBox(const QString& Text) {
  QMessageBox box(QMessageBox::Critical, ProgramName(), Text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

TMainWindow::TMainWindow(TMessageFunction ShowError, QWidget* parent)
    : QMainWindow(parent), ShowError(std::move(ShowError)), Game(*this) {
  InitResources();
  setWindowTitle(ProgramName());
  setWindowIcon(QIcon(QStringLiteral(":/zorvel.png")));
  // Where the window opens is the desktop's to choose: a fixed place can lie
  // partly off a small screen.

  Client = new QWidget(this);
  setCentralWidget(Client);
  Client->setMinimumSize(ClientUnitWidth, ClientUnitHeight);
  // Around a board smaller than the client area (a resized or maximised
  // window) the board's background goes on.
  Client->setAutoFillBackground(true);
  Client->installEventFilter(this);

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

  StatusLine = new TStatusLine(this);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(StatusLine, 1);

  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(500);
  connect(BlinkTimer, &QTimer::timeout, this, &TMainWindow::BlinkStep);

  BuildMenu();
  SetClientSize(2 * ClientUnitWidth, 2 * ClientUnitHeight);
  Views = new TBoardViews(*this);

  GameLog = std::make_unique<TGameLog>([this](const QString& Text) { Report(Text); });
  StartUp();
  GameLog->Open();
  ShowProgress();
  ShowExitNote();

  ColorDialog = new TColorDialog(Colors, this);
  AboutBox = new TAboutBox(this);
  Views->ShareKeys(new TBoardKeys(*this));
  ReadOptions();
  NameForAccessibility(*this);
  MakeWindowAccessible(*this);
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildMenu() {
  std::vector<QMenu*> menus;  // the open submenu of each depth
  std::map<QMenu*, QActionGroup*> groups;
  std::map<std::string, std::function<void(QAction*)>> handlers{
      {"NewGame", [this](QAction*) { NewGame(); }},
      {"TakeBack", [this](QAction*) { TakeBack(); }},
      {"Redo", [this](QAction*) { Redo(); }},
      {"Hint", [this](QAction*) { ShowHint(); }},
      {"Statistics", [this](QAction*) { ShowStatistics(); }},
      {"Puzzles", [this](QAction*) { ShowPuzzles(this, DialogLook(), GameLog->Archive(), Views->View() == ViewCube); }},
      {"Lessons", [this](QAction*) { ShowLessons(this, DialogLook(), GameLog->Archive(), Views->View() == ViewCube); }},
      {"NetworkGame", [this](QAction*) { ShowNetworkDialog(*this); }},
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
      {"ViewLayers", [this](QAction* a) { ChangeView(a); }},
      {"ViewCube", [this](QAction* a) { ChangeView(a); }},
      {"LineGuide", [this](QAction* a) { Views->SetLineGuide(a->isChecked()); }},
      {"ShowThrees", [this](QAction* a) { Views->SetThrees(a->isChecked()); }},
      {"Coordinates", [this](QAction* a) { SetCoordinates(a->isChecked()); }},
      {"Sound", [this](QAction* a) { SetSound(a->isChecked()); }},
      {"LanguageSystem", [this](QAction* a) { ChangeLanguage(a); }},
      {"LanguageRussian", [this](QAction* a) { ChangeLanguage(a); }},
      {"LanguageEnglish", [this](QAction* a) { ChangeLanguage(a); }},
      {"Defaults", [this](QAction*) { RestoreDefaults(); }},
      {"SaveSettings", [this](QAction*) { SaveSettings(); }},
      {"HelpRules", [this](QAction* a) { OpenHelp(a); }},
      {"HelpProgram", [this](QAction* a) { OpenHelp(a); }},
      {"HelpLearning", [this](QAction* a) { OpenHelp(a); }},
      {"About", [this](QAction*) { ShowAbout(); }},
  };
  // An item of the open submenu.
  auto add = [&](const QString& name, const QString& caption, int tag, TItemKind kind, const char* shortcut,
                 std::function<void(QAction*)> handler) {
    QAction* action = menus.back()->addAction(caption);
    if (*shortcut) action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(shortcut)));
    if (kind == TItemKind::Radio || kind == TItemKind::RadioChecked) {
      QActionGroup*& group = groups[menus.back()];
      if (!group) {
        group = new QActionGroup(menus.back());
        group->setExclusive(true);
      }
      action->setCheckable(true);
      action->setActionGroup(group);
      action->setChecked(kind == TItemKind::RadioChecked);
    }
    if (kind == TItemKind::Check) action->setCheckable(true);
    if (handler) connect(action, &QAction::triggered, this, [handler = std::move(handler), action] { handler(action); });
    action->setObjectName(name);
    action->setData(tag);
    return action;
  };
  for (const TMenuRow& row : MenuRows) {
    menus.resize(size_t(row.Depth));
    const QString caption = tr(row.Caption);
    const QString name = QString::fromUtf8(row.Name);
    if (row.Kind == TItemKind::Submenu) {
      QMenu* menu = row.Depth == 0 ? menuBar()->addMenu(caption) : menus.back()->addMenu(caption);
      menu->setObjectName(name + QStringLiteral("Menu"));
      menu->menuAction()->setObjectName(name);
      menu->menuAction()->setData(row.Tag);
      menus.push_back(menu);
    } else if (row.Kind == TItemKind::Separator) {
      QAction* action = menus.back()->addSeparator();
      action->setObjectName(name);
      action->setData(row.Tag);
    } else if (row.Kind == TItemKind::Ladder) {
      // Weakest first; what each level is like shows as its tooltip and,
      // while the pointer is on it, in the status bar.
      menus.back()->setToolTipsVisible(true);
      for (const TLevelInfo& level : Ladder()) {
        QAction* action =
            add(LevelItemName(level.Level), QStringLiteral("&") + LevelName(level.Level), int(level.Level),
                level.Level == TLevel::Learning ? TItemKind::RadioChecked : TItemKind::Radio, "",
                [this](QAction* a) { ChangeLevel(a); });
        action->setToolTip(LevelDescription(level.Level));
        action->setStatusTip(LevelDescription(level.Level));
      }
    } else {
      const auto handler = handlers.find(row.Name);
      add(name, caption, row.Tag, row.Kind, row.Shortcut, handler == handlers.end() ? nullptr : handler->second);
    }
  }
}

QAction* TMainWindow::Item(const char* Name) const {
  return findChild<QAction*>(QString::fromUtf8(Name));
}

// The board image and the game's events.

TCanvas& TMainWindow::Canvas() {
  // Whoever asks for the canvas draws on it: the picture is repainted at the
  // next turn of the event loop.
  BoardImage->update();
  if (Views) Views->Refresh();
  return BoardImage->Canvas();
}

void TMainWindow::ProcessPendingEvents() {
  BoardImage->update();
  if (Views) Views->Refresh();
  // Paints and timers run; clicks and keys wait until the move is complete.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainWindow::BoardReset(const TPosition& Position, bool Fresh) {
  BlinkTimer->stop();
  if (Fresh) BlinkPhase = 0;
  Board.Position = Position;
  Board.Hinted = NoCell;
  Board.DrawBoard(Canvas());
  StatusLine->SetSaid({});
}

// A move shows at once: a person's before the computer thinks about its reply.
void TMainWindow::MarkPlayed(const TPosition& Position, uint8_t Cell, bool Entered) {
  PlaySound(Entered ? TSound::Move : TSound::ComputerMove);
  Board.Position = Position;
  Board.ShowMove(Cell, Canvas());
  AnnounceWindowMove(*this, Cell);
  if (Entered) {
    // Said before the computer thinks, while the move itself shows.
    FNotice.clear();
    SyncStatusLine(Position);
    ProcessPendingEvents();
  }
}

// Start-up and shut-down.

void TMainWindow::Report(const QString& Text) {
  if (!FUnseen && ShowError) ShowError(Text);
  // Checked again after the box: one that an unseen close put away may have
  // gone unread, so its text too waits for the next start.
  if (FUnseen && !FExitNotes.contains(Text)) {
    std::fprintf(stderr, "zorvel: %s\n", Text.toUtf8().constData());
    FExitNotes << Text;
  }
}

void TMainWindow::StartUp() {
  Game.Random().SeedFromClock();
  // What saves killed part-way left behind is of use to no one.
  RemoveStaleTemporaries(KnowBaseFile);
  RemoveStaleTemporaries(SetupFile);
  bool replaceable = true;
  try {
    Game.LoadKnowBase(KnowBaseFile);
  } catch (const std::exception& error) {
    // Whatever was read before the failure stays; check it as a whole file would be.
    Report(KnowBaseLoadMessage(KnowBaseName, error.what(), Game.KnowBase().Count()));
    Game.CheckKnowBase();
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
  if (const std::size_t damaged = DamagedRecords(Game.KnowBase()))
    Report(KnowBaseDamageMessage(KnowBaseName, damaged, Game.KnowBase().Count()));
  LoadDictionary();
  ReadSettings();
  NewGame();
}

const char* const TMainWindow::ExitNoteFile = "games.sqlite.exit-note";

void TMainWindow::ShutDown() {
  if (FShutDown) return;
  FShutDown = true;
  BlinkTimer->stop();
  // First what was learnt: nothing below may wait or ask before it is safe.
  try {
    Game.KnowBase().SaveToFile(KnowBaseFile);
  } catch (const std::exception& error) {
    // The save never touches the old file on failure; nothing more can be done here.
    Report(KnowBaseSaveMessage(KnowBaseName, error.what()));
  }
  SaveWindowPlace();
  if (Net) Net->Leave();
  GameLog->Close(Game, FUnseen);
  if (FUnseen) WriteExitNote();
}

void TMainWindow::CloseUnseen() { FUnseen = true; }

void TMainWindow::WriteExitNote() {
  if (FExitNotes.isEmpty()) return;
  // A note an earlier exit left unread stays in front of this one.
  QByteArray text;
  if (PlainFileProblem(QString::fromUtf8(ExitNoteFile), 1 << 16).isEmpty()) {
    QFile earlier(QString::fromUtf8(ExitNoteFile));
    if (earlier.open(QIODevice::ReadOnly)) text = earlier.read(1 << 16);
  }
  for (const QString& note : FExitNotes) text += note.toUtf8() + '\n';
  QSaveFile file(QString::fromUtf8(ExitNoteFile));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    std::fprintf(stderr, "zorvel: %s: %s\n", ExitNoteFile, file.errorString().toUtf8().constData());
}

void TMainWindow::ShowExitNote() {
  const QString name = QString::fromUtf8(ExitNoteFile);
  if (!QFileInfo::exists(name) || !PlainFileProblem(name, 1 << 16).isEmpty()) return;
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString text = QString::fromUtf8(file.readAll()).trimmed();
  file.close();
  // Said once: the note goes as it is shown.
  QFile::remove(name);
  if (!text.isEmpty()) Report(tr("Когда программа закрывалась в прошлый раз:\n\n") + text);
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
  NoteLabel->setText(QString::fromStdString(Game.DiagnosticNote()));
  DetailLabel->setText(QString::fromStdString(Game.DiagnosticDetail()));
  SyncGameState();
}

bool TMainWindow::GameIsOver() const { return Game.Board().Over(); }

void TMainWindow::SyncGameState() {
  // A take-back that reopens the game takes its ending back too.
  if (!GameIsOver()) FEnding.clear();
  setWindowTitle(FEnding.isEmpty() ? ProgramName() : ProgramName() + QStringLiteral(" — ") + FEnding);
  Item("TakeBack")->setEnabled(Game.CanTakeBack());
  // A network game takes moves back only by the peer's consent, and has no hints.
  const bool network = Net && Net->OnBoard();
  Item("Redo")->setEnabled(Game.CanRedo() && !network);
  Item("Hint")->setEnabled(Game.MasterReady() && !GameIsOver() && !network);
  BoardImage->SetMarker(LastMoveMarker(Game, Board));
  SyncStatusLine(Game.Position());
}

void TMainWindow::GameEnded(const TPosition& Position, uint8_t Winner, uint64_t Cells) {
  // A won game blinks the cells of its completed lines, in increasing order.
  Board.Position = Position;
  if (Winner != 0) {
    WinCells = WinCellsOf(Cells);
    BlinkTimer->start();
  }
  FEnding = EndingText(Game, Board, Winner);
  PlayEndingSound(Winner);
  GameLog->Ended(Game, Winner);
  SyncGameState();
  if (Game.Handler() == THandler::AgainstComputer) ShowProgress(Game.GameLevel());
}

void TMainWindow::NewGame() {
  if (Net && Net->NewGame()) return;
  const bool accepted = !Game.MoveInProgress();  // the logic ignores it during a move
  if (accepted && GameLog->Left(Game)) ShowProgress();
  if (accepted) FNotice.clear();
  Game.NewGame();
  if (accepted) GameLog->Started();
  SyncLabels();
  if (accepted && std::exchange(FLevelToSay, false) && Game.Handler() == THandler::AgainstComputer)
    Notify(LevelChosenText(Game.Level()));
}

void TMainWindow::TakeBack() {
  if (Net && Net->TakeBack()) return;
  if (!Game.MoveInProgress()) FNotice.clear();
  Game.TakeBack();
  SyncLabels();
}

void TMainWindow::Redo() {
  Game.Redo();
  SyncLabels();
}

// A press outside every cell gives no cell, which the game refuses.
void TMainWindow::BoardMouseDown(int X, int Y) { PlayCell(Board.CellAtPoint(X, Y)); }

void TMainWindow::PlayCell(uint8_t Cell) {
  if (Net && Net->PlayCell(Cell)) return SyncLabels();
  Game.Play(Cell);
  SyncLabels();
}

void TMainWindow::ShowHint() {
  if (!Game.MoveInProgress()) Board.ShowHint(Game.HintCell(), Canvas());
  BoardImage->update();
  AnnounceWindowHint(*this);
}

void TMainWindow::BoardMouseMove(int X, int Y) {
  if (Game.MoveInProgress()) return;
  Board.MoveCursor(X, Y, Canvas());
}

void TMainWindow::BlinkStep() {
  if (!Game.MoveInProgress()) Board.BlinkCells(WinCells, BlinkPhase, Canvas());
  BoardImage->update();
}

// Sizes, start mode and settings.

void TMainWindow::SetClientSize(int Width, int Height) {
  if (isMaximized() || isFullScreen()) showNormal();
  // A board narrower than the menu bar sits in the middle of a client area
  // as wide as the bar, so the menus stay in view.
  Width = std::max(Width, MenuBarWidth());
  // Pinned for a moment, so the window takes exactly the menu bar and this
  // client area; then free again to be resized.
  Client->setFixedSize(Width, Height);
  layout()->activate();
  resize(sizeHint());
  layout()->activate();
  // Resized by hand, too, the window keeps its menus in view.
  Client->setMinimumSize(std::max(ClientUnitWidth, MenuBarWidth()), ClientUnitHeight);
  Client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TMainWindow::WhitenClientArea() {
  TCanvas& canvas = Canvas();
  canvas.BrushColor = White;
  canvas.Rectangle(0, 0, ClientUnitWidth * Board.Scale, ClientUnitHeight * Board.Scale);
}

int BoardUnitThatFits(int Width, int Height) {
  return std::max(1, std::min(Width / ClientUnitWidth, Height / ClientUnitHeight));
}

int BoardDeviceScale(int Unit, double DevicePixelRatio) {
  // A ratio that is not whole (1.5) gets the largest whole scale below it:
  // a canvas pixel then covers a little more than a device pixel, never a blur.
  return std::max(1, int(std::floor(Unit * std::max(1.0, DevicePixelRatio) + 1e-9)));
}

void TMainWindow::ApplyUnit(int Unit) {
  FUnit = Unit;
  FDevicePixelRatio = devicePixelRatioF();
  const int scale = BoardDeviceScale(Unit, FDevicePixelRatio);
  BoardImage->GrowCanvas(ClientUnitWidth * scale, ClientUnitHeight * scale, White);
  BoardImage->SetDisplay(ClientUnitWidth * Unit, ClientUnitHeight * Unit, double(scale) / Unit);
  Board.Scale = uint8_t(scale);
  PlaceBoard();
}

void TMainWindow::PlaceBoard() {
  BoardImage->move(std::max(0, (Client->width() - BoardImage->width()) / 2),
                   std::max(0, (Client->height() - BoardImage->height()) / 2));
}

void TMainWindow::FitBoardToClient() {
  // The board's scale must not change under a move in progress: the move
  // still draws its marks at it.
  if (Game.MoveInProgress()) {
    QTimer::singleShot(50, this, &TMainWindow::FitBoardToClient);
    return;
  }
  const int unit = BoardUnitThatFits(Client->width(), Client->height());
  if (unit != FUnit || devicePixelRatioF() != FDevicePixelRatio) {
    ApplyUnit(unit);
    WhitenClientArea();
    Board.DrawBoard(Canvas());
    SyncGameState();
  }
  PlaceBoard();
}

bool TMainWindow::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Client && Event->type() == QEvent::Resize) FitBoardToClient();
  return QMainWindow::eventFilter(Watched, Event);
}

void TMainWindow::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  // A window moved to a screen of another scale redraws at its device pixels.
  if (QWindow* handle = windowHandle(); handle && !FWatchingScreen) {
    FWatchingScreen = true;
    connect(handle, &QWindow::screenChanged, this, [this] { FitBoardToClient(); });
  }
  FitBoardToClient();
}

void TMainWindow::ChangeBoardSize(QAction* Sender) {
  const int scale = Sender->data().toInt();
  if (scale < 1 || scale > 4) return;
  Sender->setChecked(true);
  FSizePreset = scale;
  SetClientSize(ClientUnitWidth * scale, ClientUnitHeight * scale);
  ApplyUnit(scale);
  WhitenClientArea();
  Board.DrawBoard(Canvas());
  SyncGameState();
}

void TMainWindow::ChangeView(QAction* Sender) {
  Views->SetView(uint8_t(Sender->data().toInt()));
  Sender->setChecked(true);
}

void TMainWindow::ChangeStartMode(QAction* Sender) {
  const TStartMode mode = TStartMode(Sender->data().toInt());
  if (mode != Game.StartMode() && !GameIsOver()) Notify(StartModeNotice());
  Game.SetStartMode(mode);
  Sender->setChecked(true);
}

void TMainWindow::LoadDictionary() {
  // Opened by its name in the working folder: a full path may pass PATH_MAX
  // where the name alone still opens. The message adds the folder.
  const engine::TLoadResult result = Game.LoadDictionary(DictionaryFile);
  if (!result.Ok) Report(DictionaryLoadMessage(QString::fromUtf8(DictionaryFile), result));
  // Without the whole dictionary "Мастер" is not offered at all.
  Item("LevelMaster")->setEnabled(Game.MasterReady());
  Item("Hint")->setEnabled(Game.MasterReady());
}

void TMainWindow::ChangeLevel(QAction* Sender) {
  const std::optional<TLevel> level = LevelFromNumber(Sender->data().toInt());
  if (!level || (*level == TLevel::Master && !Game.MasterReady())) return;
  Game.SetLevel(*level);
  // During a game against the computer what matters first is when the
  // level takes effect; what it is like is said when its first game begins.
  FLevelToSay = Game.Level() != Game.GameLevel() && !GameIsOver() && Game.Handler() == THandler::AgainstComputer;
  Notify(FLevelToSay ? LevelNotice() : LevelChosenText(*level));
  Sender->setChecked(true);
}

QAction* TMainWindow::LevelItem(TLevel Level) const {
  return findChild<QAction*>(LevelItemName(Level));
}

void TMainWindow::ShowProgress(std::optional<TLevel> Ended) {
  const std::set<uint8_t>& beaten = GameLog->BeatenLevels();
  for (const TLevelInfo& level : Ladder()) {
    const bool won = beaten.contains(uint8_t(level.Level));
    QAction* item = LevelItem(level.Level);
    item->setText(QStringLiteral("&") + LevelName(level.Level) + (won ? BeatenMark : QString()));
    item->setToolTip(LevelDescription(level.Level) + (won ? tr("; уровень пройден") : QString()));
  }
  // The first time a level is beaten the next one is suggested, once: the
  // levels already suggested are kept in zorvel.ini.
  if (!Ended || !beaten.contains(uint8_t(*Ended))) return;
  QStringList suggested = ReadListOption("suggested");
  const QString name = Text(LevelInfo(*Ended).LabName);
  if (suggested.contains(name)) return;
  suggested << name;
  WriteOption("suggested", suggested);
  Notify(NextLevelText(*Ended, Game.MasterReady()));
}

void TMainWindow::CheckMenuItems() {
  for (const char* name : {"SizeSmall", "SizeMedium", "SizeLarge", "SizeGiant"})
    if (QAction* item = Item(name); item->data().toInt() == FSizePreset) item->setChecked(true);
  for (const char* name : {"StartPlayer", "StartComputer", "StartRandom", "StartAlternately", "StartTwoPlayers"})
    if (QAction* item = Item(name); item->data().toInt() == int(Game.StartMode())) item->setChecked(true);
  LevelItem(Game.Level())->setChecked(true);
  Item(Views->View() == ViewCube ? "ViewCube" : "ViewLayers")->setChecked(true);
  Item("LineGuide")->setChecked(Views->LineGuide());
  Item("ShowThrees")->setChecked(Views->Threes());
}

void TMainWindow::ApplySettings(const TSettings& Settings, std::optional<TLevel> Kept) {
  FSizePreset = Settings.Scale;
  SetClientSize(ClientUnitWidth * Settings.Scale, ClientUnitHeight * Settings.Scale);
  ApplyUnit(Settings.Scale);
  WhitenClientArea();
  Game.SetStartMode(TStartMode(Settings.StartMode));
  // "Мастер" asked for without its dictionary: the message at start-up has
  // said that the computer plays at "Обучаемый".
  const TLevel level = Kept.value_or(Settings.Level == 1 ? TLevel::Master : TLevel::Learning);
  Game.SetLevel(level == TLevel::Master && !Game.MasterReady() ? TLevel::Learning : level);
  Colors = Settings.Colors;
  ApplyColors();
  Views->SetView(Settings.View);
  Views->SetLineGuide(Settings.LineGuide != 0);
  Views->SetThrees(Settings.Threes != 0);
  CheckMenuItems();
}

TSettings TMainWindow::CurrentSettings() const {
  return TSettings{uint8_t(FSizePreset), uint8_t(Game.StartMode()), Colors, SetupLevelOf(Game.Level()), Views->View(),
                   uint8_t(Views->LineGuide()), uint8_t(Views->Threes())};
}

void TMainWindow::ReadSettings() {
  TSettings settings;  // the defaults, as a whole, when the first ten lines fail anywhere
  std::optional<TLevel> kept;  // the level of zorvel.ini, beside a setup.dat that was read
  try {
    std::vector<TSettingsFault> faults;
    const TSettings read = ReadSettingsFile(SetupFile, &faults);
    // Colours the colour dialog would refuse would hide the grid or the marks.
    const QString clash = ColorClash(read.Colors);
    if (!clash.isEmpty()) {
      Report(SetupColoursMessage(SetupName, clash));
    } else {
      settings = read;
      kept = KeptLevel(read.Level, ReadTextOption("level"));
      if (!faults.empty()) Report(SetupFaultsMessage(SetupName, faults));
    }
  } catch (const TSettingsLineError& error) {
    Report(SetupReadMessage(SetupName, error.what(), error.Line));
  } catch (const std::exception& error) {
    Report(SetupReadMessage(SetupName, error.what()));
  }
  ApplySettings(settings, kept);
}

void TMainWindow::SaveSettings() {
  try {
    WriteSettingsFile(SetupFile, CurrentSettings());
    // The level as the ladder names it, for the levels setup.dat has no number for.
    WriteOption("level", Text(LevelInfo(Game.Level()).LabName));
  } catch (const std::exception& error) {
    Report(SetupWriteMessage(SetupName, error.what()));
  }
}

void TMainWindow::RestoreDefaults() {
  ApplySettings(TSettings{});
  Board.DrawBoard(Canvas());
  SyncGameState();
}

void TMainWindow::ApplyColors() {
  Board.SetColors(Colors[0], Colors[1], Colors[2], Colors[3], Colors[4], Colors[5], Colors[6]);
  QPalette palette = Client->palette();
  const uint32_t back = Colors[ColorBack];
  palette.setColor(QPalette::Window, QColor(int(back & 0xFF), int(back >> 8 & 0xFF), int(back >> 16 & 0xFF)));
  Client->setPalette(palette);
}

// Side windows.

void TMainWindow::ChangeColor() {
  if (!ColorDialog) return;
  ColorDialog->exec();
  ApplyColors();
  Board.DrawBoard(Canvas());
  SyncGameState();
}

void TMainWindow::ShowAbout() {
  if (AboutBox) AboutBox->exec();
}

void TMainWindow::OpenHelp(QAction* Sender) { ::OpenHelp(Sender->data().toInt(), this); }

TBoardView TMainWindow::DialogLook() const {
  // The board's colours at its unit in logical pixels: the canvas may be
  // drawn at device pixels, and a dialog's board is never larger than Гигант.
  TBoardView look = Board;
  look.Scale = uint8_t(std::clamp(FUnit, 1, 4));
  return look;
}

void TMainWindow::ShowStatistics() {
  std::vector<TArchivedGame> games;
  QString note;
  if (!GameLog->Load(games))
    note = tr("Архив партий %1 недоступен, статистика пуста.").arg(FileAndFolder(GameLog->FileName()));
  // The dialog's board follows the main board's size, but no larger than
  // the screen allows: the dialog must fit whole.
  const bool cube = Views->View() == ViewCube;
  TBoardView look = DialogLook();
  int scale = look.Scale;
  const QSize room = screen() ? screen()->availableGeometry().size() : QSize(1280, 1024);
  for (; scale > 1; --scale) {
    look.Scale = uint8_t(scale);
    const QSize wanted = TStatsDialog(games, look, note, this, GameLog->Archive(), cube).sizeHint();
    if (wanted.width() <= room.width() && wanted.height() <= room.height()) break;
  }
  look.Scale = uint8_t(scale);
  TStatsDialog dialog(std::move(games), look, note, this, GameLog->Archive(), cube);
  dialog.exec();
}

// The status line and the window's place.

void TMainWindow::SyncStatusLine(const TPosition& Position) {
  const QString ending = Position.GameOver ? FEnding : QString();
  const QString turn = Net && Net->OnBoard() ? Net->TurnText() : TurnText(Game, Board, Position);
  StatusLine->SetText(!FNotice.isEmpty() ? FNotice : !ending.isEmpty() ? ending : turn);
}

void TMainWindow::Notify(const QString& Text) {
  FNotice = Text;
  SyncStatusLine(Game.Position());
}

int TMainWindow::MenuBarWidth() const {
  return menuBar()->sizeHint().width();
}

void TMainWindow::ShowInPlace() {
  const QString file = OptionsFileName();
  QList<QRect> screens;
  for (const QScreen* each : QGuiApplication::screens()) screens << each->availableGeometry();
  const std::optional<TWindowPlace> kept = ReadWindowPlace(file);
  if (kept && PlaceOnScreens(kept->Normal, screens)) {
    setGeometry(kept->Normal);
    if (kept->Maximized)
      showMaximized();
    else
      show();
    return;
  }
  // A first start: the board at the unit that fits two thirds of the screen.
  const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
  if (where) {
    const int unit = StartUnit(where->availableGeometry().height());
    SetClientSize(ClientUnitWidth * unit, ClientUnitHeight * unit);
    ApplyUnit(unit);
    WhitenClientArea();
    Board.DrawBoard(Canvas());
    SyncGameState();
  }
  show();
}

void TMainWindow::SaveWindowPlace() {
  WriteWindowPlace(OptionsFileName(), TWindowPlace{normalGeometry(), isMaximized()});
}

// The options of zorvel.ini: the coordinates around the board and the sound.

void TMainWindow::ReadOptions() {
  Coordinates = new TCoordinates(Board, BoardImage);
  const bool coordinates = ReadBoolOption("coordinates", false);
  Item("Coordinates")->setChecked(coordinates);
  Coordinates->setVisible(coordinates);
  if (!Sound) Sound = MakeSound();
  Item("Sound")->setChecked(ReadBoolOption("sound", true));
  const QString language = ReadTextOption(LanguageOption).trimmed().toLower();
  for (const char* name : {"LanguageSystem", "LanguageRussian", "LanguageEnglish"})
    if (QAction* item = Item(name); language == QLatin1String(LanguageCodes[item->data().toInt()])) item->setChecked(true);
}

void TMainWindow::ChangeLanguage(QAction* Sender) {
  const int tag = Sender->data().toInt();
  if (tag < 0 || tag >= int(std::size(LanguageCodes))) return;
  Sender->setChecked(true);
  const QString language = QString::fromLatin1(LanguageCodes[tag]);
  WriteOption(LanguageOption, language);
  // The windows keep the language they were built in until the next start.
  if (ChooseLanguage(language) != ProgramLanguage()) Notify(tr("Язык сменится при следующем запуске программы"));
}

void TMainWindow::SetCoordinates(bool On) {
  Coordinates->setVisible(On);
  WriteOption("coordinates", On);
}

void TMainWindow::SetSound(bool On) { WriteOption("sound", On); }

void TMainWindow::PlaySound(TSound Kind) {
  if (Sound && Item("Sound")->isChecked()) Sound->Play(Kind);
}

void TMainWindow::PlayEndingSound(uint8_t Winner) {
  if (Winner != 1 && Winner != 2) return PlaySound(TSound::Draw);
  const bool computerWon = Game.Handler() == THandler::AgainstComputer && Winner == (Game.Record().ComputerFirst == 1 ? 1 : 2);
  PlaySound(computerWon ? TSound::Loss : TSound::Win);
}
