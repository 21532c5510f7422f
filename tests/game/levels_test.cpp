// The levels of the ladder as the game plays them: each replays exactly from
// a seed and answers every position with an empty cell; the weak levels'
// blind spots; and no level but the learning one touches the knowledge base.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/ladderplayers.h"

namespace {

std::string DictionaryPath() {
  const char* root = std::getenv("ZORVEL_SOURCE_DIR");
  return std::string(root ? root : ".") + "/data/qubic.dictionary.txt";
}

// Games of the game at level against a person who plays a random empty
// cell (from a generator of the test's), the computer and the person opening
// in turn: every cell played, game after game. Fails the test when the
// computer leaves a running game without a reply.
std::vector<uint8_t> PlayGames(TGame& game, TLevel level, uint64_t seed, int games) {
  game.SetLevel(level);
  game.SetMasterBudget({std::chrono::milliseconds(200), 2000});
  game.SetStartMode(TStartMode::Alternately);
  game.Random().Seed(seed);
  TRandom person(seed + 1);
  std::vector<uint8_t> cells;
  for (int g = 0; g < games; ++g) {
    game.NewGame();
    EXPECT_EQ(game.GameLevel(), level);
    while (!game.Board().Over()) {
      const TPosition& board = game.Position();
      uint32_t k = person.Below(uint32_t(64 - board.MoveCount));
      uint8_t cell = 0;
      for (; board.CellAt(cell) != 0 || k-- != 0; ++cell) {}
      const TMoveOutcome outcome = game.Play(cell);
      EXPECT_TRUE(outcome.Played());
      if (!game.Board().Over()) {
        EXPECT_NE(outcome.Reply, NoCell) << LevelInfo(level).LabName << " gave no move";
      }
    }
    for (uint8_t c : game.MovesPlayed()) cells.push_back(c);
  }
  return cells;
}

TEST(Levels, EveryLevelReplaysFromItsSeedAndAnswersEveryPosition) {
  for (const TLevelInfo& info : Ladder()) {
    SCOPED_TRACE(std::string(info.LabName));
    const int games = info.Level == TLevel::Master || info.Level == TLevel::Expert ? 2 : 6;
    TNoEvents events;
    std::vector<std::vector<uint8_t>> runs;
    for (uint64_t seed : {5u, 5u, 6u}) {
      TGame game(events);
      ASSERT_TRUE(game.LoadDictionary(DictionaryPath()).Ok);
      runs.push_back(PlayGames(game, info.Level, seed, games));
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]) << "another seed, other games";
  }
}

// Random positions without a completed line, either side to move.
TEST(Levels, TheNewPlayersAnswerRandomPositionsWithAnEmptyCell) {
  TRandom random(11);
  for (TLevel level : {TLevel::Novice, TLevel::Amateur, TLevel::Expert}) {
    SCOPED_TRACE(std::string(LevelInfo(level).LabName));
    const auto player = MakeLadderPlayer(level, random);
    ASSERT_TRUE(player);
    player->NewGame(1);
    for (int n = 0; n < (level == TLevel::Expert ? 10 : 200); ++n) {
      TPosition position;
      const int marks = int(random.Below(50));
      for (int m = 0; m < marks; ++m) {
        const uint8_t c = uint8_t(random.Below(64));
        if (position.CellAt(c) == 0 && !position.MoveCompletesLine(c, position.SideToMove())) position.Play(c);
      }
      const uint8_t cell = player->Move(position, position.SideToMove()).Cell;
      ASSERT_LT(cell, 64) << n;
      EXPECT_EQ(position.CellAt(cell), 0) << n;
    }
  }
}

// A three on one line, the fourth cell empty: for the side to move (its own
// three, a win) or for the other side (a three to block). The other side's
// marks lie apart from it and from each other's lines.
struct TThreeCase {
  const char* Name;
  TLearnerStyle Style;
  std::vector<uint8_t> Three;
  uint8_t Fourth;
  bool Seen;
};

TPosition WithThree(const std::vector<uint8_t>& three, bool own) {
  // The other side's marks, on none of the threes' lines.
  const std::vector<uint8_t> apart = {43, 57};
  TPosition position;
  for (std::size_t i = 0; i < three.size(); ++i) {
    position.Play(three[i]);
    if (own || i < apart.size()) position.Play(i < apart.size() ? apart[i] : 30);
  }
  return position;
}

TEST(Levels, AWeakLevelMissesAThreeAcrossTheLayersThatItSeesInALayer) {
  const std::vector<TThreeCase> cases = {
      {"novice, a row of a layer", NoviceStyle(), {0, 1, 2}, 3, true},
      {"novice, a vertical", NoviceStyle(), {0, 16, 32}, 48, false},
      {"amateur, a row of a layer", AmateurStyle(), {0, 1, 2}, 3, true},
      {"amateur, a vertical", AmateurStyle(), {0, 16, 32}, 48, true},
      {"amateur, a diagonal of an upright plane", AmateurStyle(), {0, 17, 34}, 51, false},
      {"amateur, a diagonal of the cube", AmateurStyle(), {0, 21, 42}, 63, false},
  };
  for (const TThreeCase& c : cases)
    for (bool own : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (own ? ", its own three" : ", the opponent's three"));
      const TPosition position = WithThree(c.Three, own);
      ASSERT_TRUE(position.MoveCompletesLine(c.Fourth, own ? position.SideToMove() : 3 - position.SideToMove()));
      int found = 0;
      const int seeds = 40;
      for (int seed = 0; seed < seeds; ++seed) {
        TRandom random{uint64_t(seed)};
        TSightedPlayer player(c.Style, random);
        found += player.Move(position, position.SideToMove()).Cell == c.Fourth;
      }
      if (!c.Seen)
        EXPECT_EQ(found, 0);
      else if (own || c.Style.MissOneIn == 0)
        EXPECT_EQ(found, seeds);
      else  // a three of the opponent's it sees goes unnoticed now and then
        EXPECT_TRUE(found > seeds / 2 && found < seeds) << found;
    }
}

TEST(Levels, OnlyTheLearningLevelLearns) {
  for (const TLevelInfo& info : Ladder()) {
    SCOPED_TRACE(std::string(info.LabName));
    TNoEvents events;
    TGame game(events);
    ASSERT_TRUE(game.LoadDictionary(DictionaryPath()).Ok);
    PlayGames(game, info.Level, 3, info.Level == TLevel::Master || info.Level == TLevel::Expert ? 2 : 6);
    if (info.Level == TLevel::Learning)
      EXPECT_GT(game.KnowBase().Count(), 0u);
    else
      EXPECT_EQ(game.KnowBase().Count(), 0u);
  }
}

}  // namespace
