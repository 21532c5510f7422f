// Module lineguide: what the lines of the board hold, for either view to
// show. The guide of a cell lists the lines through it, each marked open,
// the opponent's or dead for the side to move; the threes are the empty cells
// that would complete a line for one side. Nothing here changes the game.
#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"

// A line seen by the side to move. A line with no mark at all is open for
// both sides; it counts as Open, since the side to move can still use it.
enum class TLineState : uint8_t {
  Open,      // no opponent mark: the side to move can still complete it
  Opponent,  // opponent marks and none of the side to move's
  Dead,      // marks of both sides: nobody can complete it
};

// The lines through one cell in the position's line order (as LinesThrough);
// only the first Count entries mean anything: 7 for the 8 corners and the 8
// inner cells, 4 for the others.
struct TLineGuide {
  uint8_t Count = 0;
  std::array<uint8_t, 7> Line{};  // indices into Lines()
  std::array<TLineState, 7> State{};
};

// The guide for Cell (0..63; any other index gives Count 0), whatever the
// cell holds.
TLineGuide GuideLines(const TPosition& Position, uint8_t Cell);

// The empty cells that complete a line holding three marks of Mark (1 or 2)
// and nothing else, as a bit mask (bit c for cell c; other marks give 0).
uint64_t LineCompletingCells(const TPosition& Position, uint8_t Mark);
