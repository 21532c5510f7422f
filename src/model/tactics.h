// The cascade's tactics: forcing searches, the plane pattern defence and the
// per-turn table of losing cells.
#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"
#include "model/random.h"

// Does the move at cell (empty; m the side to move) start a forced win: at most
// two forcing moves, each forced reply making no threat, then a double threat?
// Works in place on position and leaves its cells and MoveCount as they came.
bool ForcedWin(TPosition& position, uint8_t cell, uint8_t m);

// Does the quiet move at cell hand the opponent such a forced win?
bool LosingMove(TPosition& position, uint8_t cell, uint8_t m);

// The empty cells found losing in one turn of the computer: a bit per cell and
// their count. The count may outlive the cells: a turn that finds every empty
// cell losing forgets which they were and keeps how many.
struct TLosingCells {
  uint64_t Mask = 0;
  uint8_t Count = 0;
  // 1 when cell is flagged losing, else 0.
  uint8_t operator[](uint8_t cell) const { return uint8_t(Mask >> (cell & 63) & 1); }
  void Add(uint8_t cell) {
    Mask |= CellBit(cell);
    ++Count;
  }
};

// Stage 6 of the computer's turn: flags and counts every empty cell where
// LosingMove(position, cell, m) holds. Gives exactly the answers of LosingMove
// cell by cell, sharing the opponent's line scan between the cells.
TLosingCells FindLosingCells(TPosition& position, uint8_t m);

// A plane of the cube as a 4x4 grid of marks, row after row: (row-1)*4 + (column-1).
using TPlaneGrid = std::array<uint8_t, 16>;

// The defended pattern in one plane; on true, row and column (1..4) name a random
// empty diagonal cell (one draw of random, only then).
bool PlanePattern(TPlaneGrid grid, uint8_t m, uint8_t& row, uint8_t& column, TRandom& random);

// The first answer over the 18 planes that is not flagged losing, or NoCell.
uint8_t PlaneDefence(const TPosition& position, uint8_t m, const TLosingCells& losing, TRandom& random);
