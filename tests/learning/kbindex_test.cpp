// The indexed recall against the plain walk of a group: the rotation key, bases
// built by training-like games (symmetric positions included), and damaged
// files whose out-of-order records no walk reaches.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "kbtest.h"
#include "learning/poskey.h"
#include "learning/recall.h"
#include "model/random.h"
#include "plainwalk.h"
#include "support/fixtures.h"

namespace {

// The draws of recall in these tests, seeded where a test needs its own run.
TRandom Draws;

TPosition RandomPosition(std::mt19937_64& rng, int marks) {
  TPosition p;
  while (p.MoveCount < marks) p.Play(uint8_t(rng() % 64));
  return p;
}

// Any cell contents, threes included, as only a damaged record brings them.
TPosition RandomCells(std::mt19937_64& rng, int density) {
  uint8_t packed[16];
  for (auto& b : packed) {
    b = 0;
    for (int i = 0; i < 4; ++i)
      if (int(rng() % 64) < density) b = uint8_t(b | (rng() % 4) << (2 * i));
  }
  TPosition p;
  p.Unpack(packed);
  return p;
}

TPosition Turned(TPosition p, std::mt19937_64& rng) {
  p.RotatePosition(uint8_t(rng() % 4), uint8_t(rng() % 4), uint8_t(rng() % 4));
  return p;
}

bool SameOrbit(const TPosition& a, const TPosition& b) {
  uint8_t move = 0, A = 0, B = 0, C = 0;
  return a.FindRotation(b, move, A, B, C);
}

// Find and RecallMove give what the plain walk gives, and RecallMove draws
// exactly as often. Returns false on the first difference.
int Lookups = 0;
bool SameRecall(const TKnowBase& base, const TPosition& p) {
  ++Lookups;
  const TPlainFound plain = PlainFindIn(base, p), indexed = IndexedFindIn(base, p);
  EXPECT_EQ(indexed, plain) << "MoveCount " << int(p.MoveCount);
  const TRandomState start = Draws.State();
  const uint8_t plainCell = PlainRecallMove(base, p, Draws);
  const TRandomState plainEnd = Draws.State();
  Draws.SetState(start);
  const uint8_t cell = RecallMove(base, p, Draws);
  EXPECT_EQ(cell, plainCell);
  EXPECT_EQ(Draws.State(), plainEnd);
  return indexed == plain && cell == plainCell && Draws.State() == plainEnd;
}

TEST(RotationKey, TheTriplesMakeTwentyFourRotations) {
  std::set<std::array<uint8_t, 64>> distinct;
  for (uint8_t A = 0; A < 4; ++A)
    for (uint8_t B = 0; B < 4; ++B)
      for (uint8_t C = 0; C < 4; ++C) distinct.insert(RotationOf(A, B, C));
  EXPECT_EQ(distinct.size(), 24u);
}

TEST(RotationKey, SameUnderEveryRotationAndOnlyForRelatives) {
  std::mt19937_64 rng(5);
  for (int round = 0; round < 400; ++round) {
    const TPosition p = round % 2 ? RandomPosition(rng, int(rng() % 65)) : RandomCells(rng, int(rng() % 65));
    const TPositionKey key = RotationKey(p);
    EXPECT_EQ(key.MoveCount, p.MoveCount);
    for (uint8_t A = 0; A < 4; ++A)
      for (uint8_t B = 0; B < 4; ++B)
        for (uint8_t C = 0; C < 4; ++C) {
          TPosition q = p;
          q.RotatePosition(A, B, C);
          ASSERT_EQ(RotationKey(q), key) << round;
          ASSERT_EQ(KeyHash(RotationKey(q)), KeyHash(key));
        }
  }
  // Few marks make few orbits, so random pairs are often relatives and often not.
  int relatives = 0, strangers = 0;
  for (int round = 0; round < 20000; ++round) {
    const int marks = 1 + int(rng() % 3);
    const TPosition a = RandomPosition(rng, marks), b = RandomPosition(rng, marks);
    const bool same = SameOrbit(a, b);
    ASSERT_EQ(RotationKey(a) == RotationKey(b), same) << round;
    (same ? relatives : strangers)++;
  }
  EXPECT_GT(relatives, 1000);
  EXPECT_GT(strangers, 1000);
  // The count is part of the key even where the cells agree.
  TPosition p = PositionWith({0, 1}, {2});
  TPosition q = p;
  q.MoveCount = 4;
  EXPECT_FALSE(RotationKey(p) == RotationKey(q));
}

// A game between two random players that learns like the window: the moves of
// the winner are classified when played and remembered at the end, a node the
// walk found gets its move changed, a position not found becomes a new node.
// One side recalls stored moves; in some games the first moves come in pairs
// turned by a half turn, so that positions with several matching orientations
// are stored and looked up.
void TrainingGame(TKnowBase& base, std::mt19937_64& rng, bool& ok) {
  struct TEntry {
    TPosition Before;
    uint8_t Move;
    bool Learn;
    TKnowNode* Node;
  };
  std::vector<TEntry> history;
  const auto& halfTurn = RotationOf(0, 0, 2);
  const bool symmetric = rng() % 3 == 0;
  const int recaller = int(rng() % 2);
  TPosition position;
  for (;;) {
    const TPosition before = position;
    ok = ok && SameRecall(base, before) && SameRecall(base, Turned(before, rng));
    if (!ok) return;
    const int n = before.MoveCount;
    uint8_t cell = NoCell;
    if (symmetric && n < 12 && n % 4 >= 2) {
      uint8_t image = halfTurn[history[std::size_t(n - 2)].Move];
      if (!(before.Occupied() & CellBit(image))) cell = image;
    }
    if (cell == NoCell && n % 2 == recaller && rng() % 4 != 0) cell = RecallMove(base, before, Draws);
    while (cell == NoCell || (before.Occupied() & CellBit(cell))) cell = uint8_t(rng() % 64);
    const uint8_t mark = uint8_t(n % 2 + 1);
    TEntry entry{before, cell, false, nullptr};
    uint8_t stored = NoCell, A, B, C;
    if (!base.Find(before, stored, A, B, C, entry.Node))
      entry.Learn = true;
    else
      entry.Learn = stored != cell;
    history.push_back(entry);
    const bool won = before.MoveCompletesLine(cell, mark);
    position.Play(cell);
    if (won) {
      for (std::size_t k = history.size() % 2 == 1 ? 0 : 1; k < history.size(); k += 2)
        if (history[k].Learn) base.Remember(history[k].Node, history[k].Before, history[k].Move);
      return;
    }
    if (position.MoveCount == 64) return;
  }
}

TEST(KnowBaseIndex, TrainedBaseAnswersAsThePlainWalk) {
  TTempDir dir("/dev/shm");
  std::mt19937_64 rng(77);
  Draws.Seed(3);
  Lookups = 0;
  TKnowBase base;
  bool ok = true;
  for (int game = 0; game < 200 && ok; ++game) TrainingGame(base, rng, ok);
  ASSERT_TRUE(ok);
  EXPECT_GT(base.Count(), 2000u);

  // Stored positions and their turned copies, then near misses and empty groups.
  for (const TKnowNode* n = base.First(); n && ok; n = n->Next)
    ok = SameRecall(base, n->Position) && SameRecall(base, Turned(n->Position, rng));
  for (int i = 0; i < 2000 && ok; ++i) ok = SameRecall(base, RandomPosition(rng, int(rng() % 64)));
  ASSERT_TRUE(ok);

  // A reloaded base indexes the same nodes.
  base.SaveToFile(dir.File("kb"));
  TKnowBase again;
  again.LoadFromFile(dir.File("kb"));
  for (const TKnowNode* n = again.First(); n && ok; n = n->Next) ok = SameRecall(again, Turned(n->Position, rng));
  EXPECT_TRUE(ok);
  EXPECT_GT(Lookups, 20000);
}

// Records put out of order by hand: those no walk reaches must stay out of
// reach of the index too, also after learning puts new nodes around them.
TEST(KnowBaseIndex, OutOfOrderRecordsStayUnreachable) {
  TTempDir dir;
  const TPosition a3 = PositionWith({0, 1}, {2}), b3 = PositionWith({0, 5}, {2});
  const TPosition c1 = PositionWith({7}), d3 = PositionWith({0, 1}, {3}), e5 = PositionWith({0, 1, 9}, {2, 3});
  // Group 3 is a3, b3; c1 falls below it and d3 behind it is cut off from group 3.
  WriteBytes(dir.File("kb"), Records({{a3, 10}, {b3, 11}, {c1, 12}, {d3, 13}, {e5, 14}}));
  TKnowBase base;
  base.LoadFromFile(dir.File("kb"));
  for (const TPosition& p : {a3, b3, c1, d3, e5}) ASSERT_TRUE(SameRecall(base, p));
  EXPECT_FALSE(IndexedFindIn(base, c1).Ok);
  TPlainFound miss = IndexedFindIn(base, d3);
  EXPECT_FALSE(miss.Ok);
  EXPECT_EQ(miss.Move, 11);  // the walk stops on the last node of the group
  EXPECT_EQ(IndexedFindIn(base, e5).Node, base.Heads[5]);

  // A new group 1 starts the list; d3 learnt again joins group 3 behind its head.
  base.Remember(nullptr, c1, 20);
  base.Remember(nullptr, d3, 21);
  for (const TPosition& p : {a3, b3, c1, d3, e5}) ASSERT_TRUE(SameRecall(base, p));
  EXPECT_EQ(IndexedFindIn(base, c1).Node, base.Heads[1]);
  EXPECT_EQ(IndexedFindIn(base, d3).Node, base.Heads[3]->Next);
}

// Symmetric positions: several orientations match, and the first node of the
// key in list order wins even when a later one was learnt first.
TEST(KnowBaseIndex, SymmetricPositionsAndTheOrderWithinAKey) {
  const TPosition p = PositionWith({0, 63}, {3, 60});  // a half turn about z keeps it
  TPosition turned = p;
  turned.RotatePosition(1, 0, 0);
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0, 1}, {5, 9}), 1);  // head of group 4, another key
  base.Remember(nullptr, turned, 2);
  base.Remember(nullptr, p, 3);  // now ahead of `turned`
  base.Remember(nullptr, PositionWith({0, 1}, {5, 10}), 4);
  Draws.Seed(1);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(SameRecall(base, i % 2 ? p : turned));
  TPlainFound f = IndexedFindIn(base, turned);
  EXPECT_EQ(f.Node->Move, 3);
  // The node's own move under the next matching orientation is found again.
  uint8_t move = f.Node->Move;
  EXPECT_TRUE(f.Node->Position.FindRotation(turned, move, f.A, f.B, f.C));
  // A copy learnt now goes right behind the head, ahead of both.
  base.Remember(nullptr, p, 5);
  EXPECT_EQ(IndexedFindIn(base, turned).Node->Move, 5);
  ASSERT_TRUE(SameRecall(base, turned));
  // The head of the group is met before any later node of its key.
  TKnowBase headFirst;
  headFirst.Remember(nullptr, p, 6);
  headFirst.Remember(nullptr, turned, 7);
  EXPECT_EQ(IndexedFindIn(headFirst, turned).Node, headFirst.Heads[4]);
  ASSERT_TRUE(SameRecall(headFirst, turned));
}

// Damaged files: swapped, copied, cut and noisy records, full boards and cells
// holding 3. The index answers as the walk before and after learning on them.
TEST(KnowBaseIndex, DamagedFilesAnswerAsThePlainWalk) {
  TTempDir dir("/dev/shm");
  const std::string in = dir.File("in.dat"), out = dir.File("out.dat");
  std::mt19937_64 rng(404);
  Draws.Seed(8);
  bool ok = true;
  for (int round = 0; round < 150 && ok; ++round) {
    SCOPED_TRACE(round);
    TKnowBase source;
    for (int game = 0; game < 8 && ok; ++game) TrainingGame(source, rng, ok);
    TBytes bytes = ListBytes(source);
    const std::size_t records = bytes.size() / 17;
    for (int e = 0, edits = 1 + int(rng() % 8); e < edits && records > 1; ++e) {
      const std::size_t a = 17 * (rng() % records), b = 17 * (rng() % records);
      switch (rng() % 5) {
        case 0:  // swap two records
          for (int i = 0; i < 17; ++i) std::swap(bytes[a + i], bytes[b + i]);
          break;
        case 1:  // one record copied somewhere else
          for (int i = 0; i < 17; ++i) bytes[b + i] = bytes[a + i];
          break;
        case 2: {  // a record of any cells, threes included
          TPosition p = RandomCells(rng, int(rng() % 40));
          TBytes r = Record(p, uint8_t(rng()));
          std::copy(r.begin(), r.end(), bytes.begin() + long(a));
          break;
        }
        case 3:  // a full or all-threes board
          for (int i = 0; i < 16; ++i) bytes[a + i] = rng() % 2 ? 0xFF : 0x55;
          break;
        default:  // a bit flipped
          bytes[a + rng() % 17] ^= uint8_t(1u << (rng() % 8));
      }
    }
    WriteBytes(in, bytes);
    TKnowBase base;
    base.LoadFromFile(in);
    std::vector<TPosition> stored;
    for (const TKnowNode* n = base.First(); n; n = n->Next) stored.push_back(n->Position);
    for (const TPosition& p : stored) ok = ok && SameRecall(base, p) && SameRecall(base, Turned(p, rng));
    // Learning on it: positions of the file (reached or not), and new ones.
    for (int i = 0; i < 12 && ok; ++i) {
      TPosition p = i % 2 && !stored.empty() ? stored[rng() % stored.size()] : RandomPosition(rng, int(rng() % 12));
      TPlainFound f = PlainFindIn(base, p);
      // Also a new node for a position already stored: it must go ahead of the older ones.
      base.Remember(f.Ok && rng() % 3 ? f.Node : nullptr, p, uint8_t(rng() % 64));
      ok = SameRecall(base, p);
    }
    for (const TPosition& p : stored) ok = ok && SameRecall(base, Turned(p, rng));
    for (int game = 0; game < 3 && ok; ++game) TrainingGame(base, rng, ok);
    base.SaveToFile(out);
    TKnowBase again;
    again.LoadFromFile(out);
    for (const TPosition& p : stored) ok = ok && SameRecall(again, p);
  }
  EXPECT_TRUE(ok);
}

}  // namespace
