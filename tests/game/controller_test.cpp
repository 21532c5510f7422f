// New games by every start mode, human moves in both modes, take-back, the
// end of a game and input that arrives while a move is in progress.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/game.h"
#include "game_support.h"
#include "model/random.h"
#include "support/fixtures.h"

namespace {

// Window comes before Game because members are built in declaration order and Game's constructor
// is handed a reference to Window. Destruction runs the other way, so Game goes while its window
// still exists. Swapping the two members would break both.
struct TTestGame {
  TFakeWindow Window;
  TGame Game{Window};
  // A new game by mode with the generator seeded.
  void Start(uint64_t seed, TStartMode mode) {
    // The seed has to be set before NewGame, since that call may already draw from the generator,
    // for the opener in random mode or for the computer's opening move. The mode also comes first,
    // because it is read only when a game starts.
    Game.Random().Seed(seed);
    Game.SetStartMode(mode);
    Game.NewGame();
  }
};

// Compares as many pixels as the snapshot b holds, so the canvas must have at least that many. The
// dimensions themselves are not compared, which is enough while both come from the same canvas.
bool SamePixels(TCanvas& a, const std::vector<uint32_t>& b) {
  return std::memcmp(a.Data(), b.data(), b.size() * sizeof(uint32_t)) == 0;
}
// The two pointers select the vector's range constructor, so the result is a copy of width times
// height pixels that later drawing cannot alter.
std::vector<uint32_t> Pixels(TCanvas& c) { return {c.Data(), c.Data() + c.Width() * c.Height()}; }

// Round trip from a cell to its point and back, for 64 cells at four scales. The assertion stops
// at the first mismatch, and the message names the scale.
TEST(HitPoints, EveryCellHasAPointInsideItsHitArea) {
  TBoardView view;
  for (int scale = 1; scale <= 4; ++scale) {
    view.Scale = uint8_t(scale);
    for (uint8_t c = 0; c < 64; ++c) {
      int X, Y;
      PointOf(c, scale, X, Y);
      ASSERT_EQ(view.CellAtPoint(X, Y), c) << "scale " << scale;
    }
  }
}

// --- new games -------------------------------------------------------------

struct TNewGameCase {
  const char* Name;
  // Kept as a raw number so that the table can also hold values such as 9 and 200, which are cast
  // to TStartMode in the test.
  uint8_t StartMode;
  // The test loop runs while i <= GamesBefore, so 0 looks at the very first game and 2 at the
  // third.
  int GamesBefore;  // new games started before the one looked at
  uint8_t FirstBefore;  // ComputerFirst before all of them
  uint8_t ExpectFirst;
  THandler ExpectHandler;
};

class NewGameByMode : public testing::TestWithParam<TNewGameCase> {};

// The opener is forced to FirstBefore once and then only NewGame may change it. In alternating
// mode a start value of 0 gives 1, 0, 1 over three games, which is what the three Alternate cases
// expect.
TEST_P(NewGameByMode, OpensAsTheModeSays) {
  const TNewGameCase& t = GetParam();
  TTestGame g;
  g.Game.Random().Seed(11);
  g.Game.SetComputerFirst(t.FirstBefore);
  g.Game.SetStartMode(TStartMode(t.StartMode));
  for (int i = 0; i <= t.GamesBefore; ++i) g.Game.NewGame();
  EXPECT_EQ(g.Game.Record().ComputerFirst, t.ExpectFirst);
  EXPECT_EQ(g.Game.Handler(), t.ExpectHandler);
  EXPECT_EQ(g.Game.Learner().ComputerLost, 0);
  EXPECT_FALSE(g.Window.TimerOn);
  const TPosition& board = g.Game.Position();
  if (t.ExpectFirst == 1) {
    // The computer has opened: one entry from the empty board, its mark 1 on the board.
    EXPECT_EQ(g.Game.Record().MoveNo, 1);
    // History counts from 1, and each entry keeps the board as it was before its move. Entry 1 of
    // a fresh game must therefore hold a default, empty position.
    EXPECT_EQ(g.Game.Record().History[1].Before, TPosition());
    EXPECT_EQ(board.MoveCount, 1);
    EXPECT_EQ(board.CellAt(g.Game.Record().History[1].Move), 1);
  } else {
    EXPECT_EQ(g.Game.Record().MoveNo, 0);
    EXPECT_EQ(board.MoveCount, 0);
  }
  EXPECT_TRUE(g.Game.Record().Consistent(board));
}

// The fixed modes start from the opposite opener, for example Player from 1 to 0, so a NewGame
// that left the value alone would fail. The unknown modes run with both values to show that either
// one survives. The names become part of the test names and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Modes, NewGameByMode,
    testing::Values(TNewGameCase{"Player", 0, 0, 1, 0, THandler::AgainstComputer},
                    TNewGameCase{"Computer", 1, 0, 0, 1, THandler::AgainstComputer},
                    TNewGameCase{"AlternateFirstGameComputerOpens", 3, 0, 0, 1, THandler::AgainstComputer},
                    TNewGameCase{"AlternateSecondGamePlayerOpens", 3, 1, 0, 0, THandler::AgainstComputer},
                    TNewGameCase{"AlternateThirdGame", 3, 2, 0, 1, THandler::AgainstComputer},
                    TNewGameCase{"TwoPlayers", 4, 0, 1, 0, THandler::TwoPlayers},
                    TNewGameCase{"UnknownModeKeepsWhoOpens0", 9, 0, 0, 0, THandler::AgainstComputer},
                    TNewGameCase{"UnknownModeKeepsWhoOpens1", 200, 0, 1, 1, THandler::AgainstComputer}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NewGame, RandomModeDrawsTheOpenerAfreshFromTheGenerator) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::Random);
  g.Game.Random().Seed(5);
  int opened[2] = {0, 0};
  for (int i = 0; i < 40; ++i) {
    // A copy by value predicts the draw without advancing the game's own generator. It has to be
    // taken again on every round, because NewGame moves the real generator on, also for the
    // computer's opening move.
    TRandom copy = g.Game.Random();
    uint8_t expected = uint8_t(copy.Below(2));  // the one draw NewGame makes first
    g.Game.NewGame();
    ASSERT_EQ(g.Game.Record().ComputerFirst, expected);
    ++opened[expected];
    // The opener value doubles as the entry count: 1 when the computer has already played its
    // first move, 0 when the board waits for the person.
    EXPECT_EQ(g.Game.Record().MoveNo, expected);
  }
  // The seed is fixed, so the split of the 40 games is repeatable. Requiring at least 6 of each
  // kind catches a draw that sticks to one side.
  EXPECT_GT(opened[0], 5);
  EXPECT_GT(opened[1], 5);
}

TEST(NewGame, ModeChosenDuringAGameTakesEffectOnlyAtTheNextNewGame) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::TwoPlayers);
  g.Game.NewGame();
  g.Game.SetStartMode(TStartMode::Person);
  // One click tells the modes apart: it leaves one entry with two players and two entries against
  // the computer, whose reply follows at once. The same click after the next NewGame therefore
  // gives 2.
  Click(g.Game, 5);
  EXPECT_EQ(g.Game.Record().MoveNo, 1) << "still two players: no computer reply";
  g.Game.NewGame();
  EXPECT_EQ(g.Game.Handler(), THandler::AgainstComputer);
  Click(g.Game, 5);
  EXPECT_EQ(g.Game.Record().MoveNo, 2);
}

TEST(NewGame, StopsTheBlinkAndClearsTheWonGame) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::TwoPlayers);
  g.Game.NewGame();
  // The clicks alternate between the marks, so 0, 1, 2, 3 all go to the first player and the
  // seventh click completes that line. The second player holds only 16, 17 and 18.
  for (int c : {0, 16, 1, 17, 2, 18, 3}) Click(g.Game, uint8_t(c));
  ASSERT_EQ(g.Game.Position().GameOver, 1);
  ASSERT_TRUE(g.Window.TimerOn);
  g.Window.BlinkStep(g.Game);
  ASSERT_EQ(g.Window.BlinkPhase, 1);
  // Set by hand, as a two-player game does not involve the computer. Without this the check after
  // NewGame could pass on a value that was never changed.
  g.Game.Learner().ComputerLost = 1;
  g.Game.NewGame();
  EXPECT_FALSE(g.Window.TimerOn);
  EXPECT_EQ(g.Window.BlinkPhase, 0);
  EXPECT_EQ(g.Game.Learner().ComputerLost, 0);
  EXPECT_EQ(g.Game.Position(), TPosition());
}

// --- human moves -----------------------------------------------------------

TEST(HumanMove, AgainstTheComputerEveryClickGetsOneReply) {
  TTestGame g;
  g.Game.Random().Seed(3);
  g.Game.SetStartMode(TStartMode::Person);
  g.Game.NewGame();
  // The replies depend on the seed, so a reply could land on a cell that is still to be clicked.
  // The assertion in the loop reports that as a broken script instead of a puzzling count later
  // on.
  const std::vector<uint8_t> clicks = {5, 38, 60, 11};
  for (size_t i = 0; i < clicks.size(); ++i) {
    ASSERT_EQ(g.Game.Position().CellAt(clicks[i]), 0) << "the script needs an empty cell";
    Click(g.Game, clicks[i]);
    const TPosition& board = g.Game.Position();
    // Each round adds two entries, the person's at 2i + 1 and the reply at 2i + 2. For i = 1 that
    // makes entries 3 and 4, and MoveNo is 4.
    EXPECT_EQ(g.Game.Record().MoveNo, 2 * (i + 1));
    EXPECT_EQ(board.CellAt(clicks[i]), 1);
    EXPECT_EQ(g.Game.Record().History[2 * i + 1].Move, clicks[i]);
    EXPECT_EQ(board.CellAt(g.Game.Record().History[2 * i + 2].Move), 2);
    EXPECT_TRUE(g.Game.Record().Consistent(board));
    EXPECT_EQ(g.Window.Pending, int(i + 1)) << "pending events run once per accepted click";
  }
}

TEST(HumanMove, ComputerOpenedGameHumanPlaysMarkTwo) {
  TTestGame g;
  g.Game.Random().Seed(4);
  g.Game.SetStartMode(TStartMode::Computer);
  g.Game.NewGame();
  // The computer may have opened anywhere, so the click goes to 21 unless that cell is taken, and
  // then to 22. Marks follow the order of play, not who plays: the opener has 1, so the person has
  // 2 here.
  uint8_t c = g.Game.Record().History[1].Move == 21 ? 22 : 21;
  Click(g.Game, c);
  EXPECT_EQ(g.Game.Record().MoveNo, 3);
  EXPECT_EQ(g.Game.Position().CellAt(c), 2);
  EXPECT_EQ(g.Game.Position().CellAt(g.Game.Record().History[3].Move), 1);
  EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
}

TEST(HumanMove, TwoPlayersAlternateMarksWithoutComputerOrLearning) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::TwoPlayers);
  g.Game.NewGame();
  const std::vector<uint8_t> clicks = {0, 16, 1, 17, 2, 18, 3};
  for (size_t i = 0; i < clicks.size(); ++i) {
    Click(g.Game, clicks[i]);
    EXPECT_EQ(g.Game.Record().MoveNo, i + 1);
    EXPECT_EQ(g.Game.Position().CellAt(clicks[i]), i % 2 == 0 ? 1 : 2);
    // No entry is flagged for learning, which is why the knowledge base is still empty after the
    // win checked below.
    EXPECT_EQ(g.Game.Record().History[i + 1].Learn, 0);
  }
  EXPECT_EQ(g.Game.Position().GameOver, 1);
  EXPECT_TRUE(g.Window.TimerOn);
  EXPECT_EQ(g.Window.WinCells.Count, 4);
  EXPECT_EQ(g.Game.KnowBase().Count(), 0u);
  EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
}

// A click that plays nothing leaves every trace untouched: record, board,
// pixels, the window's events and the computer.
TEST(HumanMove, ClicksThatPlayNothingChangeNothing) {
  TTestGame g;
  g.Game.Random().Seed(8);
  g.Game.SetStartMode(TStartMode::Person);
  g.Game.NewGame();
  Click(g.Game, 0);
  ASSERT_EQ(g.Game.Record().MoveNo, 2);
  // Takes the snapshots, runs the click passed in, and compares. The pixels must be copied before
  // the click, since the canvas is drawn on in place.
  auto ignored = [&](auto click) {
    const TPosition before = g.Game.Position();
    const uint8_t moveNo = g.Game.Record().MoveNo;
    const int pending = g.Window.Pending;
    const std::vector<uint32_t> pixels = Pixels(g.Window.Canvas());
    click();
    EXPECT_EQ(g.Game.Position(), before);
    EXPECT_EQ(g.Game.Record().MoveNo, moveNo);
    EXPECT_EQ(g.Window.Pending, pending);
    EXPECT_TRUE(SamePixels(g.Window.Canvas(), pixels));
  };
  ignored([&] { g.Window.MouseDown(g.Game, 0, 0); });          // outside the cube
  ignored([&] { g.Window.MouseDown(g.Game, 60, 150); });       // between two layers
  ignored([&] { g.Window.MouseDown(g.Game, -500, 100000); });  // far outside the image
  ignored([&] { Click(g.Game, 0); });                // the human's own mark
  ignored([&] { Click(g.Game, g.Game.Record().History[2].Move); });  // the computer's mark

  // After a win every click is refused.
  TTestGame w;
  w.Game.SetStartMode(TStartMode::TwoPlayers);
  w.Game.NewGame();
  for (int c : {0, 16, 1, 17, 2, 18, 3}) Click(w.Game, uint8_t(c));
  ASSERT_EQ(w.Game.Position().GameOver, 1);
  const TPosition won = w.Game.Position();
  // Cell 40 is still empty, so the refusal can only come from the game being over and not from an
  // occupied cell.
  Click(w.Game, 40);
  EXPECT_EQ(w.Game.Position(), won);
  EXPECT_EQ(w.Game.Record().MoveNo, 7);
}

TEST(HumanMove, HumanWinEndsTheGameWithoutReplyAndBlinksTheLine) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::Person);
  g.Game.NewGame();
  // Replay puts the moves on the record without asking the computer for replies. Mark 1 gets 0, 1,
  // 2 and mark 2 gets 16, 17, 40, so the click on 3 becomes entry 7 and wins.
  Replay(g.Game, {0, 16, 1, 17, 2, 40});
  Click(g.Game, 3);
  EXPECT_EQ(g.Game.Record().MoveNo, 7);
  EXPECT_EQ(g.Game.Position().GameOver, 1);
  EXPECT_EQ(g.Game.Position().MoveCount, 7) << "no reply after the win";
  EXPECT_TRUE(g.Window.TimerOn);
  ASSERT_EQ(g.Window.WinCells.Count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Window.WinCells.Cells[i], i);
  // The blink alternates the blink fill and the marks.
  g.Window.Board.SetColors(0x0000FF, 0xFF0000, 0xFFFFFF, 0x808080, 0, 0x00FF00, 0xFFFFFF);
  // The board has to be drawn again after the colours change, otherwise the canvas would still
  // show the old ones. Mark and blink fill get different colours, so a single pixel inside cell 2
  // of the winning line tells the phases apart.
  g.Window.Board.DrawBoard(g.Window.Canvas());
  TCellOrigin o = CellOrigin(2, g.Window.Board.Scale);
  g.Window.BlinkStep(g.Game);
  EXPECT_EQ(g.Window.Canvas().Pixel(o.X0 + 3, o.Y0 - 1), 0x00FF00u);
  g.Window.BlinkStep(g.Game);
  EXPECT_EQ(g.Window.Canvas().Pixel(o.X0 + 3, o.Y0 - 1), 0x0000FFu);
  // Two steps make one full cycle, so the phase is back at 0 and the marks are visible again.
  EXPECT_EQ(g.Window.BlinkPhase, 0);
}

TEST(HumanMove, ComputerWinEndsTheGameAfterItsReply) {
  TTestGame g;
  g.Game.SetStartMode(TStartMode::Person);
  g.Game.NewGame();
  // Mark 2 holds 16, 17, 18 after six moves and needs only 19. The click on 60 is entry 7 and does
  // not block it, so the reply must be entry 8 on cell 19, found by the winning stage.
  Replay(g.Game, {0, 16, 1, 17, 42, 18});
  Click(g.Game, 60);  // leaves the computer's line open
  EXPECT_EQ(g.Game.Record().MoveNo, 8);
  EXPECT_EQ(g.Game.Record().History[8].Move, 19);
  EXPECT_EQ(g.Game.LastStage(), TStage::Win);
  EXPECT_EQ(g.Game.Position().GameOver, 1);
  EXPECT_TRUE(g.Window.TimerOn);
  EXPECT_EQ(g.Window.WinCells.Count, 4);
}

TEST(HumanMove, FullBoardIsADrawThatNothingAnnounces) {
  const TPosition full = PositionFromText(DrawnBoard);
  std::vector<uint8_t> ones, twos;
  // Splits the drawn board into the cells of each mark, in rising order. Playing them alternately
  // fills the board without ever completing a line, because any part of a board without lines has
  // none either.
  for (uint8_t c = 0; c < 64; ++c) (full.CellAt(c) == 1 ? ones : twos).push_back(c);
  ASSERT_EQ(ones.size(), 32u);
  // Human opens; the computer fills the last cell.
  {
    TTestGame g;
    g.Game.SetStartMode(TStartMode::Person);
    g.Game.NewGame();
    std::vector<uint8_t> moves;
    // 31 pairs make 62 entries and leave one cell of each mark. The person's click takes ones[31],
    // so twos[31] is the only cell left for the reply, whatever the generator does.
    for (int i = 0; i < 31; ++i) moves.insert(moves.end(), {ones[i], twos[i]});
    Replay(g.Game, moves);
    Click(g.Game, ones[31]);
    EXPECT_EQ(g.Game.Record().MoveNo, 64);
    EXPECT_EQ(g.Game.Position().MoveCount, 64);
    EXPECT_EQ(g.Game.Record().History[64].Move, twos[31]);
    EXPECT_EQ(g.Game.Position().GameOver, 0);
    EXPECT_FALSE(g.Window.TimerOn);
    EXPECT_EQ(g.Game.KnowBase().Count(), 0u);
    // Full board: two moves come back, the human is to move.
    g.Game.TakeBack();
    EXPECT_EQ(g.Game.Record().MoveNo, 62);
    EXPECT_EQ(g.Game.Position().MoveCount, 62);
    EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
  }
  // Computer opens; the human fills the last cell and no reply is asked for.
  {
    TTestGame g;
    g.Game.SetStartMode(TStartMode::Computer);
    g.Game.NewGame();
    g.Game.TakeBack();  // one entry: nothing happens
    ASSERT_EQ(g.Game.Record().MoveNo, 1);
    uint8_t opening = g.Game.Record().History[1].Move;
    std::vector<uint8_t> rest;
    for (uint8_t c : ones)
      if (c != opening) rest.push_back(c);
    // All 32 cells are still there only if the opening was not among them. The opener's cells must
    // include the opening, so the lists change places and the filter runs again, leaving 31.
    if (rest.size() == 32) {  // the opening fell on a cell of the other mark: swap the roles
      std::swap(ones, twos);
      rest.clear();
      for (uint8_t c : ones)
        if (c != opening) rest.push_back(c);
    }
    ASSERT_EQ(rest.size(), 31u);
    std::vector<uint8_t> moves;
    // The person moves next and so comes first in each pair. The opening plus 62 replayed moves
    // gives 63 entries, and the last cell falls to the person as entry 64.
    for (int i = 0; i < 31; ++i) moves.insert(moves.end(), {twos[i], rest[i]});
    Replay(g.Game, moves);
    ASSERT_EQ(g.Game.Record().MoveNo, 63);
    Click(g.Game, twos[31]);
    EXPECT_EQ(g.Game.Record().MoveNo, 64);
    EXPECT_EQ(g.Game.Position().GameOver, 0);
    EXPECT_FALSE(g.Window.TimerOn);
    EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
  }
}

// --- take-back ---------------------------------------------------------------

struct TUndoCase {
  const char* Name;
  uint8_t StartMode;
  std::vector<uint8_t> Replayed;  // moves put on the record before the click
  int Clicked;                    // -1: no click
  int ExpectMoveNo;               // after the take-back
};

class TakeBack : public testing::TestWithParam<TUndoCase> {};

// Builds a position by replay and an optional click, takes back once, and then plays on. The final
// move shows that record, board and side to move still fit together after the take-back.
TEST_P(TakeBack, RemovesTheMovesTheRuleSays) {
  const TUndoCase& t = GetParam();
  TTestGame g;
  g.Game.Random().Seed(21);
  g.Game.SetStartMode(TStartMode(t.StartMode));
  g.Game.NewGame();
  Replay(g.Game, t.Replayed);
  if (t.Clicked >= 0) Click(g.Game, uint8_t(t.Clicked));
  const int stopsBefore = g.Window.Stops;
  // Sets the flag and keeps the value in one statement. Together with the node count it shows that
  // a take-back restores the board but not what the learner has noted.
  const uint8_t hopeless = g.Game.Learner().ComputerLost = 1;
  const size_t nodes = g.Game.KnowBase().Count();
  g.Game.TakeBack();
  EXPECT_EQ(g.Game.Record().MoveNo, t.ExpectMoveNo);
  EXPECT_EQ(g.Game.Position().GameOver, 0);
  EXPECT_FALSE(g.Window.TimerOn);
  EXPECT_EQ(g.Window.Stops, stopsBefore + 1);
  EXPECT_EQ(g.Game.Learner().ComputerLost, hopeless) << "take-back keeps ComputerLost";
  EXPECT_EQ(g.Game.KnowBase().Count(), nodes) << "take-back unlearns nothing";
  EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
  // The next move starts from the board as it now stands.
  const TPosition& board = g.Game.Position();
  const uint8_t toMove = board.SideToMove();
  // Searches downwards from 63 for an empty cell that does not complete a line for the side to
  // move. A winning click would end the game without a reply and upset the count expected below.
  uint8_t next = 63;
  while (board.CellAt(next) != 0 || board.MoveCompletesLine(next, toMove)) --next;
  Click(g.Game, next);
  EXPECT_EQ(g.Game.Record().MoveNo, t.ExpectMoveNo + (t.StartMode == 4 ? 1 : 2));
  EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
}

// Against the computer a take-back returns the turn to the person. A human win leaves 7 entries
// and no reply, so one goes and 6 remain; a computer win leaves 8, so two go and again 6 remain.
// With two players the second player's win also takes back two, from 8 to 6.
INSTANTIATE_TEST_SUITE_P(
    Rules, TakeBack,
    testing::Values(
        // Against the computer.
        TUndoCase{"AfterHumanWinOneMove", 0, {0, 16, 1, 17, 2, 40}, 3, 6},
        TUndoCase{"AfterComputerWinTwoMoves", 0, {0, 16, 1, 17, 42, 18}, 60, 6},
        TUndoCase{"DuringTheGameTwoMoves", 0, {0, 16, 1, 17}, 50, 4},
        TUndoCase{"SecondEntryOfHumanOpenedGameEmptiesTheBoard", 0, {}, 9, 0},
        TUndoCase{"ComputerOpenedGameTwoMoves", 1, {}, 9, 1},
        // Two players: the second player stands in the computer's place.
        TUndoCase{"TwoPlayersDuringTheGame", 4, {0, 16, 1}, 17, 2},
        TUndoCase{"TwoPlayersFirstPlayerWon", 4, {0, 16, 1, 17, 2, 18}, 3, 6},
        TUndoCase{"TwoPlayersSecondPlayerWon", 4, {0, 16, 1, 17, 2, 18, 40}, 19, 6}),
    [](const auto& info) { return std::string(info.param.Name); });

// Mode 0 starts with no entry and mode 1 with the computer's opening, so the expected MoveNo
// equals the mode. The unchanged stop count shows that the timer is not touched either.
TEST(TakeBackEdges, FewerThanTwoEntriesDoNothing) {
  for (uint8_t mode : {0, 1}) {
    TTestGame g;
    g.Game.SetStartMode(TStartMode(mode));
    g.Game.NewGame();
    const TPosition before = g.Game.Position();
    const int stops = g.Window.Stops;
    g.Game.TakeBack();
    EXPECT_EQ(g.Game.Position(), before);
    EXPECT_EQ(g.Game.Record().MoveNo, mode);
    EXPECT_EQ(g.Window.Stops, stops);
  }
}

// --- redo ------------------------------------------------------------------------

// The person's next cell: the highest empty one that completes no line.
uint8_t QuietCell(const TGame& game) {
  const TPosition& board = game.Position();
  uint8_t cell = 63;
  while (board.CellAt(cell) != 0 || board.MoveCompletesLine(cell, board.SideToMove())) --cell;
  return cell;
}

// Compares entries 1 to upTo by cell, learning flag and node. Callers check the resulting board
// separately, as the stored Before positions are not compared here.
void ExpectSameEntries(const TGameRecord& record, const TGameRecord& played, int upTo) {
  for (int i = 1; i <= upTo; ++i) {
    EXPECT_EQ(record.History[i].Move, played.History[i].Move) << "entry " << i;
    EXPECT_EQ(record.History[i].Learn, played.History[i].Learn) << "entry " << i;
    EXPECT_EQ(record.History[i].Node, played.History[i].Node) << "entry " << i;
  }
}

// One and two take-backs are redone step by step: the same cells, the
// computer's replies included, with their learning flags, and without a
// draw of the generator or a move asked of anyone.
TEST(Redo, ReplaysWhatEachTakeBackTookBack) {
  for (uint8_t mode : {0, 1}) {
    TTestGame g;
    g.Start(31, TStartMode(mode));
    for (int i = 0; i < 3; ++i) Click(g.Game, QuietCell(g.Game));
    // Three clicks with their replies make 6 entries, and the computer's opening in mode 1 adds
    // one more, making 7.
    const int moves = mode + 6;
    ASSERT_EQ(g.Game.Record().MoveNo, moves);
    // A copy, since the take-backs and redos that follow work on the live record.
    const TGameRecord played = g.Game.Record();
    const TPosition board = g.Game.Position();
    EXPECT_FALSE(g.Game.CanRedo());
    g.Game.TakeBack();
    g.Game.TakeBack();
    ASSERT_EQ(g.Game.Record().MoveNo, moves - 4);
    // The first redo restores two of the four removed entries. With 6 moves it ends at 4, and the
    // board after entry 4 is the Before of entry 5, that is of moves - 1.
    const TPosition afterOneRedo = played.History[moves - 1].Before;
    // If a redo asked the computer to think again, a random draw would show up as a changed state
    // even when the same cell came out.
    const TRandomState state = g.Game.Random().State();
    const int pending = g.Window.Pending;
    const size_t nodes = g.Game.KnowBase().Count();
    ASSERT_TRUE(g.Game.CanRedo());
    g.Game.Redo();
    EXPECT_EQ(g.Game.Record().MoveNo, moves - 2);
    EXPECT_TRUE(g.Game.Position().SameCells(afterOneRedo));
    EXPECT_TRUE(g.Game.CanRedo());
    g.Game.Redo();
    EXPECT_EQ(g.Game.Record().MoveNo, moves);
    EXPECT_EQ(g.Game.Position(), board);
    EXPECT_FALSE(g.Game.CanRedo());
    ExpectSameEntries(g.Game.Record(), played, moves);
    EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
    EXPECT_EQ(g.Game.Random().State(), state) << "nobody was asked for a move";
    EXPECT_EQ(g.Window.Pending, pending);
    EXPECT_EQ(g.Game.KnowBase().Count(), nodes);
    EXPECT_EQ(g.Window.Board.Position, board) << "the window was shown the moves";
    g.Game.Redo();  // nothing left: nothing happens
    EXPECT_EQ(g.Game.Record().MoveNo, moves);
  }
}

// A new move or a new game drops what was taken back.
TEST(Redo, EndsWithANewMoveOrANewGame) {
  TTestGame g;
  g.Start(32, TStartMode::Person);
  for (int i = 0; i < 2; ++i) Click(g.Game, QuietCell(g.Game));
  g.Game.TakeBack();
  g.Game.TakeBack();
  ASSERT_EQ(g.Game.Record().MoveNo, 0);
  Click(g.Game, NoCell);  // a press outside every cell plays nothing
  EXPECT_TRUE(g.Game.CanRedo());
  // Both take-backs emptied the board, so this is a real first move and gets a reply. Unlike the
  // press outside every cell, it must drop the moves that could be redone.
  Click(g.Game, 0);
  ASSERT_EQ(g.Game.Record().MoveNo, 2);
  EXPECT_FALSE(g.Game.CanRedo());
  const TPosition board = g.Game.Position();
  g.Game.Redo();
  EXPECT_EQ(g.Game.Position(), board);
  EXPECT_EQ(g.Game.Record().MoveNo, 2);

  g.Game.TakeBack();
  ASSERT_TRUE(g.Game.CanRedo());
  g.Game.NewGame();
  EXPECT_FALSE(g.Game.CanRedo());
}

// Redoing the winning move ends the game again for the window, but the
// learning heard of that end once: nothing more is learnt.
TEST(Redo, ReachingTheEndAgainTellsTheWindowOnly) {
  TTestGame g;
  g.Start(21, TStartMode::Person);
  Replay(g.Game, {0, 16, 1, 17, 2, 40});
  // The odd entries are the person's moves 0, 1 and 2. Flagging them by hand gives the learner
  // something to store when the game is won, hence the three nodes expected after the click.
  for (int i = 1; i <= 5; i += 2) g.Game.LearningRecord().History[i].Learn = 1;
  Click(g.Game, 3);
  ASSERT_TRUE(g.Game.Position().GameOver);
  const size_t nodes = g.Game.KnowBase().Count();
  ASSERT_EQ(nodes, 3u);
  ASSERT_EQ(g.Window.Ended, std::vector<int>{1});
  const TPosition won = g.Game.Position();
  // The person won, so only the winning entry is removed and one redo reaches the end again. The
  // window's list of endings grows from one to two, while the node count must stay at 3.
  g.Game.TakeBack();
  ASSERT_FALSE(g.Game.Position().GameOver);
  g.Game.Redo();
  EXPECT_EQ(g.Game.Position(), won);
  EXPECT_TRUE(g.Game.Board().Over());
  EXPECT_EQ(g.Window.Ended, (std::vector<int>{1, 1}));
  EXPECT_TRUE(g.Window.TimerOn);
  EXPECT_EQ(g.Game.KnowBase().Count(), nodes);
  EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
}

// --- input while a move is in progress --------------------------------------

TEST(ReentrantInput, IsIgnoredUntilTheMoveIsComplete) {
  for (uint8_t mode : {0, 4}) {
    TTestGame g;
    g.Game.Random().Seed(17);
    g.Game.SetStartMode(TStartMode(mode));
    g.Game.NewGame();
    Replay(g.Game, {0, 16});
    int seen = 0;
    // The hook runs while the click on 5 is still being handled, so every command inside it
    // arrives in the middle of a move. All of them must be dropped, not queued for later.
    g.Window.OnPending = [&] {
      ++seen;
      EXPECT_TRUE(g.Game.MoveInProgress());
      Click(g.Game, 30);       // a second click
      g.Game.TakeBack();     // "Ход назад"
      g.Game.NewGame();        // "Новая"
      g.Window.BlinkStep(g.Game);     // a blink tick
    };
    Click(g.Game, 5);
    // The hook captures local variables by reference and contains its own checks for a move in
    // progress, so it is removed before further commands are given.
    g.Window.OnPending = nullptr;
    // Exactly one run: the click made inside the hook was refused and did not start another round
    // of pending events.
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(g.Game.MoveInProgress());
    EXPECT_EQ(g.Game.Record().MoveNo, mode == 4 ? 3 : 4);
    EXPECT_EQ(g.Game.Record().History[3].Move, 5);
    EXPECT_EQ(g.Game.Position().CellAt(5), 1);
    EXPECT_EQ(g.Window.BlinkPhase, 0);
    // The computer may choose cell 30 itself as its reply, which is legitimate. Only when the last
    // entry is another cell does a mark on 30 mean that the nested click got through.
    if (g.Game.Record().History[mode == 4 ? 3 : 4].Move != 30) {
      EXPECT_EQ(g.Game.Position().CellAt(30), 0);
    }
    EXPECT_TRUE(g.Game.Record().Consistent(g.Game.Position()));
    // Once the move is complete, commands act again.
    g.Game.TakeBack();
    // Two entries go in both modes, from 3 to 1 with two players and from 4 to 2 against the
    // computer, which shows that the lock was released.
    EXPECT_EQ(g.Game.Record().MoveNo, mode == 4 ? 1 : 2);
  }
}

}  // namespace
