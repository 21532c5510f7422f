// Recall of a stored move for the computer, and the start-up check.
#include <gtest/gtest.h>

#include <set>

#include "kbtest.h"
#include "learning/recall.h"
#include "model/random.h"
#include "support/fixtures.h"

namespace {

// The plain recall: every triple in order (C fastest, then B, then A) that
// turns the stored position into P adds the image of the stored move.
std::vector<uint8_t> PlainCandidates(const TKnowNode& node, const TPosition& p) {
  std::vector<uint8_t> list;
  for (uint8_t A = 0; A < 4; ++A)
    for (uint8_t B = 0; B < 4; ++B)
      for (uint8_t C = 0; C < 4; ++C) {
        TPosition turned = node.Position;
        turned.RotatePosition(A, B, C);
        if (!turned.SameCells(p)) continue;
        uint8_t move = node.Move;
        TPosition::RotateCell(move, A, B, C);
        list.push_back(move);
      }
  return list;
}

// Checks that RecallMove makes exactly one draw over `expected` and returns
// the entry that draw picks.
void ExpectOneDrawOver(const TKnowBase& base, const TPosition& p, const std::vector<uint8_t>& expected,
                       TRandom& random, std::set<uint32_t>* indices = nullptr) {
  TRandomState before = random.State();
  uint32_t index = random.Below(uint32_t(expected.size()));
  TRandomState after = random.State();
  random.SetState(before);
  EXPECT_EQ(RecallMove(base, p, random), expected[index]);
  EXPECT_EQ(random.State(), after);
  if (indices) indices->insert(index);
}

TEST(Recall, StoredEmptyBoardGathersSixtyFourCandidates) {
  TRandom random;
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  std::vector<uint8_t> expected = PlainCandidates(*base.Heads[0], TPosition());
  ASSERT_EQ(expected.size(), 64u);
  std::set<uint8_t> images(expected.begin(), expected.end());
  EXPECT_EQ(images.size(), 8u);  // 21 is a centre cell: its orbit is the eight centres
  std::set<uint32_t> indices;
  random.Seed(7);
  for (int draw = 0; draw < 2000; ++draw) ExpectOneDrawOver(base, TPosition(), expected, random, &indices);
  EXPECT_EQ(indices.size(), 64u);  // every entry can be drawn
}

TEST(Recall, CandidatesComeFromTheFirstMatchingNodeOnly) {
  TRandom random;
  const TPosition p = PositionWith({0, 5}, {63});
  TPosition turned = p;
  turned.RotatePosition(1, 2, 0);
  TKnowBase base;
  base.Remember(nullptr, PositionWith({1, 5}, {63}), 2);  // same group, no match
  base.Remember(nullptr, turned, 9);
  base.Remember(nullptr, p, 30);
  // The list is now: head (no match), p (newest, second), turned.
  std::vector<uint8_t> expected = PlainCandidates(*base.Heads[3]->Next, p);
  ASSERT_FALSE(expected.empty());
  random.Seed(11);
  for (int draw = 0; draw < 50; ++draw) ExpectOneDrawOver(base, p, expected, random);
}

TEST(Recall, NothingStoredGivesNoCellWithoutADraw) {
  TRandom random;
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0}), 5);
  TRandomState before = random.State();
  EXPECT_EQ(RecallMove(base, PositionWith({0}, {1}), random), NoCell);
  EXPECT_EQ(RecallMove(base, TPosition(), random), NoCell);
  EXPECT_EQ(random.State(), before);
}

TEST(Recall, UnplayableStoredMovesAreNeverReturned) {
  TRandom random;
  // Damaged records: a move on a taken cell, a move outside the board.
  struct {
    TPosition stored;
    uint8_t move;
  } cases[] = {{PositionWith({0}, {21}), 21}, {PositionWith({0}, {21}), 64}, {PositionWith({3}), 255},
               {TPosition(), 200}, {PositionWith({}, {}, {7}), 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.move));
    TKnowBase base;
    base.Remember(nullptr, c.stored, c.move);
    TPosition p = c.stored;
    p.RotatePosition(2, 1, 3);
    TRandomState before = random.State();
    EXPECT_EQ(RecallMove(base, p, random), NoCell);
    EXPECT_EQ(random.State(), before);
  }
}

TEST(Recall, CheckKnowBaseReportsTheFirstUnplayableMove) {
  struct {
    const char* name;
    std::vector<std::pair<TPosition, uint8_t>> nodes;
    bool ok;
    std::string label;
  } cases[] = {
      {"no empty-board group", {{PositionWith({0}), 0}}, true, ""},
      {"all playable", {{TPosition(), 21}, {PositionWith({21}), 0}, {PositionWith({21}, {0}), 63}}, true, ""},
      {"taken cell", {{TPosition(), 21}, {PositionWith({21}), 5}, {PositionWith({21}, {0}), 0}}, false, "2 2 0"},
      {"outside the board", {{TPosition(), 64}}, false, "0 0 64"},
      {"first of two bad", {{TPosition(), 21}, {PositionWith({21}), 21}, {PositionWith({1}, {2}), 200}}, false,
       "1 1 21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir("/dev/shm");
    TBytes bytes;
    for (const auto& [p, m] : c.nodes) bytes = Concat(bytes, Record(p, m));
    WriteBytes(dir.File("kb"), bytes);
    TKnowBase base;
    base.LoadFromFile(dir.File("kb"));
    std::string label = "untouched";
    EXPECT_EQ(CheckKnowBase(base, label), c.ok);
    EXPECT_EQ(label, c.ok ? "untouched" : c.label);
  }
}

TEST(Recall, CheckKnowBaseWalksPastTheEmptyBoardGroupToTheEnd) {
  // A full board later in the list is not playable either.
  TTempDir dir("/dev/shm");
  WriteBytes(dir.File("kb"), Concat(Record(TPosition(), 21), TBytes(17, 0x55)));
  TKnowBase base;
  base.LoadFromFile(dir.File("kb"));
  std::string label;
  EXPECT_FALSE(CheckKnowBase(base, label));
  EXPECT_EQ(label, "1 64 85");
}

}  // namespace
