// `selfplay` and `match`: whole games of the computer against itself or an opponent.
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
#include <optional>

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

// The functions below name their TLabEngine `engine`.
using TMasterEngine = engine::TMaster;

namespace {

// "Мастер" against itself: the same game every time unless the clock cuts
// its searches at different points, so it shows the speed and the result of
// its own best play.
int SelfplayMaster(const TSelfplayOptions& options) {
  // These options are refused, not ignored, and before LoadMaster runs, so a wrong command line
  // fails at once.
  if (!options.KnowBase.empty() || !options.Csv.empty())
    throw TUsageError("--kb and --csv belong to the learning computer, not to --level master");
  TRandom random;
  const uint64_t seed = SeedGame(random, options.Seed);
  const auto master = LoadMaster(options.Master);
  // XOR with a constant other than zero gives a number that differs from seed, so the two sides
  // don't start from the same seed, yet one --seed still settles both.
  TMasterOpponent other(options.Master, seed ^ 0x5A17E5EEDull);
  TMasterTurns turns;
  std::map<char, unsigned> results;
  const auto start = TClock::now();
  // The argument true is computerOpens, so *master holds X in each game and other holds O. turns
  // gathers over all the games and is printed once at the end.
  for (unsigned g = 0; g < options.Games; ++g)
    ++results[MasterGame(*master, options.Master, random, other, true, turns)];
  const double seconds = SecondsSince(start);
  std::printf("games: %u  seed: %llu  computer: Мастер against itself\n", options.Games,
              static_cast<unsigned long long>(seed));
  // operator[] puts in a zero for a result that never came up, so a run without draws prints
  // "draws: 0".
  std::printf("X wins: %u  O wins: %u  draws: %u\n", results['X'], results['O'], results['D']);
  std::printf("time: %.2f s, %.1f games/s\n", seconds, seconds > 0 ? options.Games / seconds : 0.0);
  PrintMasterTurns(turns);
  return 0;
}

}  // namespace

// Whatever can fail early is tried before the first game: the knowledge base is loaded and the CSV
// opened, so a bad path doesn't cost a whole run. After the games the base is saved first and the
// CSV checked second; a failure in either returns 1 before the statistics are printed.
int RunSelfplay(const TSelfplayOptions& options) {
  if (options.IsMaster()) return SelfplayMaster(options);
  TLabEngine engine;
  TGame& game = engine.Game();
  const uint64_t seed = SeedGame(game.Random(), options.Seed);
  // Learning goes back into the file, so a damaged one is not taken: saving
  // would drop whatever the loader could not read.
  if (!options.KnowBase.empty() && !LoadKnowBase(game, options.KnowBase, true, false)) return 1;
  // Counted after the load, so that the nodes read from the file are not reported as learnt.
  const std::size_t nodesBefore = game.KnowBase().Count();
  std::ofstream csv;
  if (!options.Csv.empty()) {
    // Opening truncates a file that is already there; rows of an earlier run are not kept.
    csv.open(options.Csv);
    if (!csv) {
      std::cerr << "zorvel-lab: " << options.Csv << ": cannot be written\n";
      return 1;
    }
    csv << "game,controller,winner,moves,record\n";
  }
  std::map<char, unsigned> results;
  const auto start = TClock::now();
  {
    // The block ends the life of progress before the results are printed.
    TProgress progress(options.Games);
    for (unsigned g = 0; g < options.Games; ++g) {
      // The controller opens games 0, 2, 4 and so on. With 5 games it opens three and answers in
      // two.
      const bool controllerOpens = g % 2 == 0;
      const char result = SelfplayGame(engine, controllerOpens, nullptr);
      ++results[result];
      if (csv.is_open()) {
        const TGameRecord& record = game.Record();
        // The winner is written as X, O or draw, so game 1, opened by the controller and won by X
        // in 9 moves, starts "1,X,X,9,". The unsigned casts matter: a uint8_t would go out as a
        // character.
        csv << g + 1 << "," << (controllerOpens ? 'X' : 'O') << ","
            << (result == 'D' ? std::string("draw") : std::string(1, result)) << "," << unsigned(record.MoveNo) << ",";
        // History is read from entry 1 up to and including MoveNo. The moves are parted by spaces,
        // so they stay one CSV field.
        for (uint8_t i = 1; i <= record.MoveNo; ++i) csv << (i > 1 ? " " : "") << unsigned(record.History[i].Move);
        csv << "\n";
      }
      progress.Update(g + 1);
    }
  }
  const double seconds = SecondsSince(start);
  // The only save in this function comes after the last game, so a run stopped midway doesn't
  // write its learning here.
  if (!options.KnowBase.empty()) {
    try {
      game.KnowBase().SaveToFile(options.KnowBase);
    } catch (const TFileError& e) {
      std::cerr << "zorvel-lab: " << options.KnowBase << ": " << e.what() << " (nothing learnt was saved)\n";
      return 1;
    }
  }
  // Rows may still be in the stream's buffer, so the flush is what brings a full disk to light. A
  // stream also keeps its failed state, so an error in an earlier row is caught here too.
  if (csv.is_open() && !csv.flush()) {
    std::cerr << "zorvel-lab: " << options.Csv << ": write failed\n";
    return 1;
  }
  std::printf("games: %u  seed: %llu\n", options.Games, static_cast<unsigned long long>(seed));
  std::printf("X wins: %u  O wins: %u  draws: %u\n", results['X'], results['O'], results['D']);
  const std::size_t nodes = game.KnowBase().Count();
  std::printf("knowledge base: %zu nodes (%zu learnt)\n", nodes, nodes - nodesBefore);
  std::printf("time: %.2f s, %.1f games/s\n", seconds, seconds > 0 ? options.Games / seconds : 0.0);
  PrintTurnTimes(engine.Times());
  return 0;
}

// The result is a mark or 'D', and side is the mark whose view the row takes: Add('X', 'X') is a
// win and Add('X', 'O') a loss. Any letter but 'D' and side counts as a loss.
void TMatchRow::Add(char result, char side) {
  ++Games;
  if (result == 'D')
    ++Draws;
  else if (result == side)
    ++Wins;
  else
    ++Losses;
}

// Games stays equal to Wins + Draws + Losses as long as it was so in both rows.
void TMatchRow::Add(const TMatchRow& row) {
  Games += row.Games, Wins += row.Wins, Draws += row.Draws, Losses += row.Losses;
}

// Wrong options throw, while a knowledge base that doesn't load gives nullopt. The ladder calls
// this from several threads at once, so the engine, the opponent and the loss memory are locals of
// each call. Nothing here writes the knowledge base back.
std::optional<TMatchResult> PlayMatch(const TMatchOptions& options, bool showProgress) {
  if (!options.GamesOut.empty() && !options.IsMaster()) throw TUsageError("--games-out is for --level master");
  const std::optional<TLevel> level = LevelFromLabName(options.Level);
  if (!level) throw TUsageError("no level '" + options.Level + "'");
  TLabEngine engine;
  TGame& game = engine.Game();
  TMatchResult out;
  out.Seed = SeedGame(game.Random(), options.Seed);
  // A child engine that dies must show up as an error, not end this process.
  std::signal(SIGPIPE, SIG_IGN);
  if (!options.KnowBase.empty() && !LoadKnowBase(game, options.KnowBase, false, true)) return std::nullopt;
  // The learning level learns only as the game's computer, so against it
  // another level (but "Мастер") takes the other side, the person's, and the
  // results are turned round.
  const bool turned = !options.IsMaster() && *level != TLevel::Learning && options.Opponent == "learning";
  // At --level master the computer is "Мастер" and the game's cascade may be
  // its opponent ("learning"); the games are then played on a plain board.
  std::unique_ptr<TMasterEngine> master;
  std::unique_ptr<TPlayer> opponent;
  const uint64_t opponentSeed = out.Seed ^ 0x5A17E5EEDull;
  if (options.IsMaster()) {
    master = LoadMaster(options.Master);
    // With "Мастер" as the computer the engine is free to serve as the opponent.
    if (options.Opponent == "learning") opponent = std::make_unique<TCascadeOpponent>(engine);
  } else if (turned) {
    opponent = MakeOpponent(options.Level, opponentSeed, options.TimeoutMs, &options.Master);
  } else if (options.Opponent == "learning") {
    throw TUsageError("the learning computer against itself is `selfplay`");
  } else {
    game.SetLevel(*level);
  }
  // Still empty here means that the named opponent takes the opponent's side as usual: "Мастер"
  // against anything but "learning", or a plain level set on the game above.
  if (!opponent) opponent = MakeOpponent(options.Opponent, opponentSeed, options.TimeoutMs, &options.Master);
  std::ofstream gamesOut;
  if (!options.GamesOut.empty()) {
    gamesOut.open(options.GamesOut);
    if (!gamesOut) throw std::runtime_error("cannot write " + options.GamesOut);
  }
  out.Master = master != nullptr;
  // "Мастер" remembers the run's games as it remembers a session's in the window.
  engine::TLossMemory memory;
  // Returns the winning mark or 'D'. MatchGame is told whether the game's own computer opens,
  // hence the != turned: when the tested level opens a turned match, true != true gives false and
  // the learning computer answers. The caller's counting by mark holds either way.
  auto play = [&](bool computerOpens) {
    if (!master) return MatchGame(engine, *opponent, computerOpens != turned);
    std::vector<uint8_t> played;
    const char result = MasterGame(*master, options.Master, game.Random(), *opponent, computerOpens, out.MasterTurns,
                                   options.Master.Forget ? nullptr : &memory, &played);
    // One line a game, such as "computer X 27 35 ...": who opened, the result, the cells in order.
    // The flush after each line keeps finished games in the file if the run is stopped.
    if (gamesOut.is_open()) {
      gamesOut << (computerOpens ? "computer" : "opponent") << ' ' << result;
      for (uint8_t m : played) gamesOut << ' ' << int(m);
      gamesOut << '\n' << std::flush;
    }
    return result;
  };

  const auto start = TClock::now();
  {
    std::optional<TProgress> progress;
    if (showProgress) progress.emplace(options.Games);
    for (unsigned g = 0; g < options.Games; ++g) {
      const bool computerOpens = g % 2 == 0;
      const char result = play(computerOpens);
      // Games of "Мастер" are not played in the engine's record, so its MoveNo says nothing about
      // them; Moves stays 0 and RunMatch prints the count of timed moves instead.
      out.Moves += master ? 0 : game.Record().MoveNo;
      const char computerSide = computerOpens ? 'X' : 'O';
      out.Rows[computerOpens ? 0 : 1].Add(result, computerSide);
      // The first index is 0 or 1 for the half. With 5 games, g = 0, 1, 2 give 0, 2, 4, below 5,
      // and go to the first half; g = 3 and 4 go to the second.
      out.Halves[2 * g >= options.Games][computerOpens ? 0 : 1].Add(result, computerSide);
      if (progress) progress->Update(g + 1);
    }
  }
  out.Seconds = SecondsSince(start);
  out.Times = master ? out.MasterTurns.Times : engine.Times();
  // Times are fetched for these two kinds of opponent; for others the arrays stay empty and
  // RunMatch leaves their lines out. Mark 1 is X and 2 is O, stored at mark - 1.
  if (const auto* command = dynamic_cast<const TEngineOpponent*>(opponent.get()))
    for (uint8_t mark : {1, 2}) out.OpponentTimes[mark - 1] = command->Times(mark);
  if (const auto* mcts = dynamic_cast<const TMctsOpponent*>(opponent.get())) {
    for (uint8_t mark : {1, 2}) out.OpponentTimes[mark - 1] = mcts->Times(mark);
    out.OpponentTimed = "moves";
  }
  return out;
}

int RunMatch(const TMatchOptions& options) {
  const std::optional<TMatchResult> match = PlayMatch(options, true);
  if (!match) return 1;
  const TMatchResult& m = *match;
  if (m.Master) std::printf("computer: Мастер\n");
  else if (options.Level != "learning") std::printf("computer: %s\n", options.Level.c_str());
  std::printf("opponent: %s  games: %u  seed: %llu\n", options.Opponent.c_str(), options.Games,
              static_cast<unsigned long long>(m.Seed));
  std::printf("%-16s %6s %6s %6s %6s\n", "opens", "games", "wins", "draws", "losses");
  const char* names[2] = {"computer", "opponent"};
  for (int i = 0; i < 2; ++i)
    std::printf("%-16s %6u %6u %6u %6u\n", names[i], m.Rows[i].Games, m.Rows[i].Wins, m.Rows[i].Draws,
                m.Rows[i].Losses);
  const TMatchRow total = m.Total();
  std::printf("%-16s %6u %6u %6u %6u\n", "total", total.Games, total.Wins, total.Draws, total.Losses);
  // A late slump (an opponent that learns, say) shows in the halves.
  if (options.Games >= 4) {
    // Four games are the fewest that give each of these rows a game: 0 and 1 fall in the first
    // half, 2 and 3 in the second, each pair with one opening a side.
    const char* halfNames[2][2] = {{"1st half: comp.", "1st half: opp."}, {"2nd half: comp.", "2nd half: opp."}};
    for (int h = 0; h < 2; ++h)
      for (int i = 0; i < 2; ++i)
        std::printf("%-16s %6u %6u %6u %6u\n", halfNames[h][i], m.Halves[h][i].Games, m.Halves[h][i].Wins,
                    m.Halves[h][i].Draws, m.Halves[h][i].Losses);
  }
  if (m.Master) {
    std::printf("moves of Мастер: %zu in %.2f s\n", m.MasterTurns.Times.size(), m.Seconds);
    PrintMasterTurns(m.MasterTurns);
  } else {
    std::printf("moves: %u in %.2f s, %.0f moves/s\n", m.Moves, m.Seconds, m.Seconds > 0 ? m.Moves / m.Seconds : 0.0);
    PrintTurnTimes(m.Times);
  }
  for (int side = 0; side < 2; ++side)
    if (!m.OpponentTimes[side].empty()) {
      // Times are held in seconds, so 1e3 turns them into milliseconds.
      const TPercentiles p = Percentiles(m.OpponentTimes[side]);
      std::printf("opponent's %s as %c: median %.3f ms, p99 %.3f ms, max %.3f ms (%zu turns)\n",
                  m.OpponentTimed, "XO"[side], p.Median * 1e3, p.P99 * 1e3, p.Max * 1e3, m.OpponentTimes[side].size());
    }
  return 0;
}
