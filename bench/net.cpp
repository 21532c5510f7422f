// A network game's move on loopback: the guest's move reaches the host,
// which checks it and answers, and the answer is back on the guest's board;
// the median of the round trips should stay under 5 ms. Then the host's
// memory over 10,000 games with one guest: it should stay flat (the resident
// size after the first 1,000 games and after all of them, in kB).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "transport/transport.h"

namespace {

using namespace net;
using K = TSessionEvent::TKind;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// A host and a guest joined over loopback; each side's player takes a
// random empty cell, and the host starts the next game when one ends.
class TLoopbackPair {
public:
  TLoopbackPair() : Host("K7M2QX", "Хозяин"), Guest("K7M2QX", "Гость") {
    QString error;
    Ok = Host.Listen(QHostAddress::LocalHost, 0, &error);
    QObject::connect(&Host, &TNetSide::EventsReady, [this] { HostEvents(); });
    QObject::connect(&Guest, &TNetSide::EventsReady, [this] { GuestEvents(); });
    Guest.Join(QHostAddress::LocalHost, Host.Port());
    RunUntil([this] { return Guest.Session().State() == TSession::TState::Playing && GuestPlayed == 0; });
  }
  bool Ok = false;
  TNetHost Host;
  TNetGuest Guest;
  unsigned Games = 0;
  unsigned GuestPlayed = 0, HostReplies = 0;

  // Runs the event loop until done (at most 10 s).
  template <class F> bool RunUntil(F done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > 10000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
  }
  // The guest's move and the host's answer (or the next game's start): one round trip.
  bool RoundTrip() {
    if (!Guest.Session().MyTurn()) return RunUntil([this] { return Guest.Session().MyTurn(); });
    const unsigned replies = HostReplies, games = Games;
    Guest.Session().Play(Cell(Guest.Session()));
    Guest.Flush();
    return RunUntil([&] { return HostReplies != replies || Games != games; });
  }

private:
  uint64_t FState = 42;
  uint8_t Cell(const TSession& side) {
    const TPosition& board = side.Board().Position();
    for (;;) {
      FState = FState * 6364136223846793005ull + 1442695040888963407ull;
      auto cell = uint8_t((FState >> 33) % 64);
      if (board.CellAt(cell) == 0) return cell;
    }
  }
  void HostEvents() {
    for (const auto& e : Host.Session().TakeEvents()) {
      if (e.Kind == K::Joined) Host.Session().StartGame(1);
      if (e.Kind == K::Ended) {
        ++Games;
        Host.Session().StartGame(1);
      }
    }
    if (Host.Session().MyTurn()) {
      Host.Session().Play(Cell(Host.Session()));
      ++HostReplies;
    }
    Host.Flush();
  }
  void GuestEvents() { Guest.Session().TakeEvents(); }
};

void BM_MoveRoundTrip(benchmark::State& state) {
  TLoopbackPair pair;
  if (!pair.Ok) return state.SkipWithError("cannot listen on loopback");
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!pair.RoundTrip()) return state.SkipWithError("the round trip stalled");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["games"] = pair.Games;
}
BENCHMARK(BM_MoveRoundTrip)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_HostMemoryOverGames(benchmark::State& state) {
  TLoopbackPair pair;
  if (!pair.Ok) return state.SkipWithError("cannot listen on loopback");
  long afterFirst = 0;
  for (auto _ : state) {
    while (pair.Games < unsigned(state.range(0))) {
      if (!pair.RoundTrip()) return state.SkipWithError("the game stalled");
      if (pair.Games == 1000 && afterFirst == 0) afterFirst = ResidentKb();
    }
  }
  state.counters["rss_kb_at_1000"] = double(afterFirst);
  state.counters["rss_kb_at_end"] = double(ResidentKb());
  state.counters["games"] = pair.Games;
}
BENCHMARK(BM_HostMemoryOverGames)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
