// 10,000 seeded faulty lines against the host of a running game: each is
// refused (an ERROR or REFUSED answer, or the connection closed), none
// changes the game, and the host stays whole to take its guest back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "net/session.h"
#include "net_support.h"

using namespace net;

namespace {

class TFuzzRandom {
public:
  explicit TFuzzRandom(uint64_t seed) : FState(seed) {}
  uint32_t Below(uint32_t n) {
    FState = FState * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t((FState >> 33) % n);
  }

private:
  uint64_t FState;
};

// A line made from a valid one of the protocol, or from nothing: bytes
// flipped, cut, doubled, words swapped for others, numbers out of range.
std::string FuzzedLine(TFuzzRandom& random) {
  static const std::string seeds[] = {
      "HELLO 1 K7M2QX Гость", "MOVE 1 1a1 00000000", "MOVE 64 4d4 ffffffff", "START 1 1a1,2b2",
      "AGREE -", "UNDO ASK 3", "UNDO YES 1", "END WIN 1", "END DRAW", "RESIGN", "WELCOME 1 Хозяин",
      "CHAT привет", "REFUSED code x", "BYE",
  };
  static const std::string words[] = {"MOVE", "UNDO", "ASK", "-1", "999", "4e4", "0a0", "\xFF", "%s%n",
                                      "\xD0", "\xC0\x80", "..", "/etc/passwd", "$(rm -rf /)", "\t", "\x1B[2J"};
  std::string line = seeds[random.Below(std::size(seeds))];
  int edits = 1 + int(random.Below(4));
  for (int e = 0; e < edits; ++e) {
    size_t at = line.empty() ? 0 : random.Below(uint32_t(line.size()));
    switch (random.Below(6)) {
    case 0: if (!line.empty()) line[at] = char(random.Below(256)); break;
    case 1: line.resize(at); break;
    case 2: line.insert(at, words[random.Below(std::size(words))]); break;
    case 3: line.insert(at, std::string(random.Below(600), char('A' + random.Below(26)))); break;
    case 4: if (!line.empty()) line.erase(at, 1); break;
    default: line += " " + words[random.Below(std::size(words))]; break;
    }
  }
  return line;
}

// The guest's connection greets the host and agrees to its list of moves:
// a new game when none runs, else the game as it stood.
void Greet(TSession& host, int64_t now) {
  host.Connected(now);
  host.Feed(std::string("HELLO 1 ") + TSessionPair::Code + " Гость\n", now);
  if (host.State() == TSession::TState::Waiting) host.StartGame(1);
  host.Feed(FormatLine({.Kind = TMessageKind::Agree, .Moves = host.Moves()}), now);
  host.TakeOutput();
}

}  // namespace

TEST(NetFuzz, TenThousandFaultyLinesAreRefusedAndTheGameStands) {
  constexpr int Lines = 10000;
  TFuzzRandom random(20261218);
  TSession host(TRole::Host, TSessionPair::Code, "Хозяин");
  int64_t now = 0;
  Greet(host, now);
  ASSERT_EQ(host.State(), TSession::TState::Playing);

  int refused = 0, accepted = 0, closed = 0, games = 1;
  for (int i = 0; i < Lines; ++i) {
    std::string line = FuzzedLine(random);
    const std::vector<uint8_t> before = host.Moves();
    host.Feed(line + "\n", now);
    std::string answer = host.TakeOutput();
    host.TakeEvents();
    if (answer.find("ERROR ") != std::string::npos || answer.find("REFUSED ") != std::string::npos ||
        answer.find("BYE ") != std::string::npos) {
      ++refused;
      ASSERT_EQ(host.Moves(), before) << i << ": " << line;
    } else {
      // Only a line of the protocol that fits the game gets through (a chat
      // line, a heartbeat, a legal move, a resignation or a goodbye).
      ASSERT_TRUE(line.find('\n') == std::string::npos && ParseLine(line)) << i << ": " << line;
      ++accepted;
    }
    // The host's board is always the one its moves make.
    TGameBoard replay;
    for (uint8_t cell : host.Moves()) ASSERT_TRUE(replay.Play(cell));
    ASSERT_TRUE(replay.Position().SameCells(host.Board().Position())) << i << ": " << line;
    if (host.State() == TSession::TState::Closed) {
      // The guest said goodbye: the host of the next game.
      host = TSession(TRole::Host, TSessionPair::Code, "Хозяин");
      Greet(host, now);
      ++games;
    } else if (host.CloseAfterMs() >= 0) {
      // The guest comes back on a new connection, as after any drop.
      ++closed;
      host.Disconnected(now);
      Greet(host, now);
    } else if (host.State() != TSession::TState::Playing) {
      ASSERT_EQ(host.State(), TSession::TState::Waiting) << i << ": " << line;
      ASSERT_TRUE(host.StartGame(1 + i % 2));
      host.Feed("AGREE -\n", now);
      host.TakeOutput();
      ++games;
    }
    ASSERT_EQ(host.State(), TSession::TState::Playing) << i << ": " << line;
    now += 20;  // within the rate limit
  }
  std::printf("net fuzz: %d lines, %d refused, %d accepted as valid, %d connections closed, %d games\n", Lines,
              refused, accepted, closed, games);
}
