// `selfplay`: the computer against itself through the controller, learning
// into a knowledge-base file that is saved safely.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "labrun.h"

namespace {

// X wins, O wins and draws from the summary line "X wins: a  O wins: b  draws: c".
std::array<unsigned, 3> Results(const std::string& out) {
  for (const std::string& line : TLabResult::Lines(out)) {
    std::array<unsigned, 3> r{};
    if (std::sscanf(line.c_str(), "X wins: %u  O wins: %u  draws: %u", &r[0], &r[1], &r[2]) == 3) return r;
  }
  ADD_FAILURE() << out;
  return {};
}

TEST(LabSelfplay, LearnsIntoTheFileAndWritesOneCsvLineAGame) {
  TTempDir dir;
  const std::string kb = dir.File("knowbase.dat"), csv = dir.File("games.csv");
  // The file does not exist yet: it is created by the save.
  TLabResult r = RunLab({"selfplay", "--games", "30", "--seed", "8", "--kb", kb, "--csv", csv});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "zorvel-lab: " + kb + ": File not found (starting with an empty knowledge base)\n");
  const auto results = Results(r.Out);
  EXPECT_EQ(results[0] + results[1] + results[2], 30u);

  const TBytes saved = ReadBytes(kb);
  ASSERT_GT(saved.size(), 0u);
  EXPECT_EQ(saved.size() % 17, 0u);
  TLabResult check = RunLab({"kb", "check", kb});
  EXPECT_EQ(check.Status, 0) << check.Out;
  EXPECT_TRUE(RunLab({"kb", "stats", kb}).Out.find("unreachable: 0") != std::string::npos);

  const auto rows = TLabResult::Lines(ReadText(csv));
  ASSERT_EQ(rows.size(), 31u);
  EXPECT_EQ(rows[0], "game,controller,winner,moves,record");
  EXPECT_EQ(rows[1].substr(0, 4), "1,X,");
  EXPECT_EQ(rows[2].substr(0, 4), "2,O,");
  unsigned xWins = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::istringstream row(rows[i]);
    std::string game, controller, winner;
    std::getline(row, game, ',');
    std::getline(row, controller, ',');
    std::getline(row, winner, ',');
    xWins += winner == "X" ? 1 : 0;
  }
  EXPECT_EQ(xWins, results[0]);

  // A second run starts from what the first learnt, and the base only grows.
  r = RunLab({"selfplay", "--games", "10", "--seed", "9", "--kb", kb});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const TBytes grown = ReadBytes(kb);
  EXPECT_GE(grown.size(), saved.size());
  EXPECT_EQ(dir.Names().size(), 2u) << "no temporary file left behind";
}

TEST(LabSelfplay, RefusesToLearnIntoADamagedFile) {
  TTempDir dir;
  const std::string kb = dir.File("knowbase.dat");
  const TBytes damaged(17 + 5, 0);
  WriteBytes(kb, damaged);
  const TLabResult r = RunLab({"selfplay", "--games", "2", "--seed", "1", "--kb", kb});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "zorvel-lab: " + kb + ": Read beyond end of file\n");
  EXPECT_EQ(ReadBytes(kb), damaged);
}

TEST(LabSelfplay, SameSeedSameGames) {
  TTempDir dir;
  const std::string a = dir.File("a.csv"), b = dir.File("b.csv");
  ASSERT_EQ(RunLab({"selfplay", "--games", "6", "--seed", "12", "--csv", a}).Status, 0);
  ASSERT_EQ(RunLab({"selfplay", "--games", "6", "--seed", "12", "--csv", b}).Status, 0);
  EXPECT_EQ(ReadText(a), ReadText(b));
}

}  // namespace
