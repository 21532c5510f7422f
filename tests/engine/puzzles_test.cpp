#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "model/lines.h"
#include "engine/puzzles.h"
#include "engine/review.h"
#include "engine_support.h"
#include "proof_replay.h"

using namespace engine;

namespace {

// X on 1, 2, 4, 8 forks at 0 (lines to 3 and 12); O on 63, 54, 45, 59.
const std::vector<uint8_t> Fork{1, 63, 2, 54, 4, 45, 8, 59};

std::vector<uint8_t> With(std::vector<uint8_t> moves, std::initializer_list<uint8_t> more) {
  moves.insert(moves.end(), more);
  return moves;
}

std::string PuzzlesPath() {
  const char* root = std::getenv("ZORVEL_SOURCE_DIR");
  return std::string(root ? root : ZORVEL_SOURCE) + "/data/puzzles.txt";
}

}  // namespace

TEST(Puzzles, AForkIsAPuzzleOfOneThree) {
  std::string why;
  const TPuzzle p = MakePuzzle(Fork, PuzzleNodes, &why);
  ASSERT_EQ(p.Grade, 1) << why;
  EXPECT_EQ(p.FirstMove(), 0);
  EXPECT_TRUE(ReplayWins(Fork, p.Solution));
  EXPECT_TRUE(CheckPuzzle(p, PuzzleNodes, &why)) << why;
}

TEST(Puzzles, PositionsThatMakeNoPuzzle) {
  const struct {
    const char* Name;
    std::vector<uint8_t> Moves;
  } cases[] = {
      // 61, 62 and 47, 31 fork at 63 as 1, 2 and 4, 8 at 0.
      {"two winning first moves", {1, 9, 2, 22, 4, 27, 61, 38, 62, 44, 47, 26, 31, 53, 8, 33}},
      {"a line to complete at once", {0, 21, 1, 42, 2, 63}},
      {"no forced win", {0, 21, 1, 42, 2, 3}},
      {"the game is over", {0, 16, 1, 17, 2, 18, 3}},
      {"a taken cell", {0, 0}},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(MakePuzzle(c.Moves, PuzzleNodes, &why).Grade, 0) << c.Name;
    EXPECT_FALSE(why.empty()) << c.Name;
  }
}

TEST(Puzzles, CheckRefusesWhatIsNotSo) {
  const TPuzzle good = MakePuzzle(Fork);
  ASSERT_EQ(good.Grade, 1);
  // X on 20 as well: 36 makes a three on 4, 20, 36 whose block at 52 leaves
  // the fork, a true win of two threes, but neither the shortest nor the only one.
  TPuzzle longer{With(Fork, {20, 9}), 2, {{36, 52, 0}, CellBit(3) | CellBit(12), false}};
  const struct {
    const char* Name;
    TPuzzle Puzzle;
  } cases[] = {
      {"a grade the solution does not have", {good.Moves, 2, good.Solution}},
      {"a solution that does not win", {good.Moves, 1, {{3, 0, 12}, CellBit(12), false}}},
      {"a shorter win exists", longer},
      {"the position moved on", {With(Fork, {0, 3}), 1, good.Solution}},
      {"a grade of none", {good.Moves, 0, good.Solution}},
  };
  ASSERT_TRUE(ProofHolds(CellBit(1) | CellBit(2) | CellBit(4) | CellBit(8) | CellBit(20),
                         CellBit(63) | CellBit(54) | CellBit(45) | CellBit(59) | CellBit(9), longer.Solution));
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(CheckPuzzle(c.Puzzle, PuzzleNodes, &why)) << c.Name;
    EXPECT_FALSE(why.empty()) << c.Name;
  }
}

// The defender's answers on the fork, move by move of the attacker.
TEST(Puzzles, DefenderAnswers) {
  uint64_t x, o;
  PuzzlePlanes(Fork, x, o);

  const TPuzzleReply fork = AnswerMove(Fork, 0);
  EXPECT_TRUE(fork.KeepsWin);
  EXPECT_FALSE(fork.Forced);
  EXPECT_TRUE(fork.Reply == 3 || fork.Reply == 12);
  ASSERT_EQ(fork.Continuation.Moves.size(), 1u);
  EXPECT_EQ(fork.Continuation.First(), fork.Reply == 3 ? 12 : 3);
  EXPECT_TRUE(fork.Continuation.Completed);

  // A three on the row: the block at 0 is forced, and the fork is gone.
  const TPuzzleReply row = AnswerMove(Fork, 3);
  EXPECT_TRUE(row.Forced);
  EXPECT_EQ(row.Reply, 0);
  EXPECT_FALSE(row.KeepsWin);

  // A quiet move that leaves O's chain standing: O plays its own win.
  const TPuzzleReply quiet = AnswerMove(Fork, 33);
  EXPECT_FALSE(quiet.KeepsWin || quiet.Forced);
  ASSERT_NE(quiet.Reply, NoCell);
  EXPECT_TRUE(KeepsWin(o, x | CellBit(33), quiet.Reply, PuzzleNodes));

  // A quiet move that breaks O's chain: O takes a cell that leaves X no proved win.
  const TPuzzleReply breaks = AnswerMove(Fork, 51);
  ASSERT_NE(breaks.Reply, NoCell);
  EXPECT_FALSE(FindWin(x | CellBit(51), o | CellBit(breaks.Reply), PuzzleNodes).Found);

  // After 0 and O's block at 3, 12 completes the column.
  EXPECT_TRUE(AnswerMove(With(Fork, {0, 3}), 12).Solved);

  // O on 50 and 58 beside 54: X must take 62, and O completes its line if X does not.
  const TPuzzleReply ignored = AnswerMove(With(Fork, {20, 50, 40, 58}), 0);
  EXPECT_TRUE(ignored.DefenderWins);
  EXPECT_EQ(ignored.Reply, 62);
  EXPECT_FALSE(ignored.KeepsWin);
}

TEST(Puzzles, LinesRoundTripAndMalformedOnesAreRefused) {
  const TPuzzle p = MakePuzzle(Fork);
  const std::string line = PuzzleLine(p);
  EXPECT_EQ(line, "1 | 1 63 2 54 4 45 8 59 | 0 | 0 => 3 12");
  TPuzzle back;
  ASSERT_TRUE(ParsePuzzle(line, back));
  EXPECT_EQ(back.Moves, p.Moves);
  EXPECT_EQ(back.Grade, p.Grade);
  EXPECT_EQ(back.Solution.Moves, p.Solution.Moves);
  EXPECT_EQ(back.Solution.Finish, p.Solution.Finish);
  ASSERT_TRUE(ParsePuzzle("2 | 1 2 | 3 | 3 (4) 5 => 6 7", back));
  EXPECT_EQ(back.Solution.Moves, (std::vector<uint8_t>{3, 4, 5}));

  const char* bad[] = {
      "1 | 1 63 | 0",                       // three fields
      "x | 1 63 | 0 | 0 => 3 12",           // no grade
      "1 | 1 64 | 0 | 0 => 3 12",           // no cell
      "1 | 1 63 | 0 | 5 => 3 12",           // the solution starts elsewhere
      "2 | 1 63 | 0 | 0 5 7 => 3 12",       // a block without brackets
      "2 | 1 63 | 0 | 0 (5) (7) => 3 12",   // an attacker move in brackets
      "1 | 1 63 | 0 | 0 3 12",              // no =>
      "1 | 1 63 | 0 | 0 => 3 => 12",        // => twice
      "1 | 1 63 | 0 0 | 0 => 3 12",         // two first moves
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(ParsePuzzle(text, back, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  std::istringstream file("# a comment\n\n" + line + "\r\n" + "1 | 1 | 2\n");
  int errorLine = 0;
  std::string why;
  EXPECT_EQ(ReadPuzzles(file, &errorLine, &why).size(), 1u);
  EXPECT_EQ(errorLine, 4);
}

// The shipped set: each puzzle checks (the solution wins against every
// reply, no shorter win, the first move the only one), and played through
// against the defender's answers each attacker move is met by the
// solution's block and keeps the win.
TEST(Puzzles, ShippedSetHolds) {
  std::ifstream in(PuzzlesPath());
  ASSERT_TRUE(in) << PuzzlesPath();
  int errorLine = 0;
  std::string why;
  const std::vector<TPuzzle> puzzles = ReadPuzzles(in, &errorLine, &why);
  ASSERT_EQ(errorLine, 0) << why;
  std::map<int, int> grades;
  for (const TPuzzle& p : puzzles) {
    const std::string line = PuzzleLine(p);
    ++grades[std::min(p.Grade, 6)];
    EXPECT_TRUE(CheckPuzzle(p, PuzzleNodes, &why)) << line << ": " << why;
    EXPECT_TRUE(ReplayWins(p.Moves, p.Solution)) << line;
    std::vector<uint8_t> moves = p.Moves;
    const std::vector<uint8_t>& s = p.Solution.Moves;
    for (std::size_t i = 0; i < s.size(); i += 2) {
      const TPuzzleReply answer = AnswerMove(moves, s[i]);
      EXPECT_TRUE(answer.KeepsWin) << line << " at " << int(s[i]);
      if (i + 1 < s.size()) {
        EXPECT_TRUE(answer.Forced && answer.Reply == s[i + 1]) << line << " at " << int(s[i]);
        moves.insert(moves.end(), {s[i], s[i + 1]});
      }
    }
  }
  EXPECT_GE(puzzles.size(), 250u);
  for (int g = 1; g <= 6; ++g) EXPECT_GT(grades[g], 0) << "grade " << g;
}
