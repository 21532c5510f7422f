#include <bit>
#include <cassert>

#include "model/position.h"

// The trial mark of the plain algorithm never needs to be placed: with the cell
// counted as the mark's, a line through it is a threat line exactly when it holds
// no opponent mark and one empty cell besides the cell itself, and that empty
// cell is the one the walk along the line would name.
uint8_t TPosition::ThreatCell(uint8_t index, uint8_t mark) const {
  assert(index < 64 && CellAt(index) == 0);
  index &= 63;
  const uint64_t opponent = CellsWith(uint8_t(3 - mark));
  const uint64_t empty = CellsWith(0) & ~CellBit(index);
  const TCellLines& through = LinesThrough(index);
  const auto& lines = Lines();
  for (int k = 0; k < through.Count; ++k) {
    uint64_t mask = lines[through.Line[k]].Mask;
    if (mask & opponent) continue;
    uint64_t holes = mask & empty;
    if (holes && !(holes & (holes - 1))) return uint8_t(std::countr_zero(holes));
  }
  return NoCell;
}

bool TPosition::IsDoubleThreat(uint8_t index, uint8_t mark) const {
  assert(index < 64 && CellAt(index) == 0);
  index &= 63;
  const uint64_t opponent = CellsWith(uint8_t(3 - mark));
  const uint64_t own = CellsWith(mark);
  const TCellLines& through = LinesThrough(index);
  const auto& lines = Lines();
  int n = 0;
  for (int k = 0; k < through.Count; ++k) {
    uint64_t mask = lines[through.Line[k]].Mask;
    if (mask & opponent) continue;
    uint64_t marks = mask & own;
    uint64_t rest = marks & (marks - 1);  // exactly two bits: one left after clearing the lowest
    if (rest && !(rest & (rest - 1)) && ++n == 2) return true;
  }
  return false;
}
