/*
 * Turns cell indices into names of layer, column and row, and back again.
 */
#include "model/notation.h"

#include "model/position.h"

std::string CellName(uint8_t Cell) {
  if (Cell > 63) return "?";
  uint8_t x, y, z;
  IndexToXYZ(Cell, x, y, z);
  return {char('0' + z), char('a' + x - 1), char('0' + y)};
}

uint8_t ParseCellName(std::string_view Name) {
  while (!Name.empty() && (Name.front() == ' ' || Name.front() == '\t')) Name.remove_prefix(1);
  while (!Name.empty() && (Name.back() == ' ' || Name.back() == '\t')) Name.remove_suffix(1);
  if (Name.size() != 3) return NoCell;
  const int layer = Name[0] - '0', row = Name[2] - '0';
  // Setting bit 0x20 folds A..D onto a..d; any other character lands outside 0..3 and is refused
  // below.
  const int column = (Name[1] | 0x20) - 'a';  // either case
  if (layer < 1 || layer > 4 || row < 1 || row > 4 || column < 0 || column > 3) return NoCell;
  // "2b3" gives 16 * 1 + 4 * 2 + 1 = 25.
  return uint8_t(16 * (layer - 1) + 4 * (row - 1) + column);
}

std::string CellNames(uint64_t Cells, std::string_view Separator) {
  std::string text;
  for (uint8_t c = 0; c < 64; ++c)
    if (Cells >> c & 1) {
      if (!text.empty()) text += Separator;
      text += CellName(c);
    }
  return text;
}
