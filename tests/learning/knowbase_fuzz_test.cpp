// Thousands of random and damaged files: loading never breaks memory safety,
// the list stays sound, and what loads saves and reloads byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "kbtest.h"
#include "learning/fileerror.h"
#include "learning/recall.h"
#include "model/random.h"

namespace {

// A file of records as the program writes them: ascending counts, playable moves.
TBytes ProgramFile(std::mt19937_64& rng) {
  TKnowBase base;
  int nodes = int(rng() % 40);
  for (int i = 0; i < nodes; ++i) {
    TPosition p;
    int m = int(rng() % 20);
    while (p.MoveCount < m) p.Play(uint8_t(rng() % 64));
    uint8_t move;
    do move = uint8_t(rng() % 64);
    while (p.Occupied() & CellBit(move));
    base.Remember(nullptr, p, move);
  }
  return ListBytes(base);
}

TBytes Mutate(std::mt19937_64& rng, TBytes bytes) {
  int edits = 1 + int(rng() % 6);
  for (int e = 0; e < edits; ++e) {
    switch (rng() % 7) {
      case 0:  // flip bits
        if (!bytes.empty()) bytes[rng() % bytes.size()] ^= uint8_t(1u << (rng() % 8));
        break;
      case 1:  // a byte of any value
        if (!bytes.empty()) bytes[rng() % bytes.size()] = uint8_t(rng());
        break;
      case 2:  // cut the tail
        if (!bytes.empty()) bytes.resize(rng() % bytes.size());
        break;
      case 3:  // insert bytes
        bytes.insert(bytes.begin() + long(rng() % (bytes.size() + 1)), 1 + rng() % 20, uint8_t(rng()));
        break;
      case 4:  // swap two records
        if (bytes.size() >= 34) {
          std::size_t n = bytes.size() / 17, a = rng() % n, b = rng() % n;
          for (int i = 0; i < 17; ++i) std::swap(bytes[17 * a + i], bytes[17 * b + i]);
        }
        break;
      case 5: {  // a full or all-threes board
        TBytes record(16, rng() % 2 ? 0xFF : 0x55);
        record.push_back(uint8_t(rng()));
        std::size_t at = 17 * (rng() % (bytes.size() / 17 + 1));
        bytes.insert(bytes.begin() + long(std::min(at, bytes.size())), record.begin(), record.end());
        break;
      }
      default:  // duplicate a record
        if (bytes.size() >= 17) {
          std::size_t a = 17 * (rng() % (bytes.size() / 17));
          TBytes copy(bytes.begin() + long(a), bytes.begin() + long(a + 17));
          bytes.insert(bytes.begin() + long(a), copy.begin(), copy.end());
        }
    }
  }
  return bytes;
}

// The list is one chain of Count() nodes from First(); each head is in it
// with its own count, and heads appear in ascending order.
void ExpectSoundList(const TKnowBase& base) {
  std::set<const TKnowNode*> seen;
  for (const TKnowNode* n = base.First(); n; n = n->Next) ASSERT_TRUE(seen.insert(n).second) << "cycle";
  ASSERT_EQ(seen.size(), base.Count());
  std::vector<int> heads = HeadIndices(base);
  int last = -1;
  for (int m = 0; m < 64; ++m) {
    if (!base.Heads[m]) continue;
    ASSERT_TRUE(seen.count(base.Heads[m]));
    EXPECT_EQ(base.Heads[m]->Position.MoveCount, m);
    EXPECT_GT(heads[m], last);
    last = heads[m];
  }
}

TEST(KnowBaseFuzz, RandomAndDamagedFilesLoadSaveAndReload) {
  TRandom random;
  TTempDir dir("/dev/shm");
  const std::string in = dir.File("in.dat"), out = dir.File("out.dat");
  std::mt19937_64 rng(2024);
  random.Seed(99);
  for (int round = 0; round < 3000; ++round) {
    TBytes bytes;
    switch (round % 3) {
      case 0:  // noise
        bytes.resize(rng() % (17 * 12 + 17));
        for (auto& b : bytes) b = uint8_t(rng());
        break;
      case 1:  // sparse noise: mostly empty cells, so groups and heads form
        bytes.resize(17 * (rng() % 12) + (rng() % 4 == 0 ? rng() % 17 : 0));
        for (auto& b : bytes) b = rng() % 5 == 0 ? uint8_t(rng()) : 0;
        break;
      default:
        bytes = Mutate(rng, ProgramFile(rng));
    }
    SCOPED_TRACE(round);
    WriteBytes(in, bytes);
    TKnowBase base;
    std::string error = ErrorText([&] { base.LoadFromFile(in); });
    EXPECT_EQ(error, bytes.size() % 17 ? "Read beyond end of file" : "");
    const TBytes whole(bytes.begin(), bytes.begin() + long(bytes.size() / 17 * 17));
    ASSERT_EQ(base.Count(), whole.size() / 17);
    ASSERT_EQ(ListBytes(base), whole);
    ExpectSoundList(base);

    // Everything the game does with a base must be safe on this one.
    std::string label;
    CheckKnowBase(base, label);
    for (const TKnowNode* n = base.First(); n; n = n->Next) {
      uint8_t move, a, b, c;
      TKnowNode* node;
      if (base.Find(n->Position, move, a, b, c, node)) {
        EXPECT_EQ(node->Position.MoveCount, n->Position.MoveCount);
      }
      uint8_t cell = RecallMove(base, n->Position, random);
      if (cell != NoCell) {
        TPosition work;
        work.Assign(n->Position);
        EXPECT_TRUE(work.Play(cell));
      }
    }

    base.SaveToFile(out);
    ASSERT_EQ(ReadBytes(out), whole);

    // Learning on a damaged base keeps the list sound and savable.
    for (int i = 0; i < 3; ++i) {
      TPosition p;
      int m = int(rng() % 6);
      while (p.MoveCount < m) p.Play(uint8_t(rng() % 64));
      uint8_t move, a, b, c;
      TKnowNode* node;
      base.Find(p, move, a, b, c, node);
      base.Remember(node, p, uint8_t(rng() % 64));
    }
    ExpectSoundList(base);
    base.SaveToFile(out);
    TKnowBase again;
    again.LoadFromFile(out);
    ASSERT_EQ(ListBytes(again), ListBytes(base));
  }
}

}  // namespace
