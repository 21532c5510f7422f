// The game record, the moves of the game in progress.
//
// Entries are numbered 1..64 as the moves are: History[i] is the i-th move,
// History[0] is never used. Entries above MoveNo are dead and hold leftovers
// of earlier games or of moves taken back.
#pragma once

#include <array>
#include <cstdint>

#include "learning/knowbase.h"
#include "model/position.h"

struct THistoryEntry {
  TPosition Before;           // the position before the move (its GameOver unused)
  uint8_t Move = NoCell;      // the cell played; NoCell only if a turn placed nothing
  uint8_t Learn = 0;          // 1: store the move in the knowledge base if its side wins
  TKnowNode* Node = nullptr;  // learning replaces this node's move instead of adding one
};

struct TGameRecord {
  std::array<THistoryEntry, 65> History{};  // 1..64
  uint8_t MoveNo = 0;         // entries in use, 0..64
  uint8_t ComputerFirst = 0;  // 1: the computer opens the current game and has mark 1

  // Opens entry MoveNo + 1 (Learn 0, Node none) with the given Before; false
  // (nothing changed) when all 64 entries are in use.
  bool OpenEntry(const TPosition& before);
  // The position after the last entry's move, rebuilt from the record alone:
  // the empty position when MoveNo is 0.
  TPosition PositionAfterLast() const;
  // The record invariant against the board: entry 1 starts from the empty
  // board, each entry starts where the one before ended, and the board is
  // where the last entry ended.
  bool Consistent(const TPosition& board) const;
};
