#include "mcts.h"

#include <bit>
#include <cmath>

#include "model/lines.h"

namespace {

// The playouts' generator: splitmix64, inline, since every random move draws.
class TFastRandom {
public:
  explicit TFastRandom(uint64_t seed) : State(seed) {}
  uint64_t Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In 0..n-1 for n up to 64; the bias of the multiply is below 2^-26.
  uint32_t Below(uint32_t n) { return uint32_t(((Next() >> 32) * n) >> 32); }

private:
  uint64_t State;
};

constexpr int Draw = 2;  // the outcome of a full board; otherwise the winning side, 0 or 1

// A position of the search: each side's marks, and the empty cells where it
// completes a line. Side 0 is the one to move at the root.
struct TState {
  uint64_t Marks[2];
  uint64_t Wins[2];

  TState(uint64_t own, uint64_t other)
      : Marks{own, other}, Wins{CompletingCells(own, other), CompletingCells(other, own)} {}

  uint64_t Empty() const { return ~(Marks[0] | Marks[1]); }

  // Only the lines through cell change: they may gain a win for side, and
  // cell is no longer a win for anyone.
  void Play(int side, uint8_t cell) {
    Wins[side] |= CompletingCellsAfter(Marks[side], Marks[side ^ 1], cell);
    Marks[side] |= CellBit(cell);
    Wins[0] &= ~CellBit(cell);
    Wins[1] &= ~CellBit(cell);
  }

  // The outcome when it is already decided with side to move: side wins
  // by a line it completes, loses when the other has two to complete, the
  // full board is a draw. -1 while the game goes on.
  int Decided(int side) const {
    if (Wins[side]) return side;
    if (SeveralCells(Wins[side ^ 1])) return side ^ 1;
    if (!Empty()) return Draw;
    return -1;
  }
};

// Plays the game out from state with side to move: a forced block when the
// other has a line to complete, else an empty cell at random.
int Playout(TState state, int side, TFastRandom& random) {
  uint8_t cells[64];
  uint32_t count = 0;
  for (uint64_t e = state.Empty(); e; e &= e - 1) cells[count++] = uint8_t(std::countr_zero(e));
  for (;;) {
    if (const int outcome = state.Decided(side); outcome >= 0) return outcome;
    uint8_t cell;
    if (const uint64_t block = state.Wins[side ^ 1]) {
      cell = uint8_t(std::countr_zero(block));  // left in cells: dropped when drawn
    } else {
      // Cells taken by blocks are dropped as they come up.
      do {
        const uint32_t k = random.Below(count);
        cell = cells[k];
        cells[k] = cells[--count];
      } while (!(state.Empty() >> cell & 1));
    }
    state.Play(side, cell);
    side ^= 1;
  }
}

// The moves worth trying from state with side to move (not decided): the
// one block, or every empty cell.
uint64_t Candidates(const TState& state, int side) {
  const uint64_t block = state.Wins[side ^ 1];
  return block ? block : state.Empty();
}

}  // namespace

uint8_t TMctsSearch::Move(uint64_t own, uint64_t other, uint32_t playouts, uint64_t seed) {
  const TState root(own, other);
  if (!root.Empty()) return NoCell;
  // A win is taken, a block played at once; with two lines to block the
  // game is lost whatever is played.
  if (root.Wins[0]) return LowestCell(root.Wins[0]);
  if (root.Wins[1]) return LowestCell(root.Wins[1]);

  TFastRandom random(seed);
  const float c = std::sqrt(2.0f);
  Nodes.clear();
  Nodes.emplace_back();
  auto expand = [&](uint32_t node, uint64_t moves) {
    uint8_t cells[64];
    int count = 0;
    for (; moves; moves &= moves - 1) cells[count++] = uint8_t(std::countr_zero(moves));
    // In random order, so that the first visits favour no part of the board.
    for (int i = count - 1; i > 0; --i) std::swap(cells[i], cells[random.Below(uint32_t(i + 1))]);
    Nodes[node].FirstChild = uint32_t(Nodes.size());
    Nodes[node].Children = uint8_t(count);
    for (int i = 0; i < count; ++i) Nodes.emplace_back().Cell = cells[i];
  };
  expand(0, Candidates(root, 0));

  for (uint32_t n = 0; n < playouts; ++n) {
    TState state = root;
    int side = 0;
    uint32_t node = 0;
    Path.clear();
    Path.push_back(0);
    int outcome;
    for (;;) {
      if ((outcome = state.Decided(side)) >= 0) break;
      if (!Nodes[node].Children) {
        const uint64_t moves = Candidates(state, side);
        if (Nodes[node].Visits == 0 || Nodes.size() + std::size_t(CountCells(moves)) > NodeCap) {
          outcome = Playout(state, side, random);
          break;
        }
        expand(node, moves);
      }
      const TNode& parent = Nodes[node];
      const float scale = c * std::sqrt(std::log(float(parent.Visits) + 1.0f));
      uint32_t best = parent.FirstChild;
      float bestValue = -1;
      for (uint32_t k = parent.FirstChild, end = k + parent.Children; k < end; ++k) {
        const float value = Nodes[k].Mean + scale * Nodes[k].Explore;
        if (value > bestValue) {
          bestValue = value;
          best = k;
        }
      }
      node = best;
      Path.push_back(node);
      state.Play(side, Nodes[node].Cell);
      side ^= 1;
    }
    // The node at depth d was moved into by side (d + 1) % 2.
    int mover = 1;
    for (uint32_t k : Path) {
      TNode& t = Nodes[k];
      ++t.Visits;
      t.Score += outcome == Draw ? 1 : outcome == mover ? 2 : 0;
      t.Mean = float(t.Score) / float(2 * t.Visits);
      t.Explore = 1.0f / std::sqrt(float(t.Visits));
      mover ^= 1;
    }
  }

  const TNode& top = Nodes[0];
  uint32_t best = top.FirstChild;
  for (uint32_t k = top.FirstChild, end = k + top.Children; k < end; ++k)
    if (Nodes[k].Visits > Nodes[best].Visits ||
        (Nodes[k].Visits == Nodes[best].Visits && Nodes[k].Score > Nodes[best].Score))
      best = k;
  return Nodes[best].Cell;
}

uint64_t MctsPlayouts(uint64_t own, uint64_t other, uint32_t count, uint64_t seed) {
  TFastRandom random(seed);
  const TState state(own, other);
  uint64_t wins = 0;
  for (uint32_t n = 0; n < count; ++n) wins += Playout(state, 0, random) == 0;
  return wins;
}
