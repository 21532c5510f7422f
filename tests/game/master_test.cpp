// The computer at "Мастер": its moves come from the engine, its games leave
// the knowledge base alone, and a dictionary it cannot trust keeps it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "game/game.h"
#include "learning/poskey.h"
#include "model/random.h"
#include "game_support.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t Nodes = 20000;  // a fixed work per move, so a second engine can replay it

std::string DictionaryPath() {
  const char* root = std::getenv("ZORVEL_SOURCE_DIR");
  return std::string(root ? root : ".") + "/data/qubic.dictionary.txt";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A knowledge base with a stored move for the empty board and for one reply,
// so that recall, had it run, would have had something to use.
void SeedKnowBase(TKnowBase& base) {
  base.Remember(nullptr, TPosition(), 0);
  TPosition p;
  p.Play(0);
  base.Remember(nullptr, p, 63);
}

std::string Saved(const TKnowBase& base, const fs::path& file) {
  base.SaveToFile(file.string());
  return ReadAll(file.string());
}

TEST(MasterLevel, GamesComeFromTheEngineAndLeaveTheKnowledgeBase) {
  const fs::path dir = fs::temp_directory_path() / ("zorvel-master-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  engine::TMaster reference;
  ASSERT_TRUE(reference.LoadDictionary(DictionaryPath()).Ok);
  std::mt19937 rng(7);
  for (uint8_t computerOpens : {1, 0}) {
    SCOPED_TRACE(computerOpens ? "computer opens" : "player opens");
    TFakeWindow window;
    TGame game(window);
    SeedKnowBase(game.KnowBase());
    const std::string before = Saved(game.KnowBase(), dir / "before.dat");
    ASSERT_TRUE(game.LoadDictionary(DictionaryPath()).Ok);
    game.SetMasterBudget({.Nodes = Nodes});
    game.SetLevel(TLevel::Master);
    game.SetStartMode(TStartMode(computerOpens));
    game.NewGame();
    ASSERT_EQ(game.GameLevel(), TLevel::Master);
    while (!game.Position().GameOver && game.Record().MoveNo < 64) {
      std::vector<uint8_t> empty;
      for (uint8_t c = 0; c < 64; ++c)
        if (game.Position().CellAt(c) == 0) empty.push_back(c);
      Click(game, empty[rng() % empty.size()]);
    }
    // Every computer move is the engine's for the position before it, and
    // nothing is flagged for learning.
    int computerMoves = 0;
    for (int n = computerOpens ? 1 : 2; n <= game.Record().MoveNo; n += 2, ++computerMoves)
      EXPECT_EQ(game.Record().History[n].Move,
                reference.BestMoveByNodes(game.Record().History[n].Before, Nodes, game.MasterVariation()).Cell)
          << "move " << n;
    for (int n = 1; n <= game.Record().MoveNo; ++n) EXPECT_EQ(game.Record().History[n].Learn, 0) << "move " << n;
    EXPECT_GT(computerMoves, 3);
    EXPECT_EQ(game.LastStage(), TStage::Master);
    // Against random moves "Мастер" wins, and a won game of the learning
    // computer would be learnt from; this one is not.
    EXPECT_EQ(game.Position().GameOver, 1);
    EXPECT_EQ(game.Record().MoveNo % 2, computerOpens ? 1 : 0);
    EXPECT_TRUE(window.TimerOn);
    EXPECT_EQ(Saved(game.KnowBase(), dir / "after.dat"), before);
    EXPECT_TRUE(game.Record().Consistent(game.Position()));
  }
  fs::remove_all(dir);
}

TEST(MasterLevel, TheLevelHoldsFromTheNextGameAndOnlyWithADictionary) {
  TFakeWindow window;
  TGame game(window);
  SeedKnowBase(game.KnowBase());
  game.SetStartMode(TStartMode::Computer);
  game.SetLevel(TLevel::Master);
  game.NewGame();  // no dictionary: the learning computer, recalling its base
  EXPECT_EQ(game.GameLevel(), TLevel::Learning);
  EXPECT_EQ(game.LastStage(), TStage::Recall);
  EXPECT_EQ(game.HintCell(), NoCell);

  ASSERT_TRUE(game.LoadDictionary(DictionaryPath()).Ok);
  EXPECT_EQ(game.GameLevel(), TLevel::Learning);  // the game in progress keeps its level
  game.NewGame();
  EXPECT_EQ(game.GameLevel(), TLevel::Master);
  EXPECT_EQ(game.LastStage(), TStage::Master);
  game.SetLevel(TLevel::Learning);
  EXPECT_EQ(game.GameLevel(), TLevel::Master);
  game.NewGame();
  EXPECT_EQ(game.GameLevel(), TLevel::Learning);
  EXPECT_EQ(game.LastStage(), TStage::Recall);
}

// A game at "Мастер" draws its board map and seed from the program's
// generator when it begins, so a seed replays it; a game at the learning
// level draws nothing more than it always did.
TEST(MasterLevel, OnlyAGameOfМастерDrawsItsVariation) {
  TFakeWindow window;
  TGame game(window);
  ASSERT_TRUE(game.LoadDictionary(DictionaryPath()).Ok);
  game.SetMasterBudget({.Nodes = Nodes});
  game.SetStartMode(TStartMode::Person);  // the player opens: NewGame itself draws nothing else
  std::vector<engine::TVariation> drawn;
  for (uint64_t seed : {1, 2, 3}) {
    TRandom random(seed);
    const engine::TVariation expected = engine::DrawVariation(random);
    game.Random().Seed(seed);
    game.SetLevel(TLevel::Master);
    game.NewGame();
    EXPECT_EQ(game.MasterVariation(), expected) << "seed " << seed;
    drawn.push_back(game.MasterVariation());

    game.Random().Seed(seed);
    const TRandomState before = game.Random().State();
    game.SetLevel(TLevel::Learning);
    game.NewGame();
    EXPECT_EQ(game.Random().State(), before) << "seed " << seed;
    EXPECT_EQ(game.MasterVariation(), engine::TVariation{}) << "seed " << seed;
  }
  EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]);
}

// The player, playing "Мастер"'s own proved first-player strategy, beats the
// game's "Мастер" and then plays the same strategy again with the same map
// and seed drawn: the window's one game object remembers the loss, so the
// second game leaves the first by a reply of "Мастер". A new session (a new
// game object) has forgotten it and plays the first game again.
TEST(MasterLevel, ALostGameIsRememberedForTheSession) {
  engine::TMaster player;
  ASSERT_TRUE(player.LoadDictionary(DictionaryPath()).Ok);
  auto play = [&](TGame& game) {
    game.Random().Seed(11);
    game.NewGame();
    while (!game.Position().GameOver && game.Record().MoveNo < 64)
      Click(game, player.BestMoveByNodes(game.Position(), Nodes).Cell);
    EXPECT_EQ(game.Record().MoveNo % 2, 1) << "the player wins";
    return game.MovesPlayed();
  };
  auto session = [&](TFakeWindow& window) {
    auto game = std::make_unique<TGame>(window);
    EXPECT_TRUE(game->LoadDictionary(DictionaryPath()).Ok);
    game->SetMasterBudget({.Nodes = Nodes});
    game->SetLevel(TLevel::Master);
    game->SetStartMode(TStartMode::Person);  // the player opens
    return game;
  };
  TFakeWindow window, otherWindow;
  const auto game = session(window);
  const std::vector<uint8_t> first = play(*game), second = play(*game);
  const auto diverge = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  ASSERT_NE(diverge.first, first.end()) << "the lost game came again";
  EXPECT_EQ((diverge.first - first.begin()) % 2, 1) << "Мастер's reply changed";
  EXPECT_EQ(play(*session(otherWindow)), first);
}

// A game "Мастер" opens and wins shows the player a winning line: the
// session's memory has seen the positions after each of the player's moves,
// turned as well, and a new session has not.
TEST(MasterLevel, AGameWonAsTheFirstPlayerIsRememberedForTheSession) {
  engine::TMaster player;
  ASSERT_TRUE(player.LoadDictionary(DictionaryPath()).Ok);
  TFakeWindow window, otherWindow;
  TGame game(window), other(otherWindow);
  ASSERT_TRUE(game.LoadDictionary(DictionaryPath()).Ok);
  game.SetMasterBudget({.Nodes = Nodes});
  game.SetLevel(TLevel::Master);
  game.SetStartMode(TStartMode::Computer);  // the computer opens
  game.Random().Seed(5);
  game.NewGame();
  while (!game.Position().GameOver && game.Record().MoveNo < 64)
    Click(game, player.BestMoveByNodes(game.Position(), Nodes).Cell);
  ASSERT_EQ(game.Record().MoveNo % 2, 1) << "Мастер wins";
  const std::vector<uint8_t> moves = game.MovesPlayed();
  TPlanes p;
  for (std::size_t k = 0; k + 1 < moves.size(); ++k) {
    (k % 2 ? p.O : p.X) |= CellBit(moves[k]);
    if (k % 2 == 0) continue;
    EXPECT_TRUE(game.MasterMemory().SeenWon(p)) << "after move " << k + 1;
    EXPECT_TRUE(game.MasterMemory().SeenWon(MapPlanes(3, p))) << "turned, after move " << k + 1;
    EXPECT_FALSE(other.MasterMemory().SeenWon(p));
  }
}

// The memory's turns of the cube are the learning level's: two images of a
// position have the same turn form exactly when recall takes them for one.
TEST(MasterLevel, TheMemoryTurnsTheCubeAsRecallDoes) {
  std::mt19937 rng(3);
  for (int round = 0; round < 30; ++round) {
    std::vector<uint8_t> cells(64);
    for (int c = 0; c < 64; ++c) cells[c] = uint8_t(c);
    std::shuffle(cells.begin(), cells.end(), rng);
    cells.resize(1 + rng() % 9);
    auto planes = [&](int map) {
      TPlanes q;
      TPosition position;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        const uint8_t c = CellMap(map)[cells[k]];
        (k % 2 ? q.O : q.X) |= CellBit(c);
        position.Play(c);
      }
      return std::make_pair(q, RotationKey(position));
    };
    const auto [p, key] = planes(0);
    int same = 0;
    for (int m = 0; m < MapCount; ++m) {
      const auto [q, image] = planes(m);
      const bool turned = TurnCanonical(q) == TurnCanonical(p);
      EXPECT_EQ(turned, image == key) << "round " << round << ", map " << m;
      same += turned;
    }
    EXPECT_GE(same, 24) << "round " << round << ": every turn keeps the form";
  }
}

TEST(MasterLevel, DictionariesThatCannotBeTrustedAreRefusedAsAWhole) {
  const fs::path dir = fs::temp_directory_path() / ("zorvel-dict-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string text = ReadAll(DictionaryPath());
  ASSERT_FALSE(text.empty());
  // A move of the first entry changed: the line after the dashes.
  std::istringstream lines(text);
  std::string line, altered;
  int number = 0, entryLine = 0;
  bool data = false;
  while (std::getline(lines, line)) {
    ++number;
    if (data && !entryLine) {
      entryLine = number;
      line.back() = line.back() == '1' ? '2' : '1';
    }
    if (line.starts_with("-----")) data = true;
    altered += line + "\n";
  }
  ASSERT_GT(entryLine, 0);
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    std::string Says;
    int Line;
  };
  auto write = [](const std::string& bytes) {
    return [bytes](const fs::path& p) { std::ofstream(p, std::ios::binary) << bytes; };
  };
  const TCase cases[] = {
      {"missing", [](const fs::path&) {}, "File not found", 0},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, "I/O error 21", 0},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, "File access denied", 0},
      {"far too large", write(std::string(2 << 20, '\n')), "файл изменён", 0},
      {"a move changed", write(altered), "строка " + std::to_string(entryLine), entryLine},
      {"cut short", write(text.substr(0, text.size() / 2)), "строка", -1},
  };
  ::alarm(60);  // a pipe must not hold the test for ever
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path file = dir / "qubic.dictionary.txt";
    fs::remove_all(file);
    c.Make(file);
    TFakeWindow window;
    TGame game(window);
    const engine::TLoadResult result = game.LoadDictionary(file.string());
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find(file.string()), std::string::npos) << result.Error;
    EXPECT_NE(result.Error.find(c.Says), std::string::npos) << result.Error;
    if (c.Line >= 0) EXPECT_EQ(result.Line, c.Line);
    else EXPECT_GT(result.Line, 0);
    EXPECT_FALSE(game.MasterReady());
    EXPECT_EQ(game.HintCell(), NoCell);
  }
  ::alarm(0);
  fs::remove_all(dir);
}

}  // namespace
