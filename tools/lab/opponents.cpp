#include "opponents.h"

#include <charconv>

#include "boardtext.h"

#include "master.h"
#include "protocol.h"

uint64_t TLabRandom::Next() {
  uint64_t z = (State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t TLabRandom::Below(uint32_t n) {
  if (n == 0) return 0;
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;  // reject the biased tail
  uint64_t x;
  do x = Next();
  while (x >= limit);
  return uint32_t(x % n);
}

uint8_t TRandomOpponent::RandomEmptyCell(const TPosition& position) {
  const uint32_t empty = 64u - uint32_t(__builtin_popcountll(position.Occupied()));
  uint32_t k = Rng.Below(empty);
  for (uint8_t c = 0; c < 64; ++c)
    if (position.CellAt(c) == 0 && k-- == 0) return c;
  return NoCell;
}

TPlayerMove TRandomOpponent::Move(const TPosition& position, uint8_t mark) {
  (void)mark;
  return {RandomEmptyCell(position)};
}

TPlayerMove TGreedyOpponent::Move(const TPosition& position, uint8_t own) {
  for (uint8_t mark : {own, uint8_t(3 - own)})
    for (uint8_t c = 0; c < 64; ++c)
      if (position.CellAt(c) == 0 && position.MoveCompletesLine(c, mark)) return {c};
  return {RandomEmptyCell(position)};
}

TPlayerMove TMctsOpponent::Move(const TPosition& position, uint8_t mark) {
  TTurnTimer timer(FTimes[mark == 2]);
  return {Search.Move(position.CellsWith(mark), position.CellsWith(uint8_t(3 - mark)), Playouts, Rng.Next())};
}

TEngineOpponent::TEngineOpponent(const std::string& command, int timeoutMs)
    : Child(SplitCommand(command)), TimeoutMs(timeoutMs) {}

TEngineOpponent::~TEngineOpponent() {
  try {
    Child.WriteLine("quit");
  } catch (const TChildError&) {
    // already gone: nothing to tell it
  }
}

std::string TEngineOpponent::Ask(const std::string& line) {
  Child.WriteLine(line);
  return Child.ReadLine(TimeoutMs);
}

void TEngineOpponent::Expect(const std::string& line, const std::string& answer) {
  const std::string got = Ask(line);
  if (got != answer) throw TChildError("the opponent answered '" + got + "' to '" + line + "'");
}

void TEngineOpponent::NewGame(uint8_t mark) {
  (void)mark;
  Expect("new", "ok");
}

void TEngineOpponent::OpponentMoved(const TGameRecord& record, uint8_t n, const TPosition& board) {
  (void)board;
  Expect("move " + std::to_string(record.History[n].Move), "ok");
}

TPlayerMove TEngineOpponent::Move(const TPosition& position, uint8_t mark) {
  std::string got;
  {
    TTurnTimer timer(FTimes[mark == 2]);
    got = Ask("go");
  }
  uint8_t cell;
  if (!ParseMoveAnswer(got, cell)) throw TChildError("the opponent answered '" + got + "' to 'go'");
  if (!Playable(position, cell))
    throw TChildError("the opponent played cell " + std::to_string(cell) + ", which is taken");
  return {cell};
}

std::unique_ptr<TPlayer> MakeOpponent(const std::string& spec, uint64_t seed, int timeoutMs,
                                        const TMasterSettings* master) {
  if (spec == "random") return std::make_unique<TRandomOpponent>(seed);
  if (spec == "greedy") return std::make_unique<TGreedyOpponent>(seed);
  if (spec == "master") return std::make_unique<TMasterOpponent>(master ? *master : TMasterSettings{}, seed);
  // "learning" and "master" are the computer's own players: see RunMatch.
  if (const std::optional<TLevel> level = LevelFromLabName(spec);
      level && *level != TLevel::Learning && *level != TLevel::Master)
    return std::make_unique<TLadderOpponent>(*level, seed);
  if (spec.starts_with("search:")) {
    const std::string depth = spec.substr(7);
    if (depth.size() != 1 || depth[0] < '1' || depth[0] > '8')
      throw TUsageError("search:N needs a depth N from 1 to 8, not '" + depth + "'");
    return std::make_unique<TSearchOpponent>(depth[0] - '0', seed);
  }
  if (spec.starts_with("mcts:")) {
    const std::string count = spec.substr(5);
    unsigned thousands = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), thousands);
    if (count.empty() || error != std::errc() || end != count.data() + count.size() || thousands < 1 ||
        thousands > 10000)
      throw TUsageError("mcts:N needs N thousand playouts a move, N from 1 to 10000, not '" + count + "'");
    return std::make_unique<TMctsOpponent>(thousands, seed);
  }
  return std::make_unique<TEngineOpponent>(spec, timeoutMs);
}
