#include "model/tactics.h"

#include <bit>

#include "model/random.h"

// The forcing searches never touch the caller's position: they replay the
// trial moves on a copy held as bit masks, which leaves the position as it
// came on every path by construction. The trial moves still follow Play's
// rules (mark by the parity of the move count, nothing placed once the game
// is over), and ThreatCell / IsDoubleThreat are answered exactly as on the
// position itself.
//
// Within a search only the existence of a winning sequence matters, so the
// scans need not visit all 64 cells: a cell can start a forcing move only if
// it lies on a line with no opponent mark and exactly two empty cells, and a
// double-threat cell can appear after a few trial moves only where it was
// before or on a line through one of those moves (every other line is
// untouched). The scans visit those candidates and test each one exactly.

namespace {

const std::array<TCellLineMasks, 64>& Through = CellLineMasks();

constexpr bool SingleBit(uint64_t x) { return x != 0 && (x & (x - 1)) == 0; }
constexpr bool TwoBits(uint64_t x) { return x != 0 && SingleBit(x & (x - 1)); }

// A trial move: the cell and the mark Play put there (0 when refused).
struct TMove {
  uint8_t Cell;
  uint8_t Mark;
};

// A position as the searches see it: the cells of each mark, the empty cells
// (a cell holding 3 is in none of them), and what Play needs.
struct TBoard {
  std::array<uint64_t, 3> Cells{};  // [0] empty, [1] mark 1, [2] mark 2
  uint8_t MoveCount = 0;
  bool Frozen = false;  // GameOver: every trial move is refused

  explicit TBoard(const TPosition& p)
      : Cells{p.CellsWith(0), p.CellsWith(1), p.CellsWith(2)}, MoveCount(p.MoveCount), Frozen(p.GameOver == 1) {}

  // Play's trial move; the mark placed, or 0 when the move is refused.
  uint8_t Play(uint8_t cell) {
    const uint64_t bit = CellBit(cell);
    if (Frozen || !(Cells[0] & bit)) return 0;
    ++MoveCount;
    const uint8_t mark = MoveCount % 2 == 1 ? 1 : 2;
    Cells[mark] |= bit;
    Cells[0] &= ~bit;
    return mark;
  }

  // ThreatCell for an empty cell: the other empty cell of the first line in
  // line order with no opponent mark and exactly two empty cells.
  uint8_t Threat(uint8_t cell, uint8_t mark) const {
    const uint64_t opp = Cells[3 - mark];
    const uint64_t holes = Cells[0] & ~CellBit(cell);
    const TCellLineMasks& through = Through[cell];
    for (int k = 0; k < through.Count; ++k) {
      const uint64_t line = through.Mask[k];
      if ((line & opp) == 0 && SingleBit(line & holes)) return uint8_t(std::countr_zero(line & holes));
    }
    return NoCell;
  }

  bool Counts(uint64_t line, uint8_t mark) const {
    return (line & Cells[3 - mark]) == 0 && TwoBits(line & Cells[mark]);
  }

  bool IsDouble(uint8_t cell, uint8_t mark) const {
    const TCellLineMasks& through = Through[cell];
    int n = 0;
    for (int k = 0; k < through.Count; ++k)
      if (Counts(through.Mask[k], mark) && ++n == 2) return true;
    return false;
  }

  // The empty cells of the lines through cell that count for a double threat
  // of mark.
  uint64_t CountingNear(uint8_t cell, uint8_t mark) const {
    const TCellLineMasks& through = Through[cell];
    uint64_t near = 0;
    for (int k = 0; k < through.Count; ++k)
      if (Counts(through.Mask[k], mark)) near |= through.Mask[k];
    return near & Cells[0];
  }

  // The empty cells of the lines through cell that would make a threat of mark.
  uint64_t ThreatNear(uint8_t cell, uint8_t mark) const {
    const uint64_t opp = Cells[3 - mark];
    const TCellLineMasks& through = Through[cell];
    uint64_t near = 0;
    for (int k = 0; k < through.Count; ++k) {
      const uint64_t line = through.Mask[k];
      if ((line & opp) == 0 && TwoBits(line & Cells[0])) near |= line;
    }
    return near & Cells[0];
  }

  // Is some cell of candidates, or of a line through a cell that has just
  // received mark, a double-threat cell of mark? The candidates must hold
  // every double-threat cell of the board before those moves; a line through
  // a cell that received the other mark cannot have started to count.
  bool AnyDouble(uint64_t candidates, TMove first, TMove second, uint8_t mark) const {
    if (first.Mark == mark) candidates |= CountingNear(first.Cell, mark);
    if (second.Mark == mark) candidates |= CountingNear(second.Cell, mark);
    candidates &= Cells[0];
    for (; candidates; candidates &= candidates - 1)
      if (IsDouble(uint8_t(std::countr_zero(candidates)), mark)) return true;
    return false;
  }
};

// The double-threat cells and the threat-making cells of mark, over all lines.
struct TScan {
  uint64_t Doubles = 0;
  uint64_t Threats = 0;
};

// The 76 lines fall into 13 families of parallel lines: each line of a family
// runs from a cell of the family's base through three steps of a fixed stride.
// Shifting a mask by 0..3 strides lines the four cells of every line of the
// family up on its base cell, so one family is scanned in a few word
// operations, without a branch. Results are masks of base cells (one bit per
// line) until Spread turns them back into the lines' cells.
template <uint64_t Base, int Stride>
struct TFamily {
  static constexpr uint64_t Slice(uint64_t x, int k) { return (x >> (k * Stride)) & Base; }
  // Lines holding none of x.
  static constexpr uint64_t None(uint64_t x) { return Base & ~(Slice(x, 0) | Slice(x, 1) | Slice(x, 2) | Slice(x, 3)); }
  // Lines holding exactly two cells of x.
  static constexpr uint64_t Two(uint64_t x) {
    const uint64_t a = Slice(x, 0), b = Slice(x, 1), c = Slice(x, 2), d = Slice(x, 3);
    return Twos(a, b, c, d) & ~(a ^ b ^ c ^ d);  // a count of 2, since it never reaches 6
  }
  static constexpr uint64_t Spread(uint64_t lines) {
    return lines | lines << Stride | lines << (2 * Stride) | lines << (3 * Stride);
  }
  // The 2s bit of the count of a, b, c, d.
  static constexpr uint64_t Twos(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    return (a & b) ^ (c & d) ^ ((a ^ b) & (c ^ d));
  }
};

template <typename F>
void ForEachFamily(F&& f) {
  f(TFamily<0x1111111111111111, 1>{});   // rows along x
  f(TFamily<0x000F000F000F000F, 4>{});   // rows along y
  f(TFamily<0x000000000000FFFF, 16>{});  // rows along z
  f(TFamily<0x0001000100010001, 5>{});   // layer diagonals, x = y
  f(TFamily<0x0008000800080008, 3>{});   // layer diagonals, x + y = 5
  f(TFamily<0x0000000000001111, 17>{});  // plane-y diagonals, x = z
  f(TFamily<0x0000000000008888, 15>{});  // plane-y diagonals, x + z = 5
  f(TFamily<0x000000000000000F, 20>{});  // plane-x diagonals, y = z
  f(TFamily<0x000000000000F000, 12>{});  // plane-x diagonals, y + z = 5
  f(TFamily<0x0000000000000001, 21>{});  // (i, i, i)
  f(TFamily<0x0000000000000008, 19>{});  // (5 - i, i, i)
  f(TFamily<0x0000000000001000, 13>{});  // (i, 5 - i, i)
  f(TFamily<0x0000000000008000, 11>{});  // (5 - i, 5 - i, i)
}

TScan ScanLines(const TBoard& board, uint8_t mark) {
  const uint64_t own = board.Cells[mark], opp = board.Cells[3 - mark], empty = board.Cells[0];
  uint64_t once = 0, twice = 0, threats = 0;
  ForEachFamily([&](auto family) {
    using F = decltype(family);
    const uint64_t open = F::None(opp);
    const uint64_t cover = F::Spread(open & F::Two(own));
    twice |= once & cover;
    once |= cover;
    threats |= F::Spread(open & F::Two(empty));
  });
  return {twice & empty, threats & empty};
}

// Outside the searches' preconditions: no cell, an occupied cell, no mark.
// Answered false without a look further.
bool BadCall(const TPosition& position, uint8_t cell, uint8_t m) {
  return cell >= 64 || position.CellAt(cell) != 0 || (m != 1 && m != 2);
}

}  // namespace

bool ForcedWin(TPosition& position, uint8_t cell, uint8_t m) {
  if (position.MoveCount < 9 || position.MoveCount > 58) return false;
  if (BadCall(position, cell, m)) return false;
  const uint8_t o = uint8_t(3 - m);
  TBoard board(position);
  const uint8_t t = board.Threat(cell, m);
  if (t == NoCell) return false;
  board.Play(cell);
  if (board.Threat(t, o) != NoCell) return false;
  board.Play(t);

  const TScan scan = ScanLines(board, m);
  if (scan.Doubles) return true;
  for (uint64_t moves = scan.Threats; moves; moves &= moves - 1) {
    const uint8_t i = uint8_t(std::countr_zero(moves));
    const uint8_t t2 = board.Threat(i, m);
    if (t2 == NoCell) continue;
    TBoard second = board;
    const TMove move{i, second.Play(i)};
    if (second.Threat(t2, o) != NoCell) continue;
    const TMove reply{t2, second.Play(t2)};
    if (second.AnyDouble(0, move, reply, m)) return true;
  }
  return false;
}

namespace {

// After our quiet move: can the opponent o force a double threat? scan holds the
// opponent's double-threat and threat-making cells on that board.
bool OpponentForces(const TBoard& board, const TScan& scan, uint8_t m, uint8_t o) {
  for (uint64_t firsts = scan.Threats; firsts; firsts &= firsts - 1) {
    const uint8_t i = uint8_t(std::countr_zero(firsts));
    const uint8_t t = board.Threat(i, o);
    if (t == NoCell) continue;
    TBoard reply = board;
    const TMove first{i, reply.Play(i)};
    if (reply.Threat(t, m) != NoCell) continue;
    const TMove block{t, reply.Play(t)};
    if (reply.AnyDouble(scan.Doubles, first, block, o)) return true;

    // A threat cell of the opponent now stood there before or stands on a line
    // through a cell that has just received its mark. No double threat here,
    // so after a second forcing move one can only stand on a line through it.
    uint64_t seconds = scan.Threats;
    if (first.Mark == o) seconds |= reply.ThreatNear(i, o);
    if (block.Mark == o) seconds |= reply.ThreatNear(t, o);
    for (uint64_t js = seconds & reply.Cells[0]; js; js &= js - 1) {
      const uint8_t j = uint8_t(std::countr_zero(js));
      const uint8_t t2 = reply.Threat(j, o);
      if (t2 == NoCell) continue;
      TBoard last = reply;
      const TMove second{j, last.Play(j)};
      if (last.Threat(t2, m) != NoCell) continue;
      const TMove secondBlock{t2, last.Play(t2)};
      if (last.AnyDouble(0, second, secondBlock, o)) return true;
    }
  }
  return false;
}

// The lines that give the opponent threat-making cells and double-threat cells
// on a board. Our move at a cell only closes the lines through that cell, so
// the scan after any of our moves is these lines less the ones through it.
struct TOpponentLines {
  int ThreatCount = 0, CountingCount = 0;
  std::array<uint64_t, 76> Threat{}, Counting{};

  TOpponentLines(const TBoard& board, uint8_t o) {
    const uint64_t own = board.Cells[o], opp = board.Cells[3 - o], empty = board.Cells[0];
    for (const TLine& line : Lines()) {
      if (line.Mask & opp) continue;
      if (TwoBits(line.Mask & empty)) Threat[ThreatCount++] = line.Mask;
      if (TwoBits(line.Mask & own)) Counting[CountingCount++] = line.Mask;
    }
  }

  // ScanLines for the opponent once our mark stands on cell (empty before).
  TScan Without(uint8_t cell, uint64_t empty) const {
    const uint64_t bit = CellBit(cell);
    TScan scan;
    for (int k = 0; k < ThreatCount; ++k)
      if (!(Threat[k] & bit)) scan.Threats |= Threat[k];
    uint64_t once = 0;
    for (int k = 0; k < CountingCount; ++k)
      if (!(Counting[k] & bit)) {
        scan.Doubles |= once & Counting[k];
        once |= Counting[k];
      }
    scan.Threats &= empty;
    scan.Doubles &= empty;
    return scan;
  }
};

}  // namespace

bool LosingMove(TPosition& position, uint8_t cell, uint8_t m) {
  if (position.MoveCount < 7 || position.MoveCount > 58) return false;
  if (BadCall(position, cell, m)) return false;
  const uint8_t o = uint8_t(3 - m);
  TBoard board(position);
  if (board.Threat(cell, m) != NoCell) return false;
  board.Play(cell);
  return OpponentForces(board, ScanLines(board, o), m, o);
}

TLosingCells FindLosingCells(TPosition& position, uint8_t m) {
  TLosingCells losing;
  const TBoard before(position);
  const bool shared = (m == 1 || m == 2) && position.GameOver == 0 && m == position.SideToMove() &&
                      position.MoveCount >= 7 && position.MoveCount <= 58;
  if (!shared) {
    // Outside the turn's own conditions every cell is asked on its own.
    for (uint8_t c = 0; c < 64; ++c)
      if (position.CellAt(c) == 0 && LosingMove(position, c, m)) losing.Add(c);
    return losing;
  }
  const uint8_t o = uint8_t(3 - m);
  const TOpponentLines lines(before, o);
  for (uint64_t cells = before.Cells[0]; cells; cells &= cells - 1) {
    const uint8_t c = uint8_t(std::countr_zero(cells));
    if (before.Threat(c, m) != NoCell) continue;
    TBoard board = before;
    board.Play(c);
    if (OpponentForces(board, lines.Without(c, board.Cells[0]), m, o)) losing.Add(c);
  }
  return losing;
}

namespace {

constexpr uint16_t DiagonalCells = 0b1001'0110'0110'1001;  // grid indices 0, 3, 5, 6, 9, 10, 12, 15

constexpr bool OnDiagonal(int k) { return (DiagonalCells >> k & 1) != 0; }

// The cube cell under each grid cell of the 18 planes, in the defence's order.
constexpr std::array<std::array<uint8_t, 16>, 18> BuildPlanes() {
  std::array<std::array<uint8_t, 16>, 18> planes{};
  for (int p = 1; p <= 18; ++p)
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c) {
        int x = 0, y = 0, z = 0;
        if (p <= 4) { z = p; y = r; x = c; }
        else if (p <= 8) { y = p - 4; z = r; x = c; }
        else if (p <= 12) { x = p - 8; z = r; y = c; }
        else if (p <= 14) { y = r; x = c; z = p == 13 ? r : 5 - r; }
        else if (p <= 16) { z = r; y = c; x = p == 15 ? r : 5 - r; }
        else { x = r; z = c; y = p == 17 ? r : 5 - r; }
        planes[p - 1][(r - 1) * 4 + (c - 1)] = XYZToIndex(x, y, z);
      }
  return planes;
}

constexpr std::array<std::array<uint8_t, 16>, 18> Planes = BuildPlanes();
static_assert(Planes[13][0] == 48 && Planes[13][3] == 51 && Planes[16][0] == 0 && Planes[16][3] == 48);

}  // namespace

bool PlanePattern(TPlaneGrid grid, uint8_t m, uint8_t& row, uint8_t& column, TRandom& random) {
  const uint8_t o = uint8_t(3 - m);
  int OD = 0, OO = 0, XD = 0, XO = 0, ED = 0;
  for (int k = 0; k < 16; ++k) {
    const bool diagonal = OnDiagonal(k);
    if (grid[k] == m) ++(diagonal ? OD : OO);
    else if (grid[k] == o) ++(diagonal ? XD : XO);
    else if (diagonal) ++ED;
  }
  if (ED == 0 || OO + OD > 1 || XO + XD != 3 || XO == 3 || OD == 1) return false;
  // A diagonal cell holding neither mark is counted here exactly as in ED, so
  // the k-th one always exists.
  int k = int(random.Below(uint32_t(ED))) + 1;
  for (int cell = 0; cell < 16; ++cell) {
    if (!OnDiagonal(cell) || grid[cell] == m || grid[cell] == o) continue;
    if (--k == 0) {
      row = uint8_t(cell / 4 + 1);
      column = uint8_t(cell % 4 + 1);
      break;
    }
  }
  return true;
}

uint8_t PlaneDefence(const TPosition& position, uint8_t m, const TLosingCells& losing, TRandom& random) {
  for (const auto& plane : Planes) {
    TPlaneGrid grid{};
    for (int k = 0; k < 16; ++k) grid[k] = position.CellAt(plane[k]);
    uint8_t row = 0, column = 0;
    if (!PlanePattern(grid, m, row, column, random)) continue;
    const uint8_t cell = plane[(row - 1) * 4 + (column - 1)];
    if (losing[cell] == 0) return cell;
  }
  return NoCell;
}
