// A forced win of "Мастер"'s threat search written out move by move: the
// attacker's threes, the defender's forced blocks and the final double threat,
// so that a window can step through it and a test can replay it against every
// reply. Reviews and puzzles rest on these proofs and on nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/position.h"

namespace engine {

// The longest chain of threes looked for, as "Мастер" itself plays.
constexpr int ChainThrees = 40;

struct TWinProof {
  // The attacker's moves and the defender's forced blocks in turn, the
  // attacker's first and last. A block that makes a three of the defender's
  // is answered by the attacker's next move, which then blocks it.
  std::vector<uint8_t> Moves;
  // After the attacker's last move: the cells where it completes a line next,
  // two or more (a double threat); or, when the last move completed a line
  // itself, that line's cells.
  uint64_t Finish = 0;
  bool Completed = false;  // the last move completed a line

  bool Empty() const { return Moves.empty(); }
  uint8_t First() const { return Moves.empty() ? NoCell : Moves.front(); }
  // The attacker's moves that make threes: 0 for a line completed at once,
  // else the number of attacker moves (the last makes the double threat).
  int Threes() const { return Completed ? 0 : int(Moves.size() + 1) / 2; }
  // Every cell the proof names: a defence that takes none of them and makes
  // no three of its own leaves this win standing.
  uint64_t Cells() const;
};

struct TWinSearch {
  bool Found = false;
  // No win was found only because the search ran out of work: "no win" then
  // holds only as far as the bound shows.
  bool HitLimit = false;
  uint64_t Nodes = 0;  // positions searched, the chain's extraction included
  TWinProof Proof;
};

// The shortest forced win of own (to move) against other that the threat
// search proves within nodeLimit positions and maxThrees threes. The search
// starts afresh on every call, so the answer depends on the position and the
// bounds alone. The proof's first move is the search's own; the later moves
// come from searching each position of the chain again.
TWinSearch FindWin(uint64_t own, uint64_t other, uint64_t nodeLimit, int maxThrees = ChainThrees);

// Does proof win for own (to move) against every reply, checked by brute
// force apart from the search: each reply but the block lets the attacker
// complete a line at once, no block makes a line of the defender's, and the
// end is a completed line or a double threat the defender cannot answer with
// a line of its own. why, when given, gets the first fault.
bool ProofHolds(uint64_t own, uint64_t other, const TWinProof& proof, std::string* why = nullptr);

// The proof as text: "17 (18) 5 (6) 22 => 38 54" — the defender's blocks in
// brackets, the double threat's cells after "=>"; a line completed at once is
// "=> line".
std::string ProofText(const TWinProof& proof);
// The same with the cells' names (model/notation.h): "2b1 (2c1) 1b2 (1c2) 2c2 => 3c2 4c2".
std::string ProofNames(const TWinProof& proof);

// The cells of the lines through cell that own (with cell) completes.
uint64_t CompletedLines(uint64_t own, uint8_t cell);

}  // namespace engine
