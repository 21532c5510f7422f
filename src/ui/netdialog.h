// "Игра → Сетевая игра...": host a game (who opens, the port, this
// machine's addresses and the game's code to pass on, announcing on the
// local network) or join one (a game found on the local network, or an
// address, a port and the code). The player's name, the port and the
// announcing are kept in zorvel.ini, group [network]. The program listens
// only while this dialog or the hosted game is open.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TMainWindow;
namespace net {
class TFinder;
}

class TNetDialog : public QDialog {
  Q_OBJECT
public:
  explicit TNetDialog(TMainWindow& Window);
  ~TNetDialog() override;

  QLineEdit* NameEdit;
  QTabWidget* Pages;
  // Host.
  QComboBox* OpenerBox;
  QSpinBox* HostPortBox;
  QCheckBox* AnnounceBox;
  QPushButton* HostButton;
  QLabel* AddressesLabel;
  QLabel* CodeLabel;
  QLabel* HostState;
  // Join.
  QListWidget* FoundList;
  QLineEdit* AddressEdit;
  QSpinBox* JoinPortBox;
  QLineEdit* CodeEdit;
  QPushButton* JoinButton;
  QLabel* JoinState;

  void HostGame();
  void JoinGame();

protected:
  void done(int Result) override;

private:
  TMainWindow& W;
  std::unique_ptr<net::TFinder> FFinder;
  void ShowFound();
  void Remember();
  void Watch();
};

// The dialog over the window; while a network game is on, it offers to leave it instead.
void ShowNetworkDialog(TMainWindow& Window);
// This machine's addresses, the non-loopback ones first, one a line.
QString MachineAddresses();
