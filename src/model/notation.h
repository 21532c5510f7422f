// The names of the cells as the player reads them: the layer's number (1 the
// bottom layer, 4 the top, as the layers are drawn one above the other), then
// the square within the layer as on a chessboard: the column's letter, a to d
// from left to right, and the row's number, 1 to 4 from the near edge to the
// far one. "1a1" is the near left corner of the bottom layer, "4d4" the far
// right corner of the top layer; cell 0..63 is 16 (layer - 1) + 4 (row - 1) +
// (column - 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "2b3" for cell 0..63; "?" for anything else.
std::string CellName(uint8_t Cell);
// The cell of a name: a layer digit 1..4, a column letter a..d (either case)
// and a row digit 1..4, with blanks around allowed; NoCell for anything else.
uint8_t ParseCellName(std::string_view Name);
// The names of a set of cells (bit c: cell c), in increasing index order,
// joined by Separator.
std::string CellNames(uint64_t Cells, std::string_view Separator = ", ");
