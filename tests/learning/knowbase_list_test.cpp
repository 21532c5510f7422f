// The list of the knowledge base: where Remember puts a node, what Find
// meets first, and that every base built by learning survives a save.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "kbtest.h"
#include "learning/knowbase.h"
#include "support/fixtures.h"

namespace {

struct TFound {
  bool Ok;
  uint8_t Move, A, B, C;
  TKnowNode* Node;
};

// Gathers the output parameters of Find in one value. They start at zero and null, so a field that
// Find does not set can still be compared.
TFound FindIn(const TKnowBase& base, const TPosition& p) {
  TFound f{};
  f.Ok = base.Find(p, f.Move, f.A, f.B, f.C, f.Node);
  return f;
}

// The list as (MoveCount, Move) pairs from its start.
std::vector<std::pair<int, int>> Shape(const TKnowBase& base) {
  std::vector<std::pair<int, int>> shape;
  for (const TKnowNode* n = base.First(); n; n = n->Next) shape.emplace_back(n->Position.MoveCount, n->Move);
  return shape;
}

using TShape = std::vector<std::pair<int, int>>;

// The head of a group keeps its place, and each new node is linked directly behind it. After moves
// 10, 11 and 12 the list therefore reads 10, 12, 11.
TEST(KnowBaseList, NewNodeOfAnExistingGroupGoesBehindItsHead) {
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0}, {1}), 10);
  base.Remember(nullptr, PositionWith({0}, {2}), 11);
  base.Remember(nullptr, PositionWith({0}, {3}), 12);
  EXPECT_EQ(Shape(base), (TShape{{2, 10}, {2, 12}, {2, 11}}));
  EXPECT_EQ(base.Heads[2], base.First());
  EXPECT_EQ(base.Count(), 3u);
}

TEST(KnowBaseList, FirstNodeOfAGroupBetweenTwoGroups) {
  TTempDir dir;
  TKnowBase base;
  const TPosition one = PositionWith({0}), oneB = PositionWith({1});
  const TPosition three = PositionWith({0, 1}, {2}), five = PositionWith({0, 1, 2}, {3, 4});
  base.Remember(nullptr, one, 1);
  // With two nodes in group 1, the new group 3 must be linked behind the last of them. Linking it
  // behind the head would split group 1 and put oneB out of Find's reach.
  base.Remember(nullptr, oneB, 2);  // group 1 is now head + one more
  base.Remember(nullptr, five, 5);
  base.Remember(nullptr, three, 3);
  EXPECT_EQ(Shape(base), (TShape{{1, 1}, {1, 2}, {3, 3}, {5, 5}}));
  EXPECT_EQ(HeadIndices(base)[3], 2);
  EXPECT_EQ(HeadIndices(base)[5], 3);
  base.SaveToFile(dir.File("kb"));
  EXPECT_EQ(ReadBytes(dir.File("kb")), Records({{one, 1}, {oneB, 2}, {three, 3}, {five, 5}}));
}

TEST(KnowBaseList, LowestGroupBecomesTheNewStart) {
  TTempDir dir;
  TKnowBase base;
  const TPosition four = PositionWith({0, 1}, {2, 3}), two = PositionWith({0}, {9});
  base.Remember(nullptr, four, 40);
  // No group lies below two marks, so the new node has no predecessor: it becomes the start of the
  // list and points to the old start.
  base.Remember(nullptr, two, 20);
  EXPECT_EQ(base.First(), base.Heads[2]);
  EXPECT_EQ(Shape(base), (TShape{{2, 20}, {4, 40}}));
  base.SaveToFile(dir.File("kb"));
  EXPECT_EQ(ReadBytes(dir.File("kb")), Records({{two, 20}, {four, 40}}));
}

TEST(KnowBaseList, NodesNeverMoveWhileTheBaseGrows) {
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  const TKnowNode* first = base.Heads[0];
  // The null node skips any lookup, so repeated positions are added again and all 5000 nodes join
  // group 1. Heads and Next are plain pointers, which would dangle if growing the base moved its
  // nodes.
  for (int i = 0; i < 5000; ++i) base.Remember(nullptr, PositionWith({i % 64}), uint8_t((i + 1) % 64));
  EXPECT_EQ(base.Heads[0], first);
  EXPECT_EQ(first->Move, 21);
  EXPECT_EQ(base.Count(), 5001u);
}

TEST(KnowBaseList, FindPrefersTheNodeNearerTheHead) {
  // Both nodes match P: the head under a rotation, the second one as it is.
  const TPosition p = PositionWith({0, 1}, {5});
  TPosition turned = p;
  turned.RotatePosition(0, 0, 1);
  // If this turn left the cells unchanged, both nodes would match in the same way and the test
  // could not tell which one was found.
  ASSERT_FALSE(turned.SameCells(p));
  TKnowBase base;
  base.Remember(nullptr, turned, 2);
  base.Remember(nullptr, p, 3);
  TFound f = FindIn(base, p);
  ASSERT_TRUE(f.Ok);
  EXPECT_EQ(f.Node, base.Heads[3]);
  uint8_t expected = 2, a = 0, b = 0, c = 0;
  // Repeats by hand the search expected of Find: starting at 0, 0, 0, it yields the first turn
  // from the head to p and the image of move 2 under that turn.
  ASSERT_TRUE(turned.FindRotation(p, expected, a, b, c));
  EXPECT_EQ(f.Move, expected);
  EXPECT_EQ((std::array{f.A, f.B, f.C}), (std::array{a, b, c}));  // just past the matching triple
}

TEST(KnowBaseList, FindStopsAtTheEndOfItsGroup) {
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0}), 5);
  base.Remember(nullptr, PositionWith({0}, {1}), 6);
  // The group of two marks exists but holds no match, so the search passes its only node and must
  // report a null node and a zero triple.
  TFound f = FindIn(base, PositionWith({0}, {2}));
  EXPECT_FALSE(f.Ok);
  EXPECT_EQ(f.Node, nullptr);
  EXPECT_EQ((std::array{f.A, f.B, f.C}), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_FALSE(FindIn(base, PositionWith({0, 1}, {2, 3})).Ok);  // no such group
}

TEST(KnowBaseList, RememberWithANodeStoresTheMoveInTheNodesOrientation) {
  const TPosition stored = PositionWith({0, 1, 6}, {21, 42});
  TKnowBase base;
  // The position is stored once, and the loops then present it in all 64 combinations of turns,
  // each time relearning through the same node.
  base.Remember(nullptr, stored, 60);
  TKnowNode* node = base.Heads[5];
  for (uint8_t A = 0; A < 4; ++A)
    for (uint8_t B = 0; B < 4; ++B)
      for (uint8_t C = 0; C < 4; ++C) {
        TPosition p = stored;
        p.RotatePosition(A, B, C);
        TFound f = FindIn(base, p);
        ASSERT_TRUE(f.Ok);
        ASSERT_EQ(f.Node, node);
        uint8_t fresh = 0;
        while (fresh < 64 && (p.Occupied() & CellBit(fresh))) ++fresh;
        if (fresh == f.Move) ++fresh;
        base.Remember(node, p, fresh);
        // The node holds the image of the move in its own orientation ...
        uint8_t inNode = fresh, a = 0, b = 0, c = 0;
        // The turn goes from p to the stored position, so it carries the move from the orientation
        // seen in play to that of the node.
        ASSERT_TRUE(p.FindRotation(stored, inNode, a, b, c));
        EXPECT_EQ(node->Move, inNode);
        // ... so recalling at P gives the move back.
        EXPECT_EQ(FindIn(base, p).Move, fresh);
      }
  EXPECT_EQ(base.Count(), 1u);
}

TEST(KnowBaseList, RememberWithANodeThatDoesNotFitStoresTheMoveAsGiven) {
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0}), 5);
  // A position of two marks can't be turned into the node's single mark, so there is no image to
  // compute and 33 is stored unchanged.
  base.Remember(base.Heads[1], PositionWith({0}, {1}), 33);
  EXPECT_EQ(base.Heads[1]->Move, 33);
}

TEST(KnowBaseList, FullBoardIsNeverAdded) {
  TBytes full(16, 0x55);
  uint8_t packed[16];
  std::copy(full.begin(), full.end(), packed);
  TPosition p;
  p.Unpack(packed);
  // Heads ends at 63 marks, so a position with 64 has no group to join and Remember must drop it.
  ASSERT_EQ(p.MoveCount, 64);
  TKnowBase base;
  base.Remember(nullptr, p, 0);
  EXPECT_EQ(base.Count(), 0u);
  EXPECT_FALSE(FindIn(base, p).Ok);
}

// A position of m marks played at random (alternating marks).
TPosition RandomPosition(std::mt19937_64& rng, int m) {
  // Cells are drawn until m marks stand, so a draw of a taken cell is simply repeated. m must not
  // exceed 64, or the loop would never end.
  TPosition p;
  while (p.MoveCount < m) p.Play(uint8_t(rng() % 64));
  return p;
}

// Needs at least one empty cell to return; the caller below keeps to at most 63 marks.
uint8_t RandomEmptyCell(std::mt19937_64& rng, const TPosition& p) {
  for (;;) {
    uint8_t cell = uint8_t(rng() % 64);
    if (!(p.Occupied() & CellBit(cell))) return cell;
  }
}

TEST(KnowBaseList, RandomBasesSaveAndLoadBackNodeForNode) {
  TTempDir dir("/dev/shm");
  std::mt19937_64 rng(12345);
  for (int round = 0; round < 60; ++round) {
    TKnowBase base;
    // The expected list: per group the first node, then the later ones newest first.
    std::map<int, std::vector<TBytes>> groups;
    std::vector<TPosition> known;
    int steps = int(rng() % 120);
    for (int step = 0; step < steps; ++step) {
      if (!known.empty() && rng() % 4 == 0) {
        // Relearn a stored position, seen turned.
        TPosition p = known[rng() % known.size()];
        p.RotatePosition(uint8_t(rng() % 4), uint8_t(rng() % 4), uint8_t(rng() % 4));
        TFound f = FindIn(base, p);
        ASSERT_TRUE(f.Ok);
        uint8_t move = RandomEmptyCell(rng, p);
        base.Remember(f.Node, p, move);
        int index = 0;
        for (const TKnowNode* n = base.Heads[p.MoveCount]; n != f.Node; n = n->Next) ++index;
        auto& group = groups[p.MoveCount];
        // List index 0 is the first node inserted, and later ones run newest first. In a group of
        // four, index 1 is slot 3 and index 3 is slot 1.
        int slot = index == 0 ? 0 : int(group.size()) - index;  // group holds insertion order
        // The record is taken from the node that Find returned, not from the position drawn, since
        // an earlier node in the group may be a turned image of it.
        group[std::size_t(slot)] = Record(f.Node->Position, f.Node->Move);
        continue;
      }
      int m = int(rng() % 64);
      if (rng() % 3 == 0) m = int(rng() % 4);  // crowd a few groups
      TPosition p = RandomPosition(rng, m);
      uint8_t move = RandomEmptyCell(rng, p);
      base.Remember(nullptr, p, move);
      groups[m].push_back(Record(p, move));
      known.push_back(p);
    }
    TBytes expected;
    for (auto& [m, group] : groups) {
      expected = Concat(expected, group[0]);
      // Runs from the newest record down to slot 1, as slot 0 is already written. For a group of
      // one the condition fails at once.
      for (std::size_t i = group.size(); i-- > 1;) expected = Concat(expected, group[i]);
    }
    ASSERT_EQ(ListBytes(base), expected);

    base.SaveToFile(dir.File("kb"));
    ASSERT_EQ(ReadBytes(dir.File("kb")), expected);
    TKnowBase loaded;
    loaded.LoadFromFile(dir.File("kb"));
    ASSERT_EQ(loaded.Count(), base.Count());
    EXPECT_EQ(ListBytes(loaded), expected);
    EXPECT_EQ(HeadIndices(loaded), HeadIndices(base));
    for (const TPosition& p : known) {
      TFound a = FindIn(base, p), b = FindIn(loaded, p);
      EXPECT_TRUE(a.Ok && b.Ok);
      // Comparing the triples as well as the moves shows that both bases find their match through
      // the same turn, not just with the same result.
      EXPECT_EQ((std::array{a.Move, a.A, a.B, a.C}), (std::array{b.Move, b.A, b.B, b.C}));
    }
  }
}

}  // namespace
