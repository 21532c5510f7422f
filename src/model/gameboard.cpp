/*
 * After a mark goes down, only the lines through its cell decide whether the game ends.
 */
#include "model/gameboard.h"

uint64_t TGameBoard::WinningCells() const { return FPosition.CompletedLines().Cells; }

bool TGameBoard::Play(uint8_t cell) {
  if (!FPosition.Play(cell)) return false;
  if (FPosition.OnCompletedLine(cell)) FPosition.GameOver = 1;
  return true;
}

void TGameBoard::SetUp(const TPosition& position, uint8_t lastMove) {
  // Assign keeps the target's GameOver, so Clear has to drop an old win first.
  FPosition.Clear();
  FPosition.Assign(position);
  if (lastMove < 64 && FPosition.CellAt(lastMove) != 0 && FPosition.OnCompletedLine(lastMove)) FPosition.GameOver = 1;
}
