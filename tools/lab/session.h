// A `play` session: the line protocol of protocol.h over one live game.
//
// The record is kept the game's way. `move N` is entered as a person's move
// (its entry opened from the record and classified for learning), `go` is a
// ComputerTurn with the side to move as the computer's, `undo` takes one move
// back from the record as the take-back does, and a game won after the
// computer moved in it is learnt from (in memory; the session never writes
// the knowledge-base file).
#pragma once

#include <iosfwd>
#include <string>

#include "engine.h"

class TPlaySession {
public:
  explicit TPlaySession(TLabEngine& engine);
  // The answer to one line, or "" for a blank line; quit is set by `quit`.
  std::string Answer(const std::string& line, bool& quit);
  // Reads commands until quit or the end of the input.
  void Run(std::istream& in, std::ostream& out);

private:
  std::string OtherMove(uint8_t cell);
  std::string Go();
  std::string Undo();
  std::string Result() const;
  TLabEngine& Engine;
  bool ComputerPlayed = false;  // the computer made a move in this game
};
