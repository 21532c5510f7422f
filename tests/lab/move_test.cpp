// `move BOARD`: the cell the game's cascade chooses for the side to move.
#include <gtest/gtest.h>

#include "labrun.h"
#include "support/fixtures.h"

namespace {

struct TExplained {
  int Cell = -1;
  std::string Side, Stage, DiagnosticNote, DiagnosticDetail;
};

TExplained Explain(const std::string& board, std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"move", board, "--explain"};
  args.insert(args.end(), extra.begin(), extra.end());
  const TLabResult r = RunLab(args);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const auto lines = r.OutLines();
  TExplained e;
  if (lines.size() < 5) {
    ADD_FAILURE() << r.Out;
    return e;
  }
  e.Cell = std::stoi(lines[0]);
  e.Side = lines[1];
  e.Stage = lines[2];
  e.DiagnosticNote = lines[3];
  e.DiagnosticDetail = lines[4];
  return e;
}

TEST(LabMove, ForcedAnswers) {
  const struct {
    const char* Name;
    std::string Board;
    int Cell;
    const char* Stage;
  } cases[] = {
      // X completes 0..3; O's threat at 19 waits: the win comes first.
      {"win beats block", BoardWith({0, 1, 2}, {16, 17, 18}), 3, "stage: 1 win"},
      // Two winning cells for X (0 on the row 0..3, 4 on the column 4,20,36,52): the lower.
      {"two wins, the lower", BoardWith({1, 2, 3, 20, 36, 52}, {10, 27, 45, 57, 14, 31}), 0, "stage: 1 win"},
      // O has no line to finish and must block X's row at 3.
      {"block", BoardWith({0, 1, 2}, {20, 40}), 3, "stage: 2 block"},
      // X threatens 3 (row 0..3) and 48 (column 0,16,32): O blocks the lower only.
      {"two threats, the lower blocked", BoardWith({0, 1, 2, 16, 32}, {21, 42, 63, 5}), 3, "stage: 2 block"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TExplained e = Explain(c.Board, {"--seed", "7"});
    EXPECT_EQ(e.Cell, c.Cell);
    EXPECT_EQ(e.Stage, c.Stage);
  }
}

TEST(LabMove, EmptyBoardGoesToTheRandomStageWithItsTexts) {
  const TExplained e = Explain(EmptyBoard(), {"--seed", "11"});
  EXPECT_EQ(e.Side, "side: X");
  EXPECT_EQ(e.Stage, "stage: 9 random");
  EXPECT_EQ(e.DiagnosticDetail, "detail: 0");
  ASSERT_EQ(e.DiagnosticNote.rfind("note: r", 0), 0u) << e.DiagnosticNote;
  EXPECT_GE(e.Cell, 0);
  EXPECT_LT(e.Cell, 64);
  // The same seed gives the same move; the plain output is the cell alone.
  const TLabResult again = RunLab({"move", EmptyBoard(), "--seed", "11"});
  EXPECT_EQ(again.Out, std::to_string(e.Cell) + "\n");
}

TEST(LabMove, RecallsAStoredMoveFromTheKnowledgeBase) {
  // An asymmetric position (no rotation maps it onto itself), so the stored
  // move comes back as it stands.
  const TPosition stored = PositionWith({0, 6}, {1, 23});
  TTempDir dir;
  WriteBytes(dir.File("kb"), Record(stored, 42));
  const std::string board = BoardWith({0, 6}, {1, 23});
  const TExplained e = Explain(board, {"--kb", dir.File("kb"), "--seed", "3"});
  EXPECT_EQ(e.Cell, 42);
  EXPECT_EQ(e.Stage, "stage: 7 recall");

  // The same position turned a quarter about z is found too, with the move turned alike.
  TPosition turned = stored;
  turned.RotatePosition(0, 0, 1);
  uint8_t move = 42;
  TPosition::RotateCell(move, 0, 0, 1);
  std::string turnedBoard(64, '.');
  for (uint8_t c = 0; c < 64; ++c)
    if (turned.CellAt(c)) turnedBoard[c] = turned.CellAt(c) == 1 ? 'X' : 'O';
  const TExplained t = Explain(turnedBoard, {"--kb", dir.File("kb"), "--seed", "3"});
  EXPECT_EQ(t.Cell, move);
  EXPECT_EQ(t.Stage, "stage: 7 recall");

  // Without the base the same position is not recalled.
  EXPECT_NE(Explain(board, {"--seed", "3"}).Stage, "stage: 7 recall");
}

TEST(LabMove, MissingKnowledgeBaseIsAnError) {
  TTempDir dir;
  const TLabResult r = RunLab({"move", EmptyBoard(), "--kb", dir.File("none.dat")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "zorvel-lab: " + dir.File("none.dat") + ": File not found\n");
}

TEST(LabMove, SeedsOutside64BitsAreRefusedByEveryCommand) {
  TTempDir dir;
  const std::string board(64, '.');
  const std::vector<std::vector<std::string>> commands = {
      {"move", board},
      {"play"},
      {"selfplay", "--games", "1"},
      {"match", "--games", "1", "--opponent", "random"},
      {"train", "--games", "1", "--kb", dir.File("kb.dat")},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    for (const char* seed : {"-1", "18446744073709551616", "99999999999999999999999", "+5", "0x10", "1e3", ""}) {
      std::vector<std::string> args = command;
      args.insert(args.end(), {"--seed", seed});
      const TLabResult r = RunLab(args, "quit\n");
      EXPECT_EQ(r.Status, 2) << seed << ": " << r.Err;
    }
    std::vector<std::string> args = command;
    args.insert(args.end(), {"--seed", "18446744073709551615"});
    EXPECT_EQ(RunLab(args, "quit\n").Status, 0);
  }
}

}  // namespace
