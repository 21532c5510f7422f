/*
 * Picks moves for three ladder levels: two players that judge the board by a limited set of lines,
 * and one that asks the engine. Cells are bits of a 64-bit mask, so a line is tested with a few
 * ANDs and a popcount. The sighted player tries wins, blocks, double threats and building in that
 * order. Ties are settled by the shared generator, so adding or moving a draw changes seeded
 * games.
 */
#include "game/ladderplayers.h"

#include <array>
#include <bit>

#include "game/masterplayer.h"

namespace {

// The seen lines through each cell.
struct TSightTable {
  std::vector<uint64_t> Lines;
  std::array<std::vector<uint64_t>, 64> Through;
};

const TSightTable& SightTable(TSight sight) {
  // Built once, on first use. Index 1 repeats the in-layer lines of index 0 and adds the
  // verticals; filing each mask under its cells spares the per-cell tests a full scan.
  static const std::array<TSightTable, 2> tables = [] {
    std::array<TSightTable, 2> t;
    for (int s = 0; s < 2; ++s)
      for (const TLine& line : Lines())
        if (const TLineKind kind = KindOfLine(line.Mask);
            kind == TLineKind::InLayer || (s == 1 && kind == TLineKind::Vertical)) {
          t[s].Lines.push_back(line.Mask);
          for (uint8_t c : line.Cell) t[s].Through[c].push_back(line.Mask);
        }
    return t;
  }();
  return tables[sight == TSight::Layers ? 0 : 1];
}

// The empty cells that complete a seen line of own.
uint64_t SeenWins(const TSightTable& table, uint64_t own, uint64_t other) {
  uint64_t cells = 0;
  // Three own marks and none of the opponent's leave exactly one bit in line & ~own.
  for (uint64_t line : table.Lines)
    if (!(line & other) && std::popcount(line & own) == 3) cells |= line & ~own;
  return cells;
}

// The empty cells where own makes two threes at once on seen lines. Two
// lines share one cell at most, so the two threes need different cells.
uint64_t SeenDoubleThreats(const TSightTable& table, uint64_t own, uint64_t other) {
  uint64_t cells = 0;
  for (uint64_t empty = ~(own | other); empty; empty &= empty - 1) {
    const uint8_t c = uint8_t(std::countr_zero(empty));
    int threes = 0;
    for (uint64_t line : table.Through[c])
      if (!(line & other) && std::popcount(line & own) == 2) ++threes;
    if (threes >= 2) cells |= CellBit(c);
  }
  return cells;
}

// What a cell is worth to a builder: its seen lines still open for it, the
// more of its marks the better, and a little for the opponent's open lines
// it closes.
int BuildValue(const TSightTable& table, uint64_t own, uint64_t other, uint8_t cell) {
  // Indexed by the marks already on the line. An own three scores 0 because Move has played it
  // before building; an opponent's three gets here only when overlooked, and its 0 keeps it from
  // steering the choice.
  static constexpr int Own[4] = {1, 4, 16, 0};
  static constexpr int Other[4] = {0, 2, 8, 0};
  int value = 0;
  // A line with two own marks gives 16 and one with a single opponent's mark gives 2, so a cell on
  // both gets 18 from them; an untouched line gives 1.
  for (uint64_t line : table.Through[cell]) {
    if (!(line & other)) value += Own[std::popcount(line & own)];
    if (!(line & own)) value += Other[std::popcount(line & other)];
  }
  return value;
}

// Takes the k-th set bit from the low end: for cells 3, 10 and 20 with k = 1, it drops 3 and
// returns 10. Callers pass a non-empty mask.
uint8_t DrawCell(uint64_t cells, TRandom& random) {
  uint32_t k = random.Below(uint32_t(std::popcount(cells)));
  for (; cells; cells &= cells - 1)
    if (k-- == 0) return uint8_t(std::countr_zero(cells));
  return NoCell;
}

}  // namespace

const std::vector<uint64_t>& SeenLines(TSight sight) { return SightTable(sight).Lines; }

TLearnerStyle NoviceStyle() { return {TSight::Layers, 4, false}; }
TLearnerStyle AmateurStyle() { return {TSight::LayersAndVerticals, 0, true}; }

TPlayerMove TSightedPlayer::Move(const TPosition& position, uint8_t mark) {
  const TSightTable& table = SightTable(FStyle.Sight);
  const uint64_t own = position.CellsWith(mark), other = position.CellsWith(uint8_t(3 - mark));
  const uint64_t empty = ~(own | other);
  if (!empty || position.GameOver) return {};
  if (const uint64_t wins = SeenWins(table, own, other)) return {DrawCell(wins, FRandom), TStage::Win};
  // The miss is drawn only when there is something to block. With MissOneIn 4, a draw of 0 falls
  // through to the later stages.
  if (const uint64_t blocks = SeenWins(table, other, own))
    if (FStyle.MissOneIn == 0 || FRandom.Below(FStyle.MissOneIn) != 0) return {DrawCell(blocks, FRandom), TStage::Block};
  if (FStyle.DoubleThreats) {
    if (const uint64_t doubles = SeenDoubleThreats(table, own, other))
      return {DrawCell(doubles, FRandom), TStage::DoubleThreat};
    if (const uint64_t doubles = SeenDoubleThreats(table, other, own))
      return {DrawCell(doubles, FRandom), TStage::BlockDoubleThreat};
  }
  // Values are never negative, so -1 lets the first empty cell set best and leaves DrawCell at
  // least one cell.
  int best = -1;
  uint64_t bestCells = 0;
  for (uint64_t m = empty; m; m &= m - 1) {
    const uint8_t c = uint8_t(std::countr_zero(m));
    const int value = BuildValue(table, own, other, c);
    if (value > best) best = value, bestCells = 0;
    if (value == best) bestCells |= CellBit(c);
  }
  return {DrawCell(bestCells, FRandom), TStage::Build};
}

TPlayerMove TExpertPlayer::Move(const TPosition& position, uint8_t mark) {
  (void)mark;
  return {FEngine.BestMoveByNodes(position, Nodes, FVariation, &FMemory).Cell, TStage::Search};
}

std::unique_ptr<TPlayer> MakeLadderPlayer(TLevel level, TRandom& random) {
  switch (level) {
    case TLevel::Novice: return std::make_unique<TSightedPlayer>(NoviceStyle(), random);
    case TLevel::Amateur: return std::make_unique<TSightedPlayer>(AmateurStyle(), random);
    case TLevel::Expert: return std::make_unique<TExpertPlayer>(random);
    default: return nullptr;
  }
}
