// A network game in the main window: the session and its socket (host or
// guest) on one side, the window's game on the other. The local person's
// moves go to the session first and then onto the board; the peer's moves
// come from the session's events and enter the board as cells through
// TGame::Play, on the seat of a player that waits (TNetPeer). Take-back is a
// request the peer answers, "Новая" in a running game is a resignation, and
// both sides archive each game as a network game with the opponent's name.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "game/player.h"
#include "transport/transport.h"

class TMainWindow;
namespace net {
class TAnnouncer;
}

// The seat of the peer: its moves come from outside.
class TNetPeer : public TPlayer {
public:
  bool Waits() const override { return true; }
  TPlayerMove Move(const TPosition&, uint8_t) override { return {}; }
};

// Who opens the host's games: the host, the guest, or each in turn (the host first).
enum class TNetOpener : uint8_t { Me = 0, Friend = 1, Alternately = 2 };

// A name as the window shows it: what a peer sent is cut to a bounded
// length, its control characters dropped; empty becomes "соперник".
QString ShownPeerName(const std::string& Name);
// This machine's name for its user: the system's user name, or the home folder's.
QString SystemUserName();

class TNetGame : public QObject {
  Q_OBJECT
public:
  explicit TNetGame(TMainWindow& Window);
  ~TNetGame() override;

  // A yes/no question to the person at this window (the peer asks to take
  // back a move, "Новая" would resign); tests replace it.
  std::function<bool(const QString& Text)> Ask;
  // How long the sides wait (a heartbeat, silence, a lost game); set before Host or Join.
  net::TTimings Timings;

  // Host: listens on address and port (0: any free one) with a fresh code;
  // false with the reason in Error.
  bool Host(const QString& Name, const QHostAddress& Address, quint16 Port, TNetOpener Opener, QString* Error);
  // Announces the hosted game on the local network (to Target's discovery port).
  void Announce(const QHostAddress& Target, quint16 DiscoveryPort);
  // Guest: connects to the host with its code.
  void Join(const QString& Name, const QHostAddress& Address, quint16 Port, const QString& Code);

  bool IsHost() const { return FHost != nullptr; }
  QString Code() const;
  quint16 Port() const;
  net::TNetSide* Side() const { return FSide.get(); }
  // A game is running on the board (or waits to resume after a loss).
  bool InGame() const;
  // The board holds a network game (running, lost or ended).
  bool OnBoard() const { return FOnBoard; }
  QString PeerName() const;

  // The window's commands while a network game is on; each returns false
  // when it is not the network's to handle.
  bool PlayCell(uint8_t Cell);
  bool TakeBack();
  bool NewGame();
  // Whose turn it is, with the colours and the opponent's name.
  QString TurnText() const;
  // Says goodbye and closes the connection.
  void Leave();

signals:
  // The network game is over and the window plays on its own again.
  void Finished();

private:
  TMainWindow& W;
  std::unique_ptr<net::TNetSide> FSide;
  net::TNetHost* FHost = nullptr;
  net::TNetGuest* FGuest = nullptr;
  std::unique_ptr<net::TAnnouncer> FAnnouncer;
  TNetPeer FPeer;
  TNetOpener FOpener = TNetOpener::Me;
  std::string FName;
  int FGamesStarted = 0;
  bool FOnBoard = false;  // the board holds the network game

  void Attach(std::unique_ptr<net::TNetSide> Side);
  void Events();
  void StartNext();
  // The board brought to the session's list of moves.
  void FollowMoves(const std::vector<uint8_t>& Moves);
  void Say(const QString& Text);
  void Stop(const QString& Text);
};
