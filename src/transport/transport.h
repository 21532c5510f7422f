// The network game's sockets: a host that listens for one guest and a guest
// that connects (and connects again after a loss), each feeding a session
// (net/session.h) with the bytes it receives and the time, and sending what
// the session says. The owner (a window, the lab) acts on the session, then
// calls Flush; it reads the session's events when EventsReady is emitted.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <string>

#include "net/session.h"

namespace net {

// The clock the sessions run on: milliseconds of a monotonic clock.
int64_t NowMs();
// A fresh game code from the system's secure generator.
std::string NewGameCode();

class TNetSide : public QObject {
  Q_OBJECT
public:
  TSession& Session() { return FSession; }
  // Sends the session's output and carries out a close it asks for; emits
  // EventsReady when it has events.
  void Flush();
  bool Connected() const { return FSocket != nullptr; }
  // Hands what is queued to the system now, without waiting for the event
  // loop: for a goodbye sent as the program closes.
  void Drain();

signals:
  void EventsReady();
  // The connection has closed (and its output was sent).
  void Gone();

protected:
  TNetSide(TRole role, const std::string& code, const std::string& name, TTimings timings, QObject* parent);
  void Attach(QTcpSocket* socket);
  // The attached connection is gone.
  virtual void Dropped() {}

  TSession FSession;
  QPointer<QTcpSocket> FSocket;
  QTimer FTick;
  bool FClosing = false;
};

class TNetHost : public TNetSide {
  Q_OBJECT
public:
  TNetHost(const std::string& code, const std::string& name, TTimings timings = {}, QObject* parent = nullptr);
  // Listens on address and port (0: any free port); false with the reason in error.
  bool Listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 Port() const { return FServer.serverPort(); }
  bool Listening() const { return FServer.isListening(); }
  // Stops listening; the connected guest, if any, stays.
  void StopListening() { FServer.close(); }

private:
  QTcpServer FServer;
  void Incoming();
};

class TNetGuest : public TNetSide {
  Q_OBJECT
public:
  TNetGuest(const std::string& code, const std::string& name, TTimings timings = {}, QObject* parent = nullptr);
  // Connects to the host; a connection lost while a game runs is made again
  // every RetryMs until the game resumes or is abandoned.
  void Join(const QHostAddress& address, quint16 port);
  // Cuts the connection as a failing line would: for tests.
  void Cut();
  static constexpr int RetryMs = 500;

signals:
  // The host could not be reached (before any game began).
  void Unreachable(const QString& reason);

protected:
  void Dropped() override;

private:
  QHostAddress FAddress;
  quint16 FPort = 0;
  void Connect();
};

}  // namespace net
