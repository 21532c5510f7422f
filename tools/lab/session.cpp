/*
 * Answers the text commands of a play session by driving one TLabEngine. Run reads lines and
 * passes each to Answer, which parses it and calls the handler for its kind; errors come back as
 * answers, so a bad line does not end the session. ComputerPlayed links the handlers: Go sets it,
 * OtherMove passes it to the engine, and `new` clears it.
 */
#include "session.h"

#include <iostream>

#include "boardtext.h"
#include "protocol.h"

TPlaySession::TPlaySession(TLabEngine& engine) : Engine(engine) { Engine.NewGame(false); }

std::string TPlaySession::Answer(const std::string& line, bool& quit) {
  TCommand command;
  std::string error;
  if (!ParseCommand(line, command, error)) return "error " + error;
  switch (command.Kind) {
    case TCommand::Blank: return "";
    case TCommand::New:
      Engine.NewGame(false);
      ComputerPlayed = false;
      return "ok";
    case TCommand::Move: return OtherMove(command.Cell);
    case TCommand::Go: return Go();
    case TCommand::Undo: return Undo();
    case TCommand::Board: return BoardText(Engine.Board());
    case TCommand::Result: return Result();
    case TCommand::Quit: quit = true; return "";
  }
  return "error unknown command";
}

std::string TPlaySession::OtherMove(uint8_t cell) {
  if (Engine.Over()) return "error the game is over";
  if (Engine.Board().CellAt(cell) != 0) return "error cell " + std::to_string(cell) + " is taken";
  if (!Engine.EnterMove(cell, ComputerPlayed)) return "error cell " + std::to_string(cell) + " cannot be played";
  return "ok";
}

std::string TPlaySession::Go() {
  if (Engine.Over()) return "error the game is over";
  const uint8_t cell = Engine.ComputerMove();
  if (cell == NoCell) return "error the computer found no move";
  ComputerPlayed = true;
  // Here the computer's own move has ended the game; a game ended by the other side goes through
  // EnterMove, which is given ComputerPlayed.
  if (Engine.Board().GameOver) Engine.Game().LearnFromGame();
  return "move " + std::to_string(cell);
}

std::string TPlaySession::Undo() {
  if (!Engine.TakeBack()) return "error nothing to undo";
  return "ok";
}

std::string TPlaySession::Result() const {
  // The winner is asked for first: a win on the 64th move also fills the board and must not be
  // reported as a draw.
  const char winner = Winner(Engine.Board());
  if (winner) return std::string(1, winner);
  if (Engine.Board().MoveCount >= 64) return "draw";
  return "none";
}

void TPlaySession::Run(std::istream& in, std::ostream& out) {
  std::string line;
  bool quit = false;
  // quit is tested before getline, so no line after `quit` is taken from the input.
  while (!quit && std::getline(in, line)) {
    const std::string answer = Answer(line, quit);
    if (!answer.empty()) out << answer << std::endl;  // flushed: the other side waits for it
  }
}
