// Module igra, window side: the main window TForm1. It lends the logic (TIgra)
// its board image, its pending-events step and its blink timer, routes the
// menu and the mouse to it, reads and writes setup.dat, loads the strategy
// dictionary of "Мастер" and saves the knowledge base when it closes.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "game/igra.h"
#include "ui/gamelog.h"
#include "ui/settings.h"

class QAction;
class QLabel;
class QTimer;
class TAboutBox;
class TBoardImage;
class TForm2;

// Shows an error text to the user ("File not found", ...).
using TMessageFunction = std::function<void(const QString& Text)>;

// The standard error report: a message box with the text, titled "Зорвель".
void ShowErrorBox(const QString& Text);

class TForm1 : public QMainWindow, public IGameWindow {
  Q_OBJECT
public:
  // Runs FormCreate (knowledge base, settings, first game) in the working
  // directory, then creates the colour dialog and the about box. Errors go to
  // ShowError, which tests replace so that no message box blocks them.
  explicit TForm1(TMessageFunction ShowError = ShowErrorBox, QWidget* parent = nullptr);
  ~TForm1() override;

  TMessageFunction ShowError;
  TIgra Igra;
  TColors Colors = DefaultColors;

  QWidget* Client;  // the client area below the menu bar
  TBoardImage* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QTimer* Timer1;
  TForm2* Form2 = nullptr;
  TAboutBox* AboutBox = nullptr;
  std::unique_ptr<TGameLog> GameLog;  // the archive games.sqlite

  // The menu item of a name ("N1".."N27"), separators included.
  QAction* Item(const char* Name) const;

  // The window interface of the logic.
  TCanvas& Canvas() override;
  void ProcessPendingEvents() override;
  void StartBlinkTimer() override;
  void StopBlinkTimer() override;
  void GameEnded(uint8_t Winner) override;

  // Handlers and commands.
  void FormCreate();
  void NewGame();
  void UndoKletka();
  void ShowHint();
  void N19Click();
  void Image1MouseDown(int X, int Y);
  void Image1MouseMove(int X, int Y);
  void ChangeRazm(QAction* Sender);
  void ChangeFirstNext(QAction* Sender);
  void ChangeLevel(QAction* Sender);
  void TimerSuper();
  void LoadDictionary();
  void ReadINI();
  void WriteIni();
  void standart();
  void ChangeColor();
  void ShowAbout();
  void ShowStatistics();
  void loadhelp(QAction* Sender);
  void FormClose();

  // The settings in effect: size, start mode, colours and level.
  TSettings CurrentSettings() const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildMenu();
  void SetClientSize(int Width, int Height);
  void WhitenClientArea();
  void ApplySettings(const TSettings& Settings);
  void CheckMenuItems();
  void SyncLabels();
  void Report(const QString& Text);
};
