// The levels of the ladder besides the learning cascade and "Мастер":
// "Новичок" and "Любитель" play like people who are learning the game, and
// "Знаток" searches. Each draws only from the generator it is handed, so a
// seeded game replays exactly; none of them reads or writes the knowledge base.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/master.h"
#include "game/levels.h"
#include "game/masterplayer.h"
#include "game/player.h"
#include "model/random.h"

// The lines a weak player looks at: the 40 lines inside the layers, and for
// the stronger of the two the 16 verticals as well. The diagonals across the
// layers (16 in the upright planes, 4 through the cube) stay unseen.
enum class TSight : uint8_t { Layers, LayersAndVerticals };
// The masks of the lines seen, in the board's line order.
const std::vector<uint64_t>& SeenLines(TSight sight);

// How a weak player thinks: what it sees, how often a three of the
// opponent's that it sees goes unnoticed (one in MissOneIn, 0: never), and
// whether it looks for the double threats it can make or must stop.
struct TLearnerStyle {
  TSight Sight = TSight::Layers;
  uint32_t MissOneIn = 0;
  bool DoubleThreats = false;
};

// A player who sees only some lines: wins with a three it sees, blocks a
// three it sees (unless it overlooks it), makes and stops the double threats
// it sees when its style says so, and otherwise builds on its open lines,
// where it has most marks, drawing among the equally good cells.
class TSightedPlayer : public TPlayer {
public:
  TSightedPlayer(const TLearnerStyle& style, TRandom& random) : FStyle(style), FRandom(random) {}
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;

private:
  TLearnerStyle FStyle;
  TRandom& FRandom;
};

// "Знаток": the engine's searches without the strategy dictionary, by a
// fixed work per move: its own forced wins by chains of threes, the defence
// against the ones it sees for the opponent, then a short alpha-beta. Each
// game it looks through a variation drawn from the generator at its start,
// and as "Мастер" does, it remembers the session's games, so that a line
// that beat it once is not replayed against it for ever.
class TExpertPlayer : public TEnginePlayer {
public:
  // The work per move: small enough for a quick answer, and what keeps it
  // below "Мастер".
  static constexpr uint64_t Nodes = 10000;

  using TEnginePlayer::TEnginePlayer;
  TPlayerMove Move(const TPosition& position, uint8_t mark) override;

private:
  engine::TMaster FEngine;  // never given a dictionary
};

// The styles of "Новичок" and "Любитель".
TLearnerStyle NoviceStyle();
TLearnerStyle AmateurStyle();

// The player of a level that needs nothing but a generator: "Новичок",
// "Любитель" or "Знаток"; null for the learning cascade and "Мастер".
std::unique_ptr<TPlayer> MakeLadderPlayer(TLevel level, TRandom& random);
