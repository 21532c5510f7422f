// Board text: a position as 64 characters in cell-index order (x fastest,
// then y, then z): '.' empty, 'X' the first side's mark, 'O' the second's.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/position.h"

// Input the tool refuses: a one-line message, exit status 2.
class TUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The position of a board text; MoveCount is the number of marks. Throws
// TUsageError for a wrong length, any other character, or counts no game can
// reach (more O than X, or X more than one ahead).
TPosition ParseBoard(std::string_view text);

// The 64-character text of a position; a cell value of 3 (only a damaged
// knowledge-base record holds one) is written '#'.
std::string BoardText(const TPosition& position);


// The side to move: 'X' or 'O'.
char SideToMove(const TPosition& position);

// The winner of a position: 'X' or 'O' when a line of that side is complete,
// 0 otherwise.
char Winner(const TPosition& position);
