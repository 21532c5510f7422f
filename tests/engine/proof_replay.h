// Replaying a proof of a forced win with the board model's own rules, apart
// from the bit arithmetic the engine proves it with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chain.h"
#include "engine/review.h"
#include "model/position.h"

// The cells where mark completes a line on position, by the model's test.
inline std::vector<uint8_t> LineCells(const TPosition& position, uint8_t mark) {
  std::vector<uint8_t> cells;
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && position.MoveCompletesLine(c, mark)) cells.push_back(c);
  return cells;
}

inline TPosition PositionAfter(const std::vector<uint8_t>& moves) {
  TPosition p;
  for (uint8_t m : moves)
    if (!p.Play(m)) ADD_FAILURE() << "move " << int(m) << " cannot be played";
  return p;
}

// The side to move after moves wins by proof against every reply: a move
// that completes a line ends it; before any other attacker move the defender
// has no line to complete (but the one the move blocks); each attacker move but the last leaves exactly one cell to
// complete a line, so every reply but the block loses at once, and the
// proof's next move is that block; the last move completes a line or leaves
// two cells to complete one.
inline ::testing::AssertionResult ReplayWins(const std::vector<uint8_t>& moves, const engine::TWinProof& proof) {
  TPosition p = PositionAfter(moves);
  const uint8_t attacker = p.SideToMove(), defender = uint8_t(3 - attacker);
  if (proof.Moves.empty() || proof.Moves.size() % 2 == 0)
    return ::testing::AssertionFailure() << "a proof ends with the attacker's move";
  for (std::size_t i = 0; i < proof.Moves.size(); i += 2) {
    const uint8_t move = proof.Moves[i];
    const std::string at = "attacker move " + std::to_string(i / 2 + 1) + " (" + std::to_string(move) + ")";
    if (p.CellAt(move) != 0) return ::testing::AssertionFailure() << at << ": the cell is taken";
    const bool completes = p.MoveCompletesLine(move, attacker);
    for (uint8_t c : LineCells(p, defender))
      if (c != move && !completes)
        return ::testing::AssertionFailure() << at << ": the defender completes a line at " << int(c);
    p.Play(move);
    if (completes)
      return i + 1 == proof.Moves.size() ? ::testing::AssertionSuccess()
                                         : ::testing::AssertionFailure() << at << ": a line before the end";
    const std::vector<uint8_t> threats = LineCells(p, attacker);
    if (i + 1 == proof.Moves.size())
      return threats.size() >= 2 ? ::testing::AssertionSuccess()
                                 : ::testing::AssertionFailure() << at << ": the end is no double threat";
    if (threats.size() != 1) return ::testing::AssertionFailure() << at << ": " << threats.size() << " threats";
    if (proof.Moves[i + 1] != threats[0])
      return ::testing::AssertionFailure() << at << ": the defender's block is " << int(threats[0]) << ", not "
                                           << int(proof.Moves[i + 1]);
    p.Play(threats[0]);
  }
  return ::testing::AssertionFailure() << "unreachable";
}

// The side to move after moves wins by a quiet move's proof against every
// reply: the quiet move takes an empty cell, completes no line, makes no
// three and leaves the defender no line to complete; then after EVERY empty
// cell the defender may take, the answer the proof gives for that reply (a
// chain of its own, the threatened one, or the forced block of the reply's
// three as a quiet move again) replays as above.
inline ::testing::AssertionResult ReplayQuietWins(const std::vector<uint8_t>& moves, const engine::TQuietProof& proof) {
  TPosition p = PositionAfter(moves);
  const uint8_t attacker = p.SideToMove(), defender = uint8_t(3 - attacker);
  const uint8_t quiet = proof.Quiet;
  if (quiet >= 64 || p.CellAt(quiet) != 0) return ::testing::AssertionFailure() << "no quiet move on an empty cell";
  if (p.MoveCompletesLine(quiet, attacker)) return ::testing::AssertionFailure() << "the quiet move completes a line";
  p.Play(quiet);
  if (!LineCells(p, attacker).empty()) return ::testing::AssertionFailure() << "the quiet move makes a three";
  if (!LineCells(p, defender).empty())
    return ::testing::AssertionFailure() << "the defender completes a line after the quiet move";
  std::vector<uint8_t> line = moves;
  line.push_back(quiet);
  for (uint8_t reply = 0; reply < 64; ++reply) {
    if (p.CellAt(reply) != 0) continue;
    const engine::TQuietAnswer* answer = nullptr;
    for (const engine::TQuietAnswer& a : proof.Answers)
      if (a.Reply == reply) answer = &a;
    line.push_back(reply);
    const ::testing::AssertionResult holds = !answer               ? ReplayWins(line, proof.Threat)
                                             : answer->Then.empty() ? ReplayWins(line, answer->Win)
                                                                    : ReplayQuietWins(line, answer->Then.front());
    line.pop_back();
    if (!holds) return ::testing::AssertionFailure() << "against the reply " << int(reply) << ": " << holds.message();
  }
  return ::testing::AssertionSuccess();
}
