#include <CLI/CLI.hpp>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "boardtext.h"
#include "model/lines.h"
#include "engine/puzzles.h"
#include "model/symmetry.h"
#include "opponents.h"
#include "progress.h"
#include "review.h"
#include "seed.h"

CLI::App* AddPuzzlesCommand(CLI::App& app, TPuzzlesOptions& options) {
  CLI::App* cmd = app.add_subcommand("puzzles", "Make forced-win puzzles from seeded games, or check a file of them");
  auto* generate = cmd->add_flag("--generate", options.Generate,
                                 "play seeded games of the lab's opponents and keep the positions that make puzzles");
  auto* check = cmd->add_option("--check", options.Check, "verify every puzzle of FILE; exit 1 if any fails");
  generate->excludes(check);
  cmd->add_option("--seed", options.Seed, "--generate: seed of the games (default 1)")->check(SeedRange);
  cmd->add_option("--count", options.Count, "--generate: puzzles to make, spread over grades 1..5 and 6+ (default 300)")
      ->check(CLI::Range(1u, 100000u));
  cmd->add_option("--max-games", options.MaxGames, "--generate: stop after this many games (default 20000)")
      ->check(CLI::Range(1u, 10000000u));
  cmd->add_option("--out", options.Out, "--generate: write the puzzles to this file (default: stdout)");
  cmd->add_option("--nodes", options.Nodes,
                  "positions one search may visit (default " + std::to_string(engine::PuzzleNodes) +
                      "; a file checks only with the bound it was made with)")
      ->check(CLI::Range(uint64_t(1), uint64_t(1) << 40));
  return cmd;
}

namespace {

using TClock = std::chrono::steady_clock;

// Grades 6 and up share the last group.
constexpr int Groups = 6;
int GroupOf(int grade) { return grade < Groups ? grade : Groups; }
std::string GroupName(int group) { return group < Groups ? std::to_string(group) : std::to_string(Groups) + "+"; }

// Who plays whom: opponents that win and block (greedy) or look a few plies
// ahead (search:N), so that the positions are ones a person might reach.
struct TPairing {
  const char* X;
  const char* O;
};
constexpr TPairing Pairings[] = {
    {"greedy", "greedy"},     {"search:1", "greedy"},   {"greedy", "search:1"}, {"search:2", "search:1"},
    {"search:1", "search:2"}, {"search:3", "greedy"},   {"greedy", "search:3"}, {"search:2", "greedy"},
    {"greedy", "search:2"},   {"search:1", "search:1"}, {"search:3", "search:2"}, {"search:2", "search:3"},
};

uint64_t Mix(uint64_t seed, uint64_t game, uint64_t side) {
  TLabRandom rng(seed ^ (game * 0x9E3779B97F4A7C15ull) ^ (side << 62));
  return rng.Next();
}

int Generate(const TPuzzlesOptions& options, uint64_t nodes) {
  const unsigned perGroup = (options.Count + Groups - 1) / Groups;
  std::map<int, std::vector<engine::TPuzzle>> found;
  std::set<TPlanes> seen;
  unsigned total = 0, games = 0;
  auto full = [&](int group) { return found[group].size() >= perGroup; };
  auto done = [&] {
    if (total >= options.Count) return true;
    for (int g = 1; g <= Groups; ++g)
      if (!full(g)) return false;
    return true;
  };
  const auto start = TClock::now();
  {
    TProgress progress(options.MaxGames);
    for (; games < options.MaxGames && !done(); ++games) {
      const TPairing& pairing = Pairings[games % std::size(Pairings)];
      const auto x = MakeOpponent(pairing.X, Mix(options.Seed, games, 0), 1000);
      const auto o = MakeOpponent(pairing.O, Mix(options.Seed, games, 1), 1000);
      TPosition board;
      std::vector<uint8_t> moves;
      // Positions of one game follow each other closely: two of them at most.
      unsigned taken = 0;
      while (Winner(board) == 0 && board.MoveCount < 64) {
        if (taken < 2 && moves.size() >= 6) {
          engine::TPuzzle puzzle = engine::MakePuzzle(moves, nodes);
          const int group = GroupOf(puzzle.Grade);
          if (puzzle.Grade > 0 && !full(group) && total < options.Count) {
            uint64_t attacker, defender;
            engine::PuzzlePlanes(moves, attacker, defender);
            if (seen.insert(Canonical({attacker, defender}).Planes).second) {
              found[group].push_back(std::move(puzzle));
              ++total;
              ++taken;
            }
          }
        }
        TPlayer& mover = board.SideToMove() == 1 ? *x : *o;
        const uint8_t cell = mover.Move(board, board.SideToMove()).Cell;
        if (!Playable(board, cell)) throw std::logic_error("an opponent chose a taken cell");
        board.Play(cell);
        moves.push_back(cell);
      }
      progress.Update(games + 1);
    }
  }
  const double seconds = std::chrono::duration<double>(TClock::now() - start).count();

  std::ofstream file;
  if (!options.Out.empty()) {
    file.open(options.Out);
    if (!file) {
      std::cerr << "zorvel-lab: " << options.Out << ": cannot be written\n";
      return 1;
    }
  }
  std::ostream& out = options.Out.empty() ? std::cout : file;
  out << "# Зорвель: forced-win puzzles, one a line.\n"
      << "# Made by `zorvel-lab puzzles --generate --seed " << options.Seed << " --count " << options.Count
      << (options.Nodes ? " --nodes " + std::to_string(nodes) : std::string()) << "`: seeded games of the lab's\n"
      << "# opponents (greedy, search:1, search:2, search:3) against each other; kept are positions where the\n"
      << "# side to move has a forced win that the threat search proves within " << nodes << " positions,\n"
      << "# and no other move starts one (every three tried, no search cut short by the bound); one\n"
      << "# position of each class under the 192 board maps, at most two from a game.\n"
      << "# grade: threes in the shortest forced win. moves: from the empty board, X first.\n"
      << "# solution: the attacker's moves, the defender's forced blocks in brackets, the final double threat after =>.\n"
      << "# grade | moves from the empty board | first move | solution\n";
  for (const auto& [group, puzzles] : found)
    for (const engine::TPuzzle& p : puzzles) out << engine::PuzzleLine(p) << "\n";
  out.flush();
  if (!out) {
    std::cerr << "zorvel-lab: " << (options.Out.empty() ? "stdout" : options.Out) << ": write failed\n";
    return 1;
  }
  std::cerr << "puzzles: " << total << " from " << games << " games in " << seconds << " s\n";
  for (int g = 1; g <= Groups; ++g)
    std::cerr << "grade " << GroupName(g) << ": " << found[g].size() << (full(g) ? "" : " (scarce)") << "\n";
  return 0;
}

// The text of a file of puzzles, read once and only from a plain file of
// bounded size: a folder, a device or an empty file is no file of puzzles,
// however many lines it seems to hold. nullopt when it cannot be opened.
std::optional<std::string> ReadPuzzleFile(const std::string& name) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EISDIR) throw TUsageError(name + ": is a folder, not a file of puzzles");
    return std::nullopt;
  }
  struct stat info;
  std::string fault;
  if (::fstat(fd, &info) != 0)
    fault = "cannot be examined";
  else if (S_ISDIR(info.st_mode))
    fault = "is a folder, not a file of puzzles";
  else if (!S_ISREG(info.st_mode))
    fault = "is not a plain file";
  else if (info.st_size == 0)
    fault = "is empty";
  else if (uint64_t(info.st_size) > engine::LargestPuzzleFile)
    fault = "is larger than " + std::to_string(engine::LargestPuzzleFile) + " bytes";
  std::string text;
  if (fault.empty()) {
    text.resize(std::size_t(info.st_size));
    std::size_t got = 0;
    for (ssize_t n; got < text.size(); got += std::size_t(n)) {
      n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) n = 0;
      else if (n <= 0) break;
    }
    text.resize(got);
  }
  ::close(fd);
  if (!fault.empty()) throw TUsageError(name + ": " + fault);
  return text;
}

int Check(const TPuzzlesOptions& options, uint64_t nodes) {
  const std::optional<std::string> text = ReadPuzzleFile(options.Check);
  if (!text) {
    std::cerr << "zorvel-lab: " << options.Check << ": cannot be read\n";
    return 1;
  }
  std::istringstream in(*text);
  std::map<int, unsigned> grades;
  unsigned puzzles = 0, failed = 0;
  engine::ForEachPuzzleLine(in, [&](int number, const std::string& line) {
    engine::TPuzzle puzzle;
    std::string why;
    ++puzzles;
    if (!engine::ParsePuzzle(line, puzzle, &why) || !engine::CheckPuzzle(puzzle, nodes, &why)) {
      ++failed;
      std::printf("%s:%d: %s\n", options.Check.c_str(), number, why.c_str());
    } else {
      ++grades[GroupOf(puzzle.Grade)];
    }
    return true;
  });
  if (puzzles == 0) throw TUsageError(options.Check + ": holds no puzzle, only comments and blank lines");
  std::printf("puzzles: %u, failed: %u\n", puzzles, failed);
  for (const auto& [group, n] : grades) std::printf("grade %s: %u\n", GroupName(group).c_str(), n);
  return failed ? 1 : 0;
}

}  // namespace

int RunPuzzles(const TPuzzlesOptions& options) {
  const uint64_t nodes = options.Nodes ? options.Nodes : engine::PuzzleNodes;
  if (options.Generate) return Generate(options, nodes);
  if (!options.Check.empty()) return Check(options, nodes);
  throw TUsageError("puzzles needs --generate or --check FILE");
}
