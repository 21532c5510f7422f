// Helpers of the engine tests: the shipped dictionary, positions drawn at
// random, and moves applied to bit planes.
#pragma once

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/bits.h"
#include "engine/symmetry.h"

inline std::string DictionaryPath() {
  const char* root = std::getenv("ZORVEL_SOURCE_DIR");
  return std::string(root ? root : ".") + "/data/qubic.dictionary.txt";
}

inline std::string DictionaryText() {
  std::ifstream in(DictionaryPath(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A position of n marks each, no line completed, drawn from rng.
inline engine::TPlanes RandomPlanes(std::mt19937_64& rng, int n) {
  for (;;) {
    engine::TPlanes p;
    for (int k = 0; k < 2 * n;) {
      const uint64_t bit = uint64_t(1) << (rng() % 64);
      if ((p.X | p.O) & bit) continue;
      (k % 2 ? p.O : p.X) |= bit;
      ++k;
    }
    bool done = false;
    for (uint64_t line : engine::LineMasks()) done = done || (line & p.X) == line || (line & p.O) == line;
    if (!done) return p;
  }
}
