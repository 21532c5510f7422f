#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <vector>

#include "engine/chain.h"
#include "engine/master.h"
#include "engine/prove.h"
#include "engine/strategy.h"
#include "engine_support.h"
#include "model/random.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

TPosition Play(std::initializer_list<int> moves) {
  TPosition p;
  for (int m : moves) p.Play(uint8_t(m));
  return p;
}

}  // namespace

TEST(Master, WinsEveryGameItOpensAgainstRandomReplies) {
  TMaster master;
  ASSERT_TRUE(master.LoadDictionary(DictionaryPath()).Ok);
  std::mt19937_64 rng(3);
  for (int game = 0; game < 20; ++game) {
    TPosition p;
    char winner = 0;
    while (!winner && p.MoveCount < 64) {
      const TPosition before = p;
      uint8_t cell;
      if (p.SideToMove() == 1) {
        const TMasterMove move = master.BestMoveByNodes(p, 2000);
        cell = move.Cell;
        EXPECT_EQ(p, before) << "the position given is never changed";
        EXPECT_STRNE(move.Stats.Rule, "search") << "the strategy covers every first-player move";
      } else {
        do cell = uint8_t(rng() % 64);
        while (p.CellAt(cell));
      }
      ASSERT_LT(cell, 64);
      ASSERT_EQ(p.CellAt(cell), 0);
      const uint8_t mark = p.SideToMove();
      if (p.MoveCompletesLine(cell, mark)) winner = char(mark);
      p.Play(cell);
    }
    EXPECT_EQ(winner, 1) << "game " << game;
  }
}

TEST(Master, OddPositionsGetAnAnswerOrNone) {
  TMaster master;  // no dictionary: the first player searches too
  EXPECT_FALSE(master.Ready());
  TPosition full;
  for (int c = 0; c < 64; ++c) full.Play(uint8_t(c));
  TPosition over = Play({0, 16, 1, 17, 2, 18});
  over.GameOver = 1;
  std::array<uint8_t, 64> cells{};
  cells[5] = 3;  // a cell holding both marks, as only a damaged record brings
  uint8_t packed[16]{};
  for (int k = 0; k < 16; ++k)
    for (int x = 0; x < 4; ++x) packed[k] = uint8_t(packed[k] | cells[4 * k + x] << (6 - 2 * x));
  TPosition damaged;
  damaged.Unpack(packed);
  EXPECT_EQ(master.BestMove(full, 10ms).Cell, NoCell);
  EXPECT_EQ(master.BestMove(over, 10ms).Cell, NoCell);
  const uint8_t answer = master.BestMove(damaged, 10ms).Cell;
  ASSERT_LT(answer, 64);
  EXPECT_NE(answer, 5);
  // Without a dictionary the first player still blocks and wins.
  EXPECT_EQ(master.BestMove(Play({0, 16, 5, 17, 47, 18}), 10ms).Cell, 19);
  EXPECT_EQ(master.BestMove(Play({0, 16, 1, 17, 2, 40}), 10ms).Cell, 3);
}

// Positions past the dictionary where a forced win is hard to find from a
// fresh start: one where the shortest-first search alone runs out of work
// (the game once fell back to plain search here), and ones where a single
// pass at full length runs out. The move must not depend on what was searched
// before, and must follow the position under the 192 maps.
TEST(Strategy, ForcedWinsPastTheDictionaryAreFoundFromAFreshStart) {
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(DictionaryPath()).Ok);
  const char* boards[] = {
      "X..X........X..O.....................O..........X..O........O...",
      ".O..............O....XXO.OX..........X..........................",
      "O......O....O........XX..XX...OO.....XX..O......................",
      "....O..........O.....X..OXX..O.......XX...O.....................",
  };
  std::mt19937 rng(7);
  for (const char* board : boards) {
    TPlanes p;
    for (int c = 0; c < 64; ++c) {
      if (board[c] == 'X') p.X |= CellBit(uint8_t(c));
      if (board[c] == 'O') p.O |= CellBit(uint8_t(c));
    }
    const char* rule = "";
    const uint8_t move = StrategyMove(dictionary, p, &rule);
    ASSERT_LT(move, 64) << board;
    EXPECT_STREQ(rule, "forced") << board;
    EXPECT_EQ(StrategyMove(dictionary, p), move) << board;
    // A symmetric position may be answered by another cell of the same class:
    // the positions after the two moves must be equal under the maps.
    const int map = int(rng() % 192);
    const TPlanes mapped = MapPlanes(map, p);
    const uint8_t answer = StrategyMove(dictionary, mapped);
    ASSERT_LT(answer, 64) << board << " map " << map;
    EXPECT_EQ(Canonical({mapped.X | CellBit(answer), mapped.O}).Planes, Canonical({p.X | CellBit(move), p.O}).Planes)
        << board << " map " << map;
  }
}

TEST(Prove, TheBoundedWalkFindsNoGapAndAnEmptyDictionaryIsOne) {
  TDictionary dictionary;
  ASSERT_TRUE(dictionary.Load(DictionaryPath()).Ok);
  TProveOptions options;
  options.MaxMoves = 3;
  const TProveResult r = Prove(dictionary, options);
  EXPECT_TRUE(r.Gaps.empty()) << BoardText(r.Gaps.front().Position) << " " << r.Gaps.front().Why;
  EXPECT_EQ(r.Openings, 12);
  EXPECT_GT(r.Positions, 100u);
  EXPECT_GT(r.Open, 0u);
  EXPECT_FALSE(r.Proved()) << "a bounded walk proves nothing beyond its bound";

  TDictionary empty;
  const TProveResult gap = Prove(empty, options);
  ASSERT_EQ(gap.Gaps.size(), 1u);
  EXPECT_EQ(gap.Gaps.front().Position, TPlanes{});
  EXPECT_EQ(gap.Positions, 0u);
}

namespace {

// Two games "Мастер" lost as the second player to imperfect first players.
const std::vector<uint8_t> LostGames[] = {
    {0, 21, 12, 4, 60, 20, 52, 28, 26, 56, 42, 5, 22, 37, 53, 24, 16, 6, 7, 40, 8, 55, 38, 25, 2, 62, 3, 1, 41},
    {38, 12, 41, 44, 60, 3, 26, 15, 11, 56, 14, 50, 37, 0, 42, 10, 5, 1, 2, 8, 4, 40, 24, 6, 9, 32, 36, 39, 21, 53, 55},
};

constexpr uint64_t ReplyNodes = 20000;

}  // namespace

// The first player's moves of a game that beat "Мастер" once, replayed move
// for move under several seeds: each game draws its own board map and seed,
// so the replies are not the same every time, and the old line wins none of
// the games (it runs into a taken cell or loses).
TEST(Master, ALineThatWonOnceDoesNotWinAgain) {
  TRandom random;
  TMaster master;
  ASSERT_TRUE(master.LoadDictionary(DictionaryPath()).Ok);
  for (const auto& game : LostGames) {
    std::set<std::vector<uint8_t>> replies;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
      random.Seed(seed);
      const TVariation variation = DrawVariation(random);
      TPosition p;
      std::vector<uint8_t> answered;
      char winner = 0;
      for (std::size_t k = 0; k < game.size() && !winner; k += 2) {
        if (p.CellAt(game[k])) break;  // the line cannot go on
        if (p.MoveCompletesLine(game[k], 1)) winner = 'X';
        p.Play(game[k]);
        if (winner || p.MoveCount == 64) break;
        const uint8_t reply = master.BestMoveByNodes(p, ReplyNodes, variation).Cell;
        ASSERT_LT(reply, 64);
        if (p.MoveCompletesLine(reply, 2)) winner = 'O';
        p.Play(reply);
        answered.push_back(reply);
      }
      EXPECT_NE(winner, 'X') << "game from " << int(game[0]) << ", seed " << seed << ", map " << variation.Map;
      replies.insert(answered);
    }
    EXPECT_GE(replies.size(), 2u) << "game from " << int(game[0]) << ": the same replies under every seed";
  }
}

// Positions of the two lost games where the second player, to move, keeps
// the game only with the listed moves: after each of them the threat search
// finds no forced win for the first player, after every other move it finds
// one. Whatever its map and seed, "Мастер" must play one of them. (Game one
// was lost at move 20 at the latest: there every such move loses to two quiet
// moves and a chain; game two already at move 10, where the block is forced.)
TEST(Master, TheSecondPlayerFindsTheMovesThatKeepTheGame) {
  TRandom random;
  TMaster master;
  ASSERT_TRUE(master.LoadDictionary(DictionaryPath()).Ok);
  const struct {
    int Game, Moves;  // the position after this many moves of the game
    std::vector<uint8_t> Saving;
  } cases[] = {
      {0, 13, {6, 7, 16, 24, 37, 38, 53, 55}},
      {0, 15, {6, 7, 16, 24, 55}},
      {0, 17, {6, 7, 8, 40, 55}},
      {1, 7, {6, 7, 9, 11, 14, 15, 48, 50, 52, 56}},
      {1, 9, {56}},
  };
  constexpr uint64_t ProofNodes = 300000;
  for (const auto& c : cases) {
    const std::vector<uint8_t>& game = LostGames[c.Game];
    SCOPED_TRACE("game " + std::to_string(c.Game + 1) + " after " + std::to_string(c.Moves) + " moves");
    TPosition p;
    for (int k = 0; k < c.Moves; ++k) p.Play(game[std::size_t(k)]);
    ASSERT_EQ(p.SideToMove(), 2);
    const uint64_t x = p.CellsWith(1), o = p.CellsWith(2);
    uint64_t saving = 0;
    for (uint64_t e = ~(x | o); e; e &= e - 1) {
      const TWinSearch after = FindWin(x, o | (e & -e), ProofNodes);
      EXPECT_FALSE(after.HitLimit) << "cell " << std::countr_zero(e);
      if (!after.Found) saving |= e & -e;
    }
    uint64_t listed = 0;
    for (uint8_t m : c.Saving) listed |= CellBit(m);
    EXPECT_EQ(saving, listed);
    for (uint64_t seed : {5, 6, 7}) {
      random.Seed(seed);
      const uint8_t move = master.BestMoveByNodes(p, ReplyNodes, DrawVariation(random)).Cell;
      EXPECT_TRUE(move < 64 && (listed & CellBit(move))) << "seed " << seed << ": " << int(move);
    }
  }
}

namespace {

// "Мастер" against itself: the first player by its proved strategy, which
// wins every game, the second through the identity map with the given
// memory. The game's moves.
std::vector<uint8_t> SelfGame(const TMaster& master, TLossMemory* memory) {
  if (memory) memory->Begin();
  TPosition p;
  std::vector<uint8_t> moves;
  while (p.MoveCount < 64) {
    const bool first = p.SideToMove() == 1;
    const uint8_t cell = master.BestMoveByNodes(p, ReplyNodes, {}, first ? nullptr : memory).Cell;
    if (cell >= 64) break;
    const bool won = p.MoveCompletesLine(cell, p.SideToMove());
    p.Play(cell);
    moves.push_back(cell);
    if (won) break;
  }
  return moves;
}

}  // namespace

// Without a memory the second player answers a line the same way every
// time; with one, each lost game sends the next one off the lost lines, by
// a move of its own, while the first player, which does not consult it,
// still wins every game (here the strategy itself plays first).
TEST(Master, AGameLostAsTheSecondPlayerIsNotLostTheSameWayAgain) {
  TMaster master;
  ASSERT_TRUE(master.LoadDictionary(DictionaryPath()).Ok);
  const std::vector<uint8_t> plain = SelfGame(master, nullptr);
  ASSERT_EQ(plain.size() % 2, 1u) << "the first player wins";
  EXPECT_EQ(SelfGame(master, nullptr), plain);

  TLossMemory memory;
  std::vector<std::vector<uint8_t>> games;
  for (int g = 0; g < 4; ++g) {
    const std::vector<uint8_t> game = SelfGame(master, &memory);
    ASSERT_EQ(game.size() % 2, 1u) << "game " << g << ": the first player wins";
    if (g == 0) {
      EXPECT_EQ(game, plain) << "nothing lost yet: the memory changes nothing";
    }
    for (std::size_t h = 0; h < games.size(); ++h) {
      const auto diverge = std::mismatch(game.begin(), game.end(), games[h].begin(), games[h].end()).first;
      ASSERT_NE(diverge, game.end()) << "game " << g << " repeats game " << h;
      EXPECT_EQ((diverge - game.begin()) % 2, 1) << "game " << g << " leaves game " << h << " by the first player";
    }
    games.push_back(game);
    const std::size_t before = memory.Size();
    memory.Ended(game, true);
    EXPECT_GT(memory.Size(), before) << "game " << g;
  }
  // The records hold for every image of a position: the first game's
  // positions after the second player's moves, some recorded, read the same
  // through another map.
  TPlanes p;
  int recorded = 0;
  for (std::size_t k = 0; k < games[0].size(); ++k) {
    (k % 2 ? p.O : p.X) |= CellBit(games[0][k]);
    if (k % 2 == 0) continue;
    const TLossMemory::TRecord r = memory.Record(p), image = memory.Record(MapPlanes(77, p));
    recorded += r.Losses > 0;
    EXPECT_EQ(r.Losses, r.Games) << "after move " << k + 1 << ": every game was lost";
    EXPECT_EQ(image.Games, r.Games) << "after move " << k + 1;
    EXPECT_EQ(image.Losses, r.Losses) << "after move " << k + 1;
  }
  EXPECT_GT(recorded, 0);
}

// A game the first player won shows its positions. Against a first player
// that went on from them as the winner had, the second player, from its
// second reply on, leaves them (and their turns, not their reflections)
// when a move it does not see losing leads elsewhere; its first reply stays.
// Against one that went on otherwise it plays as before.
TEST(Master, TheSecondPlayerLeavesPositionsAReplayingOpponentWonFrom) {
  TMaster master;
  ASSERT_TRUE(master.LoadDictionary(DictionaryPath()).Ok);
  const std::vector<uint8_t> plain = SelfGame(master, nullptr);
  ASSERT_EQ(plain.size() % 2, 1u) << "the first player wins";
  ASSERT_GE(plain.size(), 7u);

  TLossMemory memory;
  memory.FirstPlayerWon(plain);
  EXPECT_EQ(memory.Size(), 0u) << "no game of its own was lost";
  TPlanes p;
  int reflectedUnseen = 0;
  for (std::size_t k = 0; k + 1 < plain.size(); ++k) {
    (k % 2 ? p.O : p.X) |= CellBit(plain[k]);
    if (k % 2 == 0) continue;
    EXPECT_TRUE(memory.SeenWon(p)) << "after move " << k + 1;
    EXPECT_TRUE(memory.SeenWon(MapPlanes(3, p))) << "turned, after move " << k + 1;
    reflectedUnseen += !memory.SeenWon(MapPlanes(5, p));
  }
  EXPECT_GT(reflectedUnseen, 0) << "a reflection is another position";
  EXPECT_FALSE(memory.OpponentReplays()) << "no answered game yet";

  // An opponent that varied at the seen position after the first reply.
  TLossMemory varied = memory;
  uint8_t other = 0;
  while (other == plain[0] || other == plain[1] || other == plain[2]) ++other;
  varied.Ended({plain[0], plain[1], other}, false);
  EXPECT_FALSE(varied.OpponentReplays());
  EXPECT_EQ(SelfGame(master, &varied), plain);

  // One that replayed the winner's first moves, in a game it did not win.
  memory.Ended({plain.begin(), plain.begin() + 6}, false);
  ASSERT_TRUE(memory.OpponentReplays());
  const std::vector<uint8_t> game = SelfGame(master, &memory);
  ASSERT_EQ(game.size() % 2, 1u) << "the first player still wins";
  const std::size_t diverge = std::mismatch(game.begin(), game.end(), plain.begin(), plain.end()).first - game.begin();
  ASSERT_LT(diverge, game.size()) << "the seen line came again";
  EXPECT_EQ(diverge % 2, 1u) << "left by the second player";
  EXPECT_GE(diverge, 3u) << "the first reply is kept";
  TPlanes q;
  for (std::size_t k = 0; k <= diverge; ++k) (k % 2 ? q.O : q.X) |= CellBit(game[k]);
  EXPECT_FALSE(memory.SeenWon(q)) << "the reply " << int(game[diverge]) << " leads to a seen position";
}

// Against an opponent that replays won games, "Мастер" keeps of its moves
// those that leave no win one quiet move deep, when there are any; against
// one that varies it plays as it did. The position is from a game the
// learning level won: only five answers there leave no such win, and
// proving that of two of them takes a few hundred thousand positions, so the
// move gets ten times the game's work.
TEST(Master, AgainstAReplayingOpponentTheSecondPlayerLeavesNoQuietWin) {
  TMaster master;
  ASSERT_TRUE(master.LoadDictionary(DictionaryPath()).Ok);
  const std::vector<uint8_t> plain = SelfGame(master, nullptr);
  ASSERT_GE(plain.size(), 7u);
  TLossMemory replaying, varying;
  replaying.FirstPlayerWon(plain);
  varying = replaying;
  replaying.Ended({plain.begin(), plain.begin() + 6}, false);
  ASSERT_TRUE(replaying.OpponentReplays());
  uint8_t other = 0;
  while (other == plain[0] || other == plain[1] || other == plain[2]) ++other;
  varying.Ended({plain[0], plain[1], other}, false);
  ASSERT_FALSE(varying.OpponentReplays());

  TPosition p;
  for (uint8_t cell : {26, 15, 25, 27, 42, 59, 43}) p.Play(cell);
  const uint64_t holding = CellBit(10) | CellBit(40) | CellBit(41) | CellBit(51) | CellBit(60);
  int elsewhere = 0;
  for (int map : {0, 5, 77, 190}) {
    SCOPED_TRACE("map " + std::to_string(map));
    const TVariation variation{map, 12345};
    const uint8_t move = master.BestMoveByNodes(p, 1000000, variation, &replaying).Cell;
    EXPECT_TRUE((holding >> move) & 1) << "played " << int(move);
    elsewhere += !((holding >> master.BestMoveByNodes(p, 1000000, variation, &varying).Cell) & 1);
  }
  EXPECT_GT(elsewhere, 0) << "the plain choice already left no quiet win";
}

// Which of two positions "Мастер" would rather lead to (records as games,
// losses): an untried one over one that lost one of a few games, but one that
// held in most of many games, or in the one game through it, over an untried
// one; and of two tried ones the smaller share of losses.
TEST(Master, TheMemoryPrefersTheSmallerShareOfLosses) {
  using R = TLossMemory::TRecord;
  const struct {
    R Worse, Better;
  } cases[] = {
      {{1, 1}, {0, 0}}, {{3, 1}, {0, 0}},  {{0, 0}, {9, 1}},
      {{0, 0}, {1, 0}}, {{2, 2}, {5, 2}},  {{4, 1}, {4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Worse.Games) + "," + std::to_string(c.Worse.Losses) + " against " +
                 std::to_string(c.Better.Games) + "," + std::to_string(c.Better.Losses));
    EXPECT_TRUE(TLossMemory::Worse(c.Worse, c.Better));
    EXPECT_FALSE(TLossMemory::Worse(c.Better, c.Worse));
  }
  EXPECT_FALSE(TLossMemory::Worse(R{2, 1}, R{2, 1}));
}
