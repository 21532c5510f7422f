// The board of one game: its position and how the game stands. A mark that
// completes a line wins and ends the game; a full board without a line is a
// draw. A game's GameOver is set here, as its marks go down, and nowhere else.
#pragma once

#include <cstdint>

#include "model/position.h"

enum class TGameEnd : uint8_t { None, Win, Draw };

class TGameBoard {
public:
  const TPosition& Position() const { return FPosition; }
  TGameEnd End() const {
    return FPosition.GameOver ? TGameEnd::Win : FPosition.MoveCount >= 64 ? TGameEnd::Draw : TGameEnd::None;
  }
  bool Over() const { return End() != TGameEnd::None; }
  // The mark that completed a line (the side of the last move), 0 without a win.
  uint8_t Winner() const { return FPosition.GameOver ? (FPosition.MoveCount % 2 == 1 ? 1 : 2) : 0; }
  // The occupied cells on completed lines, a bit each.
  uint64_t WinningCells() const;

  // The side to move's mark at cell; refused (false, nothing changed) when
  // the game is over, cell is no cell or the cell is taken.
  bool Play(uint8_t cell);
  void Clear() { FPosition.Clear(); }
  // The cells and move count of position, reached by lastMove (NoCell when
  // no move or an unknown one led there): the game is over when that move
  // completed a line, else it runs.
  void SetUp(const TPosition& position, uint8_t lastMove);

private:
  TPosition FPosition;
};
