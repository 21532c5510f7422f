// knowbase.dat: the record layout, loading whatever a file holds, and saves
// that never lose or corrupt what was there.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <set>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kbtest.h"
#include "learning/fileerror.h"
#include "learning/knowbase.h"
#include "learning/recall.h"
#include "learning/safefile.h"
#include "support/fixtures.h"

namespace {

// 64 cells at two bits each fill the first 16 bytes; the 17th is the move, 0x15 = 21.
const TBytes EmptyBoardMove21 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x15};

TEST(KnowBaseFile, EmptyBoardWithMove21BothWays) {
  TTempDir dir;
  TKnowBase base;
  // A null node makes Remember add a new record instead of changing the move of a stored one.
  base.Remember(nullptr, TPosition(), 21);
  base.SaveToFile(dir.File("knowbase.dat"));
  EXPECT_EQ(ReadBytes(dir.File("knowbase.dat")), EmptyBoardMove21);

  TKnowBase loaded;
  loaded.LoadFromFile(dir.File("knowbase.dat"));
  ASSERT_EQ(loaded.Count(), 1u);
  ASSERT_NE(loaded.Heads[0], nullptr);
  EXPECT_EQ(loaded.Heads[0], loaded.First());
  EXPECT_EQ(loaded.Heads[0]->Position, TPosition());
  EXPECT_EQ(loaded.Heads[0]->Move, 21);
  EXPECT_EQ(loaded.Heads[0]->Next, nullptr);
  // Heads has one entry for each mark count from 0 to 63, so a base holding only the empty board
  // fills entry 0 and leaves the rest null.
  for (int m = 1; m < 64; ++m) EXPECT_EQ(loaded.Heads[m], nullptr);
}

TEST(KnowBaseFile, RecordLayoutOfAMarkedPosition) {
  // Cell 0 holds 1, cell 1 holds 2, cell 20 holds 2, cell 63 holds 1.
  TTempDir dir;
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0, 63}, {1, 20}), 7);
  base.SaveToFile(dir.File("kb"));
  // Four cells share a byte, the lowest cell in the top two bits. Cells 0 and 1 give 01 10 00 00 =
  // 0x60; cell 20 opens byte 5 with 10, so 0x80; cell 63 sits in the lowest bits of byte 15, so
  // 0x01.
  EXPECT_EQ(ReadBytes(dir.File("kb")),
            (TBytes{0x60, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 7}));
}

TEST(KnowBaseFile, EmptyFileIsAnEmptyBase) {
  TRandom random;
  TTempDir dir;
  WriteBytes(dir.File("kb"), {});
  TKnowBase base;
  base.LoadFromFile(dir.File("kb"));
  EXPECT_EQ(base.Count(), 0u);
  EXPECT_EQ(base.First(), nullptr);
  for (auto* head : base.Heads) EXPECT_EQ(head, nullptr);
  uint8_t move, a, b, c;
  TKnowNode* node;
  EXPECT_FALSE(base.Find(TPosition(), move, a, b, c, node));
  EXPECT_EQ(RecallMove(base, TPosition(), random), NoCell);
  // Saving a base without records writes a file of zero bytes, not a header or an empty record, so
  // it loads again without an error.
  base.SaveToFile(dir.File("kb"));
  EXPECT_TRUE(ReadBytes(dir.File("kb")).empty());
}

TEST(KnowBaseFile, ShortTailKeepsTheWholeRecordsBeforeIt) {
  TTempDir dir;
  TBytes whole = Records({{TPosition(), 21}, {PositionWith({5}), 9}, {PositionWith({5}, {9}), 10}});
  // n whole records are followed by r stray bytes. With n = 1 and r = 8 the file has 25 bytes: one
  // record loads, and the 8 left over cause the error.
  for (std::size_t n : {0u, 1u, 3u}) {
    for (std::size_t r : {1u, 8u, 16u}) {
      TBytes bytes(whole.begin(), whole.begin() + long(17 * n));
      bytes.insert(bytes.end(), r, 0xAB);
      WriteBytes(dir.File("kb"), bytes);
      TKnowBase base;
      EXPECT_EQ(ErrorText([&] { base.LoadFromFile(dir.File("kb")); }), "Read beyond end of file");
      // The error is raised with the whole records already in the list, so a caller that catches
      // it can go on with them.
      EXPECT_EQ(base.Count(), n);
      EXPECT_EQ(ListBytes(base), TBytes(whole.begin(), whole.begin() + long(17 * n)));
    }
  }
}

TEST(KnowBaseFile, OutOfOrderRecordsStayButAreUnreachable) {
  // The mark counts run 1, 2, 1, 2. The late positions must not be turned images of the early
  // ones, or Find would match them through the earlier records.
  const TPosition one = PositionWith({0}), two = PositionWith({0}, {5});
  const TPosition oneLate = PositionWith({7}), twoLate = PositionWith({7}, {40});
  TBytes bytes = Records({{one, 1}, {two, 2}, {oneLate, 3}, {twoLate, 4}});
  TTempDir dir;
  WriteBytes(dir.File("kb"), bytes);
  TKnowBase base;
  base.LoadFromFile(dir.File("kb"));
  EXPECT_EQ(base.Count(), 4u);
  // The first record of each count becomes the head. Records 3 and 4 repeat counts 1 and 2 and do
  // not take over, so the heads stay at list indices 0 and 1.
  EXPECT_EQ(HeadIndices(base)[1], 0);
  EXPECT_EQ(HeadIndices(base)[2], 1);

  uint8_t move, a, b, c;
  TKnowNode* node;
  EXPECT_TRUE(base.Find(one, move, a, b, c, node));
  EXPECT_TRUE(base.Find(two, move, a, b, c, node));
  EXPECT_FALSE(base.Find(oneLate, move, a, b, c, node));  // lower count after a higher one
  EXPECT_FALSE(base.Find(twoLate, move, a, b, c, node));  // its group was interrupted
  EXPECT_EQ(DamagedRecords(base), 2u);

  // Records go out in list order without sorting by count, so even those that Find can't reach
  // return to their old places in the file.
  base.SaveToFile(dir.File("kb"));
  EXPECT_EQ(ReadBytes(dir.File("kb")), bytes);
}

TEST(KnowBaseFile, DamagedRecordsAreKeptAndSavedAgain) {
  TBytes full(17, 0x55);  // every cell holds 1: a full board, no group to head
  TBytes threes = {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};  // cells 0..3 hold 3
  // A move has to be a cell from 0 to 63. The board itself is good here, so only the move makes
  // this record damaged.
  TBytes badMove = Record(PositionWith({1}), 200);
  TTempDir dir;
  struct TCase {
    const char* name;
    std::vector<TBytes> records;
    std::size_t damaged;  // what start-up reports as not used
  } cases[] = {
      {"full board first", {full, EmptyBoardMove21}, 2},  // the full board heads nothing, so neither does the rest
      {"full board between", {EmptyBoardMove21, full, Record(PositionWith({3}), 4)}, 2},
      {"threes", {EmptyBoardMove21, threes}, 1},
      {"move outside the board", {EmptyBoardMove21, badMove}, 1},
      {"move on a taken cell", {EmptyBoardMove21, Record(PositionWith({1}), 1)}, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    TBytes bytes;
    for (const auto& r : test.records) bytes.insert(bytes.end(), r.begin(), r.end());
    WriteBytes(dir.File("kb"), bytes);
    TKnowBase base;
    base.LoadFromFile(dir.File("kb"));
    // Count covers every record in the list, usable or not, while DamagedRecords gives only those
    // that play can't use.
    EXPECT_EQ(base.Count(), test.records.size());
    EXPECT_EQ(DamagedRecords(base), test.damaged);
    EXPECT_EQ(ListBytes(base), bytes);
    base.SaveToFile(dir.File("kb"));
    EXPECT_EQ(ReadBytes(dir.File("kb")), bytes);
  }
}

TEST(KnowBaseFile, FullBoardAtTheStartIsNotCutOffByANewStart) {
  TTempDir dir;
  // 0xAA is 10 10 10 10, so all 64 cells hold 2. The list then has a node but no head, and the
  // heads alone don't show that it is not empty.
  TBytes full(17, 0xAA);
  WriteBytes(dir.File("kb"), full);
  TKnowBase base;
  base.LoadFromFile(dir.File("kb"));
  for (auto* head : base.Heads) EXPECT_EQ(head, nullptr);
  // With every head null, the new node goes to the start of the list and must link to the full
  // board already there. If the insertion took the list for empty, that record would be lost on
  // the next save.
  base.Remember(nullptr, PositionWith({9}), 3);
  ASSERT_NE(base.Heads[1], nullptr);
  EXPECT_EQ(base.First(), base.Heads[1]);
  base.SaveToFile(dir.File("kb"));
  EXPECT_EQ(ReadBytes(dir.File("kb")), Concat(Record(PositionWith({9}), 3), full));
}

TEST(KnowBaseFile, MissingFileLoadsEmptyAndIsCreatedBySave) {
  TTempDir dir;
  TKnowBase base;
  // A file that doesn't exist holds nothing that could be lost, so unlike a load that fails while
  // reading, this error does not make the later save refuse the same name.
  EXPECT_EQ(ErrorText([&] { base.LoadFromFile(dir.File("knowbase.dat")); }), "File not found");
  EXPECT_EQ(base.Count(), 0u);
  base.Remember(nullptr, TPosition(), 21);
  base.SaveToFile(dir.File("knowbase.dat"));
  EXPECT_EQ(ReadBytes(dir.File("knowbase.dat")), EmptyBoardMove21);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"knowbase.dat"});
}

TEST(KnowBaseFile, SaveLeavesNoStaleBytesBehind) {
  TTempDir dir;
  // The old file has 85 bytes and the new content only 17, so bytes written over the old ones
  // without shortening the file would leave 68 behind.
  WriteBytes(dir.File("kb"), TBytes(17 * 5, 0x11));
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  base.SaveToFile(dir.File("kb"));
  EXPECT_EQ(ReadBytes(dir.File("kb")), EmptyBoardMove21);
}

TEST(KnowBaseFile, ReadOnlyFileLoadsButIsNeverReplaced) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  WriteBytes(file, EmptyBoardMove21);
  // Renaming a new file over an old one needs write access to the directory, not to the file. Mode
  // 0444 alone would not stop such a replacement, so the save has to look at the file itself.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  TKnowBase base;
  base.LoadFromFile(file);
  EXPECT_EQ(base.Count(), 1u);
  base.Remember(nullptr, PositionWith({0}), 1);
  EXPECT_EQ(ErrorText([&] { base.SaveToFile(file); }), "File access denied");
  EXPECT_EQ(ReadBytes(file), EmptyBoardMove21);
  // The refused save must not leave a temporary file next to the original either.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"knowbase.dat"});
}

TEST(KnowBaseFile, FileThatCouldNotBeReadIsNotReplacedByWhatWasRead) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  // On Linux a directory can be opened for reading, but read then fails with EISDIR. That gives a
  // load that gets past the open and breaks afterwards.
  std::filesystem::create_directory(file);  // reading it fails part-way through the load
  TKnowBase base;
  const std::string text = "I/O error " + std::to_string(EISDIR);
  EXPECT_EQ(ErrorText([&] { base.LoadFromFile(file); }), text);
  std::filesystem::remove(file);
  WriteBytes(file, EmptyBoardMove21);  // stands for the records never read
  base.Remember(nullptr, PositionWith({0}), 1);
  // The base remembers the failed load and repeats its error text when asked to save under the
  // same name. Otherwise the one record held here would replace records that were never seen.
  EXPECT_EQ(ErrorText([&] { base.SaveToFile(file); }), text);
  EXPECT_EQ(ReadBytes(file), EmptyBoardMove21);
  base.SaveToFile(dir.File("other.dat"));  // any other file is written
  EXPECT_EQ(ReadBytes(dir.File("other.dat")), Record(PositionWith({0}), 1));
  // A load that reads its file whole lifts the refusal.
  base.LoadFromFile(file);
  base.SaveToFile(file);
  // The load also dropped the record remembered before it: only the record from the file is
  // written back.
  EXPECT_EQ(ReadBytes(file), EmptyBoardMove21);
}

TEST(KnowBaseFile, SaveKeepsThePermissionsOfTheOldFile) {
  TTempDir dir;
  const std::string file = dir.File("kb");
  WriteBytes(file, {});
  // 0640 differs from the 0644 that a newly created file gets under the common umask 022, so a
  // save that forgot to copy the mode would show up.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  base.SaveToFile(file);
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask 07777 keeps the permission, set-id and sticky bits and drops the file type, which
  // st_mode holds as well.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(KnowBaseFile, SaveThroughASymbolicLinkReplacesItsTarget) {
  TTempDir dir;
  WriteBytes(dir.File("real.dat"), TBytes(34, 0x22));
  // The link target is relative, so it has to be resolved against the directory of the link, not
  // the working directory.
  ASSERT_EQ(::symlink("real.dat", dir.File("knowbase.dat").c_str()), 0);
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  base.SaveToFile(dir.File("knowbase.dat"));
  struct stat info;
  // lstat describes the link itself where stat would follow it. A rename onto the link's own name
  // would have turned it into a regular file and left real.dat with its old 34 bytes.
  ASSERT_EQ(::lstat(dir.File("knowbase.dat").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadBytes(dir.File("real.dat")), EmptyBoardMove21);
}

TEST(KnowBaseFile, ErrorsOfOpeningAndPlacesThatAreNoFiles) {
  TTempDir dir;
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  // A missing directory yields ENOENT just as a missing file does, hence the same text although
  // this is a save.
  EXPECT_EQ(ErrorText([&] { base.SaveToFile(dir.File("missing/kb")); }), "File not found");
  std::filesystem::create_directory(dir.File("adir"));
  EXPECT_EQ(ErrorText([&] { base.SaveToFile(dir.File("adir")); }), "I/O error " + std::to_string(EISDIR));
  TKnowBase loaded;
  EXPECT_EQ(ErrorText([&] { loaded.LoadFromFile(dir.File("adir")); }), "I/O error " + std::to_string(EISDIR));
  // A pipe neither blocks nor gets replaced.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0666), 0);
  // A plain open of a pipe waits until the other end is opened, so the test would hang here if the
  // file type were not dealt with first.
  EXPECT_EQ(ErrorText([&] { base.SaveToFile(dir.File("pipe")); }), "File access denied");
  EXPECT_EQ(ErrorText([&] { loaded.LoadFromFile(dir.File("pipe")); }), "File access denied");
  EXPECT_EQ(loaded.Count(), 0u);
  struct stat info;
  ASSERT_EQ(::stat(dir.File("pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(KnowBaseFile, ErrnoTexts) {
  // Several codes share one text: three mean that access is denied. A code without a text of its
  // own, such as EIO, is shown by its number, which is 5 on Linux.
  struct {
    int code;
    std::string text;
  } cases[] = {{ENOENT, "File not found"}, {EACCES, "File access denied"}, {EPERM, "File access denied"},
               {EROFS, "File access denied"}, {ENOSPC, "Disk full"}, {EIO, "I/O error 5"}};
  for (const auto& c : cases) EXPECT_EQ(TFileError::FromErrno(c.code).what(), c.text) << c.code;
  EXPECT_STREQ(TFileError::ReadBeyondEnd().what(), "Read beyond end of file");
  EXPECT_STREQ(TFileError::InvalidNumber().what(), "Invalid numeric input");
}

// A writer that lets `Budget` bytes through and then fails with `Code`
// (0: reports that nothing was written).
int Budget = 0;
int Code = 0;
// It has the signature of write, so WriteFileSafely can take it in place of the real call. Budget
// and Code are shared by the tests and must be set before each use.
ssize_t FailingWriter(int fd, const void* data, std::size_t size) {
  if (Budget <= 0) {
    // A write that returns 0 sets no errno, so the caller has to recognise the lack of progress by
    // itself; the tests expect it to report a full disk.
    if (Code == 0) return 0;
    errno = Code;
    return -1;
  }
  std::size_t part = std::min<std::size_t>(size, std::size_t(Budget));
  // With a budget of 40 the calls write 7 bytes five times, then 5, and the next one fails. A
  // caller that doesn't continue after a short write would leave an incomplete file.
  part = std::min<std::size_t>(part, 7);  // several short writes before the fault
  ssize_t wrote = ::write(fd, data, part);
  // Only a real write uses up budget; subtracting the -1 of a failed call would raise it.
  if (wrote > 0) Budget -= int(wrote);
  return wrote;
}

TEST(KnowBaseFile, SaveFailingPartWayLeavesTheOldFileByteForByte) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  const TBytes old = Records({{TPosition(), 21}, {PositionWith({5}), 9}});
  TKnowBase base;
  // Remember with a null node does no lookup, so all 30 positions are added even where one is a
  // turned image of another. That makes 30 * 17 = 510 bytes.
  for (int cell = 0; cell < 30; ++cell) base.Remember(nullptr, PositionWith({cell}), uint8_t(cell + 1));
  const TBytes fresh = ListBytes(base);

  struct {
    int budget, code;
    std::string text;
  } cases[] = {{0, ENOSPC, "Disk full"}, {40, ENOSPC, "Disk full"}, {100, 0, "Disk full"},
               {200, EIO, "I/O error 5"}, {int(fresh.size()) - 1, EDQUOT, "Disk full"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.budget);
    WriteBytes(file, old);
    Budget = c.budget;
    Code = c.code;
    EXPECT_EQ(ErrorText([&] { WriteFileSafely(file, fresh.data(), fresh.size(), FailingWriter); }), c.text);
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"knowbase.dat"});  // the temporary file is gone
  }
  // The budget now exceeds the content, so the same writer succeeds: 72 writes of 7 bytes and a
  // last one of 6.
  Budget = 1 << 30;
  WriteFileSafely(file, fresh.data(), fresh.size(), FailingWriter);
  EXPECT_EQ(ReadBytes(file), fresh);
}

TEST(KnowBaseFile, SaveIntoADirectoryWithoutWriteAccess) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  WriteBytes(file, EmptyBoardMove21);
  TKnowBase base;
  base.Remember(nullptr, PositionWith({0}), 1);
  if (::geteuid() != 0) {
    // Without write access to the directory no temporary file can be created in it, although the
    // old file itself is still writable.
    ASSERT_EQ(::chmod(dir.Path.c_str(), 0555), 0);
    EXPECT_EQ(ErrorText([&] { base.SaveToFile(file); }), "File access denied");
    // Write access is given back so that entries of the directory can be removed again.
    ASSERT_EQ(::chmod(dir.Path.c_str(), 0755), 0);
  } else {
    // Permissions do not stop root: the refusal comes through the writer.
    Budget = 0;
    // With no budget the very first write fails with EACCES, which stands in for the refusal that
    // root would not get from the directory mode.
    Code = EACCES;
    TBytes bytes = ListBytes(base);
    EXPECT_EQ(ErrorText([&] { WriteFileSafely(file, bytes.data(), bytes.size(), FailingWriter); }),
              "File access denied");
  }
  EXPECT_EQ(ReadBytes(file), EmptyBoardMove21);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"knowbase.dat"});
}

// The pid of a process that has ended (barring reuse in this instant).
pid_t EndedProcess() {
  const pid_t pid = ::fork();
  // _exit ends the child without running exit handlers or flushing the stdio buffers it inherited
  // from the test process.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  // Once waitpid has collected the child, its pid no longer names a process. Without the wait it
  // would remain as a zombie and still count as existing.
  return pid;
}

TEST(KnowBaseFile, TemporariesOfEndedRunsAreRemovedBeforeASave) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  const std::string dead = "knowbase.dat." + std::to_string(EndedProcess()) + ".tmp";
  // A temporary is removed only if its name is the saved file's name, a whole number and .tmp, and
  // that process is gone. 12x and the empty string are not numbers, and other.dat belongs to
  // another file even though its process has ended.
  const std::vector<std::string> kept = {
      "knowbase.dat.1.tmp",                                   // pid 1 runs
      "knowbase.dat." + std::to_string(::getppid()) + ".tmp",  // so does the test's parent
      "knowbase.dat.12x.tmp", "knowbase.dat..tmp", "other.dat." + std::to_string(EndedProcess()) + ".tmp"};
  WriteBytes(dir.File(dead), TBytes(17 * 1000, 0x42));  // what a save killed part-way left
  for (const std::string& name : kept) WriteBytes(dir.File(name), {1});
  TKnowBase base;
  base.Remember(nullptr, TPosition(), 21);
  base.SaveToFile(file);
  std::vector<std::string> expected = kept;
  expected.push_back("knowbase.dat");
  std::vector<std::string> names = dir.Names();
  // Both lists are sorted so that the comparison does not depend on the order in which names are
  // listed.
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

// Learns the positions of one game into a base: before each move of the
// winner's side (every other move from `first`), that move.
void LearnGame(TKnowBase& base, std::initializer_list<int> moves, int first) {
  TPosition position;
  int n = 0;
  for (int cell : moves) {
    // The moves 0, 21, 1, 42, 2 with first = 1 teach 21 after one mark and 42 after three; the
    // other moves are only played.
    if (n++ % 2 == first) {
      uint8_t move, a, b, c;
      TKnowNode* node = nullptr;
      base.Find(position, move, a, b, c, node);
      // A position found in the base has its move replaced, possibly in a turned orientation;
      // otherwise node is null and a new record is added.
      base.Remember(node, position, uint8_t(cell));
    }
    // The move is played after it is learnt, because a record pairs the position before a move
    // with that move.
    position.Play(uint8_t(cell));
  }
}

// `games` sequences of distinct cells from a fixed seed, learnt as games.
void LearnRandomGames(TKnowBase& base, uint32_t seed, int games) {
  for (int g = 0; g < games; ++g) {
    std::vector<int> cells(64);
    for (int i = 0; i < 64; ++i) cells[size_t(i)] = i;
    TPosition position;
    for (int n = 0; n < 12; ++n) {
      seed = seed * 1103515245 + 12345;
      // One step of a Fisher-Yates shuffle: the partner is picked from n to 63, so cells already
      // played are never drawn again. The shift by 8 skips the low bits of the generator, which
      // repeat after short periods.
      std::swap(cells[size_t(n)], cells[size_t(n) + (seed >> 8) % size_t(64 - n)]);
      const uint8_t cell = uint8_t(cells[size_t(n)]);
      // Even games teach the moves of the first side and odd games those of the second, six moves
      // in each game.
      if (n % 2 == g % 2) {
        uint8_t move, a, b, c;
        TKnowNode* node = nullptr;
        base.Find(position, move, a, b, c, node);
        base.Remember(node, position, cell);
      }
      position.Play(cell);
    }
  }
}

// The file holds the positions of `expected` in its order, each with its move
// or an image of it under a turn of the cube that leaves the position as it
// is (a replayed move may come back as such an image; recall treats both alike).
void ExpectSameLearning(const std::string& file, const TKnowBase& expected) {
  TKnowBase onDisk;
  onDisk.LoadFromFile(file);
  // Equal counts let the loop below advance both lists together without running off the end of the
  // loaded one.
  ASSERT_EQ(onDisk.Count(), expected.Count());
  EXPECT_EQ(DamagedRecords(onDisk), 0u);
  const TKnowNode* got = onDisk.First();
  for (const TKnowNode* node = expected.First(); node; node = node->Next, got = got->Next) {
    ASSERT_TRUE(node->Position.SameCells(got->Position));
    std::set<uint8_t> images;
    uint8_t a = 0, b = 0, c = 0;
    // FindRotation overwrites move with its image and leaves a, b, c just past the match. Each
    // round therefore starts again from the stored move but goes on from the last triple, until no
    // turn is left.
    for (uint8_t move = node->Move; node->Position.FindRotation(node->Position, move, a, b, c); move = node->Move)
      images.insert(move);
    EXPECT_EQ(images.count(got->Move), 1u) << int(got->Move) << " for " << int(node->Move);
  }
}

TEST(KnowBaseFile, TwoCopiesSavingOneFileKeepTheLearningOfBoth) {
  TTempDir dir;
  const std::string file = dir.File("knowbase.dat");
  // One program that learnt both copies' games in turn: what the file must hold.
  TKnowBase both;
  LearnGame(both, {0, 21, 1, 42, 2}, 1);
  both.SaveToFile(file);
  TKnowBase first, second;
  first.LoadFromFile(file);
  second.LoadFromFile(file);
  // The shared game left two records, one with one mark and one with three.
  const std::size_t loaded = first.Count();
  // Different games; both also learn a move of their own for the empty board
  // and for a position they loaded.
  auto firstGames = [](TKnowBase& base) {
    LearnGame(base, {5, 10, 6, 11, 7, 12, 8}, 0);
    LearnGame(base, {0, 63, 1, 62}, 1);
    LearnRandomGames(base, 1, 300);
  };
  auto secondGames = [](TKnowBase& base) {
    LearnGame(base, {60, 3, 59, 48, 58, 33, 57}, 0);
    LearnGame(base, {0, 22, 1, 43}, 1);
    LearnRandomGames(base, 2, 300);
  };
  firstGames(first);
  secondGames(second);
  firstGames(both);
  // The second copy's games come last here because that copy also saves last. Where both learnt
  // the same position, such as 5 and 60 on the empty board, the later move has to win in both
  // places.
  secondGames(both);

  first.SaveToFile(file);
  // This copy loaded the file before the first one saved, so its own list lacks those records. The
  // save has to bring them together with what this copy learnt.
  second.SaveToFile(file);  // the last to leave
  TKnowBase onDisk;
  onDisk.LoadFromFile(file);
  std::printf("two copies: %zu records loaded by both, %zu added by the first, %zu by the second; "
              "%zu records on disk at the end (one program learning both: %zu)\n",
              loaded, first.Count() - loaded, second.Count() - loaded, onDisk.Count(), both.Count());
  // These two checks make sure that each copy really added records; without additions the
  // comparison below would prove little.
  EXPECT_GT(first.Count(), loaded);
  EXPECT_GT(second.Count(), loaded);
  ExpectSameLearning(file, both);

  // The second copy goes on saving: each save keeps what the first one left.
  LearnGame(second, {20, 30, 21, 31}, 0);
  LearnGame(both, {20, 30, 21, 31}, 0);
  second.SaveToFile(file);
  ExpectSameLearning(file, both);

  // One copy alone writes its own list, as it always has.
  TKnowBase alone;
  // Nobody else writes the file between this load and the save, so there is nothing to merge, and
  // the result must equal the list byte for byte, not just up to turned moves.
  alone.LoadFromFile(file);
  LearnGame(alone, {40, 41, 44}, 0);
  alone.SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), ListBytes(alone));
}

}  // namespace
