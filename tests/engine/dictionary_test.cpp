/*
 * Checks the dictionary loader and its lookup against the shipped text. One test loads that text
 * whole, others feed it damaged one edit at a time or point to an absent path, and a failed load
 * must leave the dictionary empty. The last test looks up each listed position through a random
 * board map. Moves are compared by the canonical form of the board after the move, so symmetric
 * answers count as equal.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/dictionary.h"
#include "engine_support.h"
#include <filesystem>

using namespace engine;

namespace {

// The text with line number (1-based) replaced; an empty replacement drops it.
std::string WithLine(const std::string& text, int number, const std::string& replacement, bool drop = false) {
  std::istringstream in(text);
  std::string out, line;
  for (int k = 1; std::getline(in, line); ++k) {
    // Lines are counted in the input, so a dropped line still uses up its number. Every line kept
    // is written with a newline, even if the last one had none.
    if (k == number) {
      if (drop) continue;
      line = replacement;
    }
    out += line + "\n";
  }
  return out;
}

std::string LineOf(const std::string& text, int number) {
  std::istringstream in(text);
  std::string line;
  // The read comes before the count check, so for number 3 the loop stops with the third line just
  // read.
  for (int k = 1; std::getline(in, line) && k < number; ++k) {
  }
  return line;
}

}  // namespace

TEST(Dictionary, TheShippedFileLoadsWholeAndHoldsTheFirstMove) {
  TDictionary d;
  const TLoadResult r = d.Load(DictionaryPath());
  ASSERT_TRUE(r.Ok) << r.Error;
  EXPECT_GT(d.Size(), 2800u);  // 2929 lines, a few of them one position under two names
  // The first line: the empty board, move 0 (a corner; any corner is the same).
  const uint8_t first = d.Lookup({});
  // This must stop the test before the shift below, which is undefined for 64 or more.
  ASSERT_LT(first, 64);
  EXPECT_EQ(Canonical({uint64_t(1) << first, 0}).Planes, Canonical({1, 0}).Planes);
}

TEST(Dictionary, DamageIsRefusedWholeWithItsLine) {
  const std::string text = DictionaryText();
  ASSERT_FALSE(text.empty());
  const std::string line100 = LineOf(text, 100);
  const std::string otherMove = line100.substr(0, line100.rfind(' ') + 1) + "0";
  struct TCase {
    const char* Name;
    std::string Text;
    // The line the error must name; 0 leaves it unchecked.
    int Line;
  } cases[] = {
      {"a move changed to another cell", WithLine(text, 100, otherMove), 100},
      {"a letter in a position", WithLine(text, 60, "x2q1o 12"), 60},
      {"marks out of balance", WithLine(text, 61, "x2x1o 12"), 61},
      {"a move into a taken cell", WithLine(text, 62, "x14o 0"), 62},
      {"a move beyond the board", WithLine(text, 63, "x14o 64"), 63},
      {"the credit altered", WithLine(text, 9, "dictionary as long as you like."), 9},
      {"a line dropped", WithLine(text, 500, "", true), 500},
      {"the file cut short", text.substr(0, text.size() / 2), 0},
      {"a line added", text + "x14o 12\n", 2981},
  };
  for (const TCase& c : cases) {
    TDictionary d;
    const TLoadResult r = d.Parse(c.Text, "словарь.txt");
    EXPECT_FALSE(r.Ok) << c.Name;
    if (c.Line) {
      EXPECT_EQ(r.Line, c.Line) << c.Name << ": " << r.Error;
    }
    EXPECT_NE(r.Error.find("словарь.txt"), std::string::npos) << c.Name;
    if (r.Line) {
      EXPECT_NE(r.Error.find("строка " + std::to_string(r.Line)), std::string::npos) << r.Error;
    }
    EXPECT_EQ(d.Size(), 0u) << c.Name << ": nothing may be kept of a damaged file";
    EXPECT_EQ(d.Lookup({}), NoCell) << c.Name;
  }
}

TEST(Dictionary, AMissingFileIsNamed) {
  const std::string path = (std::filesystem::temp_directory_path() / "zorvel-нет-словаря/словарь.txt").string();
  TDictionary d;
  const TLoadResult r = d.Load(path);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find(path), std::string::npos);
  EXPECT_EQ(d.Size(), 0u);
}

TEST(Dictionary, EveryListedPositionIsFoundUnderARandomMap) {
  TDictionary d;
  ASSERT_TRUE(d.Load(DictionaryPath()).Ok);
  std::mt19937_64 rng(11);
  int checked = 0;
  for (const TEntry& entry : DictionaryEntries()) {
    const TPlanes p = entry.Position;
    const int move = entry.Move;
    const std::string& line = entry.Line;
    const int map = int(rng() % MapCount);
    const TPlanes image = MapPlanes(map, p);
    // The lookup sees only the mapped board, so its answer is in the mapped cells and the listed
    // move has to go through the same map before the two are compared.
    const uint8_t found = d.Lookup(image);
    ASSERT_LT(found, 64) << line;
    ASSERT_FALSE(((image.X | image.O) >> found) & 1) << line;
    // The same move, or one the position's own symmetry makes equal to it.
    const TPlanes expected{image.X | uint64_t(1) << CellMap(map)[move], image.O};
    EXPECT_EQ(Canonical({image.X | uint64_t(1) << found, image.O}).Planes, Canonical(expected).Planes) << line;
    ++checked;
  }
  // This counts entries, not distinct positions, so it can exceed the dictionary's size.
  EXPECT_EQ(checked, 2929);
}
