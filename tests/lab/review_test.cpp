// `review MOVES`: every move with its mark and proof, through the real binary.
#include <gtest/gtest.h>

#include "labrun.h"

namespace {

// The marks of a review's move lines: "8 fatal", "9 missed", in order.
std::vector<std::string> Marks(const TLabResult& r) {
  std::vector<std::string> marks;
  for (const std::string& line : r.OutLines()) {
    const std::size_t dot = line.find(". ");
    if (dot == std::string::npos || line.starts_with("review:")) continue;
    const std::string number = line.substr(line.find_first_not_of(' '), dot - line.find_first_not_of(' '));
    if (line.find("missed win:") != std::string::npos) marks.push_back(number + " missed");
    if (line.find("fatal:") != std::string::npos) marks.push_back(number + " fatal");
  }
  return marks;
}

}  // namespace

// The same games as the engine's review test, given in the ways the lab
// takes a move list: separate arguments, one argument with commas, stdin.
TEST(LabReview, GamesGetTheirMarks) {
  const struct {
    std::vector<std::string> Args;
    std::string Input;
    std::vector<std::string> Marks;
    const char* Summary;
  } cases[] = {
      {{"0", "21", "1", "42", "2", "3", "16", "63", "32", "48"}, "", {"9 fatal"}, "marks: 0 missed wins, 1 fatal move"},
      {{"26 15 25 27 42 59 43 0 7"}, "", {"8 fatal", "9 missed"}, "marks: 1 missed win, 1 fatal move"},
      {{"1,63,2,54,4,45,8,59,51,0"}, "", {"8 fatal", "9 missed"}, "marks: 1 missed win, 1 fatal move"},
      {{}, "1 63 2 54 4 45\n8 59 33\n", {"8 fatal", "9 missed", "9 fatal"}, "marks: 1 missed win, 2 fatal moves"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"review"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TLabResult r = RunLab(args, c.Input);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Marks(r), c.Marks) << r.Out;
    ASSERT_FALSE(r.OutLines().empty());
    EXPECT_EQ(r.OutLines().back(), c.Summary);
  }
}

TEST(LabReview, MarksShowTheirProofs) {
  const TLabResult r = RunLab({"review", "--nodes", "50000", "1 63 2 54 4 45 8 59 51"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto lines = r.OutLines();
  ASSERT_EQ(lines.size(), 11u) << r.Out;
  EXPECT_EQ(lines[0], "review: 9 moves, at most 50000 positions a search");
  EXPECT_EQ(lines[8], "  8. O 4d3 (59)  fatal: X has a forced win of 1 three: 1a1 => 1d1 1a4; 1a1 (0) would have left none");
  EXPECT_EQ(lines[9], "  9. X 4d1 (51)  missed win: X had a forced win of 1 three: 1a1 => 1d1 1a4");
}

// A win that begins with a quiet move is named as such, with the move, the
// chain it threatens and the main defence beaten.
TEST(LabReview, QuietMovesWinsAreNamed) {
  const TLabResult r = RunLab({"review", "26 15 25 27 42 59 43 0"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto lines = r.OutLines();
  ASSERT_EQ(lines.size(), 10u) << r.Out;
  EXPECT_TRUE(lines[8].starts_with("  8. O 1a1 (0)  fatal: X has a win by a quiet move (тихий ход) 1c1, threatening "))
      << lines[8];
  EXPECT_NE(lines[8].find("; against 1c2: "), std::string::npos) << lines[8];
  EXPECT_TRUE(lines[8].ends_with("other defences, each with its chain; 3a3 (40) would have left none")) << lines[8];
}

TEST(LabReview, BadMoveListsAreRefused) {
  const struct {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"review", "0", "64"}, "'64' is no cell"},
      {{"review", "0", "x"}, "'x' is no cell"},
      {{"review", "5", "6", "5"}, "move 3 (5) cannot be played"},
      {{"review", "0 16 1 17 2 18 3 19"}, "move 8 (19) cannot be played"},
  };
  for (const auto& c : cases) {
    const TLabResult r = RunLab(c.Args);
    EXPECT_EQ(r.Status, 2) << c.Says;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}

// A move list on stdin is read only so far: a folder, an empty input or an
// endless device is refused with exit 2 (before, /dev/zero was read until
// memory ran out and an empty input reviewed a game of no moves).
TEST(LabReview, StdinThatHoldsNoMoveListIsRefused) {
  TTempDir dir;
  const std::string empty = dir.File("empty");
  std::ofstream(empty).flush();
  const std::pair<std::string, const char*> cases[] = {
      {dir.Path, "standard input cannot be read"},
      {empty, "no moves given"},
      {"/dev/zero", "standard input: more than 65536 bytes"},
  };
  for (const auto& [input, says] : cases) {
    const TLabResult r = RunLabOn(input, {"review"});
    EXPECT_EQ(r.Status, 2) << input;
    EXPECT_NE(r.Err.find(says), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}
