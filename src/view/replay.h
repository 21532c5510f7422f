// Replay of an archived game on a board view of its own, move
// by move, with the blink of the winning line at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "view/canvas.h"
#include "view/boardview.h"

class TReplay {
public:
  TBoardView Board;  // scale and colours are the caller's; the position is the replay's
  TWinCells WinCells{};
  uint8_t BlinkPhase = 0;

  // Takes the moves up to the first one that cannot be played (a damaged
  // record) and shows the empty board.
  void Load(const std::vector<uint8_t>& Moves, TCanvas& Canvas);
  int Count() const { return int(FMoves.size()); }
  int Step() const { return FStep; }  // moves on the board, 0..Count()
  // The cell of the last move on the board, NoCell at the start.
  uint8_t LastMove() const { return FStep > 0 ? FMoves[size_t(FStep - 1)] : NoCell; }
  // True at the end of a game that a line decided: the winning cells blink.
  bool Won() const { return Board.Position.GameOver != 0; }

  // Shows the board after Step moves (held to 0..Count()) and redraws it.
  void GoTo(int Step, TCanvas& Canvas);
  void Forward(TCanvas& Canvas) { GoTo(FStep + 1, Canvas); }
  void Back(TCanvas& Canvas) { GoTo(FStep - 1, Canvas); }
  void ToStart(TCanvas& Canvas) { GoTo(0, Canvas); }
  void ToEnd(TCanvas& Canvas) { GoTo(Count(), Canvas); }
  // One blink step while Won(); nothing otherwise.
  void Blink(TCanvas& Canvas);

private:
  std::vector<uint8_t> FMoves;
  int FStep = 0;
};
