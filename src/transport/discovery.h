// Games announced on the local network: the host's announcer sends a
// datagram (net/protocol.h, TAnnouncement) every second to the address it is
// given (the broadcast address of a network, or loopback); the finder listens
// on the discovery port and keeps the games heard in the last few seconds.
// Nothing is announced unless the host asks for it.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <vector>

#include "net/protocol.h"

namespace net {

class TAnnouncer : public QObject {
  Q_OBJECT
public:
  TAnnouncer(const QHostAddress& target, quint16 discoveryPort, const TAnnouncement& announcement,
             QObject* parent = nullptr);
  static constexpr int IntervalMs = 1000;

private:
  QUdpSocket FSocket;
  QTimer FTimer;
  QHostAddress FTarget;
  quint16 FPort;
  QByteArray FDatagram;
  void Send();
};

struct TFoundGame {
  QHostAddress Address;
  TAnnouncement Announcement;
  int64_t HeardMs = 0;
};

class TFinder : public QObject {
  Q_OBJECT
public:
  explicit TFinder(QObject* parent = nullptr);
  // Listens on address and port (0: any free port, see Port); false with the reason in error.
  bool Listen(const QHostAddress& address, quint16 port, QString* error);
  quint16 Port() const { return FSocket.localPort(); }
  // The games heard within ForgetMs, the latest first.
  const std::vector<TFoundGame>& Games() const { return FGames; }
  unsigned Ignored() const { return FIgnored; }
  static constexpr int ForgetMs = 4000;

signals:
  void Changed();

private:
  QUdpSocket FSocket;
  QTimer FTimer;
  std::vector<TFoundGame> FGames;
  unsigned FIgnored = 0;
  void Read();
  void Forget();
};

}  // namespace net
