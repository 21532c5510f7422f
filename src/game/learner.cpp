/*
 * Plays the learning level and decides which moves enter the knowledge base. A turn runs through
 * tactics, recall, plane defence and a random draw, and the first stage with a cell ends it. The
 * learner carries the lost flag from turn to turn, and the opponent's moves are classified as they
 * come. After a won game the winner's flagged entries are stored, so flags must be set in the
 * record before the game ends.
 */
#include "game/learner.h"

#include <algorithm>
#include <utility>

#include "learning/recall.h"

TCascadeTurn CascadeTurn(const TKnowBase& base, const TPosition& board, uint8_t m, uint8_t lost, TRandom& random) {
  TCascadeTurn turn;
  turn.Lost = lost;
  TPosition position;
  position.Assign(board);
  const uint8_t o = uint8_t(3 - m);
  auto play = [&](uint8_t cell, TStage stage) {
    turn.Cell = cell;
    turn.Stage = stage;
    return turn;
  };

  // The tactical scans run upwards from cell 0, so the lowest matching cell is played and random
  // stays untouched.
  for (uint8_t c = 0; c < 64; ++c)
    if (position.MoveCompletesLine(c, m)) return play(c, TStage::Win);
  for (uint8_t c = 0; c < 64; ++c)
    if (position.MoveCompletesLine(c, o)) return play(c, TStage::Block);
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && position.IsDoubleThreat(c, m)) return play(c, TStage::DoubleThreat);
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && ForcedWin(position, c, m)) {
      turn.Note = std::to_string(c) + "-" + std::to_string(position.ThreatCell(c, m));
      return play(c, TStage::ForcedWin);
    }
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && position.IsDoubleThreat(c, o)) return play(c, TStage::BlockDoubleThreat);

  TLosingCells& losing = turn.Losing;
  losing = FindLosingCells(position, m);
  // Detail is set only from here on, which is how Move knows that this turn has fresh losing cells
  // to keep.
  turn.Detail = std::to_string(losing.Count);
  // When every empty cell loses, the mask is cleared so that the later stages are not barred from
  // all of them. Count keeps its value.
  if (64 - position.MoveCount == losing.Count) {
    turn.Lost = 1;
    losing.Mask = 0;
  }

  const uint8_t recalled = RecallMove(base, position, random);
  if (recalled != NoCell) {
    TPosition check = position;
    if (check.Play(recalled)) return play(recalled, TStage::Recall);
    // Recall offers only playable moves, so this cannot happen; should it,
    // the turn still goes on to place a mark rather than leave none.
    turn.Note = "Error";
  }

  const uint8_t defence = PlaneDefence(position, m, losing, random);
  if (defence != NoCell) {
    turn.Learn = turn.Lost ? 0 : 1;
    return play(defence, TStage::PlaneDefence);
  }

  for (int attempt = 1; attempt <= 4; ++attempt) {
    const int range = std::max(0, 64 - int(position.MoveCount) - int(losing.Count));
    // r is a 1-based rank among the empty cells not marked as losing. With 10 moves made and 4
    // losing cells, range is 50 and r runs from 1 to 50; the loop below counts up to the r-th such
    // cell.
    const uint8_t r = uint8_t(random.Below(uint32_t(range)) + 1);
    std::string text = std::to_string(r);
    text.insert(text.begin(), 'r');
    turn.Note = std::move(text);
    uint8_t counter = 0;
    uint8_t candidate = NoCell;
    for (uint8_t c = 0; c < 64; ++c)
      if (position.CellAt(c) == 0 && losing[c] == 0 && ++counter == r) {
        candidate = c;
        break;
      }
    if (candidate == NoCell) continue;
    // Weak cells are refused on the first three attempts; the fourth takes one, so that the turn
    // need not end without a move.
    if (TPosition::IsWeakCell(candidate) && attempt < 4) continue;
    turn.Learn = turn.Lost ? 0 : 1;
    return play(candidate, TStage::Random);
  }
  return turn;
}

void TLearner::NewGame(uint8_t mark) {
  (void)mark;
  ComputerLost = 0;
}

TPlayerMove TLearner::Move(const TPosition& position, uint8_t mark) {
  TCascadeTurn turn = CascadeTurn(FBase, position, mark, ComputerLost, FRandom);
  // CascadeTurn can raise this flag but never lowers it, so it holds until NewGame.
  ComputerLost = turn.Lost;
  if (turn.Note) FNote = std::move(*turn.Note);
  if (turn.Detail) FDetail = std::move(*turn.Detail);
  // A turn that ends before stage 6 leaves the cells of the last one that got there.
  if (turn.Detail) FLosing = turn.Losing;
  return {turn.Cell, turn.Stage, turn.Learn};
}

// The record told is the game's own, which the learner holds to flag and learn.
void TLearner::OpponentMoved(const TGameRecord& record, uint8_t n, const TPosition& board) {
  (void)record;
  ClassifyMove(n, board);
}

void TLearner::GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) {
  (void)record, (void)board;
  if (winner != 0) LearnFromGame();
}

void TLearner::ClassifyMove(uint8_t n, const TPosition& board) {
  if (n == 0 || n > FRecord.MoveNo) return;
  THistoryEntry& entry = FRecord.History[n];
  entry.Node = nullptr;
  entry.Learn = 0;
  const uint8_t c = entry.Move;
  if (c >= 64) return;
  const uint8_t mark = board.CellAt(c);
  if (mark != 1 && mark != 2) return;
  const uint8_t o = uint8_t(3 - mark);
  const TPosition& before = entry.Before;
  TPosition work = before;
  // The cascade finds such moves by its own tactics before it reaches recall, so storing them
  // would add nothing. ForcedWin gets a copy, which keeps the record's Before as it was.
  if (before.MoveCompletesLine(c, o) || before.IsDoubleThreat(c, mark) || ForcedWin(work, c, mark) ||
      before.IsDoubleThreat(c, o))
    return;
  uint8_t stored = NoCell, A = 0, B = 0, C = 0;
  TKnowNode* node = nullptr;
  // An unknown position is flagged with no node, so its move is added. A known one with another
  // move is flagged with its node, so that move is replaced; the same move needs no learning.
  if (!FBase.Find(before, stored, A, B, C, node)) {
    entry.Learn = ComputerLost ? 0 : 1;
    return;
  }
  if (stored == c || ComputerLost) return;
  entry.Learn = 1;
  entry.Node = node;
}

void TLearner::LearnFromGame() {
  // The winner made the last move, so its entries share the parity of MoveNo: 1, 3, 5, 7 for a
  // game of 9 moves, 2, 4, 6, 8 for one of 10. The last move itself is left out, since the cascade
  // completes lines unaided.
  for (int n = FRecord.MoveNo % 2 == 1 ? 1 : 2; n < FRecord.MoveNo; n += 2) {
    THistoryEntry& entry = FRecord.History[n];
    if (entry.Learn != 1) continue;
    TPosition work;
    work.Assign(entry.Before);
    if (work.Play(entry.Move))
      FBase.Remember(entry.Node, entry.Before, entry.Move);
    else
      FNote = "Error " + std::to_string(n);
    // Clearing the flag keeps a second call from storing the same move again.
    entry.Learn = 0;
  }
}
