// A plain Monte-Carlo tree search (UCT) on two bit planes, apart from the
// game's engine: it knows only the board's lines, to tell the legal moves and
// a completed line. Each playout descends the tree by UCB1 (c = sqrt 2),
// grows it by the children of a leaf visited once before, and plays the game
// out at random, except that the side to move always takes a line it can
// complete and otherwise blocks the other's. The same two rules hold at the
// root and in the tree, so a node's children are the win, else the one
// block, else every empty cell. The move played is the root's most visited.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TMctsSearch {
public:
  // The tree never holds more nodes than this (24 bytes each); past it a
  // leaf is played out without being grown.
  static constexpr std::size_t NodeCap = std::size_t(1) << 22;

  // The move of the side whose marks are own, other's being the opponent's,
  // by playouts playouts; the generator is seeded with seed, so the same
  // arguments give the same move. NoCell when the board is full.
  uint8_t Move(uint64_t own, uint64_t other, uint32_t playouts, uint64_t seed);

  // The nodes the last Move grew, root included.
  std::size_t TreeSize() const { return Nodes.size(); }

private:
  struct TNode {
    uint32_t FirstChild = 0;  // 0 while the node has no children
    uint32_t Visits = 0;
    uint32_t Score = 0;     // 2 for each win, 1 for each draw of the side that moved into the node
    float Mean = 0;         // Score / (2 Visits)
    float Explore = 1e30f;  // 1 / sqrt(Visits): an unvisited node comes first
    uint8_t Cell = 0;
    uint8_t Children = 0;
  };
  // Kept from move to move, so the memory is allocated once.
  std::vector<TNode> Nodes;
  std::vector<uint32_t> Path;
};

// count playouts from the position with own to move, as the search plays
// them out, for the benchmark: the number own won.
uint64_t MctsPlayouts(uint64_t own, uint64_t other, uint32_t count, uint64_t seed);
