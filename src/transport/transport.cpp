/*
 * Moves bytes between TCP sockets and a game session. Received data is fed to the session together
 * with the time, and after each feed, tick or connection change Flush writes the session's answer
 * and carries out any close it asks for. The host keeps one attached socket and turns other
 * callers away; the guest opens its own socket and retries after a loss. Both sides share the
 * attached socket pointer and the closing flag, which decide whether anything is still read or
 * written.
 */
#include "transport/transport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace net {

int64_t NowMs() {
  // The timer starts on the first call, which therefore returns about 1000000; later calls count
  // up from there.
  static QElapsedTimer clock = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  // Sessions take 0 for "never": the clock starts well after it.
  return clock.elapsed() + 1000000;
}

std::string NewGameCode() {
  return MakeCode([] { return QRandomGenerator::system()->generate(); });
}

TNetSide::TNetSide(TRole role, const std::string& code, const std::string& name, TTimings timings, QObject* parent)
    : QObject(parent), FSession(role, code, name, timings) {
  FTick.setInterval(250);
  connect(&FTick, &QTimer::timeout, this, [this] {
    FSession.Tick(NowMs());
    Flush();
  });
  FTick.start();
}

void TNetSide::Attach(QTcpSocket* socket) {
  // The socket is stored and the closing flag cleared before the session hears of the connection,
  // because the Flush at the end writes only to a stored socket that is not closing.
  FSocket = socket;
  FClosing = false;
  socket->setParent(this);
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    // A signal from a socket that is no longer the attached one must not reach the session.
    if (socket != FSocket) return;
    // Reading in bounded pieces keeps a flood from filling memory before the session judges it.
    while (socket->bytesAvailable() > 0 && !FClosing) {
      QByteArray bytes = socket->read(4096);
      FSession.Feed(std::string_view(bytes.constData(), size_t(bytes.size())), NowMs());
      Flush();
    }
    // Flush may set FClosing inside the loop; whatever arrives after that is read and thrown away.
    if (FClosing) socket->readAll();
  });
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    if (socket != FSocket) return;
    // The pointer is cleared first, so the Flush below writes nothing to the dead socket and
    // Dropped finds the side unconnected.
    FSocket = nullptr;
    socket->deleteLater();
    FSession.Disconnected(NowMs());
    Flush();
    Dropped();
    emit Gone();
  });
  FSession.Connected(NowMs());
  Flush();
}

void TNetSide::Flush() {
  // Output is taken even with no open socket, so text meant for a lost connection is discarded and
  // does not leak into the next one.
  std::string output = FSession.TakeOutput();
  // Above zero means answer and close after that many milliseconds, zero means write and close
  // now, and a negative value keeps the connection open.
  const int64_t closeAfter = FSession.CloseAfterMs();
  if (FSocket && !FClosing) {
    QPointer<QTcpSocket> socket = FSocket;
    if (closeAfter > 0) {
      // A refusal is answered late, and the connection closed then: guessing costs time.
      FClosing = true;
      // The closing flag is already set, so nothing else is sent during the wait. The guarded
      // pointer turns null if the socket is deleted before the timer fires.
      QTimer::singleShot(int(closeAfter), this, [socket, output] {
        if (!socket) return;
        socket->write(output.data(), qint64(output.size()));
        socket->disconnectFromHost();
      });
    } else {
      if (!output.empty()) socket->write(output.data(), qint64(output.size()));
      if (closeAfter == 0) {
        FClosing = true;
        socket->disconnectFromHost();
      }
    }
  }
  if (FSession.HasEvents()) emit EventsReady();
}

void TNetSide::Drain() {
  if (FSocket) FSocket->flush();
}

TNetHost::TNetHost(const std::string& code, const std::string& name, TTimings timings, QObject* parent)
    : TNetSide(TRole::Host, code, name, timings, parent) {
  connect(&FServer, &QTcpServer::newConnection, this, &TNetHost::Incoming);
}

bool TNetHost::Listen(const QHostAddress& address, quint16 port, QString* error) {
  if (FServer.listen(address, port)) return true;
  if (error) *error = FServer.errorString();
  return false;
}

void TNetHost::Incoming() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = FServer.nextPendingConnection()) {
    // A closed session also refuses newcomers, even with no socket attached.
    if (FSocket || FSession.State() == TSession::TState::Closed) {
      // One opponent at a time: the newcomer hears why, a little later.
      socket->setParent(this);
      const std::string busy = TSession::BusyLine();
      QPointer<QTcpSocket> late = socket;
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QTimer::singleShot(int(TTimings{}.RefusalDelayMs), this, [late, busy] {
        if (!late) return;
        late->write(busy.data(), qint64(busy.size()));
        late->disconnectFromHost();
      });
      continue;
    }
    Attach(socket);
  }
}

TNetGuest::TNetGuest(const std::string& code, const std::string& name, TTimings timings, QObject* parent)
    : TNetSide(TRole::Guest, code, name, timings, parent) {}

void TNetGuest::Join(const QHostAddress& address, quint16 port) {
  FAddress = address;
  FPort = port;
  Connect();
}

void TNetGuest::Connect() {
  auto* socket = new QTcpSocket(this);
  // The socket is attached only once connected, so a failed attempt never touches FSocket or the
  // session.
  connect(socket, &QTcpSocket::connected, this, [this, socket] { Attach(socket); });
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
    if (socket == FSocket) return;  // an attached socket reports its end through disconnected
    const QString reason = socket->errorString();
    socket->deleteLater();
    // A failed retry leaves the session Lost, so this schedules the next one; on a first attempt,
    // still Greeting, the failure is reported instead.
    Dropped();
    if (FSession.State() == TSession::TState::Greeting) emit Unreachable(reason);
  });
  socket->connectToHost(FAddress, FPort);
}

void TNetGuest::Cut() {
  if (FSocket) FSocket->abort();
}

void TNetGuest::Dropped() {
  if (FSession.State() == TSession::TState::Lost)
    QTimer::singleShot(RetryMs, this, [this] {
      // Both conditions are checked again after the wait, since the session may have left Lost or
      // a socket may have been attached in the meantime.
      if (!FSocket && FSession.State() == TSession::TState::Lost) Connect();
    });
}

}  // namespace net
