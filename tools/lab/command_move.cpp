// `move` and `play`: one answer of the computer, and the line protocol.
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

// The cell goes alone on the first line of stdout, the --explain lines after it and errors to
// stderr, so a script can read just the first line. No move found returns 1; a board that can't be
// played on throws.
int RunMove(const TMoveOptions& options) {
  const TPosition position = ParseBoard(options.Board);
  if (const char winner = Winner(position))
    throw TUsageError(std::string("the game is over: ") + winner + " has a line");
  // Comes after the test for a line, so a full board with a winner is reported as won, not as
  // full.
  if (position.MoveCount >= 64) throw TUsageError("the board is full");
  if (options.IsMaster()) {
    TRandom random;
    SeedGame(random, options.Seed);
    const auto master = LoadMaster(options.Master);
    // The variation is drawn from the seeded random, so the seed has to be set before this call.
    const engine::TVariation variation = MasterVariation(options.Master, random);
    const engine::TMasterMove move = MasterMove(*master, options.Master, position, variation);
    const uint8_t cell = move.Cell;
    if (cell == NoCell) {
      std::cerr << "zorvel-lab: Мастер found no move\n";
      return 1;
    }
    std::cout << unsigned(cell) << "\n";
    if (options.Explain) {
      const engine::TMoveStats& stats = move.Stats;
      std::cout << "side: " << SideToMove(position) << "\n";
      std::cout << "rule: " << stats.Rule << "\n";
      std::cout << "map: " << variation.Map << "\n";
      std::cout << "nodes: " << stats.Nodes << "  depth: " << stats.Depth << "  time: " << stats.Time.count()
                << " us\n";
    }
    return 0;
  }
  TLabEngine engine;
  SeedGame(engine.Game().Random(), options.Seed);
  if (!options.KnowBase.empty() && !LoadKnowBase(engine.Game(), options.KnowBase, false, true)) return 1;
  engine.SetUpPosition(position);
  TGame& game = engine.Game();
  // Cleared after the position is set up and just before the move, so the note and detail printed
  // below belong to this move alone.
  game.ClearDiagnostics();
  const uint8_t cell = engine.ComputerMove();
  if (cell == NoCell) {
    std::cerr << "zorvel-lab: the computer found no move\n";
    return 1;
  }
  std::cout << unsigned(cell) << "\n";
  if (options.Explain) {
    // position is the board as it was given, so this names the side the computer moved for. The
    // board line below is read from the engine after its move.
    std::cout << "side: " << SideToMove(position) << "\n";
    std::cout << "stage: " << unsigned(game.LastStage()) << " " << StageName(game.LastStage()) << "\n";
    std::cout << "note: " << game.DiagnosticNote() << "\n";
    std::cout << "detail: " << game.DiagnosticDetail() << "\n";
    std::cout << "board: " << BoardText(engine.Board()) << "\n";
  }
  return 0;
}

namespace {

// The line protocol with "Мастер" playing at `go`; its variations are drawn
// from random. As in the window's session, the games in which it answered
// (played the second player's side at `go`) teach it the lines that beat it,
// and the games it opened and won the positions it won from (unless --forget).
void PlayMaster(const engine::TMaster& master, const TMasterSettings& settings, TRandom& random, std::istream& in,
                std::ostream& out) {
  // board is at all times the replay of moves from an empty board; undo depends on this, so the
  // two must change together.
  TPosition board;
  std::vector<uint8_t> moves;
  engine::TVariation variation = MasterVariation(settings, random);
  engine::TLossMemory memory;
  // A null pointer stands for --forget. The same pointer goes to the search and guards the call of
  // Played.
  engine::TLossMemory* const remembered = settings.Forget ? nullptr : &memory;
  bool moved[2] = {false, false};  // "Мастер" played X, O in this game
  auto over = [&board] { return Winner(board) != 0 || board.MoveCount >= 64; };
  // A game ended by the move just played: the memory hears of it as the
  // window's player does at a game's end.
  auto played = [&](uint8_t cell) {
    // The move goes on the board before over() is asked, so the test sees the final position. The
    // memory is told only of games in which "Мастер" moved. The last argument is true just for a
    // win of X; a draw and a win of O both give false.
    board.Play(cell);
    moves.push_back(cell);
    if (remembered && over() && (moved[0] || moved[1])) remembered->Played(moves, moved[1], Winner(board) == 'X');
  };
  std::string line;
  // Ends at quit or at the end of the input. A line that can't be parsed gets an error answer and
  // leaves the game as it was.
  for (bool quit = false; !quit && std::getline(in, line);) {
    TCommand command;
    std::string answer, error;
    if (!ParseCommand(line, command, error)) {
      answer = "error " + error;
    } else {
      switch (command.Kind) {
        case TCommand::Blank: break;
        case TCommand::New:
          // memory itself is not replaced: it lives for the whole run, so lessons of earlier games
          // carry over into the new one, which draws a fresh variation.
          board = TPosition();
          moves.clear();
          variation = MasterVariation(settings, random);
          memory.Begin();
          moved[0] = moved[1] = false;
          answer = "ok";
          break;
        case TCommand::Move:
          if (over()) answer = "error the game is over";
          else if (board.CellAt(command.Cell) != 0) answer = "error cell " + std::to_string(command.Cell) + " is taken";
          else {
            played(command.Cell);
            answer = "ok";
          }
          break;
        case TCommand::Go:
          if (over()) answer = "error the game is over";
          else {
            // Read before the move is played, because playing it passes the turn to the other
            // side.
            const uint8_t side = board.SideToMove();
            const uint8_t cell = MasterMove(master, settings, board, variation, remembered).Cell;
            if (!Playable(board, cell)) answer = "error the computer found no move";
            else {
              // Set before played(), which reads the flags if this very move ends the game.
              moved[side - 1] = true;
              played(cell);
              answer = "move " + std::to_string(cell);
            }
          }
          break;
        case TCommand::Undo:
          if (moves.empty()) answer = "error nothing to undo";
          else {
            // Takes back one move, not a pair, and replays the rest: after 3 moves, undo leaves
            // the first 2 on a new board.
            moves.pop_back();
            board = TPosition();
            for (uint8_t m : moves) board.Play(m);
            answer = "ok";
          }
          break;
        case TCommand::Board: answer = BoardText(board); break;
        case TCommand::Result: {
          const char winner = Winner(board);
          // A line is looked for first, so a last move that fills the board and completes a line
          // is a win, not a draw.
          answer = winner ? std::string(1, winner) : board.MoveCount >= 64 ? "draw" : "none";
          break;
        }
        case TCommand::Quit: quit = true; break;
      }
    }
    // endl flushes each answer, so a program at the other end of a pipe gets it before it sends
    // the next command. A blank line and quit get no answer.
    if (!answer.empty()) out << answer << std::endl;
  }
}

}  // namespace

int RunPlay(const TPlayOptions& options) {
  if (options.IsMaster()) {
    TRandom random;
    SeedGame(random, options.Seed);
    const auto master = LoadMaster(options.Master);
    // PlayMaster keeps its own board, so this branch needs no TLabEngine.
    PlayMaster(*master, options.Master, random, std::cin, std::cout);
    return 0;
  }
  TLabEngine engine;
  SeedGame(engine.Game().Random(), options.Seed);
  if (!options.KnowBase.empty() && !LoadKnowBase(engine.Game(), options.KnowBase, false, true)) return 1;
  TPlaySession session(engine);
  session.Run(std::cin, std::cout);
  return 0;
}
