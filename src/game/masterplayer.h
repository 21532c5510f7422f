// The level "Мастер" as a player: the engine's move through the variation
// drawn for each game, and the memory of the session's games.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/master.h"
#include "game/player.h"
#include "model/random.h"

// The dictionary of "Мастер", for the game and the lab alike: only a plain
// file of a dictionary's size is handed to the reader; file faults carry the
// file layer's texts ("File not found", ...).
engine::TLoadResult CheckDictionaryFile(const std::string& fileName);
engine::TLoadResult LoadMasterDictionary(engine::TMaster& master, const std::string& fileName);

// How "Мастер" is asked for a move, by the game and by the lab alike: by work
// when nodes is set (the same move on every machine), else by time; through
// the variation of the game in progress; consulting and tracing the memory of
// the session when one is given.
engine::TMasterMove MasterChoice(const engine::TMaster& master, const TPosition& position,
                                 std::chrono::milliseconds budget, uint64_t nodes, engine::TVariation variation = {},
                                 engine::TLossMemory* memory = nullptr);

// What "Мастер" may spend on a move. The window waits for it, so the time
// stays short; a node budget instead makes its play the same everywhere.
struct TMasterBudget {
  std::chrono::milliseconds Time{200};
  uint64_t Nodes = 0;
};

// A player of the engine's searches: each game it looks at the board
// through a variation drawn from the game's generator, and it remembers the
// session's games (TLossMemory).
class TEnginePlayer : public TPlayer {
public:
  // random: the game's generator, which the variations are drawn from.
  explicit TEnginePlayer(TRandom& random) : FRandom(random) {}

  // Draws the game's variation (three draws of the game's generator).
  void NewGame(uint8_t mark) override;
  // Remembers how the game's lines ended.
  void GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) override;

  engine::TVariation Variation() const { return FVariation; }
  const engine::TLossMemory& Memory() const { return FMemory; }

protected:
  TRandom& FRandom;
  engine::TVariation FVariation;
  // The games lost as the second player in this session, and the ones won
  // as the first.
  engine::TLossMemory FMemory;
  uint8_t FMark = 2;
};

class TMasterPlayer : public TEnginePlayer {
public:
  TMasterPlayer(const engine::TMaster& master, const TMasterBudget& budget, TRandom& random)
      : TEnginePlayer(random), FMaster(master), FBudget(budget) {}

  TPlayerMove Move(const TPosition& position, uint8_t mark) override;

  // The move for the side to move without consulting the memory (a hint), or NoCell.
  uint8_t Hint(const TPosition& position) const;
  // A game at another level: no variation of its own.
  void Leave() { FVariation = {}; FMemory.Begin(); }

private:
  const engine::TMaster& FMaster;
  const TMasterBudget& FBudget;
};
