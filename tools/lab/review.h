// `zorvel-lab review` and `zorvel-lab puzzles`: reviews of games and the
// forced-win puzzles, both on the proofs of the threat search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct TReviewOptions {
  std::vector<std::string> Moves;  // cells, as arguments or in them, blank- or comma-separated
  uint64_t Nodes = 0;              // 0: the review's default bound
};

struct TPuzzlesOptions {
  bool Generate = false;
  uint64_t Seed = 1;
  unsigned Count = 300;
  unsigned MaxGames = 20000;
  std::string Out;    // --generate: the file to write (default: stdout)
  std::string Check;  // --check: the file to verify
  uint64_t Nodes = 0; // 0: the puzzles' default bound
};

CLI::App* AddReviewCommand(CLI::App& app, TReviewOptions& options);
CLI::App* AddPuzzlesCommand(CLI::App& app, TPuzzlesOptions& options);

// The cells of a move list: every argument split at blanks and commas; with
// no arguments, the same read from standard input (at most 64 KiB). Throws
// TUsageError for anything but cells 0..63, for no cell at all and for an
// input that cannot be read or is longer.
std::vector<uint8_t> ParseMoveList(const std::vector<std::string>& args);

int RunReview(const TReviewOptions& options);
int RunPuzzles(const TPuzzlesOptions& options);
