#include "common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "game/game.h"
#include "learning/fileerror.h"
#include "model/random.h"

double SecondsSince(TClock::time_point start) { return std::chrono::duration<double>(TClock::now() - start).count(); }

uint64_t SeedGame(TRandom& random, const std::optional<uint64_t>& seed) {
  const uint64_t value = seed ? *seed : uint64_t(TClock::now().time_since_epoch().count());
  random.Seed(value);
  return value;
}

bool LoadKnowBase(TGame& game, const std::string& file, bool missingOk, bool damagedOk) {
  try {
    game.LoadKnowBase(file);
  } catch (const TFileError& e) {
    const std::string text = e.what();
    if (missingOk && text == TFileError::NotFound().what()) {
      std::cerr << "zorvel-lab: " << file << ": " << text << " (starting with an empty knowledge base)\n";
      return true;
    }
    if (damagedOk && text == TFileError::ReadBeyondEnd().what()) {
      std::cerr << "zorvel-lab: " << file << ": " << text << " (" << game.KnowBase().Count()
                << " whole records loaded)\n";
      return true;
    }
    std::cerr << "zorvel-lab: " << file << ": " << text << "\n";
    return false;
  }
  return true;
}

TPercentiles Percentiles(std::vector<double> v) {
  TPercentiles p;
  if (v.empty()) return p;
  std::sort(v.begin(), v.end());
  p.Median = v[v.size() / 2];
  p.P99 = v[std::min(v.size() - 1, std::size_t(std::ceil(0.99 * double(v.size()))) - 1)];
  p.Max = v.back();
  return p;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

void PrintTurnTimes(const TTurnTimes& times) {
  const TPercentiles p = Percentiles(times);
  std::printf("time per computer turn: median %.3f ms, p99 %.3f ms, max %.3f ms (%zu turns)\n", p.Median * 1e3,
              p.P99 * 1e3, p.Max * 1e3, times.size());
}
