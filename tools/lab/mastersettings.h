// How "Мастер" is asked for a move in the lab.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TMasterSettings {
  std::string Dictionary;  // empty: the default dictionary (see master.h)
  int BudgetMs = 200;      // time per move, as in the game
  uint64_t Nodes = 0;      // when set: work per move instead of time (repeatable)
  std::optional<int> Map;  // when set: every game through this map (else drawn)
  bool Forget = false;     // `match`, `train`, `play`: no memory of lost games from one game to the next
};
