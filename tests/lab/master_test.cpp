// --level master on move, play and selfplay; the prove walk; a dictionary
// that cannot be used.
#include <gtest/gtest.h>

#include "labrun.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Board(std::initializer_list<int> x, std::initializer_list<int> o) {
  std::string b(64, '.');
  for (int c : x) b[c] = 'X';
  for (int c : o) b[c] = 'O';
  return b;
}

std::string DictionaryFile() { return std::string(std::getenv("ZORVEL_SOURCE_DIR")) + "/data/qubic.dictionary.txt"; }

}  // namespace

TEST(LabMaster, MoveNamesTheCellAndTheRule) {
  const struct {
    const char* Name;
    std::string Board;
    int Cell;  // -1: any
    const char* Rule;
  } cases[] = {
      {"the empty board: the dictionary's first move", Board({}, {}), 0, "dictionary"},
      {"a line to finish", Board({0, 1, 2, 20}, {16, 17, 18, 40}), 3, "win"},
      {"the opponent's line to block", Board({0, 5, 47}, {16, 17, 18}), 19, "block"},
      {"O finishes before it blocks", Board({0, 1, 2, 40}, {16, 17, 18}), 19, "win"},
      {"a double threat as O: a forced win", Board({63, 45, 26, 39, 54}, {1, 2, 4, 8}), 0, "forced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLabResult r = RunLab({"move", c.Board, "--level", "master", "--explain", "--nodes", "5000", "--map", "0"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto lines = r.OutLines();
    ASSERT_GE(lines.size(), 3u) << r.Out;
    if (c.Cell >= 0) {
      EXPECT_EQ(lines[0], std::to_string(c.Cell));
    }
    EXPECT_EQ(c.Board[std::stoul(lines[0])], '.');
    EXPECT_EQ(lines[2], std::string("rule: ") + c.Rule);
  }
}

TEST(LabMaster, PlaysTheLineProtocolAndItself) {
  const TLabResult play = RunLab({"play", "--level", "master", "--nodes", "5000", "--map", "0"},
                                 "go\nmove 5\nboard\nundo\nundo\nundo\nresult\nquit\n");
  ASSERT_EQ(play.Status, 0) << play.Err;
  EXPECT_EQ(play.OutLines(), (std::vector<std::string>{"move 0", "ok", "X....O" + std::string(58, '.'), "ok", "ok",
                                                       "error nothing to undo", "none"}));
  const TLabResult self = RunLab({"selfplay", "--level", "master", "--games", "1", "--nodes", "5000"});
  ASSERT_EQ(self.Status, 0) << self.Err;
  EXPECT_NE(self.Out.find("X wins: 1  O wins: 0  draws: 0"), std::string::npos) << self.Out;
}

TEST(LabMaster, ProveWalksEveryDefenceToTheBound) {
  const TLabResult r = RunLab({"prove", "--max-moves", "3"});
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("openings: 12 classes"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("no gap up to the bound"), std::string::npos) << r.Out;
  const TLabResult one = RunLab({"prove", "--max-moves", "4", "--opening", "3"});
  ASSERT_EQ(one.Status, 0) << one.Out << one.Err;
}

TEST(LabMaster, AnUnusableDictionaryIsNamedAndNothingIsPlayed) {
  TTempDir dir;
  const std::string damaged = dir.File("damaged.txt");
  std::string text = ReadText(DictionaryFile());
  text.replace(text.find("x14o 12"), 7, "x14o 13");  // one strategic move changed
  std::ofstream(damaged, std::ios::binary) << text;
  const std::string missing = dir.File("missing.txt");
  // A pipe under the name must be refused, not waited on.
  const std::string pipe = dir.File("pipe.txt");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  ::alarm(60);
  for (const std::string& file : {damaged, missing, pipe})
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"move", Board({}, {}), "--level", "master", "--dict", file},
          std::vector<std::string>{"prove", "--max-moves", "1", "--dict", file},
          std::vector<std::string>{"match", "--games", "1", "--opponent", "master", "--dict", file}}) {
      SCOPED_TRACE(args[0] + " " + file);
      const TLabResult r = RunLab(args);
      EXPECT_EQ(r.Status, 1);
      EXPECT_EQ(r.Out, "");
      EXPECT_NE(r.Err.find(file), std::string::npos) << r.Err;
      if (file == damaged) {
        EXPECT_NE(r.Err.find("строка 53"), std::string::npos) << r.Err;
      }
    }
  ::alarm(0);
}
