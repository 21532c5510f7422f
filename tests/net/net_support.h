// Two sessions of one network game joined in memory: each one's output is
// the other's input, on a clock the test moves by hand.
#pragma once

#include <cstdint>
#include <string>

#include "net/session.h"

struct TSessionPair {
  static constexpr const char* Code = "K7M2QX";
  net::TSession Host{net::TRole::Host, Code, "Хозяин"};
  net::TSession Guest{net::TRole::Guest, Code, "Гость"};
  int64_t Now = 1000;
  std::vector<net::TSessionEvent> HostEvents, GuestEvents;

  // Passes lines both ways until neither side has more to say (bounded).
  void Pump() {
    for (int round = 0; round < 100; ++round) {
      std::string toHost = Guest.TakeOutput(), toGuest = Host.TakeOutput();
      if (toHost.empty() && toGuest.empty()) break;
      Host.Feed(toHost, Now);
      Guest.Feed(toGuest, Now);
    }
    for (auto& e : Host.TakeEvents()) HostEvents.push_back(std::move(e));
    for (auto& e : Guest.TakeEvents()) GuestEvents.push_back(std::move(e));
  }
  void Connect() {
    Host.Connected(Now);
    Guest.Connected(Now);
    Pump();
  }
  void Drop() {
    Host.Disconnected(Now);
    Guest.Disconnected(Now);
    Pump();
  }
  // Connects and starts a game in which the guest has guestMark.
  void Begin(uint8_t guestMark) {
    Connect();
    Host.StartGame(guestMark);
    Pump();
  }
  net::TSession& Mover() { return Host.MyTurn() ? Host : Guest; }
  bool Agree() const { return Host.Moves() == Guest.Moves() && Host.Board().Position().SameCells(Guest.Board().Position()); }
  static bool Has(const std::vector<net::TSessionEvent>& events, net::TSessionEvent::TKind kind) {
    for (const auto& e : events)
      if (e.Kind == kind) return true;
    return false;
  }
};
