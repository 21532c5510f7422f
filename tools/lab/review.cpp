/*
 * Turns the cells of one game into a printed report of its missed wins and fatal moves.
 * AddReviewCommand binds the options to the command line; RunReview then gets the moves from
 * ParseMoveList, refuses a list that cannot be played through and hands the rest to
 * engine::ReviewGame. The helpers in between put the proofs of each marked move into words. Bad
 * input leaves as TUsageError before the search starts and before anything is printed.
 */
#include "review.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>

#include "boardtext.h"
#include "engine/review.h"
#include "model/notation.h"

// CLI11 keeps references to the fields of options and fills them on parsing, so options must
// outlive app.
CLI::App* AddReviewCommand(CLI::App& app, TReviewOptions& options) {
  CLI::App* cmd = app.add_subcommand(
      "review", "Mark the moves of a game that missed a forced win or gave one away, each with its proof");
  cmd->add_option("MOVES", options.Moves,
                  "the game's cells 0..63 from the empty board, X first, blank- or comma-separated (default: read "
                  "from stdin)");
  cmd->add_option("--nodes", options.Nodes,
                  "positions one search may visit (default " + std::to_string(engine::ReviewNodes) + ")")
      ->check(CLI::Range(uint64_t(1), uint64_t(1) << 40));
  return cmd;
}

std::vector<uint8_t> ParseMoveList(const std::vector<std::string>& args) {
  std::string text;
  if (args.empty()) {
    // A game is at most 64 cells: what is longer than this is no move list,
    // and an endless input (a device, a runaway pipe) is not read to its end.
    constexpr std::size_t Largest = 1 << 16;
    char buffer[4096];
    // read may return less than a full buffer, so the loop runs until it returns 0, the end of the
    // input; a call broken off by a signal is repeated. The size is tested after each chunk, so at
    // most one buffer beyond the limit is held: 65536 bytes pass, 65537 are refused.
    for (ssize_t got; (got = ::read(STDIN_FILENO, buffer, sizeof buffer)) != 0;) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw TUsageError(std::string("standard input cannot be read: ") + std::strerror(errno));
      text.append(buffer, std::size_t(got));
      if (text.size() > Largest)
        throw TUsageError("standard input: more than " + std::to_string(Largest) + " bytes, no move list");
    }
  }
  for (const std::string& arg : args) text += arg + ' ';
  for (char& ch : text)
    if (ch == ',' || ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
  if (text.find_first_not_of(' ') == std::string::npos)
    throw TUsageError("no moves given, neither as arguments nor on standard input");
  std::vector<uint8_t> moves;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    // Two digits at most keep std::stoi from overflowing: "07" gives 7, "64" passes here but fails
    // against 63, and "007", "-1" and "4d3" are refused by this test.
    const bool digits = token.size() <= 2 && token.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(token) > 63) throw TUsageError("'" + token + "' is no cell (0..63)");
    moves.push_back(uint8_t(std::stoi(token)));
  }
  return moves;
}

namespace {

char SideMark(int side) { return side == 1 ? 'X' : 'O'; }

// "4d3 (59)": the cell's name with its number, which the move list takes.
std::string Cell(uint8_t cell) { return CellName(cell) + " (" + std::to_string(cell) + ")"; }

std::string Bound(bool bounded, uint64_t nodes) {
  return bounded ? " (as far as " + std::to_string(nodes) + " positions show)" : "";
}

std::string WinLength(const engine::TWinProof& proof) {
  if (proof.Completed) return "a line to complete";
  const int threes = proof.Threes();
  return "a forced win of " + std::to_string(threes) + (threes == 1 ? " three" : " threes");
}

// A win that begins with a quiet move: the move, the chain it threatens, and
// the main defence with the chain that beats it.
std::string QuietWin(const engine::TQuietProof& proof) {
  std::string text = "a win by a quiet move (тихий ход) " + CellName(proof.Quiet) + ", threatening " +
                     engine::ProofNames(proof.Threat);
  if (const engine::TQuietAnswer* main = proof.Main())
    text += "; against " + CellName(main->Reply) + ": " + engine::ProofNames(main->Win);
  // The main answer is already spelled out, so it leaves the count: with a main answer among 4,
  // the text ends with 3 other defences.
  const std::size_t others = proof.Answers.size() - (proof.Main() ? 1 : 0);
  if (others) text += "; " + std::to_string(others) + " other defences, each with its chain";
  return text;
}

// A quiet proof that is not empty takes precedence; the chain is put into words only without one.
std::string Win(const engine::TWinProof& chain, const engine::TQuietProof& quiet) {
  return quiet.Empty() ? WinLength(chain) + ": " + engine::ProofNames(chain) : QuietWin(quiet);
}

}  // namespace

int RunReview(const TReviewOptions& options) {
  const std::vector<uint8_t> moves = ParseMoveList(options.Moves);
  // The index counts from 0 and the message from 1: *bad == 4 is reported as move 5.
  if (const auto bad = engine::FirstIllegalMove(moves))
    throw TUsageError("move " + std::to_string(*bad + 1) + " (" + std::to_string(moves[*bad]) +
                      ") cannot be played: the cell is taken or the game is over");
  // On the command line --nodes starts at 1, which leaves 0 free to mean the default.
  const uint64_t nodes = options.Nodes ? options.Nodes : engine::ReviewNodes;
  const engine::TReview review = engine::ReviewGame(moves, nodes);
  std::printf("review: %zu moves, at most %llu positions a search\n", moves.size(),
              static_cast<unsigned long long>(nodes));
  unsigned missed = 0, fatal = 0;
  for (std::size_t i = 0; i < review.Moves.size(); ++i) {
    const engine::TMoveReview& r = review.Moves[i];
    // The sides are 1 and 2, so 3 - side gives the other one.
    const char side = SideMark(r.Side), other = SideMark(3 - r.Side);
    std::printf("%3zu. %c %s", i + 1, side, Cell(r.Move).c_str());
    if (r.MissedWin) {
      ++missed;
      std::printf("  missed win: %c had %s%s", side, Win(r.Missed, r.MissedQuiet).c_str(),
                  Bound(r.MissedBounded, nodes).c_str());
    }
    if (r.Fatal) {
      ++fatal;
      // One move can carry both marks; the semicolon then parts this one from the missed win on
      // the same line.
      std::printf("%s  fatal: %c has %s; %s would have left none%s", r.MissedWin ? ";" : "", other,
                  Win(r.Refutation, r.RefutationQuiet).c_str(), Cell(r.Instead).c_str(),
                  Bound(r.FatalBounded, nodes).c_str());
    }
    std::printf("\n");
  }
  std::printf("marks: %u missed %s, %u fatal %s\n", missed, missed == 1 ? "win" : "wins", fatal,
              fatal == 1 ? "move" : "moves");
  return 0;
}
