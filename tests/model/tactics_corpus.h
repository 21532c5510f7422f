// Positions from seeded games, for the differential test of the tactics and
// for their benchmark. Two kinds of game:
// - random games, played on to the full board (a completed line does not stop
//   them), so every move count 0..63 appears;
// - games of a simple tactical player (win, block, double threat, forced win,
//   often a threat, else random), which stop at a win and are rich in threats.
// The corpus has its own generator and leaves the program's one untouched.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "model/position.h"
#include "model/tactics.h"

namespace corpus {

inline uint8_t RandomEmpty(const TPosition& p, std::mt19937& rng, uint64_t among) {
  std::vector<uint8_t> cells;
  for (uint8_t c = 0; c < 64; ++c)
    if (among >> c & 1 && p.CellAt(c) == 0) cells.push_back(c);
  if (cells.empty()) return NoCell;
  return cells[std::uniform_int_distribution<size_t>(0, cells.size() - 1)(rng)];
}

// Every position of each game, from the empty board to 63 marks.
inline std::vector<TPosition> RandomGames(uint32_t seed, int games) {
  std::mt19937 rng(seed);
  std::vector<TPosition> out;
  for (int g = 0; g < games; ++g) {
    TPosition p;
    while (p.MoveCount < 64) {
      out.push_back(p);
      p.Play(RandomEmpty(p, rng, ~uint64_t(0)));
    }
  }
  return out;
}

inline uint8_t TacticalMove(TPosition& p, std::mt19937& rng) {
  const uint8_t m = p.SideToMove(), o = uint8_t(3 - m);
  uint64_t win = 0, block = 0, fork = 0, forced = 0, threat = 0;
  for (uint8_t c = 0; c < 64; ++c) {
    if (p.CellAt(c) != 0) continue;
    const uint64_t bit = CellBit(c);
    if (p.MoveCompletesLine(c, m)) win |= bit;
    if (p.MoveCompletesLine(c, o)) block |= bit;
    if (p.IsDoubleThreat(c, m)) fork |= bit;
    if (p.ThreatCell(c, m) != NoCell) {
      threat |= bit;
      if (ForcedWin(p, c, m)) forced |= bit;
    }
  }
  for (uint64_t choice : {win, block, fork, forced})
    if (choice) return RandomEmpty(p, rng, choice);
  if (threat && rng() % 3 == 0) return RandomEmpty(p, rng, threat);
  return RandomEmpty(p, rng, ~uint64_t(0));
}

// Every position of each game up to the move that completes a line.
inline std::vector<TPosition> TacticalGames(uint32_t seed, int games) {
  std::mt19937 rng(seed);
  std::vector<TPosition> out;
  for (int g = 0; g < games; ++g) {
    TPosition p;
    // A few random opening moves, so that the games differ early.
    while (p.MoveCount < 64) {
      out.push_back(p);
      const uint8_t move = p.MoveCount < 4 ? RandomEmpty(p, rng, ~uint64_t(0)) : TacticalMove(p, rng);
      const bool wins = p.MoveCompletesLine(move, p.SideToMove());
      p.Play(move);
      if (wins) break;
    }
  }
  return out;
}

// Mid-game positions (9..58 marks) from both kinds of game.
inline std::vector<TPosition> MidGame(uint32_t seed, size_t randomCount, size_t tacticalCount) {
  std::vector<TPosition> out;
  auto take = [&](const std::vector<TPosition>& from, size_t count) {
    std::mt19937 rng(seed);
    std::vector<TPosition> mid;
    for (const TPosition& p : from)
      if (p.MoveCount >= 9 && p.MoveCount <= 58) mid.push_back(p);
    for (size_t k = 0; k < count && !mid.empty(); ++k)
      out.push_back(mid[std::uniform_int_distribution<size_t>(0, mid.size() - 1)(rng)]);
  };
  take(RandomGames(seed, int(randomCount / 20 + 1)), randomCount);
  take(TacticalGames(seed + 1, int(tacticalCount / 10 + 1)), tacticalCount);
  return out;
}

}  // namespace corpus
