/*
 * Appends entries to the game record and rebuilds positions from it. An entry is opened with the
 * position before its move, and the caller fills in the move afterwards.
 */
#include "game/record.h"

bool TGameRecord::OpenEntry(const TPosition& before) {
  if (MoveNo >= 64) return false;
  ++MoveNo;
  THistoryEntry& entry = History[MoveNo];
  entry.Before.Clear();
  entry.Before.Assign(before);
  entry.Move = NoCell;
  entry.Learn = 0;
  entry.Node = nullptr;
  return true;
}

TPosition TGameRecord::PositionAfterLast() const {
  TPosition after;
  if (MoveNo == 0) return after;
  after.Assign(History[MoveNo].Before);
  after.Play(History[MoveNo].Move);
  return after;
}

bool TGameRecord::Consistent(const TPosition& board) const {
  if (MoveNo > 64) return false;
  TPosition expected;
  for (int i = 1; i <= MoveNo; ++i) {
    // Each stored Before is checked against a replay from the empty board, so a wrong move shows
    // up at the next entry or at the final comparison.
    const THistoryEntry& entry = History[i];
    if (!entry.Before.SameCells(expected) || entry.Before.MoveCount != expected.MoveCount) return false;
    if (!expected.Play(entry.Move)) return false;
  }
  return board.SameCells(expected) && board.MoveCount == expected.MoveCount;
}
