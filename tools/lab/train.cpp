/*
 * Plays a run of training games, lets the computer learn from them and saves the knowledge base at
 * checkpoints and at the end. RunTrain loads the base and checks that it can be replaced, then
 * calls TrainingGame once per game and adds each tally to the current block. Finished blocks feed
 * the table, the totals, the CSV file and the plot. A stop signal only sets a flag that is read
 * between games, so a stopped run still closes its block, saves and reports.
 */
#include "train.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine.h"
#include "games.h"
#include "master.h"
#include "learning/fileerror.h"
#include "model/random.h"
#include "opponents.h"
#include "progress.h"
#include "seed.h"
#include "learning/safefile.h"
#ifdef ZORVEL_LAB_PLOT
#include "plot/trainplot.h"
#endif

namespace {

// The signal that asked the run to stop (0: none). A handler may do no more
// than set it; the run checks it between games.
volatile std::sig_atomic_t StopSignal = 0;

void OnStopSignal(int signal) { StopSignal = signal; }

// Ctrl-C and SIGTERM end the run at the next game boundary; the old handlers
// come back when the run is over.
class TStopSignals {
public:
  TStopSignals() {
    // Cleared before the handlers go in: clearing it afterwards could wipe out a signal that has
    // just arrived.
    StopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls that can be restarted resume after the handler instead of
    // failing with EINTR in the middle of a game.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &OldInt);
    sigaction(SIGTERM, &action, &OldTerm);
  }
  ~TStopSignals() {
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGTERM, &OldTerm, nullptr);
  }

private:
  struct sigaction OldInt {};
  struct sigaction OldTerm {};
};

// Result names the mark that won, not the computer's success; RunTrain compares it with the
// computer's side to count wins and losses.
struct TGameTally {
  char Result = 'D';  // 'X', 'O' or 'D'
  unsigned ComputerMoves = 0, RecallMoves = 0;
};

// One game of the controller's computer against the opponent, or against the
// cascade itself (opponent null). The other side's moves enter as a person's
// do, so the controller records, classifies and learns from them as from a
// person's, and learns at a win as the window does.
TGameTally TrainingGame(TLabEngine& engine, TPlayer* opponent, bool computerOpens) {
  TGame& game = engine.Game();
  const TGameRecord& record = game.Record();
  TGameTally tally;
  // Runs after each computer move and before the next one, since LastStage tells only of the
  // latest. It also shows the opponent the move, so a player that keeps its own state stays in
  // step.
  auto computerMoved = [&] {
    ++tally.ComputerMoves;
    if (game.LastStage() == TStage::Recall) ++tally.RecallMoves;
    if (opponent) opponent->OpponentMoved(record, record.MoveNo, engine.Board());
  };
  // The opponent must know its side before engine.NewGame: when the computer opens, its first move
  // is already on the record on return and is reported to the opponent at once.
  if (opponent) opponent->NewGame(computerOpens ? 2 : 1);
  engine.NewGame(computerOpens);
  if (computerOpens) computerMoved();
  uint8_t otherLost = 0;
  while (!engine.Over()) {
    const uint8_t cell =
        opponent ? opponent->Move(engine.Board(), engine.Board().SideToMove()).Cell : engine.TrialMove(otherLost);
    const uint8_t before = record.MoveNo;
    // Playable is asked first, so a bad cell does not reach the engine. The error type tells who
    // is at fault: the opponent, or the cascade playing against itself.
    if (!Playable(engine.Board(), cell) || !engine.Play(cell)) {
      if (opponent) throw TChildError("the opponent's move " + std::to_string(cell) + " cannot be played");
      throw std::logic_error("the cascade found no playable move at move " + std::to_string(before + 1));
    }
    // Play enters the other side's move and, if the game goes on, the computer's reply. From
    // MoveNo 5, 7 means that both moved; 6 is accepted only when the other side's move ended the
    // game.
    if (record.MoveNo == before + 2)
      computerMoved();
    else if (!engine.Over())
      throw std::logic_error("the computer's turn placed no mark");
  }
  if (opponent) opponent->GameEnded(record, engine.Board(), game.Board().Winner());
  tally.Result = WinnerOrDraw(engine.Board());
  return tally;
}

void WriteCsv(const std::string& file, const std::vector<TTrainBlock>& blocks) {
  std::ofstream csv(file, std::ios::trunc);
  csv << "games_played,games,wins,draws,losses,score,nodes,computer_moves,recalled_moves,recall_share\n";
  for (const TTrainBlock& b : blocks) {
    char score[32], share[32];
    std::snprintf(score, sizeof score, "%.4f", b.Score());
    std::snprintf(share, sizeof share, "%.4f", b.RecallShare());
    csv << b.GamesPlayed << "," << b.Games << "," << b.Wins << "," << b.Draws << "," << b.Losses << "," << score
        << "," << b.Nodes << "," << b.ComputerMoves << "," << b.RecallMoves << "," << share << "\n";
  }
  // The flush brings out write errors still held back by the buffer. The stream also remembers a
  // failed open, so this one test covers opening and writing.
  csv.flush();
  if (!csv) throw std::runtime_error(file + ": cannot be written");
}

void PrintTable(const std::vector<TTrainBlock>& blocks) {
  std::printf("%10s %6s %6s %6s %6s %6s %10s %7s\n", "games", "block", "wins", "draws", "losses", "score", "nodes",
              "recall");
  for (const TTrainBlock& b : blocks)
    std::printf("%10u %6u %6u %6u %6u %6.3f %10zu %6.1f%%\n", b.GamesPlayed, b.Games, b.Wins, b.Draws, b.Losses,
                b.Score(), b.Nodes, 100 * b.RecallShare());
}

}  // namespace

CLI::App* AddTrainCommand(CLI::App& app, TTrainOptions& options) {
  CLI::App* cmd = app.add_subcommand("train", "The computer learns from games against an opponent; the learning curve");
  cmd->add_option("--games", options.Games, "number of games")->required()->check(CLI::Range(1u, 100000000u));
  cmd->add_option("--kb", options.KnowBase, "knowledge-base file to learn into (created when missing, saved safely)")
      ->required();
  cmd->add_option("--opponent", options.Opponent,
                  "random, greedy (default), self, master (Мастер), search:N (plain alpha-beta N plies "
                  "deep, 1..8), mcts:N (plain Monte-Carlo tree search, N thousand playouts a move, 1..10000), "
                  "or a command speaking the play protocol");
  AddMasterOptions(cmd, options.Master);
  cmd->add_flag("--forget", options.Master.Forget,
                "Мастер as the opponent forgets the games it lost as the second player (the game remembers them "
                "for its session)");
  cmd->add_option("--seed", options.Seed, "seed of the random generators (default: the clock)")->check(SeedRange);
  cmd->add_option("--csv", options.Csv, "write the table of blocks to this file");
  cmd->add_option("--plot", options.Plot, "draw the learning curve into this PNG file");
  cmd->add_option("--block", options.Block, "games per block (default: a hundredth of the run)")
      ->check(CLI::Range(1u, 100000000u));
  // The range starts at 1 because RunTrain takes the number of games played modulo this value.
  cmd->add_option("--checkpoint", options.Checkpoint, "games between safe saves of the base (default 5000)")
      ->check(CLI::Range(1u, 100000000u));
  cmd->add_option("--timeout", options.TimeoutMs, "milliseconds an opponent command may take to answer")
      ->check(CLI::Range(1, 3600000));
  return cmd;
}

int RunTrain(const TTrainOptions& options) {
#ifndef ZORVEL_LAB_PLOT
  if (!options.Plot.empty()) {
    std::cerr << "zorvel-lab: --plot needs Qt Charts, which this build was made without\n";
    return 2;
  }
#endif
  // The seed is printed with the results, so a run seeded from the clock can be started again with
  // the same one.
  const uint64_t seed = options.Seed ? *options.Seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  // A child engine that dies must show up as an error, not end this process.
  std::signal(SIGPIPE, SIG_IGN);

  TLabEngine engine;
  TGame& game = engine.Game();
  game.Random().Seed(seed);
  // What is learnt goes back into the file: a file that cannot be read whole
  // is not taken, since saving would drop the part never read.
  try {
    game.LoadKnowBase(options.KnowBase);
  } catch (const TFileError& e) {
    // A missing file is told from the other load errors by its message. It alone lets the run go
    // on with an empty base; any other error stops it and leaves the file as it was.
    if (std::string(e.what()) != TFileError::NotFound().what()) {
      std::cerr << "zorvel-lab: " << options.KnowBase << ": " << e.what() << "\n";
      return 1;
    }
    std::cerr << "zorvel-lab: " << options.KnowBase << ": " << e.what() << " (starting with an empty knowledge base)\n";
  }
  // Said before the first game, not after the whole run: where the base
  // cannot be saved, the run would be for nothing.
  RemoveStaleTemporaries(options.KnowBase);
  try {
    CheckReplaceable(options.KnowBase);
  } catch (const TFileError& e) {
    std::cerr << "zorvel-lab: " << options.KnowBase << ": " << e.what() << " (the knowledge base cannot be saved there)\n";
    return 1;
  }
  // Taken after loading and before the first game, so the difference at the end is what this run
  // added.
  const std::size_t nodesBefore = game.KnowBase().Count();
  std::unique_ptr<TPlayer> opponent;
  // For "self" the pointer stays null, which makes TrainingGame take the other side's moves from
  // the cascade. Other opponents get a seed derived from the run's, different from the
  // controller's but just as repeatable.
  if (options.Opponent != "self") opponent = MakeOpponent(options.Opponent, seed ^ 0x5A17E5EEDull, options.TimeoutMs, &options.Master);

  // The hundredth is rounded up, so the default gives at most 100 rows: 250 games make blocks of
  // 3, that is 83 full ones and a last one of a single game.
  const unsigned blockSize = options.Block ? options.Block : std::max(1u, (options.Games + 99) / 100);
  std::vector<TTrainBlock> blocks;
  TTrainBlock block;
  unsigned played = 0, savedAt = 0;
  // savedAt moves only after a successful save. A failure is thrown on with the file's name and
  // ends the run.
  auto save = [&] {
    try {
      game.KnowBase().SaveToFile(options.KnowBase);
    } catch (const TFileError& e) {
      throw TFileError(options.KnowBase + ": " + e.what());
    }
    savedAt = played;
  };
  // An empty block is skipped, so the call after the loop adds no row when the last game has just
  // filled a block.
  auto closeBlock = [&] {
    if (block.Games == 0) return;
    block.GamesPlayed = played;
    block.Nodes = game.KnowBase().Count();
    blocks.push_back(block);
    block = TTrainBlock{};
  };

  const auto start = std::chrono::steady_clock::now();
  {
    // The handlers stay in place until this scope ends, after the final save: a SIGINT or SIGTERM
    // during that save sets the flag and does not kill the process.
    TStopSignals signals;
    TProgress progress(options.Games);
    while (played < options.Games && !StopSignal) {
      // The computer opens the games with an even index, so it plays X in the first, O in the
      // second, and so on.
      const bool computerOpens = played % 2 == 0;
      const TGameTally tally = TrainingGame(engine, opponent.get(), computerOpens);
      ++played;
      const char computerSide = computerOpens ? 'X' : 'O';
      ++block.Games;
      if (tally.Result == 'D')
        ++block.Draws;
      else if (tally.Result == computerSide)
        ++block.Wins;
      else
        ++block.Losses;
      block.ComputerMoves += tally.ComputerMoves;
      block.RecallMoves += tally.RecallMoves;
      if (block.Games == blockSize) closeBlock();
      // A checkpoint on the last game is left to the final save: 10000 games at 5000 save here
      // once, 12000 games twice.
      if (played % options.Checkpoint == 0 && played < options.Games) save();
      progress.Update(played);
    }
    closeBlock();
    // Skipped when a stop came right after a checkpoint save. With no game played the base is
    // still written, so the file exists after the run.
    if (savedAt != played || played == 0) save();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("opponent: %s  games: %u  seed: %llu\n", options.Opponent.c_str(), played,
              static_cast<unsigned long long>(seed));
  PrintTable(blocks);
  // GamesPlayed and Nodes are running values, not amounts per block, so they are not summed.
  TTrainBlock total;
  for (const TTrainBlock& b : blocks) {
    total.Games += b.Games;
    total.Wins += b.Wins;
    total.Draws += b.Draws;
    total.Losses += b.Losses;
    total.ComputerMoves += b.ComputerMoves;
    total.RecallMoves += b.RecallMoves;
  }
  std::printf("total: %u wins, %u draws, %u losses, score %.3f, %.1f%% of the computer's moves recalled\n", total.Wins,
              total.Draws, total.Losses, total.Score(), 100 * total.RecallShare());
  std::printf("knowledge base: %zu nodes (%zu learnt), saved to %s\n", game.KnowBase().Count(),
              game.KnowBase().Count() - nodesBefore, options.KnowBase.c_str());
  std::printf("time: %.2f s, %.1f games/s\n", seconds, seconds > 0 ? played / seconds : 0.0);

  // Written after the base is saved, so a failure here loses the table file but not what was
  // learnt.
  if (!options.Csv.empty()) WriteCsv(options.Csv, blocks);
#ifdef ZORVEL_LAB_PLOT
  if (!options.Plot.empty())
    DrawLearningCurve(blocks, "Зорвель: the computer learning against " + options.Opponent, options.Plot);
#endif
  // The flag outlives the signal guard, which clears it only on construction. The exit code
  // follows the shell's custom: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143.
  if (StopSignal) {
    std::cerr << "zorvel-lab: stopped by signal " << int(StopSignal) << " after " << played
              << " games; the knowledge base is saved\n";
    return 128 + int(StopSignal);
  }
  return 0;
}
