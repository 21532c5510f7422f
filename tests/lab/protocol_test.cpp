// The pieces the tool's process handling rests on: splitting an opponent's
// command line without a shell, and reading protocol lines.
#include <gtest/gtest.h>

#include "child.h"
#include "protocol.h"

namespace {

using TWords = std::vector<std::string>;

// Single quotes keep everything literally. Inside double quotes a backslash escapes a quote or
// another backslash and otherwise stays, so \n remains two characters. Adjacent pieces join into
// one word, and '' gives an empty word. Variables, patterns and pipes stay plain text.
TEST(LabCommandLine, SplitsLikeAPersonWritesIt) {
  const struct {
    const char* Line;
    TWords Words;
  } cases[] = {
      {"engine", {"engine"}},
      {"  ./engine   --depth\t3 ", {"./engine", "--depth", "3"}},
      {"'/opt/my engine/run' play", {"/opt/my engine/run", "play"}},
      {"\"a \\\"quoted\\\" word\" b", {"a \"quoted\" word", "b"}},
      {"\"back\\\\slash\" \"keep\\n\"", {"back\\slash", "keep\\n"}},
      {"'single \\ keeps \" all'", {"single \\ keeps \" all"}},
      {"a\\ b c", {"a b", "c"}},
      {"pre'fix'\"ed\" x", {"prefixed", "x"}},
      {"'' x", {"", "x"}},
      {"$HOME *.txt ; | >", {"$HOME", "*.txt", ";", "|", ">"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommand(c.Line), c.Words) << c.Line;
}

// In the fifth line the backslash escapes the last quote, which leaves the word open; in the sixth
// it has nothing left to escape.
TEST(LabCommandLine, RefusesWhatCannotBeSplit) {
  for (const char* line : {"", "   ", "'open", "\"open", "a \"b\\\"", "trailing\\"})
    EXPECT_THROW(SplitCommand(line), TChildError) << line;
}

TEST(LabProtocol, ParsesCommandsAndAnswers) {
  TCommand command;
  std::string error;
  ASSERT_TRUE(ParseCommand("move 63", command, error));
  EXPECT_EQ(command.Kind, TCommand::Move);
  EXPECT_EQ(command.Cell, 63);
  ASSERT_TRUE(ParseCommand("\tgo \r", command, error));
  EXPECT_EQ(command.Kind, TCommand::Go);
  // A blank line parses successfully as its own kind, so a caller can pass over it without
  // reporting an error.
  ASSERT_TRUE(ParseCommand("", command, error));
  EXPECT_EQ(command.Kind, TCommand::Blank);
  for (const char* bad : {"move 64", "move +1", "move 1x", "move 100", "moves 1", "new game", "Go"})
    EXPECT_FALSE(ParseCommand(bad, command, error)) << bad;
  ASSERT_FALSE(ParseCommand("\x01\x02", command, error));
  EXPECT_EQ(error, "unknown command '?\?'");

  uint8_t cell = 0;
  EXPECT_TRUE(ParseMoveAnswer("move 7\r", cell));
  EXPECT_EQ(cell, 7);
  for (const char* bad : {"ok", "move", "move 64", "move 7 8", "error the game is over"})
    EXPECT_FALSE(ParseMoveAnswer(bad, cell)) << bad;
}

}  // namespace
