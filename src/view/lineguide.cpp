/*
 * Reads a position's two mark planes as 64-bit masks and intersects them with line masks, to tell
 * what each line through a cell still allows and which cells complete a three.
 */
#include "view/lineguide.h"

namespace {

// A cell holding 3 (only a damaged record brings it) carries both marks.
uint64_t MarksOf(const TPosition& p, uint8_t mark) { return mark == 1 ? p.Planes().X : p.Planes().O; }

}  // namespace

TLineGuide GuideLines(const TPosition& Position, uint8_t Cell) {
  TLineGuide guide;
  if (Cell > 63) return guide;
  const uint8_t side = Position.SideToMove();
  const uint64_t own = MarksOf(Position, side), other = MarksOf(Position, uint8_t(3 - side));
  const TCellLines& through = LinesThrough(Cell);
  guide.Count = through.Count;
  for (uint8_t k = 0; k < through.Count; ++k) {
    const uint64_t mask = Lines()[through.Line[k]].Mask;
    guide.Line[k] = through.Line[k];
    guide.State[k] = !(mask & other) ? TLineState::Open : !(mask & own) ? TLineState::Opponent : TLineState::Dead;
  }
  return guide;
}

uint64_t LineCompletingCells(const TPosition& Position, uint8_t Mark) {
  // Any other mark would make both MarksOf calls pick the O plane: 0 gives 3 - 0 = 3, and 3 gives
  // 0.
  if (Mark != 1 && Mark != 2) return 0;
  return CompletingCells(MarksOf(Position, Mark), MarksOf(Position, uint8_t(3 - Mark)));
}
