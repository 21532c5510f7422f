#include "learning/recall.h"


namespace {

bool Playable(const TPosition& position, uint8_t move) {
  TPosition work;
  work.Assign(position);  // GameOver of the work copy stays 0
  return work.Play(move);
}

}  // namespace

uint8_t RecallMove(const TKnowBase& base, const TPosition& before, TRandom& random) {
  uint8_t move, A, B, C;
  TKnowNode* node;
  if (!base.Find(before, move, A, B, C, node)) return NoCell;

  uint8_t candidates[64];
  unsigned count = 0;
  // A damaged record can give a move outside the board or on a taken cell;
  // dropping it here keeps the computer's turn from ever failing to play.
  if (Playable(before, move)) candidates[count++] = move;
  for (;;) {
    uint8_t work = node->Move;
    if (!node->Position.FindRotation(before, work, A, B, C)) break;
    if (Playable(before, work)) candidates[count++] = work;
  }
  if (count == 0) return NoCell;
  return candidates[random.Below(count)];
}

bool CheckKnowBase(const TKnowBase& base, std::string& detail) {
  unsigned n = 0;
  for (const TKnowNode* node = base.Heads[0]; node; node = node->Next) {
    if (!Playable(node->Position, node->Move)) {
      detail = std::to_string(n) + " " + std::to_string(node->Position.MoveCount) + " " +
               std::to_string(node->Move);
      return false;
    }
    ++n;
  }
  return true;
}

std::size_t DamagedRecords(const TKnowBase& base) {
  std::size_t damaged = 0;
  bool inRun = false;  // inside the run of nodes a walk of some group reaches
  unsigned runCount = 0;
  for (const TKnowNode* node = base.First(); node; node = node->Next) {
    const unsigned count = node->Position.MoveCount;
    if (count < 64 && base.Heads[count] == node) {
      inRun = true;
      runCount = count;
    } else if (count != runCount) {
      inRun = false;
    }
    const bool reached = inRun && count == runCount;
    if (!reached || node->Position.CellsWith(3) != 0 || !Playable(node->Position, node->Move)) ++damaged;
  }
  return damaged;
}
