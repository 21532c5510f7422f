// `bench`: the fixed games and positions whose moves make the signature.
#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>

#include "boardtext.h"
#include "common.h"
#include "engine.h"
#include "engine/prove.h"
#include "games.h"
#include "learning/fileerror.h"
#include "model/random.h"
#include "opponents.h"
#include "progress.h"
#include "protocol.h"
#include "session.h"

namespace {

// Positions for the bench: from seeded random games, 4 to 51 marks, none
// with a completed line. Built by the lab's own generator, so they stay put
// whatever the computer does.
std::vector<TPosition> BenchPositions() {
  std::vector<TPosition> positions;
  TLabRandom rng(0xBE7C4);
  for (unsigned marks = 4; marks <= 51; ++marks) {
    TPosition p;
    while (p.MoveCount < marks) {
      uint8_t choices[64];
      unsigned n = 0;
      const uint8_t mark = p.SideToMove();
      for (uint8_t c = 0; c < 64; ++c)
        if (p.CellAt(c) == 0 && !p.MoveCompletesLine(c, mark)) choices[n++] = c;
      if (n == 0) break;
      p.Play(choices[rng.Below(n)]);
    }
    positions.push_back(p);
  }
  return positions;
}

constexpr uint64_t BenchSeed = 20240617;
constexpr unsigned BenchGamesPerBase = 10;

}  // namespace

namespace {

bool CheckSignature(const std::string& file, const std::string& value) {
  std::ifstream in(file);
  std::string expected;
  if (!(in >> expected)) {
    std::cerr << "zorvel-lab: " << file << ": no signature to compare with\n";
    return false;
  }
  if (expected != value) {
    std::cerr << "zorvel-lab: signature " << value << " differs from " << expected << " in " << file
              << ": the computer's behaviour changed\n";
    return false;
  }
  std::printf("signature matches %s\n", file.c_str());
  return true;
}

// "Мастер" by a fixed work per move, so that the moves and the signature are
// the same on every machine: games against greedy (each side half of them),
// then the bench's fixed positions.
constexpr unsigned BenchMasterGames = 10;
constexpr uint64_t BenchMasterNodes = 100000;  // small enough for the sanitized test build

int BenchMaster(const TBenchOptions& options) {
  const unsigned games = options.Games ? options.Games : BenchMasterGames;
  TMasterSettings settings = options.Master;
  settings.Nodes = BenchMasterNodes;
  const auto master = LoadMaster(settings);
  TRandom random(BenchSeed);  // the games' variations
  TGreedyOpponent greedy(BenchSeed);
  TSignature signature;
  TMasterTurns turns;
  std::map<std::string, unsigned> rules;
  uint64_t nodes = 0;
  std::map<char, unsigned> results;
  unsigned wins = 0;
  // The opponent that signs every move of "Мастер" it is told.
  class TCounting : public TPlayer {
  public:
    TCounting(TPlayer& inner, TSignature& s) : Inner(inner), Sig(s) {}
    void NewGame(uint8_t mark) override { Inner.NewGame(mark); }
    void OpponentMoved(const TGameRecord& record, uint8_t n, const TPosition& board) override {
      Sig.Add(record.History[n].Move);
      Inner.OpponentMoved(record, n, board);
    }
    TPlayerMove Move(const TPosition& p, uint8_t mark) override { return Inner.Move(p, mark); }
    void GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) override {
      Inner.GameEnded(record, board, winner);
    }
    TPlayer& Inner;
    TSignature& Sig;
  } counting(greedy, signature);
  for (unsigned g = 0; g < games; ++g) {
    const char result = MasterGame(*master, settings, random, counting, g % 2 == 0, turns);
    ++results[result];
    if (result == (g % 2 == 0 ? 'X' : 'O')) ++wins;
    signature.Add(uint8_t(result));
  }
  const std::vector<TPosition> positions = BenchPositions();
  for (const TPosition& p : positions) {
    engine::TMasterMove move;
    {
      const engine::TVariation variation = MasterVariation(settings, random);
      TTurnTimer timer(turns.Times);
      move = MasterMove(*master, settings, p, variation);
    }
    const uint8_t cell = move.Cell;
    ++rules[move.Stats.Rule];
    nodes += move.Stats.Nodes;
    signature.Add(0xFE);
    signature.Add(cell);
  }
  std::printf("bench: Мастер, %u games against greedy, %zu positions, %llu nodes a move\n", games, positions.size(),
              static_cast<unsigned long long>(BenchMasterNodes));
  std::printf("results: Мастер won %u of %u (X %u, O %u, draws %u)\n", wins, games, results['X'], results['O'],
              results['D']);
  PrintMasterTurns(turns);
  std::printf("rules on the positions:");
  for (const auto& [rule, count] : rules) std::printf(" %s %u", rule.c_str(), count);
  std::printf("\nnodes on the positions: %llu\n", static_cast<unsigned long long>(nodes));
  const std::string value = Hex(signature.Value());
  std::printf("signature: %s\n", value.c_str());
  if (!options.Check.empty() && !CheckSignature(options.Check, value)) return 1;
  return 0;
}

}  // namespace

int RunBench(const TBenchOptions& options) {
  if (options.IsMaster()) return BenchMaster(options);
  const unsigned games = options.Games ? options.Games : BenchDefaultGames;
  TLabEngine engine;
  TGame& game = engine.Game();
  game.Random().Seed(BenchSeed);
  TSignature signature;
  std::vector<TStage> stages;
  std::map<char, unsigned> results;

  const auto start = TClock::now();
  for (unsigned g = 0; g < games; ++g) {
    // Self-play that learns soon replays its own games; a fresh base every
    // few games keeps the set varied while learning and recall still run.
    if (g % BenchGamesPerBase == 0) game.KnowBase().Clear();
    const char result = SelfplayGame(engine, g % 2 == 0, &stages);
    ++results[result];
    const TGameRecord& record = game.Record();
    for (uint8_t i = 1; i <= record.MoveNo; ++i) signature.Add(record.History[i].Move);
    signature.Add(uint8_t(result));
  }
  const double selfplaySeconds = SecondsSince(start);
  const std::size_t learnt = game.KnowBase().Count();

  // The fixed positions, answered with the base the last games taught.
  const std::vector<TPosition> positions = BenchPositions();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    game.Random().Seed(BenchSeed + 1 + i);
    engine.SetUpPosition(positions[i]);
    const uint8_t cell = engine.ComputerMove();
    stages.push_back(game.LastStage());
    signature.Add(0xFE);
    signature.Add(cell);
  }

  std::printf("bench: %u self-play games, %zu positions\n", games, positions.size());
  std::printf("results: X %u, O %u, draws %u; %zu nodes in the last base\n", results['X'], results['O'], results['D'], learnt);
  PrintTurnTimes(engine.Times());
  std::printf("games/s: %.2f\n", selfplaySeconds > 0 ? games / selfplaySeconds : 0.0);
  std::map<TStage, unsigned> byStage;
  for (TStage s : stages) ++byStage[s];
  std::printf("stages:");
  for (const auto& [stage, count] : byStage) std::printf(" %s %u", StageName(stage), count);
  std::printf("\n");
  const std::string value = Hex(signature.Value());
  std::printf("signature: %s\n", value.c_str());

  if (!options.Check.empty() && !CheckSignature(options.Check, value)) return 1;
  return 0;
}
