// Board text given on the command line: everything but 64 characters of
// . X O with counts a game can reach is refused with one line and status 2.
#include <gtest/gtest.h>

#include "labrun.h"

namespace {

TEST(LabBoardText, RefusesBadBoardsWithOneLineAndStatus2) {
  const struct {
    const char* Name;
    std::string Board;
    const char* Says;
  } cases[] = {
      {"empty", "", "64 characters"},
      {"63 characters", std::string(63, '.'), "has 63"},
      {"65 characters", std::string(65, '.'), "has 65"},
      {"lower-case x", "x" + std::string(63, '.'), "'x' at cell 0"},
      {"zero for O", "X0" + std::string(62, '.'), "'0' at cell 1"},
      {"blank", std::string(40, '.') + " " + std::string(23, '.'), "' ' at cell 40"},
      {"byte above ASCII", std::string(63, '.') + "\xD0", "byte 208 at cell 63"},
      {"O first", BoardWith({}, {5}), "0 X and 1 O"},
      {"X two ahead", BoardWith({1, 2, 3}, {4}), "3 X and 1 O"},
      {"O ahead late", BoardWith({1, 2, 3}, {4, 5, 6, 7}), "3 X and 4 O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLabResult r = RunLab({"move", c.Board});
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.Err;
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
  }
}

TEST(LabBoardText, GameOverAndFullBoardHaveNoMove) {
  // X holds the row 0..3: no move is asked for after a win.
  TLabResult r = RunLab({"move", BoardWith({0, 1, 2, 3}, {16, 17, 18})});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.ErrLines().size(), 1u);
  EXPECT_NE(r.Err.find("X has a line"), std::string::npos) << r.Err;

  // A full board of 32 X and 32 O without a line: a drawn game's end.
  const std::string full = "OOOXOXXOXOOOOOOXXXOXXOXXOXOXOOXOXOXOOOXOOXXOXXOXXOXOXXOXXXOOOXXX";
  r = RunLab({"move", full});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.ErrLines().size(), 1u) << r.Err;
  EXPECT_NE(r.Err.find("full"), std::string::npos) << r.Err;
}

TEST(LabBoardText, AcceptedBoardIsPrintedBackUnchanged) {
  // The board the session holds after a move is the text given, plus that move.
  const TLabResult r = RunLab({"move", BoardWith({0, 21}, {42}), "--seed", "1", "--explain"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto lines = r.OutLines();
  ASSERT_GE(lines.size(), 6u);
  const int cell = std::stoi(lines[0]);
  std::string expected = BoardWith({0, 21}, {42});
  expected[std::size_t(cell)] = 'O';
  EXPECT_EQ(lines[5], "board: " + expected);
  EXPECT_EQ(lines[1], "side: O");
}

}  // namespace
