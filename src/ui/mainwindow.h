// The main window. It shows the game controller's (TGame's) events on its
// board view (the marks, the pending-events step of a move, the blink of a
// won game), turns the mouse, the keys and the cube into cells for it, routes
// the menu to it, reads and writes setup.dat, loads the strategy dictionary
// of "Мастер" and saves the knowledge base when it closes.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "game/game.h"
#include "ui/boardimage.h"
#include "ui/gamelog.h"
#include "ui/settings.h"
#include "ui/sound.h"
#include "view/boardview.h"

class QAction;
class QLabel;
class QTimer;
class TAboutBox;
class TBoardImage;
class TBoardViews;
class TColorDialog;
class TStatusLine;
class TCoordinates;
class TNetGame;

// How a game that has just ended is announced: "Вы выиграли", "Компьютер
// выиграл", "Ничья"; for two players "Выиграли красные" in the winner's
// colour, or "Выиграл первый игрок" for a colour without a name.
QString EndingText(const TGame& Game, const TBoardView& Look, uint8_t Winner);
// The mark on the cell of the last move, in canvas pixels, or none.
std::optional<TBoardMarker> LastMoveMarker(const TGame& Game, const TBoardView& Look);
// The largest whole board unit (94 x 154 logical pixels) that fits, at least 1.
int BoardUnitThatFits(int Width, int Height);
// The scale the board is drawn at in device pixels for a unit on a screen.
int BoardDeviceScale(int Unit, double DevicePixelRatio);

// The object name of a level's menu item: "Level" and its lab name,
// capitalised ("LevelNovice", "LevelLearning", "LevelMaster").
QString LevelItemName(TLevel Level);
// What the status line says when a level is chosen: "Новичок: видит линии ...".
QString LevelChosenText(TLevel Level);
// What it says once a level is first beaten: the next level up that is
// offered ("Мастер" only with its dictionary), or that there is none.
QString NextLevelText(TLevel Beaten, bool MasterReady);

// Shows an error text to the user ("File not found", ...).
using TMessageFunction = std::function<void(const QString& Text)>;

// The standard error report: a message box with the text, titled "Зорвель".
void ShowErrorBox(const QString& Text);

class TMainWindow : public QMainWindow, public IGameEvents {
  Q_OBJECT
public:
  // Runs StartUp (knowledge base, settings, first game) in the working
  // directory, then creates the colour dialog and the about box. Errors go to
  // ShowError, which tests replace so that no message box blocks them.
  explicit TMainWindow(TMessageFunction ShowError = ShowErrorBox, QWidget* parent = nullptr);
  ~TMainWindow() override;

  TMessageFunction ShowError;
  TGame Game;
  // The board as the window shows it: scale, colours, cursor and hint, and
  // a copy of the game's position taken at each of its events.
  TBoardView Board;
  TWinCells WinCells{};  // the cells of the completed lines of the last won game
  uint8_t BlinkPhase = 0;
  TColors Colors = DefaultColors;

  QWidget* Client;  // the client area below the menu bar
  TBoardImage* BoardImage;
  // The controller's diagnostic texts, kept hidden as they always were.
  QLabel* NoteLabel;
  QLabel* DetailLabel;
  // Under the board in both views: whose turn it is, the ending, notices.
  TStatusLine* StatusLine;
  QTimer* BlinkTimer;
  TColorDialog* ColorDialog = nullptr;
  TAboutBox* AboutBox = nullptr;
  std::unique_ptr<TGameLog> GameLog;  // the archive games.sqlite
  TBoardViews* Views = nullptr;       // "Слои" or "Куб", the line guide and the threes
  TCoordinates* Coordinates = nullptr;  // "Опции → Координаты": the notation around the layers
  std::unique_ptr<ISound> Sound;      // "Опции → Звук"; silent without an audio device
  TNetGame* Net = nullptr;            // "Игра → Сетевая игра...": the network game, while one is on

  // The menu item of an object name ("NewGame", "TakeBack", "SizeGiant", ...),
  // separators included; submenus are QMenu objects named "<item>Menu".
  QAction* Item(const char* Name) const;
  // The menu item of a level ("Опции → Компьютер").
  QAction* LevelItem(TLevel Level) const;

  // The board image's canvas; whoever asks for it draws on it.
  TCanvas& Canvas();
  // Paints and timers run once; clicks and keys wait until the move is complete.
  void ProcessPendingEvents();
  // The game's events.
  void BoardReset(const TPosition& Position, bool Fresh) override;
  void MarkPlayed(const TPosition& Position, uint8_t Cell, bool Entered) override;
  void GameEnded(const TPosition& Position, uint8_t Winner, uint64_t Cells) override;

  // Start-up: knowledge base, dictionary, settings, the first game.
  void StartUp();
  void NewGame();
  void TakeBack();
  void Redo();
  void ShowHint();
  void Quit();
  void BoardMouseDown(int X, int Y);
  // A move of the person at the window: the mouse, the keys and the cube all end here.
  void PlayCell(uint8_t Cell);
  void BoardMouseMove(int X, int Y);
  void ChangeBoardSize(QAction* Sender);
  void ChangeStartMode(QAction* Sender);
  void ChangeLevel(QAction* Sender);
  void ChangeView(QAction* Sender);
  void BlinkStep();
  void LoadDictionary();
  void ReadSettings();
  void SaveSettings();
  void RestoreDefaults();
  void ChangeColor();
  void ShowAbout();
  void ShowStatistics();
  void OpenHelp(QAction* Sender);
  // "Координаты" and "Звук", kept in zorvel.ini as soon as they change.
  void SetCoordinates(bool On);
  void SetSound(bool On);
  // "Опции → Язык": kept in zorvel.ini; the language changes at the next start.
  void ChangeLanguage(QAction* Sender);
  void PlaySound(TSound Kind);
  // Saves the knowledge base, then records a game left unfinished and
  // writes the kept games, waiting for a busy archive at most
  // TRecorder::ExitWait. Runs once, however many ways out are taken.
  void ShutDown();
  // The close that follows was not asked for at the window (a quit signal,
  // the end of the session): from now on no message box opens; what there is
  // to say goes to stderr and to the exit note, shown at the next start.
  void CloseUnseen();
  // The exit note's file, beside the archive.
  static const char* const ExitNoteFile;

  // The settings in effect: size, start mode, colours, level, view and options.
  TSettings CurrentSettings() const;
  // The board's unit in logical pixels: the "Поле" preset, or what a
  // resized window fits.
  int BoardUnit() const { return FUnit; }

  // Shows the window where the player left it (zorvel.ini beside
  // setup.dat), maximised if it was; on a first start, or when the kept
  // place is unusable, at the board unit that fits the screen (StartUnit).
  void ShowInPlace();
  // Keeps the window's size, place and maximised state for the next start;
  // a file that cannot be written is passed over in silence.
  void SaveWindowPlace();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  friend class TNetGame;
  void BuildMenu();
  void ReadOptions();
  void PlayEndingSound(uint8_t Winner);
  void SetClientSize(int Width, int Height);
  void WhitenClientArea();
  // Kept: the level to play instead of setup.dat's (KeptLevel).
  void ApplySettings(const TSettings& Settings, std::optional<TLevel> Kept = std::nullopt);
  // Marks the beaten levels in the menu; after a game against the computer
  // at level Ended, suggests the next level once if Ended is now beaten.
  void ShowProgress(std::optional<TLevel> Ended = std::nullopt);
  void CheckMenuItems();
  void SyncLabels();
  // The title's ending, the commands that can run now and the last-move dot.
  void SyncGameState();
  // The status line after a game event; Position is the game's position.
  void SyncStatusLine(const TPosition& Position);
  // A notice in the status line until the next move, game or take-back.
  void Notify(const QString& Text);
  QString FNotice;
  bool FLevelToSay = false;  // a level chosen during a game: described when its first game begins
  // The menu bar's full width: the window is never narrower, so no menu folds.
  int MenuBarWidth() const;
  TBoardView DialogLook() const;
  bool GameIsOver() const;
  void ApplyUnit(int Unit);
  void PlaceBoard();
  void FitBoardToClient();
  void ApplyColors();
  int FSizePreset = 2;  // the "Поле" item: what "Сохранить" stores
  int FUnit = 2;
  double FDevicePixelRatio = 1;
  bool FWatchingScreen = false;
  QString FEnding;
  bool FShutDown = false;
  bool FUnseen = false;
  QStringList FExitNotes;  // what an unseen close had to say
  void Report(const QString& Text);
  void WriteExitNote();
  void ShowExitNote();
};
