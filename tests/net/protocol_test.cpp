// The line protocol: every message round-trips through its line, faulty
// lines and bytes are refused, the reader and the rate limit bound what a
// peer can send.
#include <gtest/gtest.h>

#include <string>

#include "model/gameboard.h"
#include "net/protocol.h"
#include "net/session.h"

using namespace net;

TEST(Protocol, EveryMessageRoundTripsThroughItsLine) {
  const char* lines[] = {
      "HELLO 1 K7M2QX Анна Петровна",
      "HELLO 7 wrong Bob",
      "WELCOME 1 Хозяин доски",
      "REFUSED code Неверный код игры",
      "START 2 -",
      "START 1 1a1,4d4,2b3",
      "AGREE 1a1,4d4",
      "MOVE 3 2b3 0123abcd",
      "UNDO ASK 4",
      "UNDO YES 0",
      "UNDO NO",
      "RESIGN",
      "END WIN 2",
      "END DRAW",
      "END RESIGN 1",
      "CHAT привет, сыграем ещё?",
      "PING",
      "ERROR turn",
      "BYE",
      "BYE flood",
  };
  for (const char* line : lines) {
    auto message = ParseLine(line);
    ASSERT_TRUE(message) << line;
    EXPECT_EQ(FormatLine(*message), std::string(line) + "\n");
  }
}

TEST(Protocol, FaultyLinesAreRefused) {
  const std::string lines[] = {
      "",
      "hello 1 K7M2QX Anna",        // words are upper case
      "HELLO 1 K7M2QX",             // no name
      "HELLO x K7M2QX Anna",
      "HELLO 1 K7M2QX " + std::string(MaxNameBytes + 1, 'a'),
      "HELLO 1 K7M2QX  Anna",       // a name may not begin with a blank
      "WELCOME 1",
      "START 3 -",
      "START 1 1a1,1a1",            // a cell taken twice
      "START 1 1a1,,2b2",
      "START 1 5a1",
      "MOVE 0 1a1 0123abcd",
      "MOVE 65 1a1 0123abcd",
      "MOVE 1 1e1 0123abcd",
      "MOVE 1 1a1 0123ABCD",
      "MOVE 1 1a1 0123abc",
      "MOVE 1 1a1 0123abcd extra",
      "MOVE 1 1a1",
      "UNDO MAYBE 1",
      "UNDO ASK 64",
      "UNDO ASK -1",
      "END WIN 3",
      "END DRAW 1",
      "RESIGN now",
      "CHAT " + std::string(MaxChatBytes + 1, 'x'),
      "CHAT",
      "PING PONG",
      "ERROR Turn",
      "CHAT a\tb",                  // control characters
      "CHAT \xC2\x85",              // a C1 control
      "CHAT \xC0\xAF",              // an overlong form
      "CHAT \xED\xA0\x80",          // a surrogate
      "CHAT \xF4\x90\x80\x80",      // above U+10FFFF
      "CHAT \xD0",                  // a character cut short
      "CHAT %s%n%x",                // harmless: text, never a format
  };
  for (size_t i = 0; i + 1 < std::size(lines); ++i) EXPECT_FALSE(ParseLine(lines[i])) << i << ": " << lines[i];
  auto chat = ParseLine(lines[std::size(lines) - 1]);
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->Text, "%s%n%x");
}

TEST(Protocol, TheBoardDigestIsTheOneDocumented) {
  // The game of docs/network.md's example, move by move.
  const std::pair<const char*, const char*> moves[] = {{"1a1", "fad04724"}, {"2b2", "6190563a"}, {"1b1", "2d5ca6b5"},
                                                       {"2c2", "dd8fb447"}, {"1c1", "cedb5402"}, {"3a3", "54077f40"},
                                                       {"1d1", "42e35ca3"}};
  TGameBoard board;
  for (const auto& [cell, digest] : moves) {
    auto move = ParseLine(std::string("MOVE 1 ") + cell + " " + digest);
    ASSERT_TRUE(move);
    ASSERT_TRUE(board.Play(move->Cell));
    EXPECT_EQ(BoardDigest(board.Position()), digest) << cell;
  }
  EXPECT_EQ(board.Winner(), 1);
}

TEST(Protocol, TextIsCutWhole) {
  EXPECT_EQ(CutUtf8("Жжж", 3), "Ж");
  EXPECT_EQ(CutUtf8("Жжж", 4), "Жж");
  EXPECT_TRUE(ValidUtf8("Зорвель 🎲"));
  EXPECT_TRUE(PlainText("Зорвель"));
  EXPECT_FALSE(PlainText("a\nb"));
}

TEST(Protocol, TheReaderSplitsLinesAndRefusesLongOrBrokenOnes) {
  TLineReader reader;
  std::vector<std::string> lines;
  EXPECT_EQ(reader.Feed("PI", lines), TLineReader::TFault::None);
  EXPECT_EQ(reader.Feed("NG\r\nMOVE 1 1a1 00000000\nCH", lines), TLineReader::TFault::None);
  EXPECT_EQ(lines, (std::vector<std::string>{"PING", "MOVE 1 1a1 00000000"}));

  // The bound holds for a line that arrives in pieces and one never finished.
  TLineReader pieces;
  lines.clear();
  EXPECT_EQ(pieces.Feed(std::string(MaxLineBytes - 1, 'a'), lines), TLineReader::TFault::None);
  EXPECT_EQ(pieces.Feed("a", lines), TLineReader::TFault::TooLong);
  TLineReader exact;
  EXPECT_EQ(exact.Feed(std::string(MaxLineBytes - 1, 'a') + "\n", lines), TLineReader::TFault::None);
  EXPECT_EQ(lines.size(), 1u);

  TLineReader broken;
  EXPECT_EQ(broken.Feed("CHAT \xFF\n", lines), TLineReader::TFault::NotUtf8);
}

TEST(Protocol, TheRateLimitLetsABurstThroughThenTheSteadyRate) {
  TRateLimit rate(10, 5);
  int passed = 0;
  for (int i = 0; i < 20; ++i) passed += rate.Take(1000);
  EXPECT_EQ(passed, 5);
  EXPECT_FALSE(rate.Take(1050));  // half a token
  EXPECT_TRUE(rate.Take(1100));
  EXPECT_FALSE(rate.Take(1100));
}

TEST(Protocol, GameCodesAreDrawnEvenlyFromTheAlphabet) {
  // A generator that first gives words of the biased tail, which are drawn again.
  uint32_t words[] = {UINT32_MAX, UINT32_MAX - 1, 0, 1, 2, 3, 4, 30};
  size_t next = 0;
  std::string code = MakeCode([&] { return words[next++ % std::size(words)]; });
  EXPECT_EQ(code, "ABCDE9");
  EXPECT_TRUE(ValidCode(code));
  EXPECT_FALSE(ValidCode("ABCDE0"));
  EXPECT_FALSE(ValidCode("ABCDE"));
}

TEST(Protocol, AnnouncementsCarryThePortAndNameOnly) {
  auto a = ParseAnnouncement(FormatAnnouncement({1, 47164, "Борис Н."}));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Port, 47164);
  EXPECT_EQ(a->Name, "Борис Н.");
  const std::string refused[] = {
      "ZORVEL-GAME 1 0 Борис", "ZORVEL-GAME 1 65536 Борис", "ZORVEL-GAME 1 47164", "ZORVEL-GAME 1 -1 Борис",
      "zorvel-game 1 47164 Борис", "ZORVEL-GAME 1 47164 \x01", "ZORVEL-GAME 1 047164 Борис",
      "ZORVEL-GAME 1 47164 " + std::string(MaxAnnouncementBytes, 'x'),
  };
  for (const auto& datagram : refused) EXPECT_FALSE(ParseAnnouncement(datagram)) << datagram;
}
