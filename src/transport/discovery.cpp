/*
 * Announces one game over UDP and collects the games that others announce. A timer resends a
 * datagram formatted once at construction. On the receiving side, arriving datagrams are parsed
 * into a list kept newest first, while a second timer drops entries that have gone quiet. Both
 * report through one signal, emitted when the list was touched.
 */
#include "transport/discovery.h"

#include <QNetworkDatagram>

#include "transport/transport.h"

namespace net {

TAnnouncer::TAnnouncer(const QHostAddress& target, quint16 discoveryPort, const TAnnouncement& announcement,
                       QObject* parent)
    : QObject(parent), FTarget(target), FPort(discoveryPort),
      FDatagram(QByteArray::fromStdString(FormatAnnouncement(announcement))) {
  connect(&FTimer, &QTimer::timeout, this, &TAnnouncer::Send);
  FTimer.start(IntervalMs);
  // The timer first fires after IntervalMs, so this call puts the first datagram out at once.
  Send();
}

void TAnnouncer::Send() { FSocket.writeDatagram(FDatagram, FTarget, FPort); }

TFinder::TFinder(QObject* parent) : QObject(parent) {
  connect(&FSocket, &QUdpSocket::readyRead, this, &TFinder::Read);
  connect(&FTimer, &QTimer::timeout, this, &TFinder::Forget);
  FTimer.start(500);
}

bool TFinder::Listen(const QHostAddress& address, quint16 port, QString* error) {
  if (FSocket.bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) return true;
  if (error) *error = FSocket.errorString();
  return false;
}

void TFinder::Read() {
  bool changed = false;
  // At most a bounded number of datagrams a round, each bounded in size.
  for (int n = 0; n < 64 && FSocket.hasPendingDatagrams(); ++n) {
    // One byte over the limit is read, so an oversized datagram still looks too long instead of
    // being cut to a length that fits.
    QNetworkDatagram datagram = FSocket.receiveDatagram(int(MaxAnnouncementBytes) + 1);
    const QByteArray data = datagram.data();
    auto announcement = ParseAnnouncement(std::string_view(data.constData(), size_t(data.size())));
    if (!announcement || announcement->Version != ProtocolVersion) {
      ++FIgnored;
      continue;
    }
    QHostAddress from = datagram.senderAddress();
    auto same = [&](const TFoundGame& g) { return g.Address.isEqual(from) && g.Announcement.Port == announcement->Port; };
    // A game is known by sender address and announced port. Its old entry goes before the size
    // check, so a repeat never pushes out another game.
    std::erase_if(FGames, same);
    // The list is ordered by time heard, so the last entry is the one silent longest.
    if (FGames.size() >= 32) FGames.pop_back();
    FGames.insert(FGames.begin(), {from, *announcement, NowMs()});
    changed = true;
  }
  if (changed) emit Changed();
}

// A game heard at 1000 survives a check at 5000, since 4000 is not above ForgetMs, and goes at the
// next one, about 500 ms later.
void TFinder::Forget() {
  const int64_t now = NowMs();
  if (std::erase_if(FGames, [&](const TFoundGame& g) { return now - g.HeardMs > ForgetMs; }) > 0) emit Changed();
}

}  // namespace net
