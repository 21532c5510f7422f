// Which moves are flagged for learning and what a won game teaches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "game/game.h"
#include "game_support.h"
#include "learning/fileerror.h"
#include "model/random.h"
#include "support/fixtures.h"

namespace {

// Plays short scripted games against a fake window and checks two linked steps of learning.
// ClassifyMove decides for one record entry whether its move is flagged and which stored node it
// belongs to; after a win, LearnFromGame turns the winner's flagged entries into knowledge base
// nodes and clears their flags. The tests share an opening and a fixed rotation, so a node stored
// turned has to be matched and its move converted between orientations. Entries count from 1, and
// odd ones are the opener's. The last tests load the base from files in a temporary directory.
struct TTestGame {
  TFakeWindow Window;
  TGame Game{Window};
  TTestGame() {
    Game.SetStartMode(TStartMode::Person);  // the human opens: odd entries are the human's, mark 1
    Game.NewGame();
  }
};

// Human to move (mark 1) in a position no rotation but the identity maps onto itself.
const std::vector<uint8_t> Opening = {0, 21, 1, 38, 6, 44};
// Has to be an empty cell after Opening that the tactical tests do not explain, or ClassifyMove
// would give 0 before the base is consulted.
constexpr uint8_t QuietMove = 55;
constexpr uint8_t OtherQuietMove = 9;
constexpr uint8_t TA = 1, TB = 2, TC = 0;  // the orientation stored nodes are seen in

// Takes the position by value, so the caller's board keeps its orientation.
TPosition Rotated(TPosition p) {
  p.RotatePosition(TA, TB, TC);
  return p;
}
// Applies the same turn as Rotated. A node's position and its move must be turned together, or the
// move would name another cell of the stored board.
uint8_t RotatedCell(uint8_t c) {
  TPosition::RotateCell(c, TA, TB, TC);
  return c;
}
TPosition OpeningPosition() {
  TPosition p;
  for (uint8_t c : Opening) p.Play(c);
  return p;
}

// Guards the assumptions of the tests below. With a symmetric opening a stored node could match in
// several orientations, and the move read back would not be unique.
TEST(LearningFixture, OpeningHasNoSymmetryAndTheStoredOrientationIsNotTheIdentity) {
  const TPosition p = OpeningPosition();
  for (uint8_t a = 0; a < 4; ++a)
    for (uint8_t b = 0; b < 4; ++b)
      for (uint8_t c = 0; c < 4; ++c) {
        TPosition q = p;
        q.RotatePosition(a, b, c);
        if (!q.SameCells(p)) continue;
        // The 64 triples cover at most the 24 rotations of a cube, so several triples are the
        // identity. The cell map is therefore compared, not the triple with 0, 0, 0.
        const auto& image = RotationOf(a, b, c);
        for (uint8_t i = 0; i < 64; ++i) ASSERT_EQ(image[i], i);
      }
  // Were this turn to leave the opening unchanged, the tests could not tell a converted move from
  // an unconverted one.
  EXPECT_FALSE(Rotated(p).SameCells(p));
}

// --- ClassifyMove ---------------------------------------------------------

struct TClassifyCase {
  const char* Name;
  std::vector<int> Ones, Twos;  // the position before the human's move (human: mark 1)
  uint8_t Move;
  std::optional<uint8_t> StoredMove;  // a node for the position, seen rotated, with this move
  uint8_t ComputerLost;
  uint8_t ExpectLearn;
  bool ExpectNode;
};

class Classify : public testing::TestWithParam<TClassifyCase> {};

TEST_P(Classify, FlagsOnlyUnexplainedMovesTheBaseDoesNotHold) {
  const TClassifyCase& t = GetParam();
  TTestGame g;
  TPosition before;
  // Two empty lists stand for the opening, not for an empty board.
  if (t.Ones.empty() && t.Twos.empty())
    before = OpeningPosition();
  else
    for (size_t i = 0; i < std::max(t.Ones.size(), t.Twos.size()); ++i) {
      // Play takes only the cell and the marks alternate, so the lists are interleaved: {0, 42,
      // 63} and {16, 17, 18} are played as 0, 16, 42, 17, 63, 18.
      if (i < t.Ones.size()) before.Play(uint8_t(t.Ones[i]));
      if (i < t.Twos.size()) before.Play(uint8_t(t.Twos[i]));
    }
  // An even count means mark 1, the human, is to move; it holds only if both lists have the same
  // parity of length.
  ASSERT_EQ(before.MoveCount % 2, 0);
  // The node is stored turned, so ClassifyMove has to convert its move before comparing it with
  // the one played.
  if (t.StoredMove) g.Game.KnowBase().Remember(nullptr, Rotated(before), RotatedCell(*t.StoredMove));
  TPosition after = before;
  ASSERT_TRUE(after.Play(t.Move));
  // Comes before OpenEntry because setting up a board empties the record; the entry opened next is
  // then number 1.
  g.Game.SetUpBoard(after, t.Move);
  g.Game.LearningRecord().OpenEntry(before);
  g.Game.LearningRecord().History[1].Move = t.Move;
  g.Game.LearningRecord().History[1].Learn = 1;  // leftovers of an earlier game
  // Points at no node, so it must be overwritten and never followed. A case that expects nullptr
  // fails if ClassifyMove leaves it standing.
  g.Game.LearningRecord().History[1].Node = reinterpret_cast<TKnowNode*>(&g);
  g.Game.Learner().ComputerLost = t.ComputerLost;
  g.Game.ClassifyMove(1);
  EXPECT_EQ(g.Game.Record().History[1].Learn, t.ExpectLearn);
  if (t.ExpectNode) {
    ASSERT_EQ(g.Game.KnowBase().Count(), 1u);
    EXPECT_EQ(g.Game.Record().History[1].Node, g.Game.KnowBase().First());
  } else {
    EXPECT_EQ(g.Game.Record().History[1].Node, nullptr);
  }
}

// In OwnDoubleThreat the human holds 1, 2, 4 and 8; playing 0 makes three on 0-1-2-3 and on
// 0-4-8-12, with 3 and 12 both open. The next case swaps the marks, so the same cell denies the
// double threat to the opponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classify,
    testing::Values(
        // Explained by the tactical tests, whatever the base holds.
        TClassifyCase{"BlockOfAWin", {0, 42, 63}, {16, 17, 18}, 19, 5, 0, 0, false},
        TClassifyCase{"BlockOfAWinUnknownPosition", {0, 42, 63}, {16, 17, 18}, 19, std::nullopt, 0, 0, false},
        TClassifyCase{"OwnDoubleThreat", {1, 2, 4, 8}, {63, 42, 27, 37}, 0, std::nullopt, 0, 0, false},
        TClassifyCase{"TakesTheOpponentsDoubleThreatCell", {63, 42, 27, 37}, {1, 2, 4, 8}, 0, 9, 0, 0, false},
        // Unexplained: the base decides.
        TClassifyCase{"UnknownPosition", {}, {}, QuietMove, std::nullopt, 0, 1, false},
        TClassifyCase{"UnknownPositionLost", {}, {}, QuietMove, std::nullopt, 1, 0, false},
        TClassifyCase{"StoredMoveEqual", {}, {}, QuietMove, QuietMove, 0, 0, false},
        TClassifyCase{"StoredMoveDiffers", {}, {}, QuietMove, OtherQuietMove, 0, 1, true},
        TClassifyCase{"StoredMoveDiffersLost", {}, {}, QuietMove, OtherQuietMove, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- LearnFromGame -----------------------------------------------------------

// The human plays QuietMove after the opening (classified as in a game), then
// the game goes on to a human win along 48..51 at entry 15.
void PlayToHumanWin(TTestGame& g) {
  // Replay asks the computer for nothing, so entry 7 is classified by an explicit call, made while
  // it is the latest entry.
  Replay(g.Game, Opening);
  Replay(g.Game, {QuietMove});
  g.Game.ClassifyMove(7);
  Replay(g.Game, {23, 48, 27, 49, 31, 50, 59});
  Click(g.Game, 51);
  ASSERT_EQ(g.Game.Record().MoveNo, 15);
  ASSERT_EQ(g.Game.Position().GameOver, 1);
}

// The existing node is changed in place: still one node, its position still turned, its move now
// the turned QuietMove. Find then hands the move back in the orientation of the board asked about.
TEST(LearnFromGame, HumanWinReplacesTheNodesMoveInTheNodesOrientation) {
  TTestGame g;
  g.Game.KnowBase().Remember(nullptr, Rotated(OpeningPosition()), RotatedCell(OtherQuietMove));
  PlayToHumanWin(g);
  ASSERT_EQ(g.Game.KnowBase().Count(), 1u);
  const TKnowNode* node = g.Game.KnowBase().First();
  EXPECT_EQ(node->Move, RotatedCell(QuietMove));
  EXPECT_TRUE(node->Position.SameCells(Rotated(OpeningPosition())));
  uint8_t move, A, B, C;
  TKnowNode* found;
  ASSERT_TRUE(g.Game.KnowBase().Find(OpeningPosition(), move, A, B, C, found));
  EXPECT_EQ(move, QuietMove);
  EXPECT_EQ(g.Game.Record().History[7].Learn, 0) << "processed flags are cleared";
}

TEST(LearnFromGame, HumanWinStoresAnUnknownPosition) {
  TTestGame g;
  PlayToHumanWin(g);
  ASSERT_EQ(g.Game.KnowBase().Count(), 1u);
  EXPECT_TRUE(g.Game.KnowBase().First()->Position.SameCells(OpeningPosition()));
  EXPECT_EQ(g.Game.KnowBase().First()->Move, QuietMove);
}

// True only if the position is found in some orientation and its move, turned back to the entry's
// board, is the one played. A known position with another move counts as not known.
bool Knows(const TKnowBase& base, const THistoryEntry& entry) {
  uint8_t move, A, B, C;
  TKnowNode* node;
  return base.Find(entry.Before, move, A, B, C, node) && move == entry.Move;
}

TEST(LearnFromGame, HumanWinAtSevenLearnsEntriesOneThreeFiveOnly) {
  TTestGame g;
  Replay(g.Game, {0, 16, 1, 17, 2, 40});
  for (int i = 1; i <= 6; ++i) g.Game.LearningRecord().History[i].Learn = 1;
  Click(g.Game, 3);
  ASSERT_EQ(g.Game.Record().MoveNo, 7);
  EXPECT_EQ(g.Game.KnowBase().Count(), 3u);
  // The win at entry 7 makes the odd entries the winner's. The loser's flags at 2, 4 and 6 are
  // neither learnt nor cleared.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(Knows(g.Game.KnowBase(), g.Game.Record().History[i]), i % 2 == 1) << "entry " << i;
    EXPECT_EQ(g.Game.Record().History[i].Learn, i % 2 == 1 ? 0 : 1) << "entry " << i;
  }
}

TEST(LearnFromGame, ComputerWinLearnsOnlyItsFlaggedMoves) {
  TTestGame g;
  Replay(g.Game, {0, 16, 1, 17, 42, 18});
  const uint8_t flags[] = {0, 1, 1, 1, 0, 1, 1};  // entries 1..6: humans all flagged, computer's 2 and 6
  for (int i = 1; i <= 6; ++i) g.Game.LearningRecord().History[i].Learn = flags[i];
  // Mark 2 holds 16, 17 and 18, and 60 does not block, so the computer completes the line at 19 as
  // entry 8. Entry 4 is the winner's too, but unflagged.
  Click(g.Game, 60);
  ASSERT_EQ(g.Game.Record().MoveNo, 8);
  ASSERT_EQ(g.Game.Position().GameOver, 1);
  EXPECT_EQ(g.Game.KnowBase().Count(), 2u);
  EXPECT_TRUE(Knows(g.Game.KnowBase(), g.Game.Record().History[2]));
  EXPECT_TRUE(Knows(g.Game.KnowBase(), g.Game.Record().History[6]));
  for (int i : {1, 3, 4, 5, 7}) EXPECT_FALSE(Knows(g.Game.KnowBase(), g.Game.Record().History[i])) << "entry " << i;
}

TEST(LearnFromGame, EntryThatCannotBePlayedIsReportedNotLearnt) {
  TTestGame g;
  Replay(g.Game, {0, 16, 1, 17, 2, 40});
  g.Game.LearningRecord().History[3].Learn = 1;
  g.Game.LearningRecord().History[3].Move = 0;  // an inconsistent record: the cell is taken in its Before
  g.Game.LearningRecord().History[5].Learn = 1;
  g.Game.LearningRecord().OpenEntry(TPosition());  // entry 7 stands for the win
  // Called directly, with seven entries on the record, so the odd ones count as the winner's. The
  // bad entry 3 is skipped with its flag cleared, and entry 5 is still learnt.
  g.Game.LearnFromGame();
  EXPECT_EQ(g.Game.DiagnosticNote(), "Error 3");
  EXPECT_EQ(g.Game.KnowBase().Count(), 1u);
  EXPECT_EQ(g.Game.Record().History[3].Learn, 0);
  EXPECT_TRUE(Knows(g.Game.KnowBase(), g.Game.Record().History[5]));
}

TEST(LearnFromGame, SecondWinAfterATakeBackDoesNotLearnTheFirstWinsEntriesAgain) {
  TTestGame g;
  Replay(g.Game, {0, 16, 1, 17, 2, 40, 4, 41, 8, 45});  // two ways to win: 3 and 12
  for (int i = 1; i <= 9; i += 2) g.Game.LearningRecord().History[i].Learn = 1;
  Click(g.Game, 3);
  ASSERT_EQ(g.Game.Position().GameOver, 1);
  ASSERT_EQ(g.Game.KnowBase().Count(), 5u);
  // Takes back only the winning move, entry 11, so the human is to move again and can win along
  // 0-4-8-12.
  g.Game.TakeBack();
  ASSERT_EQ(g.Game.Record().MoveNo, 10);
  Click(g.Game, 12);
  ASSERT_EQ(g.Game.Position().GameOver, 1);
  // Still five nodes: the first win cleared the flags, so the second adds nothing for entries 1 to
  // 9.
  EXPECT_EQ(g.Game.KnowBase().Count(), 5u);
  for (int i = 1; i <= 9; i += 2) EXPECT_TRUE(Knows(g.Game.KnowBase(), g.Game.Record().History[i]));
}

TEST(LearnFromGame, DrawsTwoPlayerGamesAndAbandonedGamesTeachNothing) {
  // A draw: every entry flagged, the board filled without a line.
  {
    TTestGame g;
    const TPosition full = PositionFromText(DrawnBoard);
    std::vector<uint8_t> ones, twos, moves;
    for (uint8_t c = 0; c < 64; ++c) (full.CellAt(c) == 1 ? ones : twos).push_back(c);
    // Leaves one cell of each mark: 31 pairs make 62 entries, the human's click is entry 63 and
    // the computer fills the last cell.
    for (int i = 0; i < 31; ++i) moves.insert(moves.end(), {ones[i], twos[i]});
    Replay(g.Game, moves);
    for (int i = 1; i <= 62; ++i) g.Game.LearningRecord().History[i].Learn = 1;
    Click(g.Game, ones[31]);
    ASSERT_EQ(g.Game.Position().MoveCount, 64);
    EXPECT_EQ(g.Game.KnowBase().Count(), 0u);
  }
  // Two players, won, with leftover flags in the entries.
  {
    TTestGame g;
    g.Game.SetStartMode(TStartMode::TwoPlayers);
    g.Game.NewGame();
    Replay(g.Game, {0, 16, 1, 17, 2, 40});
    for (int i = 1; i <= 6; ++i) g.Game.LearningRecord().History[i].Learn = 1;
    Click(g.Game, 3);
    ASSERT_EQ(g.Game.Position().GameOver, 1);
    EXPECT_EQ(g.Game.KnowBase().Count(), 0u);
  }
  // Abandoned by a new game.
  {
    TTestGame g;
    Replay(g.Game, {0, 16, 1, 17, 2, 40});
    for (int i = 1; i <= 6; ++i) g.Game.LearningRecord().History[i].Learn = 1;
    g.Game.NewGame();
    EXPECT_EQ(g.Game.KnowBase().Count(), 0u);
  }
}

TEST(ComputerLost, NothingIsFlaggedForTheRestOfTheGameEvenAfterATakeBack) {
  TTestGame g;
  // Both games use the same seed and moves, which leaves ComputerLost as the difference between
  // them.
  g.Game.Random().Seed(2);
  Replay(g.Game, Opening);
  g.Game.Learner().ComputerLost = 1;
  Click(g.Game, QuietMove);
  ASSERT_EQ(g.Game.Record().MoveNo, 8);
  EXPECT_EQ(g.Game.Record().History[7].Learn, 0);
  EXPECT_EQ(g.Game.Record().History[8].Learn, 0);
  // Removes the computer's reply and the human's move together, so QuietMove is free to be played
  // again as entry 7.
  g.Game.TakeBack();
  ASSERT_EQ(g.Game.Learner().ComputerLost, 1);
  Click(g.Game, QuietMove);
  EXPECT_EQ(g.Game.Record().History[7].Learn, 0);
  EXPECT_EQ(g.Game.Record().History[8].Learn, 0);
  // Without ComputerLost the same move is flagged.
  TTestGame fresh;
  fresh.Game.Random().Seed(2);
  Replay(fresh.Game, Opening);
  Click(fresh.Game, QuietMove);
  EXPECT_EQ(fresh.Game.Record().History[7].Learn, 1);
}

// --- the knowledge base at start-up -----------------------------------------

class StartUp : public testing::Test {
protected:
  // The test's name is part of the path, so the tests do not find each other's knowbase.dat.
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() /
          ("zorvel_game_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::string File(const char* name) const { return (Dir / name).string(); }
  std::filesystem::path Dir;
};

TEST_F(StartUp, MissingFileReachesTheCallerAndLeavesLabelsAlone) {
  TTestGame g;
  try {
    g.Game.LoadKnowBase(File("knowbase.dat"));
    // Reached only if loading did not throw; without it a silent return would pass the test.
    FAIL() << "no error";
  } catch (const TFileError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_EQ(g.Game.DiagnosticNote(), "");
  EXPECT_EQ(g.Game.KnowBase().Count(), 0u);
}

TEST_F(StartUp, DamagedBaseLoadsAndIsReportedOnTheHiddenLabels) {
  {
    std::ofstream out(File("knowbase.dat"), std::ios::binary);
    const char good[17] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21};
    char bad[17] = {0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // cell 0 taken, move 0
    out.write(good, 17);
    out.write(bad, 17);
  }
  TTestGame g;
  g.Game.LoadKnowBase(File("knowbase.dat"));
  // The damaged record is reported but still counted as a node.
  EXPECT_EQ(g.Game.KnowBase().Count(), 2u);
  EXPECT_EQ(g.Game.DiagnosticNote(), "truba");
  EXPECT_EQ(g.Game.DiagnosticDetail(), "1 1 0");

  TTestGame sound;
  // Cuts the file to its first 17-byte record, the good one, so a fresh game must load it without
  // a note.
  std::filesystem::resize_file(File("knowbase.dat"), 17);
  sound.Game.LoadKnowBase(File("knowbase.dat"));
  EXPECT_EQ(sound.Game.KnowBase().Count(), 1u);
  EXPECT_EQ(sound.Game.DiagnosticNote(), "");
}

}  // namespace
