// The line protocol of `zorvel-lab play`, spoken on stdin/stdout by the tool
// and by any engine matched against it. One command a line; every command but
// `quit` gets exactly one line back, so a script can write a line and read a line.
//
//   new        a new game, empty board, X to move          -> ok
//   move N     the other side plays cell N (0..63)         -> ok
//   go         the computer plays for the side to move     -> move N
//   undo       takes back the last move                    -> ok
//   board      the 64-character board text                 -> XO..O.
//   result     none, X, O or draw                          -> none
//   quit       ends the session (no answer)
//
// A line that is malformed or cannot be obeyed gets `error <reason>` and
// changes nothing. Blank lines are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TCommand {
  enum TKind : uint8_t { Blank, New, Move, Go, Undo, Board, Result, Quit };
  TKind Kind = Blank;
  uint8_t Cell = 0;  // for Move
};

// Parses one line (surrounding blanks and a trailing CR allowed). On a
// malformed line returns false and sets error to the reason.
bool ParseCommand(std::string_view line, TCommand& command, std::string& error);

// Parses the answer of an engine to `go`: "move N" with N 0..63.
bool ParseMoveAnswer(std::string_view line, uint8_t& cell);
