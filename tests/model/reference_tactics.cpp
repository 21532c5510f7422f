/*
 * Answers tactical questions about a four-in-a-row cube by trial play on the caller's position.
 * The lines through a cell are rebuilt from its coordinates on each call; the threat and
 * double-threat tests read them, and the two look-ahead searches chain those tests with real
 * moves. The searches change the position while they run and put its cells and MoveCount back
 * before returning. The plane functions are separate: they look for a pattern of marks in 4 by 4
 * slices and use the random generator to choose a cell.
 */
#include "model/reference_tactics.h"

#include <array>

#include "model/random.h"

namespace reference {
namespace {

using TRefLine = std::array<uint8_t, 4>;

// Seven slots are enough: three axis runs, at most one diagonal for each of the three coordinate
// pairs, and at most one space diagonal. end() stops at Count, so loops skip the unused slots.
struct TRefLines {
  int Count = 0;
  std::array<TRefLine, 7> Line{};
  const TRefLine* begin() const { return Line.data(); }
  const TRefLine* end() const { return Line.data() + Count; }
};

uint8_t Cell(int x, int y, int z) { return uint8_t(16 * (z - 1) + 4 * (y - 1) + (x - 1)); }

// The lines through (x, y, z) in the seven steps of the line order, each in
// its visiting order i = 1..4.
TRefLines LinesThroughCell(uint8_t index) {
  const int x = index % 4 + 1, y = index / 4 % 4 + 1, z = index / 16 + 1;
  TRefLines lines;
  auto add = [&](auto cellOf) {
    TRefLine& line = lines.Line[lines.Count++];
    for (int i = 1; i <= 4; ++i) line[i - 1] = cellOf(i);
  };
  add([&](int i) { return Cell(i, y, z); });
  add([&](int i) { return Cell(x, i, z); });
  add([&](int i) { return Cell(x, y, i); });
  // Two coordinates cannot be both equal and sum to 5, since 5 is odd, so each pair yields at most
  // one diagonal.
  if (x == y) add([&](int i) { return Cell(i, i, z); });
  else if (x + y == 5) add([&](int i) { return Cell(i, 5 - i, z); });
  if (x == z) add([&](int i) { return Cell(i, y, i); });
  else if (x + z == 5) add([&](int i) { return Cell(i, y, 5 - i); });
  if (y == z) add([&](int i) { return Cell(x, i, i); });
  else if (y + z == 5) add([&](int i) { return Cell(x, i, 5 - i); });
  if (x == y && x == z) add([&](int i) { return Cell(i, i, i); });
  else if (x + y == 5 && y == z) add([&](int i) { return Cell(5 - i, i, i); });
  else if (x + y == 5 && x == z) add([&](int i) { return Cell(i, 5 - i, i); });
  else if (x == y && x + z == 5) add([&](int i) { return Cell(5 - i, 5 - i, i); });
  return lines;
}

}  // namespace

// Returns the one empty cell of the first line through index that has no opponent mark and is
// otherwise full once mark stands on index, or NoCell. If several lines qualify, the line order
// decides which cell is returned.
uint8_t ThreatCell(const TPosition& position, uint8_t index, uint8_t mark) {
  // The cell read with the trial mark in it.
  auto at = [&](uint8_t cell) { return cell == index ? mark : position.CellAt(cell); };
  const uint8_t opponent = uint8_t(3 - mark);
  for (const TRefLine& line : LinesThroughCell(index)) {
    uint8_t d = 0;
    for (int i = 1; i <= 4; ++i) {
      const uint8_t c = at(line[i - 1]);
      if (c == opponent)
        d = 5;
      else if (c == 0)
        d = uint8_t(d * 5 + i);
    }
    // A single empty cell at place i leaves d = i. Two give at least 1 * 5 + 2 = 7, a full line
    // leaves 0, and an opponent mark sets 5, which later empty cells only raise, so 1 to 4 means
    // exactly one gap.
    if (d >= 1 && d <= 4) return line[d - 1];
  }
  return NoCell;
}

// Expects index to be empty and reads the board without a trial mark: two own marks and no
// opponent on a line mean that playing index makes three there. Two such lines are needed, as one
// reply cannot block both.
bool IsDoubleThreat(const TPosition& position, uint8_t index, uint8_t mark) {
  const uint8_t opponent = uint8_t(3 - mark);
  int n = 0;
  for (const TRefLine& line : LinesThroughCell(index)) {
    int own = 0, theirs = 0;
    for (uint8_t c : line) {
      if (position.CellAt(c) == mark) ++own;
      if (position.CellAt(c) == opponent) ++theirs;
    }
    if (theirs == 0 && own == 2 && ++n == 2) return true;
  }
  return false;
}

// Tells whether m wins by playing a, which must make a three, followed by at most one more forcing
// move and a double threat. m has to be the side to move, because Play chooses the mark by the
// parity of MoveCount.
bool ForcedWin(TPosition& position, uint8_t a, uint8_t m) {
  const uint8_t o = uint8_t(3 - m);
  if (position.MoveCount < 9 || position.MoveCount > 58) return false;
  const uint8_t t = ThreatCell(position, a, m);
  if (t == NoCell) return false;
  TPosition saved;
  saved.Assign(position);
  position.Play(a);
  // If the forced block at t gives the opponent a three of its own, m would have to answer it and
  // the chain breaks.
  if (ThreatCell(position, t, o) != NoCell) {
    position.Assign(saved);
    return false;
  }
  position.Play(t);
  // Each candidate i starts from this snapshot, so the second forcing pair is undone before the
  // next one is tried.
  TPosition afterReply;
  afterReply.Assign(position);
  for (int i = 0; i < 64; ++i) {
    if (position.CellAt(uint8_t(i)) != 0) continue;
    if (IsDoubleThreat(position, uint8_t(i), m)) {
      position.Assign(saved);
      return true;
    }
    const uint8_t t2 = ThreatCell(position, uint8_t(i), m);
    if (t2 == NoCell) continue;
    position.Play(uint8_t(i));
    if (ThreatCell(position, t2, o) != NoCell) {
      position.Assign(afterReply);
      continue;
    }
    position.Play(t2);
    for (int j = 0; j < 64; ++j) {
      if (position.CellAt(uint8_t(j)) != 0) continue;
      if (IsDoubleThreat(position, uint8_t(j), m)) {
        position.Assign(saved);
        return true;
      }
    }
    position.Assign(afterReply);
  }
  position.Assign(saved);
  return false;
}

// Tells whether m's move a lets the opponent win by one or two forcing moves and a double threat.
// Each pass over i follows the steps of ForcedWin for the other side, but without its lower limit
// of 9 marks: from 7 on entry the chain starts at 8.
bool LosingMove(TPosition& position, uint8_t a, uint8_t m) {
  const uint8_t o = uint8_t(3 - m);
  if (position.MoveCount < 7 || position.MoveCount > 58) return false;
  // A move that makes a three has to be answered, so the opponent has no time to start a chain.
  if (ThreatCell(position, a, m) != NoCell) return false;
  TPosition saved;
  saved.Assign(position);
  position.Play(a);
  TPosition afterMove;
  afterMove.Assign(position);
  for (int i = 0; i < 64; ++i) {
    if (position.CellAt(uint8_t(i)) != 0) continue;
    const uint8_t t = ThreatCell(position, uint8_t(i), o);
    if (t == NoCell) continue;
    position.Play(uint8_t(i));
    if (ThreatCell(position, t, m) != NoCell) {
      position.Assign(afterMove);
      continue;
    }
    position.Play(t);
    TPosition afterReply;
    // Two snapshots nest here: afterReply rewinds the second forcing pair for the next j,
    // afterMove the first pair for the next i.
    afterReply.Assign(position);
    for (int j = 0; j < 64; ++j) {
      if (position.CellAt(uint8_t(j)) != 0) continue;
      if (IsDoubleThreat(position, uint8_t(j), o)) {
        position.Assign(saved);
        return true;
      }
      const uint8_t t2 = ThreatCell(position, uint8_t(j), o);
      if (t2 == NoCell) continue;
      position.Play(uint8_t(j));
      if (ThreatCell(position, t2, m) != NoCell) {
        position.Assign(afterReply);
        continue;
      }
      position.Play(t2);
      for (int k = 0; k < 64; ++k) {
        if (position.CellAt(uint8_t(k)) != 0) continue;
        if (IsDoubleThreat(position, uint8_t(k), o)) {
          position.Assign(saved);
          return true;
        }
      }
      position.Assign(afterReply);
    }
    position.Assign(afterMove);
  }
  position.Assign(saved);
  return false;
}

bool PlanePattern(TPlaneGrid grid, uint8_t m, uint8_t& row, uint8_t& column, TRandom& random) {
  const uint8_t o = uint8_t(3 - m);
  auto diagonal = [](int r, int c) { return c == r || c == 5 - r; };
  int OD = 0, OO = 0, XD = 0, XO = 0, ED = 0;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) {
      const uint8_t v = grid[(r - 1) * 4 + (c - 1)];
      if (v == m) ++(diagonal(r, c) ? OD : OO);
      else if (v == o) ++(diagonal(r, c) ? XD : XO);
      else if (diagonal(r, c)) ++ED;
    }
  // With at most one own mark in all, OD != 1 keeps it off the diagonals; with three opponent
  // marks, XO != 3 puts at least one on them.
  if (!(ED != 0 && OO + OD <= 1 && XO + XD == 3 && XO != 3 && OD != 1)) return false;
  // The draw happens only after a match, so planes without the pattern leave the generator alone.
  // k counts from 1 in the row-by-row order of the scan below.
  const int k = int(random.Below(uint32_t(ED))) + 1;
  int count = 0;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 4; ++c) {
      const uint8_t v = grid[(r - 1) * 4 + (c - 1)];
      if (diagonal(r, c) && v != m && v != o && ++count == k) {
        row = uint8_t(r);
        column = uint8_t(c);
        return true;
      }
    }
  return true;  // not reached: k <= ED
}

uint8_t PlaneDefence(const TPosition& position, uint8_t m, const TLosingCells& losing, TRandom& random) {
  for (int plane = 1; plane <= 18; ++plane) {
    TPlaneGrid grid{};
    std::array<std::array<int, 3>, 16> xyz{};
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c) {
        int x = 0, y = 0, z = 0;
        // Planes 1 to 12 fix z, y or x in turn; 13 to 18 are the diagonal planes, where two
        // coordinates follow r. Plane 6, for example, has y = 2, and r = 3, c = 1 is x 1, y 2, z
        // 3, cell 36.
        if (plane <= 4) { z = plane; y = r; x = c; }
        else if (plane <= 8) { y = plane - 4; z = r; x = c; }
        else if (plane <= 12) { x = plane - 8; z = r; y = c; }
        else if (plane == 13) { y = r; x = c; z = r; }
        else if (plane == 14) { y = r; x = c; z = 5 - r; }
        else if (plane == 15) { z = r; y = c; x = r; }
        else if (plane == 16) { z = r; y = c; x = 5 - r; }
        else if (plane == 17) { x = r; z = c; y = r; }
        else { x = r; z = c; y = 5 - r; }
        grid[(r - 1) * 4 + (c - 1)] = position.CellAt(Cell(x, y, z));
        xyz[(r - 1) * 4 + (c - 1)] = {x, y, z};
      }
    uint8_t row = 0, column = 0;
    if (!reference::PlanePattern(grid, m, row, column, random)) continue;
    const auto& p = xyz[(row - 1) * 4 + (column - 1)];
    const uint8_t cell = uint8_t((p[2] - 1) * 16 + (p[1] - 1) * 4 + (p[0] - 1));
    // A drawn cell marked as losing gives up the whole plane: its other empty cells are not tried,
    // and the next matching plane makes a new draw.
    if (losing[cell] == 0) return cell;
  }
  return NoCell;
}

}  // namespace reference
