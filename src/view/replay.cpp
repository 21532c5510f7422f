/*
 * Replays the kept moves on a fresh board for every change of step, so going back needs no undo,
 * then redraws.
 */
#include "view/replay.h"

#include "model/gameboard.h"

void TReplay::Load(const std::vector<uint8_t>& Moves, TCanvas& Canvas) {
  FMoves.clear();
  TGameBoard check;
  for (uint8_t cell : Moves) {
    if (!check.Play(cell)) break;
    FMoves.push_back(cell);
  }
  // No step equals -1, so GoTo(0) cannot return early and the new record's empty board is drawn.
  FStep = -1;
  GoTo(0, Canvas);
}

void TReplay::GoTo(int Step, TCanvas& Canvas) {
  Step = Step < 0 ? 0 : Step > Count() ? Count() : Step;
  if (Step == FStep) return;
  FStep = Step;
  TGameBoard board;
  for (int i = 0; i < FStep; ++i) board.Play(FMoves[size_t(i)]);
  Board.Position = board.Position();
  BlinkPhase = 0;
  WinCells.Count = 0;
  if (board.Winner() != 0) WinCells = WinCellsOf(board.WinningCells());
  Board.DrawBoard(Canvas);
}

void TReplay::Blink(TCanvas& Canvas) {
  if (Won()) Board.BlinkCells(WinCells, BlinkPhase, Canvas);
}
