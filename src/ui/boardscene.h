// What either view of the board shows beyond the cells themselves, gathered
// for one frame: the cube view draws all of it, the layers' overlay the line
// guide and the threes.
#pragma once

#include <QColor>
#include <cstdint>

#include "view/boardview.h"

struct TBoardScene {
  // The position, the colours, the cursor (Highlighted) and the hint.
  const TBoardView* Board = nullptr;
  uint8_t LastMove = NoCell;
  bool BlinkShown = false;  // the cells of the won lines show the blink colour now
  bool LineGuide = false;   // the lines through the cursor cell
  bool Threes = false;      // the empty cells that complete a three
  uint64_t Outlined = 0;    // more cells outlined like the hint: a proof's cells, a line just won
};

// 0x00BBGGRR as a QColor.
inline QColor ColorOf(uint32_t Color) {
  return QColor(int(Color & 0xFF), int(Color >> 8 & 0xFF), int(Color >> 16 & 0xFF));
}
