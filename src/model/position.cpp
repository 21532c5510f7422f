/*
 * Builds the table of lines at compile time and answers questions about the board from it. The win
 * tests look up lines by cell and compare their masks with the two planes, while playing a mark
 * goes by occupancy alone. Packing carries the planes to and from sixteen bytes, and turning a
 * position maps both planes at once through the cube's symmetry maps. Play neither looks for a
 * completed line nor sets GameOver; that test falls to its caller once the mark is down.
 */
#include "model/position.h"

#include <bit>
#include <cassert>

#include "model/symmetry.h"

namespace {

// All keeps the lines in the order they are first met; Through refers to them by index.
struct TLineTables {
  std::array<TLine, 76> All{};
  std::array<TCellLines, 64> Through{};
};

constexpr TLine MakeLine(const int (&c)[4][3]) {
  TLine line{};
  line.Mask = 0;
  for (int i = 0; i < 4; ++i) {
    line.Cell[i] = XYZToIndex(c[i][0], c[i][1], c[i][2]);
    line.Mask |= CellBit(line.Cell[i]);
  }
  return line;
}

// The line of one step of the line order through (x, y, z), if the cell has one.
constexpr bool StepLine(int step, int x, int y, int z, TLine& out) {
  int c[4][3]{};
  for (int i = 1; i <= 4; ++i) {
    int* p = c[i - 1];
    switch (step) {
      case 1: p[0] = i; p[1] = y; p[2] = z; break;
      case 2: p[0] = x; p[1] = i; p[2] = z; break;
      case 3: p[0] = x; p[1] = y; p[2] = i; break;
      case 4:
        // The two tests cannot both hold: x == y makes x + y even, never 5.
        if (x == y) { p[0] = i; p[1] = i; p[2] = z; }
        else if (x + y == 5) { p[0] = i; p[1] = 5 - i; p[2] = z; }
        else return false;
        break;
      case 5:
        if (x == z) { p[0] = i; p[1] = y; p[2] = i; }
        else if (x + z == 5) { p[0] = i; p[1] = y; p[2] = 5 - i; }
        else return false;
        break;
      case 6:
        if (y == z) { p[0] = x; p[1] = i; p[2] = i; }
        else if (y + z == 5) { p[0] = x; p[1] = i; p[2] = 5 - i; }
        else return false;
        break;
      default:
        // The chosen diagonal passes through the cell itself: (4,1,1) has x + y == 5 and y == z,
        // and i = 1 gives (4,1,1) back.
        if (x == y && x == z) { p[0] = i; p[1] = i; p[2] = i; }
        else if (x + y == 5 && y == z) { p[0] = 5 - i; p[1] = i; p[2] = i; }
        else if (x + y == 5 && x == z) { p[0] = i; p[1] = 5 - i; p[2] = i; }
        else if (x == y && x + z == 5) { p[0] = 5 - i; p[1] = 5 - i; p[2] = i; }
        else return false;
        break;
    }
  }
  out = MakeLine(c);
  return true;
}

constexpr TLineTables BuildLines() {
  TLineTables t{};
  int count = 0;
  for (int index = 0; index < 64; ++index) {
    int x = index % 4 + 1, y = index / 4 % 4 + 1, z = index / 16 + 1;
    TCellLines& through = t.Through[index];
    through.Count = 0;
    for (int step = 1; step <= 7; ++step) {
      TLine line{};
      if (!StepLine(step, x, y, z, line)) continue;
      int found = -1;
      for (int k = 0; k < count; ++k)
        if (t.All[k].Mask == line.Mask) found = k;
      if (found < 0) {
        found = count;
        t.All[count++] = line;
      }
      through.Line[through.Count++] = uint8_t(found);
    }
  }
  return t;
}

constexpr TLineTables LineTables = BuildLines();
// A 77th line would write past the array and stop constant evaluation, and with fewer the last
// mask would stay zero.
static_assert(LineTables.All[75].Mask != 0, "exactly 76 lines");

}  // namespace

const std::array<TLine, 76>& Lines() { return LineTables.All; }

const TCellLines& LinesThrough(uint8_t index) {
  assert(index < 64);
  // With assertions compiled out, the mask still keeps the index inside the table.
  return LineTables.Through[index & 63];
}

void IndexToXYZ(uint8_t index, uint8_t& x, uint8_t& y, uint8_t& z) {
  assert(index < 64);
  x = uint8_t(index % 4 + 1);
  y = uint8_t(index / 4 % 4 + 1);
  z = uint8_t(index / 16 % 4 + 1);
}

void TPosition::Clear() { *this = TPosition(); }

std::array<uint8_t, 64> TPosition::Cells() const {
  std::array<uint8_t, 64> cells{};
  for (uint8_t i = 0; i < 64; ++i) cells[i] = CellAt(i);
  return cells;
}

bool TPosition::Play(uint8_t index) {
  if (GameOver == 1) return false;
  if (index > 63) return false;
  if (Occupied() & CellBit(index)) return false;
  // Counting first lets the parity name the mover: the opening mark brings MoveCount to 1, which
  // is odd, and goes to X.
  ++MoveCount;
  if (MoveCount % 2 == 1)
    FPlanes.X |= CellBit(index);
  else
    FPlanes.O |= CellBit(index);
  return true;
}

namespace {

// One packed byte holds a row of four cells, x = 1 in the top two bits. These
// tables turn a byte into the row's four bits of each plane and back.
struct TPackTables {
  std::array<uint8_t, 256> Low{}, High{};  // byte -> first / second plane's nibble (bit x-1)
  std::array<uint8_t, 256> Byte{};         // first nibble | second nibble << 4 -> byte
};

// Byte 0x60 is 01 10 00 00, a row holding 1, 2, 0, 0: Low gives 1, High gives 2, and Byte[0x21]
// leads back to 0x60.
constexpr TPackTables BuildPackTables() {
  TPackTables t{};
  for (int b = 0; b < 256; ++b)
    for (int x = 0; x < 4; ++x) {
      int v = (b >> (6 - 2 * x)) & 3;
      if (v & 1) t.Low[b] = uint8_t(t.Low[b] | 1 << x);
      if (v & 2) t.High[b] = uint8_t(t.High[b] | 1 << x);
    }
  for (int n = 0; n < 256; ++n) {
    int b = 0;
    for (int x = 0; x < 4; ++x) b |= (((n >> x) & 1) | ((n >> (4 + x)) & 1) << 1) << (6 - 2 * x);
    t.Byte[n] = uint8_t(b);
  }
  return t;
}

constexpr TPackTables PackTables = BuildPackTables();

}  // namespace

void TPosition::Pack(uint8_t (&buffer)[16]) const {
  for (int k = 0; k < 16; ++k) {
    unsigned row = unsigned((FPlanes.X >> (4 * k)) & 15) | unsigned((FPlanes.O >> (4 * k)) & 15) << 4;
    buffer[k] = PackTables.Byte[row];
  }
}

// GameOver is left as it was. A cell holding 3 sits in both planes but counts once in MoveCount.
void TPosition::Unpack(const uint8_t (&buffer)[16]) {
  uint64_t p0 = 0, p1 = 0;
  for (int k = 0; k < 16; ++k) {
    p0 |= uint64_t(PackTables.Low[buffer[k]]) << (4 * k);
    p1 |= uint64_t(PackTables.High[buffer[k]]) << (4 * k);
  }
  FPlanes = {p0, p1};
  MoveCount = uint8_t(std::popcount(p0 | p1));
}

uint64_t TPosition::CellsWith(uint8_t value) const {
  switch (value) {
    case 0: return ~(FPlanes.X | FPlanes.O);
    case 1: return FPlanes.X & ~FPlanes.O;
    case 2: return FPlanes.O & ~FPlanes.X;
    case 3: return FPlanes.X & FPlanes.O;
    default: return 0;
  }
}

namespace {

// Whether the cells of filled cover a line through index.
bool FillsLineThrough(uint64_t filled, uint8_t index) {
  const TCellLines& through = LinesThrough(index);
  for (int k = 0; k < through.Count; ++k) {
    uint64_t mask = LineTables.All[through.Line[k]].Mask;
    if ((filled & mask) == mask) return true;
  }
  return false;
}

}  // namespace

bool TPosition::MoveCompletesLine(uint8_t index, uint8_t mark) const {
  assert(index < 64);
  index &= 63;
  if (Occupied() & CellBit(index)) return false;
  // The new mark is added to a copy of the mask, so the position itself does not change.
  return FillsLineThrough(CellsWith(mark) | CellBit(index), index);
}

// An empty cell or one holding 3 gives false without a test of its own, because LineCompleted
// accepts only lines filled with 1 or with 2.
bool TPosition::OnCompletedLine(uint8_t index) const {
  assert(index < 64);
  const TCellLines& through = LinesThrough(index & 63);
  for (int k = 0; k < through.Count; ++k)
    if (LineCompleted(LineTables.All[through.Line[k]])) return true;
  return false;
}

TPosition::TCompletedLines TPosition::CompletedLines() const {
  TCompletedLines done;
  for (uint8_t k = 0; k < 76; ++k)
    if (LineCompleted(LineTables.All[k])) {
      done.Line[std::size_t(done.Count++)] = k;
      done.Cells |= LineTables.All[k].Mask;
    }
  return done;
}

// Cells whose coordinates are all inner or all outer lie on seven lines. A mixed cell such as
// (1,1,2) lies on four, its three axis rows and one plane diagonal, and is weak.
bool TPosition::IsWeakCell(uint8_t index) {
  uint8_t x, y, z;
  IndexToXYZ(index & 63, x, y, z);
  auto inner = [](uint8_t c) { return c == 2 || c == 3; };
  bool allInner = inner(x) && inner(y) && inner(z);
  bool allOuter = !inner(x) && !inner(y) && !inner(z);
  return !(allInner || allOuter);
}

// A non-cell (a damaged stored move) stays what it is, so that it can never
// turn into a playable cell by being rotated.
void TPosition::RotateCell(uint8_t& index, uint8_t A, uint8_t B, uint8_t C) {
  if (index > 63) return;
  index = RotationOf(A, B, C)[index];
}

const std::array<uint8_t, 64>& RotationOf(uint8_t A, uint8_t B, uint8_t C) { return CellMap(TripleMap(A, B, C)); }

// Counts like a three-digit number in base 4, so (0,3,3) is followed by (1,0,0). A is not wrapped:
// the value 4 marks the end of the search.
void NextTriple(uint8_t& A, uint8_t& B, uint8_t& C) {
  ++C;
  if (C == 4) {
    C = 0;
    ++B;
  }
  if (B == 4) {
    B = 0;
    ++A;
  }
}

void TPosition::RotatePosition(uint8_t A, uint8_t B, uint8_t C) { FPlanes = MapPlanes(TripleMap(A, B, C), FPlanes); }

bool TPosition::FindRotation(const TPosition& target, uint8_t& move, uint8_t& A, uint8_t& B, uint8_t& C) const {
  if (A > 3) return false;
  // No turn changes how many cells hold each value: a quick, exact refusal.
  if (std::popcount(FPlanes.X) != std::popcount(target.FPlanes.X) ||
      std::popcount(FPlanes.O) != std::popcount(target.FPlanes.O))
    return false;
  uint8_t a = A, b = B, c = C;
  while (a <= 3) {
    const int map = TripleMap(a, b, c);
    // Stepping before the comparison makes a match at (0,0,0) return (0,0,1), so the next call
    // resumes behind it. Without a match, move and the caller's triple stay untouched.
    NextTriple(a, b, c);
    if (MapPlanes(map, FPlanes) == target.FPlanes) {
      // NoCell passes through unrotated. Since move is overwritten here, a caller looking for
      // further matches has to start again from the original move.
      if (move < 64) move = CellMap(map)[move];
      A = a;
      B = b;
      C = c;
      return true;
    }
  }
  return false;
}
