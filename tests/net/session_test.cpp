// Two sessions of a network game in memory: the greeting and its refusals,
// the host checking every move, take-back by consent, resignation, the end
// of a game, the heartbeat, and a lost connection resumed or abandoned.
#include <gtest/gtest.h>

#include "net/session.h"
#include "net_support.h"

using namespace net;
using K = TSessionEvent::TKind;

namespace {

// The lines a session answered with.
std::string Answer(TSession& session, const std::string& lines, int64_t now) {
  // Output still waiting from earlier calls would come back in the same string, so callers take it
  // away before they compare an exact answer.
  session.Feed(lines, now);
  return session.TakeOutput();
}

// A host greeted by a guest, the guest playing guestMark, as raw lines.
TSession GreetedHost(uint8_t guestMark) {
  // The order matters: the game can start only once the hello has been taken, and "AGREE -"
  // answers the empty list of a new game. The last TakeOutput drops the greeting's lines, so a
  // later Answer returns only what its own lines brought about.
  TSession host(TRole::Host, TSessionPair::Code, "Хозяин");
  host.Connected(0);
  host.Feed(std::string("HELLO 1 ") + TSessionPair::Code + " Гость\n", 0);
  host.StartGame(guestMark);
  host.Feed("AGREE -\n", 0);
  host.TakeOutput();
  return host;
}

// The board is passed by value, so the move is played on a copy and the digest is that of the
// position after the move. Numbers count from 1: an empty board, number 1 and cell 0 give "MOVE 1
// 1a1" with the digest of a board holding that one mark.
std::string MoveLine(TPosition board, uint8_t number, uint8_t cell) {
  board.Play(cell);
  return FormatLine({.Kind = TMessageKind::Move, .Number = number, .Cell = cell, .Digest = BoardDigest(board)});
}

}  // namespace

TEST(Session, AGameIsPlayedOnBothBoardsToItsEnd) {
  TSessionPair pair;
  // Mark 1 moves first, so giving it to the guest makes the guest open the game.
  pair.Begin(1);
  EXPECT_EQ(pair.Host.PeerName(), "Гость");
  EXPECT_EQ(pair.Guest.PeerName(), "Хозяин");
  EXPECT_EQ(pair.Guest.MyMark(), 1);
  EXPECT_EQ(pair.Host.MyMark(), 2);
  ASSERT_TRUE(pair.Guest.MyTurn());
  EXPECT_FALSE(pair.Host.MyTurn());
  EXPECT_FALSE(pair.Host.Play(5));  // not the host's turn
  // The guest fills the bottom row of layer one while the host plays above it.
  const uint8_t cells[] = {0, 16, 1, 17, 2, 18, 3};
  // Mover picks the side whose turn it is, so the cells alternate: the guest gets 0, 1, 2, 3 and
  // the host 16, 17, 18. The seventh move completes the guest's row. Pumping after each move lets
  // the other side take it before its own turn.
  for (uint8_t cell : cells) {
    ASSERT_TRUE(pair.Mover().Play(cell)) << int(cell);
    pair.Pump();
    ASSERT_TRUE(pair.Agree());
  }
  ASSERT_TRUE(TSessionPair::Has(pair.HostEvents, K::Ended));
  ASSERT_TRUE(TSessionPair::Has(pair.GuestEvents, K::Ended));
  EXPECT_EQ(pair.GuestEvents.back().Kind, K::Ended);
  // For a win, Mark names the winner; for a resignation it names the side that gave up.
  EXPECT_EQ(pair.GuestEvents.back().Mark, 1);
  EXPECT_EQ(pair.GuestEvents.back().End, TEndKind::Win);
  EXPECT_EQ(pair.Host.LinesRefused() + pair.Guest.LinesRefused(), 0u);
  // The host begins the next game with the sides turned round.
  ASSERT_TRUE(pair.Host.StartGame(2));
  pair.Pump();
  EXPECT_TRUE(pair.Host.MyTurn());
  EXPECT_TRUE(pair.Guest.Moves().empty());
}

TEST(Session, TheHostChecksEveryMoveOfTheGuest) {
  TSession host = GreetedHost(1);
  TPosition empty;
  // The cases share one host and run in order, so a refused line must leave the board empty for
  // the next one. The first line also carries the digest of the empty board instead of the board
  // after 1a1, yet the answer is "cell": the move's number is judged before its digest.
  struct TCase {
    std::string Line, Answer;
  } cases[] = {
      {"MOVE 2 1a1 " + BoardDigest(empty) + "\n", "ERROR cell\n"},        // the wrong number
      {"MOVE 1 1a1 00000000\n", "ERROR board\n"},                          // the boards differ
      {"START 1 -\n", "ERROR order\n"},                                    // only the host starts
      {"END DRAW\n", "ERROR order\n"},                                     // only the host ends
      {"UNDO ASK 0\n", "ERROR undo\n"},                                    // nothing to take back
      {"GO 1a1\n", "ERROR line\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answer(host, c.Line, 0), c.Answer) << c.Line;
  EXPECT_EQ(Answer(host, MoveLine(empty, 1, 0), 0), "");
  EXPECT_EQ(host.Moves(), std::vector<uint8_t>{0});
  // These copies follow the host's board by hand, so that a line can be right in number and digest
  // and wrong in just one respect. Here move 2 is well formed but comes from the guest, who has
  // just played.
  TPosition one;
  one.Play(0);
  EXPECT_EQ(Answer(host, MoveLine(one, 2, 5), 0), "ERROR turn\n");  // the host's turn
  ASSERT_TRUE(host.Play(5));
  host.TakeOutput();
  TPosition two = one;
  two.Play(5);
  EXPECT_EQ(Answer(host, MoveLine(two, 3, 5), 0), "ERROR cell\n");  // taken
  EXPECT_EQ(host.Moves(), (std::vector<uint8_t>{0, 5}));
  // Six refusals from the table, then one for the turn and one for the taken cell. The accepted
  // move does not count.
  EXPECT_EQ(host.LinesRefused(), 8u);
}

TEST(Session, TheGreetingRefusesAWrongCodeOrVersionAfterADelay) {
  struct TCase {
    std::string Hello, Reason;
  } cases[] = {
      {"HELLO 1 ABCDEF Гость\n", "code"},
      {"HELLO 2 K7M2QX Гость\n", "version"},
      {"PING\n", "protocol"},
      {"GET / HTTP/1.1\n", "protocol"},
  };
  for (const auto& c : cases) {
    TSession host(TRole::Host, TSessionPair::Code, "Хозяин");
    host.Connected(0);
    std::string answer = Answer(host, c.Hello, 0);
    // Searching backwards from position 0 makes this a test of the prefix: the reason word is
    // fixed, the readable text after it is not.
    EXPECT_EQ(answer.rfind("REFUSED " + c.Reason + " ", 0), 0u) << answer;
    // The refusal is ready at once but the connection is to be closed only after the delay.
    EXPECT_EQ(host.CloseAfterMs(), TTimings{}.RefusalDelayMs);
    EXPECT_FALSE(host.StartGame(1));
    // The refused connection leaves the host open to the right guest.
    host.Disconnected(0);
    // The same session is used again, so this fails if the refusal leaves anything behind that
    // blocks a new greeting.
    host.Connected(0);
    EXPECT_EQ(Answer(host, std::string("HELLO 1 ") + TSessionPair::Code + " Гость\n", 0), "WELCOME 1 Хозяин\n");
  }
  // The guest hears why.
  TSessionPair pair;
  TSession guest(TRole::Guest, "ABCDEF", "Гость");
  pair.Host.Connected(0);
  guest.Connected(0);
  // One trip each way, in this order, because the host's answer depends on the guest's hello.
  pair.Host.Feed(guest.TakeOutput(), 0);
  guest.Feed(pair.Host.TakeOutput(), 0);
  auto events = guest.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, K::Closed);
  EXPECT_EQ(events[0].Text, "code Неверный код игры");
  EXPECT_EQ(guest.State(), TSession::TState::Closed);
}

TEST(Session, TakeBackNeedsTheOtherSidesConsent) {
  TSessionPair pair;
  // With mark 2 the guest moves second: the host plays 0, the guest 21, the host 42, and it is the
  // guest's turn when it asks.
  pair.Begin(2);
  for (uint8_t cell : {uint8_t(0), uint8_t(21), uint8_t(42)}) {
    pair.Mover().Play(cell);
    pair.Pump();
  }
  // The guest (mark 2) asks to take back 21 and the host's reply 42.
  ASSERT_TRUE(pair.Guest.AskUndo());
  pair.Pump();
  ASSERT_TRUE(TSessionPair::Has(pair.HostEvents, K::UndoAsked));
  ASSERT_TRUE(pair.Host.AnswerUndo(false));
  pair.Pump();
  EXPECT_TRUE(TSessionPair::Has(pair.GuestEvents, K::UndoDeclined));
  EXPECT_EQ(pair.Guest.Moves().size(), 3u);

  ASSERT_TRUE(pair.Guest.AskUndo());
  pair.Pump();
  ASSERT_TRUE(pair.Host.AnswerUndo(true));
  pair.Pump();
  // Two moves go, back to before the guest's own last move, so the turn is the guest's again.
  // Taking back only 42 would leave the host to move.
  EXPECT_EQ(pair.Host.Moves(), std::vector<uint8_t>{0});
  EXPECT_TRUE(pair.Agree());
  EXPECT_TRUE(pair.Guest.MyTurn());
  // An answer nobody asked for is refused.
  pair.Guest.Feed("UNDO YES 0\n", pair.Now);
  EXPECT_EQ(pair.Guest.TakeOutput(), "ERROR undo\n");
}

TEST(Session, AResignationEndsTheGameForTheOtherSide) {
  for (auto side : {&TSessionPair::Guest, &TSessionPair::Host}) {
    TSessionPair pair;
    pair.Begin(1);
    // The guest has moved, so it is the host's turn: the loop covers a resignation out of turn by
    // the guest and one in turn by the host.
    pair.Mover().Play(0);
    pair.Pump();
    TSession& resigner = pair.*side;
    ASSERT_TRUE(resigner.Resign());
    pair.Pump();
    for (auto* events : {&pair.HostEvents, &pair.GuestEvents}) {
      ASSERT_EQ(events->back().Kind, K::Ended);
      EXPECT_EQ(events->back().End, TEndKind::Resign);
      EXPECT_EQ(events->back().Mark, resigner.MyMark());
    }
    EXPECT_FALSE(pair.Guest.Play(1));
  }
}

TEST(Session, AFullBoardWithoutALineIsADrawOnBothSides) {
  // A filled board found by play that never completes a line while it can avoid one.
  TSessionPair pair;
  bool drawn = false;
  // A fixed seed makes the games the same on each run, so a failure can be repeated.
  uint64_t state = 12345;
  for (int attempt = 0; attempt < 200 && !drawn; ++attempt) {
    pair = TSessionPair();
    pair.Begin(1 + attempt % 2);
    while (pair.Host.Board().End() == TGameEnd::None) {
      const TPosition& board = pair.Host.Board().Position();
      uint8_t chosen = NoCell;
      // A draw that hits a taken cell uses up a try as well. The last try accepts even a winning
      // cell, since near the end there may be no other.
      for (int tries = 0; tries < 64 && chosen == NoCell; ++tries) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The high bits are used because the low bits of such a generator repeat after short
        // cycles.
        auto cell = uint8_t((state >> 33) % 64);
        if (board.CellAt(cell) != 0) continue;
        // The move is tried on a separate board, so the two sessions see only the cell finally
        // chosen.
        TGameBoard probe;
        probe.SetUp(board, NoCell);
        probe.Play(cell);
        if (probe.End() != TGameEnd::Win || tries == 63) chosen = cell;
      }
      // Reached with no cell when the 64 tries ended on a taken one; the lowest empty cell is then
      // played, so the game still moves on.
      for (uint8_t cell = 0; chosen == NoCell && cell < 64; ++cell)
        if (board.CellAt(cell) == 0) chosen = cell;
      ASSERT_TRUE(pair.Mover().Play(chosen));
      pair.Pump();
      ASSERT_TRUE(pair.Agree());
    }
    drawn = pair.Host.Board().End() == TGameEnd::Draw;
  }
  ASSERT_TRUE(drawn);
  EXPECT_EQ(pair.Guest.Moves().size(), 64u);
  EXPECT_EQ(pair.GuestEvents.back().Kind, K::Ended);
  EXPECT_EQ(pair.GuestEvents.back().End, TEndKind::Draw);
  EXPECT_EQ(pair.HostEvents.back().End, TEndKind::Draw);
}

TEST(Session, ALostConnectionResumesWhereTheGameStood) {
  TSessionPair pair;
  pair.Begin(1);
  for (uint8_t cell : {uint8_t(0), uint8_t(21), uint8_t(42)}) {
    pair.Mover().Play(cell);
    pair.Pump();
  }
  pair.Drop();
  EXPECT_EQ(pair.HostEvents.back().Kind, K::Lost);
  EXPECT_EQ(pair.GuestEvents.back().Kind, K::Lost);
  EXPECT_FALSE(pair.Guest.Play(7));
  // A stranger with a wrong code in between changes nothing.
  pair.Now += 30000;
  pair.Host.Connected(pair.Now);
  pair.Host.Feed("HELLO 1 WRONG1 Чужой\n", pair.Now);
  pair.Host.Disconnected(pair.Now);
  // The refusal meant for the stranger is thrown away here, or the next Pump could hand it to the
  // real guest.
  pair.Host.TakeOutput();
  pair.Now += 60000;
  pair.Connect();
  ASSERT_EQ(pair.GuestEvents.back().Kind, K::Started);
  EXPECT_TRUE(pair.GuestEvents.back().Resumed);
  EXPECT_EQ(pair.HostEvents.back().Kind, K::Started);
  EXPECT_TRUE(pair.Agree());
  ASSERT_TRUE(pair.Host.MyTurn());
  ASSERT_TRUE(pair.Host.Play(7));
  pair.Pump();
  EXPECT_EQ(pair.Guest.Moves().size(), 4u);
  // The count runs on across connections, so the stranger's line still shows after the guest has
  // resumed.
  EXPECT_EQ(pair.Host.LinesRefused(), 1u);  // the stranger's hello
  EXPECT_EQ(pair.Guest.LinesRefused(), 0u);
}

TEST(Session, ALostGameIsAbandonedAfterTheWaitOrWhenTheListsDiffer) {
  {
    TSessionPair pair;
    pair.Begin(1);
    pair.Guest.Play(0);
    pair.Pump();
    pair.Drop();
    // The limit is tested on both sides: one millisecond before ResumeMs the game still waits, and
    // at ResumeMs it is abandoned.
    pair.Host.Tick(pair.Now + TTimings{}.ResumeMs - 1);
    EXPECT_EQ(pair.Host.State(), TSession::TState::Lost);
    pair.Host.Tick(pair.Now + TTimings{}.ResumeMs);
    auto events = pair.Host.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, K::Abandoned);
    EXPECT_EQ(events[0].Moves, std::vector<uint8_t>{0});
    EXPECT_EQ(pair.Host.State(), TSession::TState::Closed);
  }
  {
    // The guest remembers another game than the host's.
    TSessionPair pair;
    pair.Begin(1);
    pair.Guest.Play(0);
    pair.Pump();
    pair.Drop();
    pair.Guest.Connected(pair.Now);
    // Drops the guest's hello, so that the output checked below is only its answer to the host's
    // lines.
    pair.Guest.TakeOutput();
    // The lists are equally long but differ in the cell, 1b1 against the guest's 1a1, so comparing
    // lengths would not be enough. The guest still answers with its own list before it gives the
    // game up.
    pair.Guest.Feed("WELCOME 1 Хозяин\nSTART 1 1b1\n", pair.Now);
    EXPECT_EQ(pair.Guest.TakeOutput(), "AGREE 1a1\n");
    EXPECT_TRUE(TSessionPair::Has(pair.Guest.TakeEvents(), K::Abandoned));
    EXPECT_EQ(pair.Guest.State(), TSession::TState::Closed);
    // and the host, sent a list of its own, ends the game too.
    pair.Host.Connected(pair.Now);
    pair.Host.Feed(std::string("HELLO 1 ") + TSessionPair::Code + " Гость\nAGREE 1b1\n", pair.Now);
    EXPECT_TRUE(TSessionPair::Has(pair.Host.TakeEvents(), K::Abandoned));
    EXPECT_EQ(pair.Host.TakeOutput().substr(0, 7), "WELCOME");
  }
}

TEST(Session, AMoveLostOnTheCutLineIsSettledByTheHostsList) {
  for (bool guestsMoveLost : {true, false}) {
    TSessionPair pair;
    pair.Begin(1);
    pair.Guest.Play(0);
    pair.Pump();
    pair.Host.Play(21);
    pair.Pump();
    // If the guest's move is lost, the moves are 0, 21 and a lost 7, and the host holds two. If
    // the host's is lost, they are 0, 21, 42 and 7, and the host holds all four. Both counts are
    // even, so the guest is to move either way.
    TSession& mover = guestsMoveLost ? pair.Guest : pair.Host;
    if (!guestsMoveLost) {
      pair.Guest.Play(42);
      pair.Pump();
    }
    ASSERT_TRUE(mover.Play(7));
    // The mover has already played on its own board, so taking its output away leaves the two
    // sides one move apart when the line drops.
    mover.TakeOutput();  // never sent
    pair.Drop();
    pair.Connect();
    EXPECT_TRUE(TSessionPair::Has(pair.GuestEvents, K::Started));
    EXPECT_TRUE(pair.Agree());
    // The host's move stands, for the host holds it; the guest's lost one is played again.
    EXPECT_TRUE(pair.Guest.MyTurn());
    EXPECT_EQ(pair.Host.Moves().size(), guestsMoveLost ? 2u : 4u);
  }
}

TEST(Session, TheHeartbeatKeepsAQuietLineAndASilentOneIsClosed) {
  TSessionPair pair;
  pair.Begin(1);
  TTimings timings;
  pair.Host.Tick(pair.Now + timings.HeartbeatMs);
  EXPECT_EQ(pair.Host.TakeOutput(), "PING\n");
  // Only the guest hears something at this moment. At SilenceMs its line has been quiet for
  // SilenceMs less HeartbeatMs, while the host has heard nothing since the start. CloseAfterMs is
  // -1 for a connection that stays and 0 for one to close at once.
  pair.Guest.Feed("PING\n", pair.Now + timings.HeartbeatMs);
  pair.Guest.Tick(pair.Now + timings.SilenceMs);
  EXPECT_EQ(pair.Guest.CloseAfterMs(), -1);
  pair.Host.Tick(pair.Now + timings.SilenceMs);
  EXPECT_EQ(pair.Host.CloseAfterMs(), 0);
}

TEST(Session, FaultyBytesCloseOnlyThatConnection) {
  struct TCase {
    std::string Bytes, Bye;
  } cases[] = {
      {std::string(MaxLineBytes, 'A'), "BYE long\n"},
      {"CHAT \xC3\x28\n", "BYE encoding\n"},
      {[] {
         std::string flood;
         // All the lines arrive at one instant, so the rate limit regains nothing between them.
         // Each is valid alone; only their number is at fault.
         for (int i = 0; i < 3000; ++i) flood += "PING\n";
         return flood;
       }(),
       "BYE flood\n"},
      {[] {
         std::string junk;
         for (int i = 0; i < 10; ++i) junk += "NONSENSE\n";
         return junk;
       }(),
       "BYE errors\n"},
  };
  for (const auto& c : cases) {
    TSessionPair pair;
    pair.Begin(1);
    pair.Guest.Play(0);
    pair.Pump();
    pair.Host.Feed(c.Bytes, pair.Now);
    std::string answer = pair.Host.TakeOutput();
    // Only the end is compared, since answers to earlier lines may stand before the goodbye.
    EXPECT_EQ(answer.substr(answer.size() - c.Bye.size()), c.Bye);
    EXPECT_EQ(pair.Host.CloseAfterMs(), 0);
    // The game stands, waiting for the guest to come back.
    pair.Drop();
    EXPECT_EQ(pair.Host.State(), TSession::TState::Lost);
    pair.Connect();
    EXPECT_EQ(pair.Host.Moves(), std::vector<uint8_t>{0});
    EXPECT_TRUE(pair.Agree());
    EXPECT_TRUE(pair.Host.MyTurn());
  }
}

TEST(Session, ChatIsPlainBoundedText) {
  TSessionPair pair;
  pair.Begin(1);
  EXPECT_FALSE(pair.Guest.Chat("две\nстроки"));
  // Text that is too long is cut to MaxChatBytes and sent, while text with a newline is refused
  // outright, so the host receives two messages from three calls. Markup arrives unchanged.
  ASSERT_TRUE(pair.Guest.Chat(std::string(300, 'x')));
  ASSERT_TRUE(pair.Guest.Chat("<b>жирный</b>"));
  pair.Pump();
  std::vector<std::string> texts;
  for (const auto& e : pair.HostEvents)
    if (e.Kind == K::Chat) texts.push_back(e.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{std::string(MaxChatBytes, 'x'), "<b>жирный</b>"}));
}
