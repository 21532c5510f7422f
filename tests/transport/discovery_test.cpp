// A host's announcement heard by a finder, on loopback (or, run inside a
// network namespace, on that namespace's own loopback): found within a few
// seconds with the host's port and name, never its code; stray datagrams
// ignored; the game forgotten once it is no longer announced.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "transport/discovery.h"

using namespace net;

namespace {

// Runs the event loop until done or limitMs passed; true when done.
template <class F> bool RunUntil(F done, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  return done();
}

}  // namespace

TEST(Discovery, AnAnnouncedGameIsFoundOnLoopbackAndForgottenWhenItStops) {
  TFinder finder;
  QString error;
  ASSERT_TRUE(finder.Listen(QHostAddress::LocalHost, 0, &error)) << error.toStdString();
  QUdpSocket stray;
  for (const char* junk : {"ZORVEL-GAME 1 0 x", "\xFF\xFE", "ZORVEL-GAME 2 47164 Будущее", "HELLO 1 K7M2QX x"})
    stray.writeDatagram(QByteArray(junk), QHostAddress::LocalHost, finder.Port());
  auto announcer = std::make_unique<TAnnouncer>(QHostAddress::LocalHost, finder.Port(),
                                                TAnnouncement{ProtocolVersion, 47170, "Борис"});
  ASSERT_TRUE(RunUntil([&] { return !finder.Games().empty(); }, 5000));
  ASSERT_EQ(finder.Games().size(), 1u);
  const TFoundGame& game = finder.Games()[0];
  EXPECT_TRUE(game.Address.isLoopback());
  EXPECT_EQ(game.Announcement.Port, 47170);
  EXPECT_EQ(game.Announcement.Name, "Борис");
  EXPECT_TRUE(RunUntil([&] { return finder.Ignored() == 4; }, 2000));
  // Heard again and again, it stays one game.
  RunUntil([] { return false; }, 2 * TAnnouncer::IntervalMs + 200);
  EXPECT_EQ(finder.Games().size(), 1u);
  announcer.reset();
  EXPECT_TRUE(RunUntil([&] { return finder.Games().empty(); }, TFinder::ForgetMs + 2000));
}

// The two ends of discovery between network namespaces, one process each
// (namespace-test): "--announce ADDRESS PORT MS" announces a game to
// ADDRESS for MS milliseconds; "--find ADDRESS PORT MS" listens there and
// succeeds when it hears that game within MS milliseconds.
int RunEnd(const std::string& mode, const QHostAddress& address, quint16 port, int ms) {
  if (mode == "--announce") {
    TAnnouncer announcer(address, port, TAnnouncement{ProtocolVersion, 47170, "Сосед"});
    RunUntil([] { return false; }, ms);
    return 0;
  }
  TFinder finder;
  QString error;
  if (!finder.Listen(address, port, &error)) {
    std::fprintf(stderr, "cannot listen: %s\n", qPrintable(error));
    return 1;
  }
  bool found = RunUntil([&] { return !finder.Games().empty(); }, ms);
  if (!found) return 1;
  const TFoundGame& game = finder.Games()[0];
  std::printf("found %s port %d name %s\n", qPrintable(game.Address.toString()), game.Announcement.Port,
              game.Announcement.Name.c_str());
  return game.Announcement.Port == 47170 && game.Announcement.Name == "Сосед" ? 0 : 1;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 5 && (std::string(argv[1]) == "--announce" || std::string(argv[1]) == "--find"))
    return RunEnd(argv[1], QHostAddress(QString::fromUtf8(argv[2])), quint16(std::atoi(argv[3])), std::atoi(argv[4]));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
