// `play`: the line protocol on stdin/stdout, one answer per line.
#include <gtest/gtest.h>

#include "labrun.h"

namespace {

std::vector<std::string> Session(const std::string& input, std::vector<std::string> extra = {"--seed", "5"}) {
  std::vector<std::string> args{"play"};
  args.insert(args.end(), extra.begin(), extra.end());
  const TLabResult r = RunLab(args, input);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  return r.OutLines();
}

TEST(LabPlay, ScriptedSessionAnswersEachLine) {
  const auto out = Session(
      "new\n"
      "move 0\nmove 16\nmove 1\nmove 17\nmove 2\n"  // X threatens 3; O (the computer) must block
      "go\n"
      "board\n"
      "result\n"
      "undo\n"
      "board\n"
      "quit\n"
      "board\n");  // after quit nothing more is read
  const std::vector<std::string> expected = {
      "ok", "ok", "ok", "ok", "ok", "ok", "move 3",
      BoardWith({0, 1, 2}, {16, 17, 3}), "none", "ok", BoardWith({0, 1, 2}, {16, 17})};
  EXPECT_EQ(out, expected);
}

TEST(LabPlay, MalformedLinesGetAnErrorAndChangeNothing) {
  const auto out = Session(
      "move 5\n"
      "move 5\n"       // taken
      "move 64\n"      // no such cell
      "move -1\n"
      "move 007\n"
      "move\n"
      "move 1 2\n"
      "MOVE 1\n"
      "go now\n"
      "fly\n"
      "\n"             // blank: no answer
      "   board  \r\n"  // blanks and a CR around a good command are fine
      "undo\nundo\n"
      "board\n");
  const std::vector<std::string> expected = {
      "ok",
      "error cell 5 is taken",
      "error move needs one cell number 0..63",
      "error move needs one cell number 0..63",
      "error move needs one cell number 0..63",
      "error move needs one cell number 0..63",
      "error move needs one cell number 0..63",
      "error unknown command 'MOVE'",
      "error go takes no arguments",
      "error unknown command 'fly'",
      BoardWith({5}, {}),
      "ok",
      "error nothing to undo",
      EmptyBoard()};
  EXPECT_EQ(out, expected);
}

TEST(LabPlay, GameToTheEndThenNoMoreMoves) {
  // A session starts with a new game: the computer can open it at once.
  const auto first = Session("go\nresult\n");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].rfind("move ", 0), 0u);
  EXPECT_EQ(first[1], "none");

  // The computer plays both sides to the end of a game; the session then
  // refuses moves until `new`.
  std::string all;
  for (int i = 0; i < 64; ++i) all += "go\n";
  all += "result\nmove 0\ngo\nnew\nboard\nresult\n";
  const auto out = Session(all);
  std::size_t moves = 0;
  while (moves < out.size() && out[moves].rfind("move ", 0) == 0) ++moves;
  ASSERT_GT(moves, 6u);
  ASSERT_EQ(out.size(), moves + (64 - moves) + 6) << "every go after the end gets an error";
  for (std::size_t i = moves; i < 64; ++i) EXPECT_EQ(out[i], "error the game is over");
  const std::string result = out[64];
  EXPECT_TRUE(result == "X" || result == "O" || result == "draw") << result;
  if (result != "draw") {
    EXPECT_EQ(result, moves % 2 == 1 ? "X" : "O") << "the side that moved last won";
  }
  EXPECT_EQ(out[65], "error the game is over");
  EXPECT_EQ(out[66], "error the game is over");
  EXPECT_EQ(out[67], "ok");
  EXPECT_EQ(out[68], EmptyBoard());
  EXPECT_EQ(out[69], "none");
}

TEST(LabPlay, SameSeedSameGame) {
  const std::string input = "go\ngo\ngo\ngo\ngo\ngo\nboard\n";
  EXPECT_EQ(Session(input, {"--seed", "9"}), Session(input, {"--seed", "9"}));
}

}  // namespace
