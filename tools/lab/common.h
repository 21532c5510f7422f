// Helpers shared by the sub-commands of zorvel-lab: seeding, loading a
// knowledge base the game's way, turn-time figures and the bench signature.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games.h"

class TGame;

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start);

// Seeds the game's generator (random): the given seed, or one from the clock
// as the game does at start-up. The seed is returned so a run can be repeated.
uint64_t SeedGame(TRandom& random, const std::optional<uint64_t>& seed);

// Loads a knowledge base into the game. A file cut short is used with the
// records before the cut, as the game does, after a warning. missingOk: a
// missing file leaves the base empty (it is created when saved).
// False, with the reason on stderr, when the base cannot be used.
bool LoadKnowBase(TGame& game, const std::string& file, bool missingOk, bool damagedOk);

struct TPercentiles {
  double Median = 0, P99 = 0, Max = 0;
};
TPercentiles Percentiles(std::vector<double> v);

// 64-bit FNV-1a, over the bytes of every move the bench plays.
class TSignature {
public:
  void Add(uint8_t byte) {
    Hash ^= byte;
    Hash *= 0x100000001B3ull;
  }
  uint64_t Value() const { return Hash; }

private:
  uint64_t Hash = 0xCBF29CE484222325ull;
};

std::string Hex(uint64_t value);
void PrintTurnTimes(const TTurnTimes& times);
