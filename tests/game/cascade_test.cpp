// The computer's turn: which stage decides, its tie rule, the flags it sets
// and the diagnostic texts, each on a small position written out cell by cell.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/game.h"
#include "game_support.h"
#include "model/random.h"
#include "model/tactics.h"
#include "support/fixtures.h"

namespace {

// Window stands before Game because members are built in the order they are declared, and Game
// takes the window in its constructor. Entry reads the newest history entry, which after one turn
// on a set-up board is number 1.
struct TTurn {
  TFakeWindow Window;
  TGame Game{Window};
  const THistoryEntry& Entry() const { return Game.Record().History[Game.Record().MoveNo]; }

  // One computer turn on the position, the computer being the side to move.
  void Run(const TPosition& position, uint8_t hopeless = 0) {
    Game.SetUpBoard(position);
    Game.Learner().ComputerLost = hopeless;
    // The computer gets the mark that is due to move: it counts as first when side 1 is to move
    // and as second otherwise, so one fixture type serves both marks.
    Game.SetComputerFirst(position.SideToMove() == 1 ? 1 : 0);
    Before = position;
    Game.ComputerTurn();
  }
  TPosition Before;
};


// Cells where a mark completes a line, or makes a double threat, in index order.
std::vector<uint8_t> Completing(const TPosition& p, uint8_t mark) {
  std::vector<uint8_t> r;
  for (uint8_t c = 0; c < 64; ++c)
    if (p.CellAt(c) == 0 && p.MoveCompletesLine(c, mark)) r.push_back(c);
  return r;
}
std::vector<uint8_t> DoubleThreats(const TPosition& p, uint8_t mark) {
  std::vector<uint8_t> r;
  for (uint8_t c = 0; c < 64; ++c)
    if (p.CellAt(c) == 0 && p.IsDoubleThreat(c, mark)) r.push_back(c);
  return r;
}
// Tries each empty cell as the first move of a forced win for the mark. The position is taken by
// value, so the constant fixtures stay as they are whatever the search does with its board.
bool AnyForcedWin(TPosition p, uint8_t mark) {
  for (uint8_t c = 0; c < 64; ++c)
    if (p.CellAt(c) == 0 && ForcedWin(p, c, mark)) return true;
  return false;
}

struct TStageCase {
  const char* Name;
  TPosition Position;
  uint8_t ExpectMove;
  TStage ExpectStage;
  // No value here means that the note must be empty, not that it goes unchecked: the test compares
  // against value_or("").
  std::optional<std::string> ExpectNote;
};

class Cascade : public testing::TestWithParam<TStageCase> {};

TEST_P(Cascade, FirstStageThatFindsACellDecidesAndTheLowestCellWins) {
  const TStageCase& t = GetParam();
  TTurn turn;
  turn.Game.ClearDiagnostics();
  turn.Run(t.Position);
  const TPosition& board = turn.Game.Position();
  EXPECT_EQ(turn.Game.LastStage(), t.ExpectStage);
  EXPECT_EQ(turn.Game.Record().MoveNo, 1);
  EXPECT_EQ(turn.Entry().Move, t.ExpectMove);
  EXPECT_EQ(turn.Entry().Before, t.Position);
  EXPECT_EQ(board.MoveCount, t.Position.MoveCount + 1);
  // The mark expected is the side to move of the starting position; the board after the turn
  // already has the other side to move.
  EXPECT_EQ(board.CellAt(t.ExpectMove), t.Position.SideToMove());
  EXPECT_EQ(turn.Entry().Learn, 0) << "tactical moves are never learnt";
  EXPECT_EQ(board.GameOver, t.ExpectStage == TStage::Win ? 1 : 0);
  EXPECT_EQ(turn.Game.DiagnosticNote(), t.ExpectNote.value_or(""));
}

// X to move unless stated; every fixture's preconditions are checked below.
const TPosition WinAndBlock = PositionWith({20, 21, 22, 40}, {1, 2, 3, 45});
// X can finish 4 to 7 at 4 or 16 to 19 at 16, so the tie rule must choose 4. The next fixture
// swaps the colours, which makes the same two cells blocks.
const TPosition TwoWins = PositionWith({5, 6, 7, 17, 18, 19}, {40, 42, 45, 51, 58, 63});
const TPosition TwoBlocks = PositionWith({40, 42, 45, 51, 58, 63}, {5, 6, 7, 17, 18, 19});
// At 0 X gets threes open at 3 and 12, at 48 threes open at 51 and 60. O's marks keep off those
// cells, since one of them there would leave a single threat.
const TPosition TwoDoubleThreats = PositionWith({1, 2, 4, 8, 49, 50, 52, 56}, {63, 42, 27, 37, 30, 45, 59, 22});
const TPosition OpponentDoubleThreat = PositionWith({63, 42, 27, 37}, {1, 2, 4, 8});
// O to move: 0 threatens at 21, and the forced reply leaves O a double threat.
const TPosition ForcedWinFor2 =
    PositionFromText("......X.X................X.X......O.......O...X........O.......O");

// The last argument turns each case's name into the suffix of its test, so the names must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Stages, Cascade,
    testing::Values(TStageCase{"WinBeatsBlock", WinAndBlock, 23, TStage::Win, std::nullopt},
                    TStageCase{"TwoWinningCellsLowerPlayed", TwoWins, 4, TStage::Win, std::nullopt},
                    TStageCase{"TwoCompletingCellsLowerBlocked", TwoBlocks, 4, TStage::Block, std::nullopt},
                    TStageCase{"OwnDoubleThreatLowest", TwoDoubleThreats, 0, TStage::DoubleThreat, std::nullopt},
                    TStageCase{"ForcedWinNamesCellAndReply", ForcedWinFor2, 0, TStage::ForcedWin, "0-21"},
                    TStageCase{"BlockOfADoubleThreat", OpponentDoubleThreat, 0, TStage::BlockDoubleThreat,
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// An earlier stage that found a cell would hide the one under test. These checks show that for the
// later stages neither side can complete a line, and that the stages in between have nothing to
// offer.
TEST(CascadeFixtures, ShowWhatEachStageNeeds) {
  // The win at 23 has a higher index than the block at 0, so playing 23 proves that the order of
  // stages counts before the lowest cell does.
  EXPECT_EQ(Completing(WinAndBlock, 1), std::vector<uint8_t>{23});
  EXPECT_EQ(Completing(WinAndBlock, 2), std::vector<uint8_t>{0});
  EXPECT_EQ(Completing(TwoWins, 1), (std::vector<uint8_t>{4, 16}));
  EXPECT_EQ(Completing(TwoBlocks, 1), std::vector<uint8_t>{});
  EXPECT_EQ(Completing(TwoBlocks, 2), (std::vector<uint8_t>{4, 16}));
  for (const TPosition* p : {&TwoDoubleThreats, &OpponentDoubleThreat, &ForcedWinFor2}) {
    EXPECT_TRUE(Completing(*p, 1).empty());
    EXPECT_TRUE(Completing(*p, 2).empty());
  }
  EXPECT_EQ(DoubleThreats(TwoDoubleThreats, 1), (std::vector<uint8_t>{0, 48}));
  // O has no double threat yet. O at 0 makes a three with 42 and 63, X must answer at 21, and then
  // 51 gives O two threes: 0, 34, 51 open at 17 and 51, 55, 63 open at 59. The note "0-21" names
  // the first cell and that reply.
  EXPECT_TRUE(DoubleThreats(ForcedWinFor2, 2).empty());
  EXPECT_TRUE(DoubleThreats(OpponentDoubleThreat, 1).empty());
  EXPECT_FALSE(AnyForcedWin(OpponentDoubleThreat, 1));
  EXPECT_EQ(DoubleThreats(OpponentDoubleThreat, 2), std::vector<uint8_t>{0});
  // The block after a win is still open: the game goes on.
  TTurn turn;
  turn.Run(TwoBlocks);
  EXPECT_EQ(turn.Game.Position().CellAt(16), 0);
}

// --- the empty board and the random stage ------------------------------------

// The random stage's choice, replayed from the generator: up to four draws
// over the eligible cells, weak cells sent back at the first three.
uint8_t ReplayRandomStage(const TPosition& p, const std::array<uint8_t, 64>& flagged, int& draws, TRandom& random) {
  int eligible = 0;
  for (uint8_t c = 0; c < 64; ++c) eligible += p.CellAt(c) == 0 && !flagged[c];
  draws = 0;
  for (int attempt = 1; attempt <= 4; ++attempt) {
    // The draw is a rank from 1 to the number of eligible cells, not a cell index. With no
    // eligible cell the attempts are not counted as draws, no rank matches, and the result is
    // NoCell.
    int r = int(random.Below(uint32_t(eligible))) + 1;
    draws += eligible > 0;
    for (uint8_t c = 0, k = 0; c < 64; ++c)
      if (p.CellAt(c) == 0 && !flagged[c] && ++k == r) {
        // The break leaves only the loop over cells, so the next attempt draws a new rank over the
        // same cells. At the fourth attempt a weak cell is accepted, which bounds the loop.
        if (TPosition::IsWeakCell(c) && attempt < 4) break;
        return c;
      }
  }
  return NoCell;
}

TEST(RandomStage, EmptyBoardDrawsAmongAllCellsPreferringStrongOnesAndIsLearnt) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    TRandom random(seed);
    int draws;
    // A second generator with the same seed predicts the move. Comparing the two end states as
    // well catches a draw made by any other stage, even one that did not change the move.
    const uint8_t expected = ReplayRandomStage(TPosition(), {}, draws, random);
    const TRandomState after = random.State();
    TTurn turn;
    turn.Game.Random().Seed(seed);
    turn.Run(TPosition());
    EXPECT_EQ(turn.Entry().Move, expected);
    EXPECT_EQ(turn.Game.Random().State(), after) << "no draw beyond the random stage's";
    EXPECT_EQ(turn.Game.LastStage(), TStage::Random);
    EXPECT_EQ(turn.Game.DiagnosticDetail(), "0");
    EXPECT_EQ(turn.Entry().Learn, 1);
    EXPECT_EQ(turn.Game.DiagnosticNote().substr(0, 1), "r");
    EXPECT_EQ(turn.Game.Learner().ComputerLost, 0);
  }
}

TEST(RandomStage, TheOneEligibleWeakCellIsPlayedAtTheFourthAttempt) {
  TPosition p = PositionFromText(DrawnBoard);
  ASSERT_EQ(p.CellAt(2), 2);
  std::string text = DrawnBoard;
  text[2] = '.';
  p = PositionFromText(text);
  ASSERT_TRUE(TPosition::IsWeakCell(2));
  // Cell 2 must complete nothing for either mark; otherwise the win or block stage would take it
  // before the random stage is reached.
  ASSERT_FALSE(p.MoveCompletesLine(2, 1));
  ASSERT_FALSE(p.MoveCompletesLine(2, 2));
  TRandom random(99);
  // With one eligible cell each attempt asks for Below(1), which can only give rank 1. Four such
  // calls bring this generator to the state the turn must leave behind.
  for (int i = 0; i < 4; ++i) random.Below(1);
  const TRandomState afterFour = random.State();
  TTurn turn;
  turn.Game.Random().Seed(99);
  turn.Run(p);
  EXPECT_EQ(turn.Entry().Move, 2);
  EXPECT_EQ(turn.Game.LastStage(), TStage::Random);
  EXPECT_EQ(turn.Game.DiagnosticNote(), "r1");
  EXPECT_EQ(turn.Game.Random().State(), afterFour) << "three draws sent back, the fourth played";
  EXPECT_EQ(turn.Game.Position().MoveCount, 64);
  // A full board without a line does not set GameOver; here only the count of 64 shows that play
  // has ended.
  EXPECT_EQ(turn.Game.Position().GameOver, 0);
}

TEST(RandomStage, LostGameLearnsNothing) {
  TTurn turn;
  turn.Game.Random().Seed(6);
  // The same empty board is learnt when the flag is clear, so the flag alone accounts for the 0
  // below.
  turn.Run(TPosition(), 1);
  EXPECT_EQ(turn.Game.LastStage(), TStage::Random);
  EXPECT_EQ(turn.Entry().Learn, 0);
}

// --- every empty cell losing --------------------------------------------------

struct TLostCase {
  const char* Name;
  const char* Board;
  uint8_t Lowest;
};

class EveryCellLosing : public testing::TestWithParam<TLostCase> {};

// The turn starts with the lost flag clear and has to set it itself. On the first board 7 marks
// leave 57 empty cells, so both the detail and the count must be 57; on the second 0 is taken and
// the lowest empty cell is 1.
TEST_P(EveryCellLosing, SetsLostClearsTheTableAndPlaysTheLowestEmptyCell) {
  const TLostCase& t = GetParam();
  const TPosition p = PositionFromText(t.Board);
  TTurn turn;
  turn.Game.Random().Seed(1);
  turn.Run(p);
  const int empty = 64 - p.MoveCount;
  EXPECT_EQ(turn.Game.Learner().ComputerLost, 1);
  EXPECT_EQ(turn.Game.DiagnosticDetail(), std::to_string(empty));
  EXPECT_EQ(turn.Game.Learner().LastLosingCells().Count, empty) << "the count survives the clearing";
  for (uint8_t c = 0; c < 64; ++c) ASSERT_EQ(turn.Game.Learner().LastLosingCells()[c], 0);
  EXPECT_EQ(turn.Game.LastStage(), TStage::Random);
  EXPECT_EQ(turn.Game.DiagnosticNote(), "r1");
  EXPECT_EQ(turn.Entry().Move, t.Lowest);
  // The flag set during this turn already applies to the move the turn makes, so it has to be set
  // before the decision on learning.
  EXPECT_EQ(turn.Entry().Learn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, EveryCellLosing,
    testing::Values(
        TLostCase{"LowestStrong", "........X..........O.................O...X..O...........X..X....", 0},
        TLostCase{"LowestWeak", "O......................X.O..X...O.O...........OX.XO...X.......X.", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- plane defence -------------------------------------------------------------

TEST(PlaneDefenceStage, AnswersThePatternAndIsLearntUnlessLost) {
  const TPosition p = PositionFromText("..O...............O..X......X...........................X.O.....");
  for (uint8_t hopeless : {0, 1}) {
    // Each pass seeds both generators afresh with 4. The turn can match the prediction only if no
    // earlier stage has drawn from its generator and no losing cell changes the choice.
    TRandom random(4);
    const uint8_t expected = PlaneDefence(p, p.SideToMove(), TLosingCells{}, random);
    ASSERT_NE(expected, NoCell);
    TTurn turn;
    turn.Game.Random().Seed(4);
    turn.Run(p, hopeless);
    EXPECT_EQ(turn.Game.LastStage(), TStage::PlaneDefence);
    EXPECT_EQ(turn.Entry().Move, expected);
    // The lost flag changes only whether the move is learnt; stage and cell are the same in both
    // passes.
    EXPECT_EQ(turn.Entry().Learn, hopeless ? 0 : 1);
  }
}

// --- recall ----------------------------------------------------------------------

const TPosition Asymmetric = PositionWith({0, 1, 6}, {21, 38, 44});

TEST(RecallStage, PlaysTheStoredMoveWithoutLearningIt) {
  TTurn turn;
  // The position has three marks a side, so X is to move and the stored 55 must come back as a
  // mark of 1 on that very cell.
  turn.Game.KnowBase().Remember(nullptr, Asymmetric, 55);
  turn.Run(Asymmetric);
  EXPECT_EQ(turn.Game.LastStage(), TStage::Recall);
  EXPECT_EQ(turn.Entry().Move, 55);
  EXPECT_EQ(turn.Entry().Learn, 0);
  EXPECT_EQ(turn.Game.Position().CellAt(55), 1);
}

// A damaged base whose stored move is taken in the position: the turn still
// places exactly one mark, by a later stage, and the record stays sound.
TEST(RecallStage, StoredMoveOnATakenCellStillLeavesAMark) {
  // Cell 0 holds the computer's own mark and 21 the opponent's, so both kinds of taken cell are
  // tried.
  for (uint8_t taken : {0, 21}) {
    TTurn turn;
    turn.Game.Random().Seed(8);
    turn.Game.KnowBase().Remember(nullptr, Asymmetric, taken);
    turn.Run(Asymmetric);
    const TPosition& board = turn.Game.Position();
    EXPECT_EQ(board.MoveCount, Asymmetric.MoveCount + 1);
    EXPECT_NE(turn.Game.LastStage(), TStage::Recall);
    EXPECT_NE(turn.Game.DiagnosticNote(), "Error");
    // This must stop the test on a failed turn: the move is used as a cell index in the lines
    // below.
    ASSERT_LT(turn.Entry().Move, 64);
    EXPECT_EQ(Asymmetric.CellAt(turn.Entry().Move), 0);
    EXPECT_EQ(board.CellAt(turn.Entry().Move), 1);
    // A mark count that rose by one does not show that the taken cell was spared, so its old mark
    // is checked too.
    EXPECT_EQ(board.CellAt(taken), Asymmetric.CellAt(taken));
    EXPECT_TRUE(turn.Game.Record().PositionAfterLast().SameCells(board));
  }
}

// --- preconditions the controller keeps ----------------------------------------

TEST(ComputerTurnGuards, NoEntryOnAWonGameOrAFullBoard) {
  TTurn turn;
  // O has 16, 17 and 18 with 19 empty, so a turn that overlooked X's finished line would find a
  // winning cell and add an entry.
  TPosition won = PositionWith({0, 1, 2, 3}, {16, 17, 18});
  turn.Game.SetUpBoard(won, 3);
  turn.Game.ComputerTurn();
  EXPECT_EQ(turn.Game.Record().MoveNo, 0);
  turn.Game.SetUpBoard(PositionFromText(DrawnBoard));
  turn.Game.ComputerTurn();
  EXPECT_EQ(turn.Game.Record().MoveNo, 0);
  // No stage may be reported after either call, which shows that both turns ended before the first
  // stage decided anything.
  EXPECT_EQ(turn.Game.LastStage(), TStage::None);
}

}  // namespace
