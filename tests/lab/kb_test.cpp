// `kb stats|check|dump FILE` on sound and damaged files; the file is never changed.
#include <gtest/gtest.h>

#include "labrun.h"
#include "support/fixtures.h"

namespace {

// The tests build small knowledge files from raw records, run the kb sub-commands on them and
// compare exit status and printed text. A record is 17 bytes: 16 for the 64 cells at two bits
// each, then the move. Most cases go through Kb, which writes the bytes to a fresh directory, runs
// one sub-command and checks that the file and the directory are as before. The missing file and
// the device call RunLab directly, having no such bytes to write and compare.
const TBytes EmptyBoardMove21 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x15};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a kb sub-command on bytes written to a file, and checks the file is unchanged.
TLabResult Kb(const std::string& what, const TBytes& bytes) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  WriteBytes(file, bytes);
  TLabResult r = RunLab({"kb", what, file});
  EXPECT_EQ(ReadBytes(file), bytes) << "kb " << what << " changed the file";
  // The directory must hold this one name only, so a backup or temporary file left by the command
  // fails too.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"knowbase.dat"});
  return r;
}

TEST(LabKb, SoundFile) {
  const TBytes bytes = Concat(Concat(EmptyBoardMove21, Record(PositionWith({0}), 21)), Record(PositionWith({5}), 9));
  TLabResult r = Kb("stats", bytes);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "records: 3\n"
            "groups (marks: reachable nodes):\n"
            "  0: 1\n"
            "  1: 2\n"
            "order: ascending\n"
            "unreachable: 0\n"
            "check: ok\n");
  r = Kb("check", bytes);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "check: ok\ndamaged records: 0 of 3\n");
  r = Kb("dump", bytes);
  EXPECT_EQ(r.Status, 0);
  // A dump line is the record's index from 0, its number of marks, the board and the move.
  EXPECT_EQ(r.OutLines(), (std::vector<std::string>{"0 0 " + EmptyBoard() + " 21", "1 1 " + BoardWith({0}, {}) + " 21",
                                                    "2 1 " + BoardWith({5}, {}) + " 9"}));
}

TEST(LabKb, EmptyFileIsAnEmptyBase) {
  for (const char* what : {"stats", "check", "dump"}) {
    const TLabResult r = Kb(what, {});
    EXPECT_EQ(r.Status, 0) << what;
    EXPECT_EQ(r.Err, "");
  }
  EXPECT_TRUE(Has(Kb("stats", {}).Out, "records: 0\n"));
}

TEST(LabKb, OutOfOrderRecordsAreShownUnreachable) {
  // Groups 1 and 2 in order, then a 1 and a 2 again: Find reaches neither.
  const TBytes bytes = Records({{PositionWith({0}), 1},
                                {PositionWith({0}, {5}), 2},
                                {PositionWith({7}), 3},
                                {PositionWith({7}, {40}), 4}});
  TLabResult r = Kb("stats", bytes);
  EXPECT_EQ(r.Status, 0);
  EXPECT_TRUE(Has(r.Out, "  1: 1\n  2: 1\n")) << r.Out;
  // The mark counts run 1, 2, 1, 2. The third record, index 2, falls back from 2 to 1 and breaks
  // the order, so groups 1 and 2 show one reachable node each although the file has two records
  // for both.
  EXPECT_TRUE(Has(r.Out, "order: broken at record 2")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "unreachable: 2\n  record 2: 1 marks, unreachable (out of order)\n"
                         "  record 3: 2 marks, unreachable (out of order)\n"))
      << r.Out;
  r = Kb("check", bytes);
  // check fails on the file that stats has just reported with status 0, and counts the unreachable
  // records as damaged.
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Has(r.Out, "damaged records: 2 of 4")) << r.Out;
  r = Kb("dump", bytes);
  EXPECT_EQ(r.OutLines().size(), 4u);
  EXPECT_EQ(r.OutLines()[2], "2 1 " + BoardWith({7}, {}) + " 3 # unreachable (out of order)");
}

TEST(LabKb, DamagedRecords) {
  // 0x55 is the bit pair 01 four times, so each byte fills four cells with X. The last byte is the
  // move, 85, which is off the board.
  const TBytes full(17, 0x55);  // every cell holds X: 64 marks, no head for it
  const TBytes threes = {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};  // cells 0..3 hold 3
  const TBytes badMove = Record(PositionWith({1}), 200);
  // The mark counts 0, 1, 4, 64 ascend, so the faults expected below come from the records
  // themselves and not from their order.
  const TBytes bytes = Concat(Concat(Concat(EmptyBoardMove21, badMove), threes), full);

  TLabResult r = Kb("check", bytes);
  EXPECT_EQ(r.Status, 1);
  // The start-up check walks from the empty board and stops at the first bad
  // move: one node checked before it, 1 mark, move 200.
  EXPECT_TRUE(Has(r.Out, "check: failed 1 1 200\n")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "record 1: move cannot be played\n")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "record 2: cell value 3")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "record 3: 64 marks, heads no group, move cannot be played\n")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "damaged records: 3 of 4")) << r.Out;

  r = Kb("dump", bytes);
  ASSERT_EQ(r.OutLines().size(), 4u);
  EXPECT_EQ(r.OutLines()[2].substr(0, 7), "2 4 ###");
  EXPECT_EQ(r.OutLines()[3], "3 64 " + std::string(64, 'X') + " 85 # 64 marks, heads no group, move cannot be played");

  r = Kb("stats", bytes);
  EXPECT_TRUE(Has(r.Out, "check: failed 1 1 200\n")) << r.Out;
  EXPECT_TRUE(Has(r.Out, "record 3: 64 marks")) << r.Out;
}

TEST(LabKb, ShortTailShowsTheWholeRecordsAndFails) {
  TBytes bytes = Concat(EmptyBoardMove21, Record(PositionWith({5}), 9));
  // Two records make 34 bytes and these 8 make 42: too few for a third record. All three commands
  // must fail, yet dump still prints the two whole ones.
  bytes.insert(bytes.end(), 8, 0xAB);
  for (const char* what : {"stats", "check", "dump"}) {
    SCOPED_TRACE(what);
    const TLabResult r = Kb(what, bytes);
    EXPECT_EQ(r.Status, 1);
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.Err;
    EXPECT_TRUE(Has(r.Err, "Read beyond end of file (2 whole records loaded")) << r.Err;
  }
  EXPECT_EQ(Kb("dump", bytes).OutLines().size(), 2u);
}

TEST(LabKb, MissingFile) {
  TTempDir dir;
  const TLabResult r = RunLab({"kb", "stats", dir.File("none.dat")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "zorvel-lab: " + dir.File("none.dat") + ": File not found\n");
  // Asking for a missing file must not create it.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

TEST(LabKb, DeviceUnderTheNameIsRefusedAtOnce) {
  // A link to /dev/zero would read without end.
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0);
  for (const char* what : {"stats", "check", "dump"}) {
    SCOPED_TRACE(what);
    // Kb would not do here: it reads the file back to compare it, and /dev/zero has no end.
    const TLabResult r = RunLab({"kb", what, file});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "zorvel-lab: " + file + ": File access denied\n");
  }
}

}  // namespace
