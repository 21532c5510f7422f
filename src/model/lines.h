// The 76 lines of the board in their fixed order, and line arithmetic on bit
// planes: which empty cells complete a line, which make a three. Every test
// of "completes a line" in the program goes through CompletingCells or, for
// one cell, through the lines that pass it (TPosition::MoveCompletesLine).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

constexpr uint8_t NoCell = 64;

// A board as two bit planes: the first player's marks and the second
// player's (a damaged cell, holding 3, in both).
struct TPlanes {
  uint64_t X = 0, O = 0;
  friend bool operator==(const TPlanes&, const TPlanes&) = default;
  friend bool operator<(const TPlanes& a, const TPlanes& b) { return a.X != b.X ? a.X < b.X : a.O < b.O; }
};

struct TPlanesHash {
  std::size_t operator()(const TPlanes& p) const {
    const uint64_t h = p.X * 0x9E3779B97F4A7C15ull ^ (p.O + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return std::size_t(h ^ (h >> 31));
  }
};

// x, y, z (each 1..4) of a cell index 0..63.
void IndexToXYZ(uint8_t index, uint8_t& x, uint8_t& y, uint8_t& z);
constexpr uint8_t XYZToIndex(int x, int y, int z) { return uint8_t(16 * (z - 1) + 4 * (y - 1) + (x - 1)); }
constexpr uint64_t CellBit(uint8_t index) { return uint64_t(1) << index; }

// The four kinds of line: inside one layer, straight up through the layers,
// a diagonal across the layers along one row or column, and the cube's four
// space diagonals.
enum class TLineKind : uint8_t { InLayer, Vertical, Crossing, SpaceDiagonal };
constexpr TLineKind KindOfLine(uint64_t Line) {
  const int first = std::countr_zero(Line);
  bool sameX = true, sameY = true, sameZ = true;
  for (uint64_t rest = Line; rest; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    sameX &= c % 4 == first % 4;
    sameY &= c / 4 % 4 == first / 4 % 4;
    sameZ &= c / 16 == first / 16;
  }
  if (sameZ) return TLineKind::InLayer;
  if (sameX && sameY) return TLineKind::Vertical;
  if (sameX || sameY) return TLineKind::Crossing;
  return TLineKind::SpaceDiagonal;
}

// One of the 76 lines: its cells in visiting order (i = 1..4) and its mask.
struct TLine {
  std::array<uint8_t, 4> Cell;
  uint64_t Mask;
};

// The lines through one cell, in line order (rows along x, y, z; diagonals of
// the layer, of the plane y, of the plane x; the space diagonal).
struct TCellLines {
  uint8_t Count;
  std::array<uint8_t, 7> Line;  // indices into Lines()
};

const std::array<TLine, 76>& Lines();
const TCellLines& LinesThrough(uint8_t index);
// The masks of Lines(), in the same order, for scans over every line.
inline const std::array<uint64_t, 76>& LineMasks() {
  static const std::array<uint64_t, 76> masks = [] {
    std::array<uint64_t, 76> m{};
    for (int k = 0; k < 76; ++k) m[k] = Lines()[k].Mask;
    return m;
  }();
  return masks;
}

// The same lines as masks, for scans that look only at the lines a move changes.
struct TCellLineMasks {
  int Count = 0;
  std::array<uint64_t, 7> Mask{};
};
inline const std::array<TCellLineMasks, 64>& CellLineMasks() {
  static const std::array<TCellLineMasks, 64> table = [] {
    std::array<TCellLineMasks, 64> t{};
    for (uint8_t c = 0; c < 64; ++c) {
      const TCellLines& through = LinesThrough(c);
      t[c].Count = through.Count;
      for (int k = 0; k < through.Count; ++k) t[c].Mask[k] = Lines()[through.Line[k]].Mask;
    }
    return t;
  }();
  return table;
}

// The 28 lines that are not rows along an axis: the diagonals of the planes
// and of the cube. The 48 axis rows are scanned all at once (see below).
inline const std::array<uint64_t, 28>& DiagonalMasks() {
  static const std::array<uint64_t, 28> masks = [] {
    std::array<uint64_t, 28> m{};
    int n = 0;
    for (uint64_t line : LineMasks()) {
      const int low = std::countr_zero(line), step = std::countr_zero(line & (line - 1)) - low;
      const bool axis = (step == 1 || step == 4 || step == 16) && line == (uint64_t(0x1) | uint64_t(1) << step |
                                                                              uint64_t(1) << 2 * step |
                                                                              uint64_t(1) << 3 * step)
                                                                                 << low;
      if (!axis) m[n++] = line;
    }
    return m;
  }();
  return masks;
}

// The number of cells in a set. std::popcount compiles to a library call on
// the baseline x86-64 the package is built for, and the searches count cells
// in every node: this stays inline.
inline int CountCells(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return int((x * 0x0101010101010101ull) >> 56);
}

inline bool SeveralCells(uint64_t x) { return (x & (x - 1)) != 0; }

inline uint8_t LowestCell(uint64_t cells) { return cells ? uint8_t(std::countr_zero(cells)) : NoCell; }

namespace lines_detail {

// Each cell moved one place along its row of an axis, the last to the first:
// after k such steps a cell holds the mark of the cell k places on in its row.
inline uint64_t StepX(uint64_t a) { return ((a >> 1) & 0x7777777777777777ull) | ((a << 3) & 0x8888888888888888ull); }
inline uint64_t StepY(uint64_t a) { return ((a >> 4) & 0x0FFF0FFF0FFF0FFFull) | ((a << 12) & 0xF000F000F000F000ull); }
inline uint64_t StepZ(uint64_t a) { return std::rotr(a, 16); }

// For every cell c of the axis rows: the other three cells of its row hold
// three own marks (wins) or two own marks and one empty cell (threes).
template <uint64_t (*Step)(uint64_t)>
inline void AxisRows(uint64_t own, uint64_t empty, uint64_t& wins, uint64_t& threes) {
  const uint64_t o1 = Step(own), o2 = Step(o1), o3 = Step(o2);
  const uint64_t e1 = Step(empty), e2 = Step(e1), e3 = Step(e2);
  wins |= o1 & o2 & o3;
  threes |= (o1 & o2 & e3) | (o1 & e2 & o3) | (e1 & o2 & o3);
}

template <bool Threes>
inline uint64_t Scan(uint64_t own, uint64_t other) {
  const uint64_t empty = ~(own | other);
  uint64_t wins = 0, threes = 0;
  AxisRows<StepX>(own, empty, wins, threes);
  AxisRows<StepY>(own, empty, wins, threes);
  AxisRows<StepZ>(own, empty, wins, threes);
  uint64_t cells = (Threes ? threes : wins) & empty;
  // A line of three own marks leaves one empty cell, a line of two two; no
  // count is needed to tell them.
  for (uint64_t line : DiagonalMasks()) {
    const uint64_t rest = line & ~own;
    if (rest & other) continue;
    const uint64_t lower = rest & (rest - 1);
    if (Threes ? (lower && !(lower & (lower - 1))) : (rest && !lower)) cells |= rest;
  }
  return cells;
}

}  // namespace lines_detail

// A board's open lines weighed: over the lines that hold marks of one side
// only, weight[own marks] for own's, less weight[other's marks] for other's.
template <std::size_t N>
inline int OpenLineScore(uint64_t own, uint64_t other, const int (&weight)[N]) {
  int score = 0;
  for (uint64_t line : LineMasks()) {
    const bool mine = line & own, theirs = line & other;
    if (mine && !theirs) score += weight[CountCells(line & own)];
    if (theirs && !mine) score -= weight[CountCells(line & other)];
  }
  return score;
}

// The empty cells (in neither set) where own completes a line: a line of
// three own marks and no other.
inline uint64_t CompletingCells(uint64_t own, uint64_t other) { return lines_detail::Scan<false>(own, other); }

// The empty cells where own makes a three: a line of two own marks, no other.
inline uint64_t ThreeMakingCells(uint64_t own, uint64_t other) { return lines_detail::Scan<true>(own, other); }

// CompletingCells(own | cell, other) where own has no line to complete: only
// the lines through cell can have gained one.
inline uint64_t CompletingCellsAfter(uint64_t own, uint64_t other, uint8_t cell) {
  const TCellLineMasks& lines = CellLineMasks()[cell];
  const uint64_t mine = own | CellBit(cell);
  uint64_t cells = 0;
  for (int k = 0; k < lines.Count; ++k) {
    const uint64_t rest = lines.Mask[k] & ~mine;
    if (rest && !(rest & (rest - 1)) && !(rest & other)) cells |= rest;
  }
  return cells;
}
