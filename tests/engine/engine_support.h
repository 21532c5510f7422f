// Helpers of the engine tests: the shipped dictionary, positions drawn at
// random, and moves applied to bit planes.
#pragma once

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/lines.h"
#include "model/symmetry.h"
#include "support/fixtures.h"

#ifndef ZORVEL_SOURCE
#define ZORVEL_SOURCE "."
#endif

inline std::string DictionaryPath() {
  const char* root = std::getenv("ZORVEL_SOURCE_DIR");
  return std::string(root ? root : ZORVEL_SOURCE) + "/data/qubic.dictionary.txt";
}

inline std::string DictionaryText() {
  std::ifstream in(DictionaryPath(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The dictionary's entries, read the plain way (marks and runs of empty
// cells, then the move), apart from the loader they check.
struct TEntry {
  TPlanes Position;
  int Move = 0;
  std::string Line;
};

inline std::vector<TEntry> DictionaryEntries() {
  std::vector<TEntry> entries;
  std::istringstream in(DictionaryText());
  std::string line;
  while (std::getline(in, line) && !line.starts_with("-----")) {
  }
  while (std::getline(in, line)) {
    TEntry e{{}, 0, line};
    int cell = 0;
    const std::size_t space = line.rfind(' ');
    for (std::size_t i = 0; i < space; ++i) {
      if (line[i] == 'x') e.Position.X |= uint64_t(1) << cell++;
      else if (line[i] == 'o') e.Position.O |= uint64_t(1) << cell++;
      else {
        int run = 0;
        for (; i < space && isdigit(static_cast<unsigned char>(line[i])); ++i) run = run * 10 + (line[i] - '0');
        --i;
        cell += run;
      }
    }
    e.Move = std::stoi(line.substr(space + 1));
    entries.push_back(e);
  }
  return entries;
}

