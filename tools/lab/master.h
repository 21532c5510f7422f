// "Мастер" in the lab: where its dictionary is found, the engine as an
// opponent, a plain fixed-depth alpha-beta opponent, and whole games of
// "Мастер" against any opponent.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine.h"
#include "engine/master.h"
#include "mastersettings.h"
#include "opponents.h"

// The dictionary zorvel-lab uses without --dict: data/qubic.dictionary.txt
// under $ZORVEL_SOURCE_DIR, else share/zorvel/ next to the installed binary,
// else the nearest data/ folder above the binary (a build tree).
std::string DefaultDictionary();


namespace CLI {
class App;
}
// --dict, --budget and --nodes on a sub-command.
void AddMasterOptions(CLI::App* cmd, TMasterSettings& settings);

// A loaded "Мастер"; throws std::runtime_error with the loader's message
// when the dictionary cannot be used.
std::unique_ptr<engine::TMaster> LoadMaster(const TMasterSettings& settings);

// The variation of a new game of "Мастер", drawn from random as the game
// draws it (the settings' --map, when given, replaces the map drawn).
engine::TVariation MasterVariation(const TMasterSettings& settings, TRandom& random);

// One move of "Мастер" by the settings' budget, through the game's variation.
engine::TMasterMove MasterMove(const engine::TMaster& master, const TMasterSettings& settings, const TPosition& position,
                   engine::TVariation variation, engine::TLossMemory* memory = nullptr);

// "Мастер" as an opponent: its variations come from the opponent's own
// generator, so that they never shift the computer's draws. As the second
// player it remembers the games of the run it lost, as the game does for a
// session (unless --forget).
class TMasterOpponent : public TPlayer {
public:
  TMasterOpponent(const TMasterSettings& settings, uint64_t seed);
  void NewGame(uint8_t mark) override;
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;
  void GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) override;

private:
  TMasterSettings Settings;
  std::unique_ptr<engine::TMaster> Master;
  TLabRandom Rng;
  engine::TVariation Variation;
  engine::TLossMemory Memory;
  bool Second = false;  // "Мастер" answers in this game
};

// What "Мастер"'s moves in a run of games did: their times, and the depth
// its alpha-beta completed on the moves that reached it.
struct TMasterTurns {
  TTurnTimes Times;
  std::vector<int> Depths;
};
void PrintMasterTurns(const TMasterTurns& turns);

// A plain fixed-depth negamax alpha-beta with an open-lines evaluation; among
// equally good moves it draws one at random.
class TSearchOpponent : public TRandomOpponent {
public:
  TSearchOpponent(int depth, uint64_t seed) : TRandomOpponent(seed), Depth(depth) {}
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;

private:
  int Depth;
};

// The cascade of the game (the learning computer, with the knowledge base it
// was given and never learning) as an opponent of "Мастер": each move a turn
// of the learning player on the board as it stands, drawing from the game's
// generator.
class TCascadeOpponent : public TPlayer {
public:
  explicit TCascadeOpponent(TLabEngine& engine) : Engine(engine) {}
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;

private:
  TLabEngine& Engine;
};

// "Мастер" against an opponent on a plain board; 'X', 'O' or 'D'. The game's
// variation is drawn from random at its start (MasterVariation); the opponent
// is told every move of "Мастер" (the last one too) and the end; the time and
// depth of every move of "Мастер" go into turns. With a memory, "Мастер" as
// the second player remembers the game if it loses it, as in the game
// window's session. played, when given, gets the game's moves.
char MasterGame(const engine::TMaster& master, const TMasterSettings& settings, TRandom& random, TPlayer& opponent,
                bool masterOpens, TMasterTurns& turns, engine::TLossMemory* memory = nullptr,
                std::vector<uint8_t>* played = nullptr);
