// Thousands of complete games through the controller, against a player who
// clicks at random and against the cascade itself, with take-backs and
// learning on; every move is checked against the game's invariants.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/game.h"
#include "game_support.h"
#include "model/random.h"
#include "learning/recall.h"
#include "model/tactics.h"

#include <unistd.h>

namespace {

// One TGame object plays all the games, so what it learns in one can affect the next. PlayOneGame
// picks a cell at random or from the cascade, clicks it, and calls CheckMove for the record
// entries and the reply, then CheckBoard for the marks and the timer; take-backs and clicks that
// play nothing are mixed in. Test and game draw from the same generator, so an added or removed
// draw changes the games that follow. At the end the test asks that the listed stages all occurred
// and that the knowledge base reloads equal.
constexpr int Games = 2000;

class Soak : public testing::Test {
protected:
  TFakeWindow Window;
  // Window must stay declared above Game: members are built in declaration order, and the game is
  // given the window when it is built.
  TGame Game{Window};
  TFakeWindow ShadowWindow;
  TGame Shadow{ShadowWindow};  // the cascade, asked for the second player's move
  // The game's generator, which the test's own draws share.
  TRandom& Random() { return Game.Random(); }
  std::map<TStage, int> Stages;

  uint8_t Computer() const { return Game.Record().ComputerFirst == 1 ? 1 : 2; }
  // Entries count from 1, so the first player has the odd ones. Entry 3 is the computer's if
  // ComputerFirst is 1, otherwise the human's.
  bool ComputersEntry(int n) const { return (n % 2 == 1) == (Game.Record().ComputerFirst == 1); }

  uint8_t CascadeChoice() {
    return CascadeTurn(Shadow.KnowBase(), Game.Position(), Game.Position().SideToMove(), 0, Random()).Cell;
  }

  uint8_t RandomEmptyCell() {
    const TPosition& board = Game.Position();
    // Needs an empty cell on the board. k counts down on empty cells only, as && skips the
    // decrement on taken ones: with 10 and 40 empty and k = 1, cell 10 lowers k to 0 and 40 is
    // returned.
    uint32_t k = Random().Below(uint32_t(64 - board.MoveCount));
    for (uint8_t c = 0; c < 64; ++c)
      if (board.CellAt(c) == 0 && k-- == 0) return c;
    return NoCell;
  }

  void CheckBoard(const char* after) {
    const TPosition& board = Game.Position();
    ASSERT_TRUE(Game.Record().Consistent(board)) << after;
    const TMarkCounts n = CountMarks(board);
    ASSERT_EQ(n.Others, 0) << after;
    // The sides alternate, so 7 marks must be 4 ones and 3 twos.
    ASSERT_EQ(n.Ones, (board.MoveCount + 1) / 2) << after;
    ASSERT_EQ(n.Twos, board.MoveCount / 2) << after;
    ASSERT_EQ(Window.TimerOn, board.GameOver == 1) << after;
  }

  // One accepted human move and the computer's reply, if one was due.
  void CheckMove(uint8_t moveNoBefore, uint8_t cell) {
    const TPosition& board = Game.Position();
    ASSERT_GT(Game.Record().MoveNo, moveNoBefore);
    ASSERT_EQ(Game.Record().History[moveNoBefore + 1].Move, cell);
    const bool humanEnded = board.GameOver && !ComputersEntry(Game.Record().MoveNo);
    // No reply is due after a human move that wins or takes the last cell. The human makes entry
    // 64, an even one, only if the computer began.
    const bool humanFilled = board.MoveCount == 64 && !ComputersEntry(Game.Record().MoveNo);
    if (humanEnded || humanFilled) {
      ASSERT_EQ(Game.Record().MoveNo, moveNoBefore + 1);
      return;
    }
    // Exactly one mark for the computer, on a cell that was empty, with its flag.
    ASSERT_EQ(Game.Record().MoveNo, moveNoBefore + 2);
    const THistoryEntry& reply = Game.Record().History[Game.Record().MoveNo];
    ASSERT_LT(reply.Move, 64);
    ASSERT_EQ(reply.Before.CellAt(reply.Move), 0);
    ASSERT_EQ(board.CellAt(reply.Move), Computer());
    const TStage stage = Game.LastStage();
    ++Stages[stage];
    // Only replies from these two stages may carry the Learn flag, and they lose it while the
    // learner has ComputerLost set.
    const bool learnable = stage == TStage::PlaneDefence || stage == TStage::Random;
    ASSERT_EQ(reply.Learn, learnable && !Game.Learner().ComputerLost ? 1 : 0) << StageName(stage);
    ASSERT_EQ(reply.Node, nullptr);
    if (stage == TStage::Random || stage == TStage::PlaneDefence) {
      ASSERT_EQ(Game.Learner().LastLosingCells()[reply.Move], 0);
    }
    ASSERT_EQ(board.GameOver == 1, stage == TStage::Win);
  }

  void PlayOneGame(int index) {
    // CheckMove expects a reply to a move that does not end the game, so modes 0 to 3 must all
    // have the computer playing.
    Game.SetStartMode(TStartMode(index % 4));
    Game.NewGame();
    ASSERT_NO_FATAL_FAILURE(CheckBoard("new game"));
    const bool selfPlay = index % 2 == 1;
    int takeBacks = 0;
    while (!Game.Position().GameOver && Game.Position().MoveCount < 64) {
      // The limit of two take-backs per game keeps them from prolonging it without end.
      if (Game.Record().MoveNo >= 2 && takeBacks < 2 && Random().Below(24) == 0) {
        ++takeBacks;
        const uint8_t before = Game.Record().MoveNo;
        Game.TakeBack();
        ASSERT_LT(Game.Record().MoveNo, before);
        ASSERT_NO_FATAL_FAILURE(CheckBoard("take-back"));
        continue;
      }
      if (Random().Below(32) == 0) {  // a click that plays nothing
        // A copy, not a reference: it has to keep the board as it was before the click.
        const TPosition board = Game.Position();
        const uint8_t moveNo = Game.Record().MoveNo;
        if (Game.Record().MoveNo > 0)
          Click(Game, Game.Record().History[Game.Record().MoveNo].Move);
        else
          Window.MouseDown(Game, 1, 1);
        ASSERT_EQ(Game.Position(), board);
        ASSERT_EQ(Game.Record().MoveNo, moveNo);
      }
      const uint8_t cell = selfPlay ? CascadeChoice() : RandomEmptyCell();
      ASSERT_LT(cell, 64);
      const uint8_t before = Game.Record().MoveNo;
      Click(Game, cell);
      ASSERT_NO_FATAL_FAILURE(CheckMove(before, cell));
      ASSERT_NO_FATAL_FAILURE(CheckBoard("move"));
    }
    if (Game.Position().GameOver) {
      ASSERT_GE(Window.WinCells.Count, 4);
    }
  }
};

TEST_F(Soak, CompleteGamesKeepRecordBoardAndKnowledgeBaseSound) {
  Random().Seed(20240601);
  int won = 0;
  for (int i = 0; i < Games; ++i) {
    ASSERT_NO_FATAL_FAILURE(PlayOneGame(i)) << "game " << i;
    won += Game.Position().GameOver;
  }
  EXPECT_GT(won, Games / 2);
  EXPECT_GT(Game.KnowBase().Count(), 100u);
  // Stages counts only the computer's replies. A stage that was never reached reads as 0 here and
  // fails by name.
  for (TStage s : {TStage::Win, TStage::Block, TStage::DoubleThreat, TStage::ForcedWin, TStage::BlockDoubleThreat,
                   TStage::Recall, TStage::PlaneDefence, TStage::Random})
    EXPECT_GT(Stages[s], 0) << StageName(s);

  // What was learnt survives a save and a reload node for node.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zorvel_soak_" + std::to_string(::getpid()) + ".dat");
  Game.KnowBase().SaveToFile(file.string());
  TKnowBase reloaded;
  reloaded.LoadFromFile(file.string());
  std::filesystem::remove(file);
  ASSERT_EQ(reloaded.Count(), Game.KnowBase().Count());
  const TKnowNode* a = Game.KnowBase().First();
  const TKnowNode* b = reloaded.First();
  for (; a && b; a = a->Next, b = b->Next) {
    ASSERT_TRUE(a->Position.SameCells(b->Position));
    ASSERT_EQ(a->Position.MoveCount, b->Position.MoveCount);
    ASSERT_EQ(a->Move, b->Move);
  }
  // The walk stops when either list ends, so both pointers must be null for the lists to be
  // equally long.
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  for (int m = 0; m < 64; ++m) EXPECT_EQ(Game.KnowBase().Heads[m] == nullptr, reloaded.Heads[m] == nullptr);
  std::string detail;
  EXPECT_TRUE(CheckKnowBase(reloaded, detail));
}

}  // namespace
