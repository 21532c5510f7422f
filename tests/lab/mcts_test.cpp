// The plain Monte-Carlo tree search behind `mcts:N`: it wins, blocks and
// sees a double threat one move ahead, and a seed fixes its moves.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "mcts.h"
#include "model/lines.h"

namespace {

uint64_t Cells(std::initializer_list<int> cells) {
  uint64_t set = 0;
  for (int c : cells) set |= CellBit(uint8_t(c));
  return set;
}

TEST(LabMcts, WinsBlocksAndSeesDoubleThreats) {
  // Cells: 0..3 the first row of the bottom layer, 0, 4, 8, 12 its first column.
  const struct {
    const char* Name;
    uint64_t Own, Other;
    uint64_t Good;  // the moves that are right
  } cases[] = {
      // Both have a line to complete: the own win comes before the block.
      {"win", Cells({0, 1, 2, 40}), Cells({16, 17, 18, 45}), Cells({3})},
      {"block", Cells({5, 42, 27}), Cells({0, 1, 2}), Cells({3})},
      // 0 makes two threes at once (row and column): a win in three plies.
      {"double threat", Cells({1, 2, 4, 8}), Cells({22, 37, 51, 60}), Cells({0})},
      // The other side threatens that double three: 0 takes it, 3 or 12 spoils one line.
      {"its prevention", Cells({22, 37, 51}), Cells({1, 2, 4, 8}), Cells({0, 3, 12})},
  };
  TMctsSearch search;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (uint64_t seed : {1u, 2u, 3u}) {
      const uint8_t move = search.Move(c.Own, c.Other, 5000, seed);
      ASSERT_LT(move, 64) << "seed " << seed;
      EXPECT_TRUE(c.Good >> move & 1) << "seed " << seed << " played " << int(move);
    }
  }
}

// A whole game of the search against itself, by few playouts.
std::vector<uint8_t> SelfGame(uint64_t seed) {
  TMctsSearch first, second;
  uint64_t marks[2] = {0, 0};
  std::vector<uint8_t> moves;
  for (int side = 0; moves.size() < 64; side ^= 1) {
    const uint8_t cell = (side ? second : first).Move(marks[side], marks[side ^ 1], 300, seed + moves.size());
    EXPECT_LT(cell, 64);
    if (cell >= 64) break;
    EXPECT_FALSE((marks[0] | marks[1]) >> cell & 1) << "cell " << int(cell) << " is taken";
    const bool won = CompletingCells(marks[side], marks[side ^ 1]) >> cell & 1;
    marks[side] |= CellBit(cell);
    moves.push_back(cell);
    if (won) break;
  }
  return moves;
}

TEST(LabMcts, ASeedFixesTheGame) {
  const std::vector<uint8_t> game = SelfGame(7);
  EXPECT_GE(game.size(), 7u);
  EXPECT_EQ(SelfGame(7), game);
  EXPECT_NE(SelfGame(8), game) << "the seed reaches the playouts";
}

}  // namespace
