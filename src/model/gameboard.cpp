#include "model/gameboard.h"

uint64_t TGameBoard::WinningCells() const {
  uint64_t cells = 0;
  for (uint8_t c = 0; c < 64; ++c)
    if (FPosition.CellAt(c) != 0 && FPosition.OnCompletedLine(c)) cells |= CellBit(c);
  return cells;
}

bool TGameBoard::Play(uint8_t cell) {
  if (!FPosition.Play(cell)) return false;
  if (FPosition.OnCompletedLine(cell)) FPosition.GameOver = 1;
  return true;
}

void TGameBoard::SetUp(const TPosition& position, uint8_t lastMove) {
  FPosition.Clear();
  FPosition.Assign(position);
  if (lastMove < 64 && FPosition.CellAt(lastMove) != 0 && FPosition.OnCompletedLine(lastMove)) FPosition.GameOver = 1;
}
