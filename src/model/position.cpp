#include "model/position.h"

#include <bit>
#include <cassert>

namespace {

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
static_assert(LineTables.All[75].Mask != 0, "exactly 76 lines");

// The image of a cell: (z, y) turned A times, then (x, z) B times, then (y, x) C times.
constexpr uint8_t RotateIndex(uint8_t index, int A, int B, int C) {
  int x = index % 4 + 1, y = index / 4 % 4 + 1, z = index / 16 + 1;
  TPosition::TurnPair(z, y, A);
  TPosition::TurnPair(x, z, B);
  TPosition::TurnPair(y, x, C);
  return XYZToIndex(x, y, z);
}

constexpr std::array<std::array<uint8_t, 64>, 64> BuildRotations() {
  std::array<std::array<uint8_t, 64>, 64> table{};
  for (int t = 0; t < 64; ++t)
    for (int i = 0; i < 64; ++i) table[t][i] = RotateIndex(uint8_t(i), t / 16, t / 4 % 4, t % 4);
  return table;
}

}  // namespace

const std::array<TLine, 76>& Lines() { return LineTables.All; }

const TCellLines& LinesThrough(uint8_t index) {
  assert(index < 64);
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
  ++MoveCount;
  if (MoveCount % 2 == 1)
    P0 |= CellBit(index);
  else
    P1 |= CellBit(index);
  return true;
}

namespace {

// One packed byte holds a row of four cells, x = 1 in the top two bits. These
// tables turn a byte into the row's four bits of each plane and back.
struct TPackTables {
  std::array<uint8_t, 256> Low{}, High{};  // byte -> P0 / P1 nibble (bit x-1)
  std::array<uint8_t, 256> Byte{};         // P0 nibble | P1 nibble << 4 -> byte
};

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
    unsigned row = unsigned((P0 >> (4 * k)) & 15) | unsigned((P1 >> (4 * k)) & 15) << 4;
    buffer[k] = PackTables.Byte[row];
  }
}

void TPosition::Unpack(const uint8_t (&buffer)[16]) {
  uint64_t p0 = 0, p1 = 0;
  for (int k = 0; k < 16; ++k) {
    p0 |= uint64_t(PackTables.Low[buffer[k]]) << (4 * k);
    p1 |= uint64_t(PackTables.High[buffer[k]]) << (4 * k);
  }
  P0 = p0;
  P1 = p1;
  MoveCount = uint8_t(std::popcount(P0 | P1));
}

uint64_t TPosition::CellsWith(uint8_t value) const {
  switch (value) {
    case 0: return ~(P0 | P1);
    case 1: return P0 & ~P1;
    case 2: return P1 & ~P0;
    case 3: return P0 & P1;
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
  return FillsLineThrough(CellsWith(mark) | CellBit(index), index);
}

bool TPosition::OnCompletedLine(uint8_t index) const {
  assert(index < 64);
  const TCellLines& through = LinesThrough(index & 63);
  for (int k = 0; k < through.Count; ++k)
    if (LineCompleted(LineTables.All[through.Line[k]])) return true;
  return false;
}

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
  index = RotateIndex(index, A, B, C);
}

namespace {
constexpr auto RotationTable = BuildRotations();

// The planes of a position whose cell i moved to perm[i].
inline void Permute(uint64_t p0, uint64_t p1, const std::array<uint8_t, 64>& perm, uint64_t& q0, uint64_t& q1) {
  q0 = q1 = 0;
  for (uint64_t bits = p0 | p1; bits; bits &= bits - 1) {
    int i = std::countr_zero(bits);
    uint64_t to = CellBit(perm[i]);
    if (p0 & CellBit(uint8_t(i))) q0 |= to;
    if (p1 & CellBit(uint8_t(i))) q1 |= to;
  }
}
}  // namespace

const std::array<uint8_t, 64>& RotationOf(uint8_t A, uint8_t B, uint8_t C) {
  return RotationTable[(A & 3) * 16 + (B & 3) * 4 + (C & 3)];
}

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

void TPosition::RotatePosition(uint8_t A, uint8_t B, uint8_t C) {
  uint64_t q0, q1;
  Permute(P0, P1, RotationOf(A, B, C), q0, q1);
  P0 = q0;
  P1 = q1;
}

bool TPosition::FindRotation(const TPosition& target, uint8_t& move, uint8_t& A, uint8_t& B, uint8_t& C) const {
  if (A > 3) return false;
  // No rotation changes how many cells hold each value: a quick, exact refusal.
  if (std::popcount(P0) != std::popcount(target.P0) || std::popcount(P1) != std::popcount(target.P1)) return false;
  uint8_t a = A, b = B, c = C;
  while (a <= 3) {
    const auto& perm = RotationTable[a * 16 + (b & 3) * 4 + (c & 3)];
    uint64_t q0, q1;
    Permute(P0, P1, perm, q0, q1);
    uint8_t matchedA = a, matchedB = b, matchedC = c;
    NextTriple(a, b, c);
    if (q0 == target.P0 && q1 == target.P1) {
      RotateCell(move, matchedA, matchedB, matchedC);
      A = a;
      B = b;
      C = c;
      return true;
    }
  }
  return false;
}
