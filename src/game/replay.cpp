/*
 * Steps through a finished or partial move list by replaying it from the empty board. Load keeps
 * the longest playable prefix, ending at a completed line.
 */
#include "game/replay.h"

void TReplay::Load(const std::vector<uint8_t>& Moves, TCanvas& Canvas) {
  FMoves.clear();
  TPosition check;
  for (uint8_t cell : Moves) {
    if (check.GameOver || !check.Play(cell)) break;
    FMoves.push_back(cell);
    if (check.OnCompletedLine(cell)) check.GameOver = 1;
  }
  // No valid step equals -1, so GoTo cannot return early and the new game is drawn.
  FStep = -1;
  GoTo(0, Canvas);
}

void TReplay::GoTo(int Step, TCanvas& Canvas) {
  Step = Step < 0 ? 0 : Step > Count() ? Count() : Step;
  if (Step == FStep) return;
  FStep = Step;
  Board.Position.Clear();
  for (int i = 0; i < FStep; ++i) Board.Position.Play(FMoves[size_t(i)]);
  BlinkPhase = 0;
  WinCells.Count = 0;
  if (FStep > 0 && Board.Position.OnCompletedLine(FMoves[size_t(FStep - 1)])) {
    Board.Position.GameOver = 1;
    Board.CollectWinCells(WinCells);
  }
  Board.DrawBoard(Canvas);
}

void TReplay::Blink(TCanvas& Canvas) {
  if (Won()) Board.BlinkCells(WinCells, BlinkPhase, Canvas);
}
