// --level master on move, play and selfplay; the prove walk; a dictionary
// that cannot be used.
#include <gtest/gtest.h>

#include "labrun.h"
#include "model/lines.h"
#include "model/symmetry.h"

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

// The games of a `play --level master` session in which `go` plays both
// sides: the first player's proved strategy wins each of them, so each is a
// game the second player lost.
std::vector<std::vector<uint8_t>> SelfPlayedSession(int games, const std::vector<std::string>& extra) {
  std::string input;
  for (int g = 0; g < games; ++g) {
    input += "new\n";
    for (int i = 0; i < 64; ++i) input += "go\n";
    input += "result\n";
  }
  std::vector<std::string> args{"play", "--level", "master", "--nodes", "20000", "--map", "0", "--seed", "3"};
  args.insert(args.end(), extra.begin(), extra.end());
  const TLabResult r = RunLab(args, input);
  EXPECT_EQ(r.Status, 0) << r.Err;
  std::vector<std::vector<uint8_t>> played;
  for (const std::string& line : r.OutLines()) {
    if (line == "ok") played.emplace_back();
    else if (line.rfind("move ", 0) == 0 && !played.empty()) played.back().push_back(uint8_t(std::stoi(line.substr(5))));
    else if (line == "O" || line == "draw") ADD_FAILURE() << "the first player's strategy did not win: " << line;
  }
  return played;
}

// The position after the second player's first reply, up to the board's maps.
TPlanes FirstReply(const std::vector<uint8_t>& moves) {
  return Canonical(TPlanes{CellBit(moves.at(0)), CellBit(moves.at(1))}).Planes;
}

TEST(LabMaster, PlayRemembersTheSessionsLostGamesUnlessForgetting) {
  const auto remembered = SelfPlayedSession(3, {});
  const auto forgotten = SelfPlayedSession(3, {"--forget"});
  ASSERT_EQ(remembered.size(), 3u);
  ASSERT_EQ(forgotten.size(), 3u);
  // Nothing is remembered before the first game ends.
  EXPECT_EQ(remembered[0], forgotten[0]);
  // A reply whose position lost is not played again while an untried one
  // is left: each game leaves the lost games' first replies.
  for (std::size_t g = 1; g < 3; ++g)
    for (std::size_t earlier = 0; earlier < g; ++earlier)
      EXPECT_NE(FirstReply(remembered[g]), FirstReply(remembered[earlier])) << "game " << g + 1;
  // Forgetting, the same search meets the same opening with a reply of the
  // same class: the memory alone made the difference above.
  for (std::size_t g = 1; g < 3; ++g) EXPECT_EQ(FirstReply(forgotten[g]), FirstReply(forgotten[0])) << "game " << g + 1;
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
