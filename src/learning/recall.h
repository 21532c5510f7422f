// Recall of stored moves for the computer and the start-up check of the
// knowledge base. The game module calls these with its own state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "learning/knowbase.h"
#include "model/position.h"
#include "model/random.h"

// The stored move for the position before the computer's move, or NoCell.
// The matching node's move is gathered under every orientation that turns it
// into `before` (up to 64 candidates, repeats included); candidates that cannot
// be played on `before` are dropped first, and then one uniform draw
// (random.Below(count), only when a candidate is left) picks among the rest.
uint8_t RecallMove(const TKnowBase& base, const TPosition& before, TRandom& random);

// True when every node from Heads[0] to the end of the list has a move that
// can be played on its position. On the first that cannot, detail becomes
// "n MoveCount Move" (n = nodes checked before it) and the result is false.
bool CheckKnowBase(const TKnowBase& base, std::string& detail);

// Records only a damaged file holds, which the computer never uses: a cell
// value of 3, a full board, a move that cannot be played, or a place in the
// list that no walk of a group reaches (out of order).
std::size_t DamagedRecords(const TKnowBase& base);
