// Small positions for tests, written cell by cell.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <stdexcept>
#include <string_view>

#include "model/position.h"

// Arbitrary cell contents (any counts of each mark), MoveCount = marks on the board.
inline TPosition PositionWith(std::initializer_list<int> ones, std::initializer_list<int> twos = {},
                              std::initializer_list<int> threes = {}) {
  uint8_t packed[16] = {};
  auto put = [&](int cell, int value) {
    packed[cell / 4] = uint8_t(packed[cell / 4] | value << (6 - 2 * (cell % 4)));
  };
  for (int c : ones) put(c, 1);
  for (int c : twos) put(c, 2);
  for (int c : threes) put(c, 3);
  TPosition p;
  p.Unpack(packed);
  return p;
}

// 64 characters in cell order: '.' empty, 'X' mark 1, 'O' mark 2.
inline TPosition PositionFromText(std::string_view text) {
  if (text.size() != 64) throw std::invalid_argument("board text needs 64 characters");
  uint8_t packed[16] = {};
  for (int cell = 0; cell < 64; ++cell) {
    int value = text[cell] == 'X' ? 1 : text[cell] == 'O' ? 2 : 0;
    packed[cell / 4] = uint8_t(packed[cell / 4] | value << (6 - 2 * (cell % 4)));
  }
  TPosition p;
  p.Unpack(packed);
  return p;
}

// A position of n marks each, no line completed, drawn from rng.
inline TPlanes RandomPlanes(std::mt19937_64& rng, int n) {
  for (;;) {
    TPlanes p;
    for (int k = 0; k < 2 * n;) {
      const uint64_t bit = uint64_t(1) << (rng() % 64);
      if ((p.X | p.O) & bit) continue;
      (k % 2 ? p.O : p.X) |= bit;
      ++k;
    }
    bool done = false;
    for (uint64_t line : LineMasks()) done = done || (line & p.X) == line || (line & p.O) == line;
    if (!done) return p;
  }
}
