// zorvel-lab train through the real binary: the base grows, is saved safely
// and reloads record for record; the table adds up; an interrupted run keeps
// at least its last checkpoint.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "labrun.h"
#include "learning/knowbase.h"

namespace {

struct TRow {
  unsigned GamesPlayed, Games, Wins, Draws, Losses;
  std::size_t Nodes;
  unsigned ComputerMoves, Recalled;
};

std::vector<TRow> CsvRows(const std::string& path) {
  std::vector<TRow> rows;
  std::vector<std::string> lines = TLabResult::Lines(ReadText(path));
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return rows;
  EXPECT_EQ(lines[0], "games_played,games,wins,draws,losses,score,nodes,computer_moves,recalled_moves,recall_share");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    TRow r{};
    double score, share;
    EXPECT_EQ(std::sscanf(lines[i].c_str(), "%u,%u,%u,%u,%u,%lf,%zu,%u,%u,%lf", &r.GamesPlayed, &r.Games, &r.Wins,
                          &r.Draws, &r.Losses, &score, &r.Nodes, &r.ComputerMoves, &r.Recalled, &share),
              10)
        << lines[i];
    EXPECT_NEAR(score, (r.Wins + 0.5 * r.Draws) / r.Games, 1e-4);
    EXPECT_NEAR(share, double(r.Recalled) / r.ComputerMoves, 1e-4);
    rows.push_back(r);
  }
  return rows;
}

std::size_t NodesIn(const std::string& file) {
  TKnowBase base;
  base.LoadFromFile(file);  // throws on any damage, a short tail included
  return base.Count();
}

// The table of a run adds up: blocks in order, every game counted once, the
// base never shrinking, recall deciding some moves once something is learnt.
void ExpectSoundTable(const std::vector<TRow>& rows, unsigned games, unsigned block) {
  ASSERT_EQ(rows.size(), (games + block - 1) / block);
  unsigned played = 0;
  std::size_t nodes = 0;
  for (const TRow& r : rows) {
    EXPECT_EQ(r.Games, std::min(block, games - played));
    played += r.Games;
    EXPECT_EQ(r.GamesPlayed, played);
    EXPECT_EQ(r.Wins + r.Draws + r.Losses, r.Games);
    EXPECT_GE(r.Nodes, nodes);
    nodes = r.Nodes;
    EXPECT_GE(r.ComputerMoves, r.Games * 3);  // every game has at least three moves by each side before a win
    EXPECT_LE(r.Recalled, r.ComputerMoves);
  }
}

TEST(LabTrain, BaseGrowsIsSavedAndReloadsIdentically) {
  TTempDir dir;
  const std::string kb = dir.File("kb.dat"), csv = dir.File("curve.csv");
  struct TCase {
    const char* Opponent;
    unsigned Games, Block;
  };
  for (const TCase& c : {TCase{"random", 300, 50}, TCase{"greedy", 200, 40}, TCase{"self", 60, 25}}) {
    SCOPED_TRACE(c.Opponent);
    std::filesystem::remove(kb);
    const TLabResult r = RunLab({"train", "--games", std::to_string(c.Games), "--kb", kb, "--opponent", c.Opponent,
                                 "--seed", "7", "--block", std::to_string(c.Block), "--checkpoint", "70", "--csv", csv});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<TRow> rows = CsvRows(csv);
    ExpectSoundTable(rows, c.Games, c.Block);
    ASSERT_FALSE(rows.empty());
    const std::size_t nodes = NodesIn(kb);
    EXPECT_GT(nodes, 20u);
    EXPECT_EQ(nodes, rows.back().Nodes);
    EXPECT_NE(r.Out.find("knowledge base: " + std::to_string(nodes) + " nodes"), std::string::npos) << r.Out;

    // The saved base loads and saves back byte for byte, and leaves nothing beside it.
    TKnowBase base;
    base.LoadFromFile(kb);
    base.SaveToFile(dir.File("again.dat"));
    EXPECT_EQ(ReadBytes(dir.File("again.dat")), ReadBytes(kb));
    std::filesystem::remove(dir.File("again.dat"));
    EXPECT_EQ(dir.Names().size(), 2u);  // kb.dat and curve.csv

    // The same seed replays the same run.
    const TBytes first = ReadBytes(kb);
    std::filesystem::remove(kb);
    ASSERT_EQ(RunLab({"train", "--games", std::to_string(c.Games), "--kb", kb, "--opponent", c.Opponent, "--seed",
                      "7", "--block", std::to_string(c.Block), "--checkpoint", "70"})
                  .Status,
              0);
    EXPECT_EQ(ReadBytes(kb), first);
  }

  // A second run goes on from the saved base: it keeps every node and learns more.
  const std::size_t before = NodesIn(kb);
  ASSERT_EQ(RunLab({"train", "--games", "100", "--kb", kb, "--opponent", "random", "--seed", "8"}).Status, 0);
  EXPECT_GT(NodesIn(kb), before);
}

TEST(LabTrain, InterruptedRunKeepsItsLastCheckpoint) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TTempDir dir;
    const std::string kb = dir.File("kb.dat"), csv = dir.File("curve.csv");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, dir.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, dir.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args{ZORVEL_LAB, "train", "--games", "10000000", "--kb", kb, "--opponent", "random",
                                  "--seed", "3", "--checkpoint", "40", "--block", "10", "--csv", csv};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, ZORVEL_LAB, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Wait for a checkpoint, then signal in the middle of the games after it.
    std::size_t checkpointed = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code ec;
      if (std::filesystem::exists(kb, ec)) {
        try {
          checkpointed = NodesIn(kb);
        } catch (const TFileError&) {
          ADD_FAILURE() << "a checkpoint left a damaged file";
        }
        if (checkpointed > 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some games past it
          break;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(checkpointed, 0u) << "no checkpoint within two minutes";
    ASSERT_EQ(::kill(pid, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_NE(ReadText(dir.File("err")).find("stopped by signal"), std::string::npos);

    // The file holds at least the checkpoint seen, loads whole, and the
    // table written on the way out matches it.
    const std::size_t nodes = NodesIn(kb);
    EXPECT_GE(nodes, checkpointed);
    const std::vector<TRow> rows = CsvRows(csv);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().Nodes, nodes);
    EXPECT_GT(rows.back().GamesPlayed, 40u);
    for (const std::string& name : dir.Names())
      EXPECT_TRUE(name == "kb.dat" || name == "curve.csv" || name == "out" || name == "err") << name;
  }
}

TEST(LabTrain, RefusesWhatWouldLoseData) {
  TTempDir dir;
  // A base cut short would lose its tail when saved: it is left alone.
  const std::string kb = dir.File("kb.dat");
  TBytes bytes(17 * 3 + 5, 0);
  WriteBytes(kb, bytes);
  TLabResult r = RunLab({"train", "--games", "10", "--kb", kb, "--seed", "1"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("Read beyond end of file"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadBytes(kb), bytes);
  // A base that could not be saved where it is named: said before the first
  // game, with the path.
  for (const std::string& bad : {dir.File("no/such/folder/kb.dat"), dir.Path}) {
    r = RunLab({"train", "--games", "10", "--kb", bad, "--seed", "1"});
    EXPECT_EQ(r.Status, 1);
    ASSERT_FALSE(r.ErrLines().empty());
    EXPECT_EQ(r.ErrLines().back().rfind("zorvel-lab: " + bad + ": ", 0), 0u) << r.Err;  // the failure names it
    EXPECT_EQ(r.Out, "");
  }
  // Options out of range are refused before anything runs.
  EXPECT_EQ(RunLab({"train", "--games", "0", "--kb", kb}).Status, 2);
  EXPECT_EQ(RunLab({"train", "--games", "5"}).Status, 2);
  EXPECT_EQ(RunLab({"train", "--games", "5", "--kb", dir.File("x"), "--opponent", "/nonexistent/engine"}).Status, 1);
}

TEST(LabTrain, PlotIsAPng) {
  TTempDir dir;
  const std::string png = dir.File("curve.png");
  const TLabResult r = RunLab({"train", "--games", "40", "--kb", dir.File("kb.dat"), "--opponent", "greedy", "--seed",
                               "2", "--block", "10", "--plot", png});
  if (r.Status == 2 && r.Err.find("Qt Charts") != std::string::npos) GTEST_SKIP() << "built without Qt Charts";
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::string bytes = ReadText(png);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
