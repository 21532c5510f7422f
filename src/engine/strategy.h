// The first player's winning strategy: win at once; else block the
// opponent's one three; else the dictionary's strategic move; else a forced
// win. The forced win is searched in the canonical frame and mapped back, so
// that the strategy answers alike in positions the 192 maps make equal, and a
// proof over one position of each class covers them all. Each answer is a
// function of the position alone: the search starts afresh every time, so the
// proof walk and the game make the same move.
#pragma once

#include <cstdint>

#include "engine/dictionary.h"
#include "model/symmetry.h"

namespace engine {

// The longest chain of threes the strategy's forced win looks for, and the
// work it may spend on one (ample for every position the strategy reaches:
// the proof walk finds no position it leaves unanswered).
constexpr int StrategyThrees = 40;
constexpr uint64_t StrategyNodes = 2000000;
constexpr uint64_t StrategyShortNodes = 200000;  // for the shortest wins first

// The strategy's move for the first player (to move) or NoCell (a gap: no
// rule gives a move). rule names the rule that gave it; nodes, when given,
// gets the work of the forced-win search.
uint8_t StrategyMove(const TDictionary& dictionary, TPlanes position, const char** rule = nullptr,
                     uint64_t* nodes = nullptr);

// The same seen through one of the 192 maps: the position mapped, answered
// and the answer mapped back. This is the move "Мастер" plays as the first
// player in a game drawn with that map, and the one the proof walk checks.
uint8_t MappedStrategyMove(const TDictionary& dictionary, TPlanes position, int map, const char** rule = nullptr,
                           uint64_t* nodes = nullptr);

}  // namespace engine
