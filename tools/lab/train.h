// `zorvel-lab train`: the computer learns from many games against an
// opponent, through the same controller as the window, and the run is
// recorded block by block (the learning curve).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "mastersettings.h"

namespace CLI {
class App;
}

struct TTrainOptions {
  unsigned Games = 0;
  std::string KnowBase;
  std::string Opponent = "greedy";  // random, greedy, self, or a command speaking the play protocol
  std::optional<uint64_t> Seed;
  std::string Csv;
  std::string Plot;
  unsigned Block = 0;          // games per row of the table; 0: a hundredth of the run
  unsigned Checkpoint = 5000;  // games between safe saves of the base
  int TimeoutMs = 60000;
  TMasterSettings Master;  // for --opponent master
};

// One row of the learning curve: the games of a block, from the computer's side.
struct TTrainBlock {
  unsigned GamesPlayed = 0;  // all games of the run up to the end of this block
  unsigned Games = 0, Wins = 0, Draws = 0, Losses = 0;
  std::size_t Nodes = 0;      // in the base at the end of the block
  unsigned ComputerMoves = 0;
  unsigned RecallMoves = 0;   // of those, the ones recall decided
  double Score() const { return Games ? (Wins + 0.5 * Draws) / Games : 0.0; }
  double RecallShare() const { return ComputerMoves ? double(RecallMoves) / ComputerMoves : 0.0; }
};

// Registers the sub-command and its options on the tool's command line.
CLI::App* AddTrainCommand(CLI::App& app, TTrainOptions& options);
int RunTrain(const TTrainOptions& options);
