/*
 * Converts between a 64-character board text and a position, and reads the side to move and the
 * winner from a position. Parsing checks and counts the characters first, then rebuilds the
 * position through Play, so a refused text never gets as far as a move. The functions share no
 * state.
 */
#include "boardtext.h"

#include <bit>

TPosition ParseBoard(std::string_view text) {
  if (text.size() != 64)
    throw TUsageError("board text must have 64 characters, this one has " + std::to_string(text.size()));
  TPosition position;
  int xs = 0, os = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 'X')
      ++xs;
    else if (c == 'O')
      ++os;
    else if (c != '.') {
      // Unsigned, so a byte above 0x7F shows as 128 to 255 and not as a negative number; a newline
      // shows as "byte 10".
      const unsigned char u = static_cast<unsigned char>(c);
      const std::string shown = u >= 0x20 && u < 0x7F ? std::string("'") + c + "'" : "byte " + std::to_string(u);
      throw TUsageError("bad character " + shown + " at cell " + std::to_string(i) + " of the board text (use . X O)");
    }
  }
  if (os > xs || xs > os + 1)
    throw TUsageError("impossible board: " + std::to_string(xs) + " X and " + std::to_string(os) +
                      " O (X moves first, so X must equal O or be one ahead)");
  // Play X and O alternately in cell order: the marks follow MoveCount's
  // parity, so this yields exactly the cells of the text.
  std::size_t nextX = 0, nextO = 0;
  // With O on cell 0 and X on 2 and 3 the order of play is 2, 0, 3.
  for (int k = 0; k < xs + os; ++k) {
    const char want = k % 2 == 0 ? 'X' : 'O';
    // Each side scans with its own index. The counts above ensure that another such mark lies
    // ahead, so the scan needs no end check.
    std::size_t& from = want == 'X' ? nextX : nextO;
    while (text[from] != want) ++from;
    position.Play(uint8_t(from++));
  }
  return position;
}

std::string BoardText(const TPosition& position) {
  std::string text(64, '.');
  for (uint8_t c = 0; c < 64; ++c) {
    const uint8_t v = position.CellAt(c);
    text[c] = v == 0 ? '.' : v == 1 ? 'X' : v == 2 ? 'O' : '#';
  }
  return text;
}


char SideToMove(const TPosition& position) { return position.SideToMove() == 1 ? 'X' : 'O'; }

char Winner(const TPosition& position) {
  const TPosition::TCompletedLines done = position.CompletedLines();
  if (done.Count == 0) return 0;
  // One completed line settles it: X holds its whole mask, or the line is O's.
  const uint64_t first = Lines()[done.Line[0]].Mask;
  return (position.CellsWith(1) & first) == first ? 'X' : 'O';
}
