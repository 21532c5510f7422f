/*
 * Loads the strategy file and answers look-ups in it. Load hands the file's bytes to Parse, which
 * checks every line against a built-in digest and collects the entries after the dashed line in
 * canonical form. They become the table only once the whole text has passed, so a fault leaves it
 * empty. Lookup brings a position to the same form and carries the stored move back.
 */
#include "engine/dictionary.h"

#include <bit>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

#include "engine/dictionary_digest.inc"

constexpr int DictionaryEntries = 2929;

// FNV-1a over the four bytes of the number, lowest first, then the text, its two halves folded by
// XOR. The number makes the digest depend on the line's place too.
uint16_t LineDigest(uint32_t number, const std::string& text) {
  uint32_t h = 0x811C9DC5u;
  auto add = [&h](uint8_t b) {
    h ^= b;
    h *= 0x01000193u;
  };
  for (int k = 0; k < 4; ++k) add(uint8_t(number >> (8 * k)));
  for (char c : text) add(uint8_t(c));
  return uint16_t((h ^ (h >> 16)) & 0xFFFF);
}

uint16_t ExpectedDigest(int number) {
  const std::string hex(DictionaryDigest + 4 * (number - 1), 4);
  return uint16_t(std::stoul(hex, nullptr, 16));
}

// "xo1x8x8o41o 41": marks and runs of empty cells from cell 0, a space, the move.
bool ParseEntry(const std::string& line, TPlanes& position, uint8_t& move, const char*& why) {
  const std::size_t space = line.rfind(' ');
  if (space == std::string::npos) {
    why = ZV_TRANSLATE_NOOP("Dictionary", "нет хода после позиции");
    return false;
  }
  // The example puts x on 0, o on 1, x on 3 and 12, o on 21 and 63, ending at 64.
  int cell = 0;
  for (std::size_t i = 0; i < space;) {
    const char c = line[i];
    if (c == 'x' || c == 'o') {
      if (cell > 63) break;
      (c == 'x' ? position.X : position.O) |= uint64_t(1) << cell;
      ++cell;
      ++i;
    } else if (c >= '0' && c <= '9') {
      // Stopping once past 64 keeps run at 649 at most, so many digits cannot overflow it.
      int run = 0;
      while (i < space && line[i] >= '0' && line[i] <= '9' && run <= 64) run = run * 10 + (line[i++] - '0');
      cell += run;
    } else {
      why = ZV_TRANSLATE_NOOP("Dictionary", "недопустимый знак в позиции");
      return false;
    }
  }
  if (cell > 64) {
    why = ZV_TRANSLATE_NOOP("Dictionary", "позиция длиннее 64 клеток");
    return false;
  }
  // Equal counts mean that the first player is to move.
  if (std::popcount(position.X) != std::popcount(position.O)) {
    why = ZV_TRANSLATE_NOOP("Dictionary", "крестиков и ноликов не поровну");
    return false;
  }
  const std::string tail = line.substr(space + 1);
  // The length and digit tests come first, so std::stoi cannot throw.
  if (tail.empty() || tail.size() > 2 || tail.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(tail) > 63) {
    why = ZV_TRANSLATE_NOOP("Dictionary", "ход не число от 0 до 63");
    return false;
  }
  move = uint8_t(std::stoi(tail));
  if ((position.X | position.O) >> move & 1) {
    why = ZV_TRANSLATE_NOOP("Dictionary", "ход в занятую клетку");
    return false;
  }
  return true;
}

}  // namespace

TLoadResult TDictionary::Load(const std::string& path) {
  Moves.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return TLoadResult::Fault(
        {"Dictionary", ZV_TRANSLATE_NOOP("Dictionary", "Словарь стратегии %1 не найден или не читается"), {{Quoted(path)}}});
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    return TLoadResult::Fault({"Dictionary", ZV_TRANSLATE_NOOP("Dictionary", "Словарь стратегии %1 не читается"), {{Quoted(path)}}});
  return Parse(text.str(), path);
}

TLoadResult TDictionary::Parse(const std::string& text, const std::string& name) {
  Moves.clear();
  auto fault = [&name](int number, const char* why) {
    return TLoadResult::Fault({"Dictionary", ZV_TRANSLATE_NOOP("Dictionary", "Словарь стратегии %1, строка %2: %3"),
                               {{Quoted(name)}, {std::to_string(number)}, {why, true}}},
                              number);
  };
  std::unordered_map<TPlanes, uint8_t, TPlanesHash> moves;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool data = false;
  int entries = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number > DictionaryLines) return fault(number, ZV_TRANSLATE_NOOP("Dictionary", "лишняя строка"));
    if (data) {
      TPlanes position;
      uint8_t move = NoCell;
      const char* why = "";
      if (!ParseEntry(line, position, move, why)) return fault(number, why);
      const TCanonical canonical = Canonical(position);
      // The move must go through the same map as the position. Of entries with one canonical form
      // the first stays, yet each counts in entries.
      moves.emplace(canonical.Planes, CellMap(canonical.Map)[move]);
      ++entries;
    }
    if (LineDigest(uint32_t(number), line) != ExpectedDigest(number)) return fault(number, ZV_TRANSLATE_NOOP("Dictionary", "строка изменена"));
    // Set last, so that parsing starts on the line after the dashes.
    if (line.starts_with("-----")) data = true;
  }
  // std::getline hides a missing final newline, so the text itself is asked.
  if (number < DictionaryLines || !text.ends_with('\n') || entries != DictionaryEntries)
    return fault(number + 1, ZV_TRANSLATE_NOOP("Dictionary", "файл обрывается"));
  Moves = std::move(moves);
  return {true, "", 0};
}

uint8_t TDictionary::Lookup(TPlanes position) const {
  const TCanonical canonical = Canonical(position);
  const auto found = Moves.find(canonical.Planes);
  if (found == Moves.end()) return NoCell;
  return CellMap(InverseMap(canonical.Map))[found->second];
}

}  // namespace engine
