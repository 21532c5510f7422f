// `puzzles --generate` and `puzzles --check`, through the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include "labrun.h"

namespace {

std::vector<std::string> PuzzleLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : TLabResult::Lines(text))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

}  // namespace

// The same seed makes the same file, which then checks; another seed makes
// other puzzles.
TEST(LabPuzzles, GenerationIsReproducibleAndChecks) {
  TTempDir dir;
  const std::string a = dir.File("a.txt"), b = dir.File("b.txt"), c = dir.File("c.txt");
  for (const auto& [file, seed] : {std::pair{a, "5"}, std::pair{b, "5"}, std::pair{c, "6"}}) {
    const TLabResult r = RunLab({"puzzles", "--generate", "--seed", seed, "--count", "6", "--out", file});
    ASSERT_EQ(r.Status, 0) << r.Err;
  }
  const std::string text = ReadText(a);
  EXPECT_EQ(text, ReadText(b));
  const std::vector<std::string> lines = PuzzleLines(text);
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_NE(lines, PuzzleLines(ReadText(c)));
  EXPECT_NE(text.find("# Made by `zorvel-lab puzzles --generate --seed 5 --count 6`"), std::string::npos);
  // Grades 1..5 and 6+ get one each, in order.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(std::min(std::stoi(lines[i]), 6), int(i) + 1) << lines[i];
  const TLabResult check = RunLab({"puzzles", "--check", a});
  EXPECT_EQ(check.Status, 0) << check.Out;
  EXPECT_EQ(check.OutLines().front(), "puzzles: 6, failed: 0");
}

TEST(LabPuzzles, CheckNamesEachFaultyLine) {
  TTempDir dir;
  const std::string file = dir.File("p.txt");
  std::ofstream(file) << "# two good, two bad\n"
                      << "1 | 1 63 2 54 4 45 8 59 | 0 | 0 => 3 12\n"
                      << "1 | 1 63 2 54 4 45 8 59 | 3 | 3 => 0 12\n"
                      << "1 | 1 63 2 54 4 45 8 | 0 | 0 => 3 12\n"
                      << "1 | 1 63 2 54 4 45 8 59 | 0 | 0 => 3 12\n";
  const TLabResult r = RunLab({"puzzles", "--check", file});
  EXPECT_EQ(r.Status, 1);
  const auto lines = r.OutLines();
  ASSERT_GE(lines.size(), 3u) << r.Out;
  EXPECT_TRUE(lines[0].starts_with(file + ":3: the solution fails")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with(file + ":4: ")) << lines[1];
  EXPECT_EQ(lines[2], "puzzles: 4, failed: 2");
}

TEST(LabPuzzles, UsageFaults) {
  EXPECT_EQ(RunLab({"puzzles"}).Status, 2);
  EXPECT_EQ(RunLab({"puzzles", "--generate", "--check", "x"}).Status, 2);
  const TLabResult missing = RunLab({"puzzles", "--check", "/nonexistent/p.txt"});
  EXPECT_EQ(missing.Status, 1);
  EXPECT_NE(missing.Err.find("/nonexistent/p.txt"), std::string::npos);
}

// What is no file of puzzles is refused as such, with exit 2, and a device
// is not read at all: before, a folder or an empty file checked as "0,
// failed: 0" and /dev/zero was read without end.
TEST(LabPuzzles, CheckRefusesWhatIsNoFileOfPuzzles) {
  TTempDir dir;
  const std::string empty = dir.File("empty.txt"), comments = dir.File("comments.txt"), fifo = dir.File("fifo");
  std::ofstream(empty).flush();
  std::ofstream(comments) << "# nothing but comments\n\n   \n# and blanks\n";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, const char*> cases[] = {
      {dir.Path, "is a folder"},
      {empty, "is empty"},
      {comments, "holds no puzzle"},
      {"/dev/zero", "is not a plain file"},
      {fifo, "is not a plain file"},
  };
  for (const auto& [file, says] : cases) {
    const TLabResult r = RunLab({"puzzles", "--check", file});
    EXPECT_EQ(r.Status, 2) << file;
    EXPECT_NE(r.Err.find(file + ": " + says), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}
