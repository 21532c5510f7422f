// No game lost: a game the archive cannot take (locked, full) is kept in the
// pending file and written later, in order and once, also after a failure
// between the two writes; a damaged pending file is set aside, never trusted
// or deleted; two processes recording at once each store their own games.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/raw_connection.h"
#include "archive/recorder.h"

namespace {

// Game N of a run: its start tells it apart and gives its order.
TArchivedGame Game(int n, TResult result = TResult::PlayerWon) {
  TArchivedGame game;
  game.Started = 1'700'000'000'000 + int64_t(n) * 600'000;
  game.Ended = game.Started + 90'000;
  game.Moves = {uint8_t(n % 64), 21, 42};
  game.Result = result;
  return game;
}

class Recorder : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString File = Dir.filePath(QStringLiteral("games.sqlite"));
  QString Pending = File + QStringLiteral(".pending");

  // The games' numbers (Game(n)) as the archive holds them, in row order.
  std::vector<int> Stored() {
    std::vector<int> numbers;
    TArchive archive(File);
    std::vector<TArchivedGame> games;
    if (!archive.Open() || !archive.Load(games)) return {-1};
    for (const TArchivedGame& g : games) numbers.push_back(int((g.Started - 1'700'000'000'000) / 600'000));
    return numbers;
  }
  std::vector<TKeptGame> PendingGames() {
    QFile f(Pending);
    std::vector<TKeptGame> games;
    if (f.open(QIODevice::ReadOnly)) {
      EXPECT_TRUE(KeptGamesFromText(f.readAll(), games));
    }
    return games;
  }
  QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// Holds the archive's write lock while it lives, as another program would.
class TLock {
public:
  explicit TLock(const QString& file) : Raw(file) { EXPECT_TRUE(Raw.Exec(QStringLiteral("BEGIN EXCLUSIVE"))); }
  ~TLock() { Raw.Exec(QStringLiteral("ROLLBACK")); }

private:
  TRawConnection Raw;
};

}  // namespace

// --- the pending file's text -------------------------------------------------

TEST(KeptGamesText, RoundTripAndEveryKindOfDamage) {
  std::vector<TKeptGame> games = {{QStringLiteral("a1"), Game(1)}, {QStringLiteral("b-2"), Game(2, TResult::Left)}};
  games[1].Game.Id = 17;
  games[1].Game.Level = 1;
  games[1].Game.Mode = TMode::TwoPlayers;
  games[1].Game.ComputerFirst = 1;
  games[1].Game.TakeBacks = 3;
  games[1].Game.Moves.clear();
  const QByteArray text = KeptGamesToText(games);
  std::vector<TKeptGame> back;
  ASSERT_TRUE(KeptGamesFromText(text, back));
  ASSERT_EQ(back.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const TArchivedGame &a = games[i].Game, &b = back[i].Game;
    EXPECT_EQ(back[i].Key, games[i].Key);
    EXPECT_TRUE(a.Id == b.Id && a.Started == b.Started && a.Ended == b.Ended && a.Level == b.Level &&
                a.Mode == b.Mode && a.ComputerFirst == b.ComputerFirst && a.TakeBacks == b.TakeBacks &&
                a.Moves == b.Moves && a.Result == b.Result)
        << i;
  }
  ASSERT_TRUE(KeptGamesFromText(KeptGamesToText({}), back));
  EXPECT_TRUE(back.empty());

  const QByteArray line = text.split('\n')[1];
  auto with = [&](const QByteArray& from, const QByteArray& to) { return QByteArray(text).replace(from, to); };
  const QByteArray damaged[] = {
      text.left(text.size() - 1),                     // the last line break lost
      text.left(text.size() / 2),                     // cut short
      with("end 2", "end 3"),                         // a line lost
      with("zorvel kept games 1", "zorvel kept games 2"),
      with(line, line + "\t9"),                       // a field too many
      with(" 21 42\n", " 21 99\n"),                   // a cell off the board
      with("a1\t", "b-2\t"),                          // one key twice
      with("a1\t", "a 1\t"),
      with(line, QByteArray(line).replace('\t', ' ')),
      QByteArray(),
      QByteArray("\0\0\0\0", 4),
  };
  for (const QByteArray& bad : damaged) {
    back = {{QStringLiteral("x"), Game(0)}};
    EXPECT_FALSE(KeptGamesFromText(bad, back)) << bad.toStdString();
    EXPECT_TRUE(back.empty());
  }
  // Each field out of its range: level, who opened, mode, take-backs, result.
  const QList<QByteArray> fields = line.split('\t');
  for (int field : {1, 4, 5, 6, 7, 8}) {
    QList<QByteArray> broken = fields;
    broken[field] = field == 4 ? "256" : field == 7 ? "4294967296" : field == 1 ? "-1" : "7";
    EXPECT_FALSE(KeptGamesFromText(with(line, broken.join('\t')), back)) << field;
  }
}

TEST(KeptGamesText, ANetworkGameKeepsItsOpponentAndNoOtherGameHasOne) {
  std::vector<TKeptGame> games = {{QStringLiteral("n1"), Game(1, TResult::Left)}};
  games[0].Game.Mode = TMode::Network;
  games[0].Game.Opponent = "Анна К.";
  const QByteArray text = KeptGamesToText(games);
  std::vector<TKeptGame> back;
  ASSERT_TRUE(KeptGamesFromText(text, back));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Game.Mode, TMode::Network);
  EXPECT_EQ(back[0].Game.Opponent, "Анна К.");
  auto with = [&](const QByteArray& from, const QByteArray& to) { return QByteArray(text).replace(from, to); };
  for (const QByteArray& bad : {with("\tАнна К.", ""), with("\t2\t", "\t0\t"), with("Анна", "\xFF\xFE")})
    EXPECT_FALSE(KeptGamesFromText(bad, back)) << bad.toStdString();
}

// --- kept and written later -----------------------------------------------------

TEST_F(Recorder, LockedAtExitKeptThenWrittenAtNextStartOnceInOrder) {
  {
    TRecorder recorder(File);
    ASSERT_TRUE(recorder.Open());
    TArchivedGame first = Game(1);
    ASSERT_TRUE(recorder.Record(first));
    EXPECT_EQ(recorder.Kept(), TKeep::None);
    recorder.Archive().SetBusyTimeout(50);
    TLock lock(File);
    TArchivedGame second = Game(2), third = Game(3);
    QString key;
    EXPECT_FALSE(recorder.Record(second, key));
    EXPECT_EQ(recorder.Kept(), TKeep::InFile);
    EXPECT_EQ(recorder.LastFault(), TArchiveFault::Locked);
    EXPECT_FALSE(key.isEmpty());
    // Continued after a take-back and ended again: its kept copy is replaced.
    second.Moves.push_back(7);
    second.Result = TResult::ComputerWon;
    EXPECT_FALSE(recorder.Record(second, key));
    // The game left at exit waits behind it.
    EXPECT_FALSE(recorder.Record(third));
    const std::vector<TKeptGame> kept = PendingGames();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Key, key);
    EXPECT_EQ(kept[0].Game.Moves.size(), 4u);
    EXPECT_EQ(kept[1].Game.Started, Game(3).Started);
  }
  EXPECT_EQ(Stored(), (std::vector<int>{1}));
  {
    TRecorder next(File);
    ASSERT_TRUE(next.Open());
    EXPECT_EQ(next.Kept(), TKeep::None);
    EXPECT_TRUE(next.TakePendingReport().isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(Pending));
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3}));
  {
    TRecorder again(File);
    ASSERT_TRUE(again.Open());
  }
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3}));
  TArchive archive(File);
  std::vector<TArchivedGame> games;
  ASSERT_TRUE(archive.Open() && archive.Load(games));
  EXPECT_EQ(games[1].Moves, (std::vector<uint8_t>{2, 21, 42, 7}));
  EXPECT_EQ(games[1].Result, TResult::ComputerWon);
}

TEST_F(Recorder, KeptGameIsWrittenBeforeTheNextOneAndItsRowTakesLaterChanges) {
  TRecorder recorder(File);
  ASSERT_TRUE(recorder.Open());
  recorder.Archive().SetBusyTimeout(50);
  TArchivedGame kept = Game(1);
  QString key;
  {
    TLock lock(File);
    EXPECT_FALSE(recorder.Record(kept, key));
  }
  TArchivedGame next = Game(2);
  EXPECT_TRUE(recorder.Record(next));
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(QFileInfo::exists(Pending));
  // The first game, still on the board and ended again, replaces its row.
  kept.Moves.push_back(9);
  EXPECT_TRUE(recorder.Record(kept, key));
  EXPECT_TRUE(key.isEmpty());
  EXPECT_EQ(kept.Id, 1);
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2}));

  // Kept again, then written by another copy of the program at its start:
  // the game, ended once more, still replaces its own row.
  {
    TLock lock(File);
    kept.Moves.push_back(10);
    EXPECT_FALSE(recorder.Record(kept, key));
  }
  {
    TRecorder other(File);
    ASSERT_TRUE(other.Open());
  }
  kept.Moves.push_back(11);
  EXPECT_TRUE(recorder.Record(kept, key));
  TArchive archive(File);
  std::vector<TArchivedGame> games;
  ASSERT_TRUE(archive.Open() && archive.Load(games));
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].Moves, (std::vector<uint8_t>{1, 21, 42, 9, 10, 11}));
}

TEST_F(Recorder, FullDiskKeepsTheGameUntilThereIsRoomAgain) {
  TRecorder recorder(File);
  ASSERT_TRUE(recorder.Open());
  TRawConnection raw(File);
  // The file may not grow: the games fill its last pages, then one fails.
  recorder.Archive().SetMaxPageCount(raw.Value(QStringLiteral("PRAGMA page_count")).toLongLong());
  int n = 0;
  for (TArchivedGame game = Game(n); n < 1000 && recorder.Record(game); game = Game(++n)) {
  }
  ASSERT_LT(n, 1000);
  EXPECT_EQ(recorder.LastFault(), TArchiveFault::Full);
  EXPECT_EQ(recorder.Kept(), TKeep::InFile);
  const QString text = KeptGameText(ArchiveReason(recorder.LastFault(), recorder.LastDetail()), File, Pending, true);
  EXPECT_TRUE(text.contains(QStringLiteral("нет места")) && text.contains(QFileInfo(Pending).absoluteFilePath()))
      << text.toStdString();
  TArchivedGame stillFull = Game(n + 1);
  EXPECT_FALSE(recorder.Record(stillFull));
  EXPECT_EQ(PendingGames().size(), 2u);

  recorder.Archive().SetMaxPageCount(0);
  TArchivedGame roomAgain = Game(n + 2);
  EXPECT_TRUE(recorder.Record(roomAgain));
  std::vector<int> expected(size_t(n + 3));
  for (int i = 0; i < n + 3; ++i) expected[size_t(i)] = i;
  EXPECT_EQ(Stored(), expected);
  EXPECT_FALSE(QFileInfo::exists(Pending));
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A real full disk: the pending file cannot be written either, so the game
// waits in memory. Needs a small filesystem, which only the superuser mounts.
TEST_F(Recorder, RealFullDiskKeepsTheGameInMemoryUntilThereIsRoom) {
  const QString mountPoint = Dir.filePath(QStringLiteral("small"));
  QDir().mkpath(mountPoint);
  if (geteuid() != 0 || mount("tmpfs", mountPoint.toLocal8Bit().constData(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no small filesystem can be mounted here";
  struct TUnmount {
    QString Path;
    ~TUnmount() { umount2(Path.toLocal8Bit().constData(), MNT_DETACH); }
  } unmount{mountPoint};
  const QString file = mountPoint + QStringLiteral("/games.sqlite");
  const QString filler = mountPoint + QStringLiteral("/filler");
  {
    TRecorder recorder(file);
    ASSERT_TRUE(recorder.Open());
    TArchivedGame first = Game(0);
    ASSERT_TRUE(recorder.Record(first));
    {
      QFile fill(filler);
      ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
      const QByteArray block(4096, 'x');
      while (fill.write(block) == block.size() && fill.flush()) {
      }
    }
    // Fill the rest of the archive's pages too, so the next game needs a new one.
    int n = 1;
    for (TArchivedGame game = Game(n); n < 1000 && recorder.Record(game); game = Game(++n)) {
    }
    ASSERT_LT(n, 1000);
    EXPECT_EQ(recorder.LastFault(), TArchiveFault::Full);
    EXPECT_EQ(recorder.Kept(), TKeep::InMemory);
    EXPECT_EQ(recorder.InMemory(), 1u);
    TArchivedGame second = Game(n + 1);
    EXPECT_FALSE(recorder.Record(second));
    EXPECT_EQ(recorder.InMemory(), 2u);

    ASSERT_TRUE(QFile::remove(filler));
    TArchivedGame third = Game(n + 2);
    EXPECT_TRUE(recorder.Record(third));
    EXPECT_EQ(recorder.InMemory(), 0u);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".pending")));
    TArchive archive(file);
    std::vector<TArchivedGame> games;
    ASSERT_TRUE(archive.Open() && archive.Load(games));
    ASSERT_EQ(games.size(), size_t(n + 3));
    for (int i = 0; i < n + 3; ++i) EXPECT_EQ(games[size_t(i)].Started, Game(i).Started) << i;
  }
}

// The games reached the archive but the pending file still lists them (the
// program died between the two writes; here its changes of the file fail):
// no game is stored twice, neither by the next start nor by the same run
// after a row changed.
TEST_F(Recorder, FailureBetweenArchiveAndPendingFileStoresEachGameOnce) {
  auto keepThree = [&](TRecorder& recorder, TArchivedGame (&games)[3], QString (&keys)[3]) {
    TLock lock(File);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(recorder.Record(games[i], keys[i]));
  };
  {
    TRecorder recorder(File);
    ASSERT_TRUE(recorder.Open());
    recorder.Archive().SetBusyTimeout(50);
    TArchivedGame games[] = {Game(1), Game(2), Game(3)};
    QString keys[3];
    keepThree(recorder, games, keys);
    const QByteArray before = Bytes(Pending);
    recorder.SetPendingWriteFault(true);
    EXPECT_TRUE(recorder.Flush());
    EXPECT_EQ(Bytes(Pending), before);
    EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3}));
  }
  {
    TRecorder next(File);
    ASSERT_TRUE(next.Open());
  }
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(QFileInfo::exists(Pending));

  TRecorder recorder(File);
  ASSERT_TRUE(recorder.Open());
  recorder.Archive().SetBusyTimeout(50);
  TArchivedGame games[] = {Game(4), Game(5), Game(6)};
  QString keys[3];
  keepThree(recorder, games, keys);
  const QByteArray before = Bytes(Pending);
  recorder.SetPendingWriteFault(true);
  // The second game, still on the board, ends again: all three are written.
  games[1].Moves.push_back(8);
  EXPECT_TRUE(recorder.Record(games[1], keys[1]));
  EXPECT_EQ(Bytes(Pending), before);
  games[1].Moves.push_back(9);
  EXPECT_TRUE(recorder.Record(games[1], keys[1]));
  TArchivedGame seventh = Game(7);
  EXPECT_TRUE(recorder.Record(seventh));
  EXPECT_EQ(Bytes(Pending), before);
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  recorder.SetPendingWriteFault(false);
  TArchivedGame eighth = Game(8);
  EXPECT_TRUE(recorder.Record(eighth));
  EXPECT_FALSE(QFileInfo::exists(Pending));
  {
    TRecorder next(File);
    ASSERT_TRUE(next.Open());
  }
  EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  TArchive archive(File);
  std::vector<TArchivedGame> stored;
  ASSERT_TRUE(archive.Open() && archive.Load(stored));
  EXPECT_EQ(stored[4].Moves, (std::vector<uint8_t>{5, 21, 42, 8, 9}));
}

TEST_F(Recorder, PendingFileThatCannotBeWrittenKeepsTheGameInMemory) {
  TRecorder recorder(File);
  ASSERT_TRUE(recorder.Open());
  recorder.Archive().SetBusyTimeout(50);
  recorder.SetPendingWriteFault(true);
  {
    TLock lock(File);
    TArchivedGame game = Game(1);
    EXPECT_FALSE(recorder.Record(game));
    EXPECT_EQ(recorder.Kept(), TKeep::InMemory);
    EXPECT_EQ(recorder.InMemory(), 1u);
  }
  EXPECT_TRUE(recorder.Flush());
  EXPECT_EQ(recorder.InMemory(), 0u);
  EXPECT_EQ(Stored(), (std::vector<int>{1}));
}

TEST_F(Recorder, DamagedPendingFileIsSetAsideUnreadAndTheArchiveUntouched) {
  {
    TRecorder recorder(File);
    ASSERT_TRUE(recorder.Open());
    TArchivedGame game = Game(1);
    ASSERT_TRUE(recorder.Record(game));
  }
  std::vector<TKeptGame> one = {{QStringLiteral("k"), Game(2)}};
  const QByteArray whole = KeptGamesToText(one);
  const QByteArray damaged[] = {whole.left(whole.size() - 6), QByteArray("garbage\n").repeated(40)};
  QString previous;
  for (int i = 0; i < 2; ++i) {
    Write(Pending, damaged[i]);
    TRecorder recorder(File);
    ASSERT_TRUE(recorder.Open());
    const QString report = recorder.TakePendingReport();
    // Set aside under a new name each time, never over an earlier one.
    const QString aside = Pending + (i == 0 ? QStringLiteral(".damaged") : QStringLiteral(".damaged.2"));
    EXPECT_TRUE(report.contains(QFileInfo(Pending).absoluteFilePath()) &&
                report.contains(QFileInfo(aside).absoluteFilePath()))
        << report.toStdString();
    EXPECT_EQ(Bytes(aside), damaged[i]);
    EXPECT_FALSE(QFileInfo::exists(Pending));
    EXPECT_EQ(Stored(), (std::vector<int>{1}));
    EXPECT_TRUE(recorder.TakePendingReport().isEmpty());
  }
  EXPECT_EQ(Bytes(Pending + QStringLiteral(".damaged")), damaged[0]);
  TRawConnection raw(File);
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Two processes, as two copies of the program on one folder, end games at
// the same moment; for a while a third program holds the archive, so both
// keep games in the one pending file and write each other's.
TEST_F(Recorder, TwoProcessesRecordingAtOnceEachStoreTheirGamesOnce) {
  constexpr int PerProcess = 40;
  { TArchive(File).Open(); }
  auto lock = std::make_unique<TLock>(File);
  QProcess a, b;
  for (QProcess* p : {&a, &b}) {
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(ZORVEL_RECORD_GAMES),
             {File, p == &a ? QStringLiteral("1") : QStringLiteral("2"), QString::number(PerProcess),
              QStringLiteral("20")});
    ASSERT_TRUE(p->waitForStarted());
  }
  // Released once each has kept a few games.
  QByteArray outA, outB;
  while (outA.count('\n') < 5 || outB.count('\n') < 5) {
    if (a.state() == QProcess::NotRunning && b.state() == QProcess::NotRunning) break;
    a.waitForReadyRead(100);
    b.waitForReadyRead(100);
    outA += a.readAllStandardOutput();
    outB += b.readAllStandardOutput();
  }
  lock.reset();
  for (QProcess* p : {&a, &b}) {
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }
  outA += a.readAllStandardOutput();
  outB += b.readAllStandardOutput();
  EXPECT_TRUE(outA.contains("kept") && outB.contains("kept"));
  EXPECT_TRUE(outA.endsWith("done\n") && outB.endsWith("done\n"));

  TRawConnection raw(File);
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  for (int tag : {1, 2}) {
    const QString where = QStringLiteral(" FROM games WHERE level = %1").arg(tag);
    EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*)") + where).toInt(), PerProcess) << tag;
    EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(DISTINCT started)") + where).toInt(), PerProcess) << tag;
    // Each process's games in the order it played them.
    EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*)") + where +
                        QStringLiteral(" AND EXISTS (SELECT 1 FROM games l WHERE l.level = games.level"
                                       " AND l.id > games.id AND l.started < games.started)"))
                  .toInt(),
              0)
        << tag;
  }
  EXPECT_FALSE(QFileInfo::exists(Pending));
}

// --- the plan of a recording, without files ---------------------------------

namespace {

TKeptGame Kept(const char* key, int n) { return {QString::fromLatin1(key), Game(n)}; }

std::vector<QString> Keys(const std::vector<TKeptGame>& games) {
  std::vector<QString> keys;
  for (const TKeptGame& k : games) keys.push_back(k.Key + QString::number(k.Game.Moves.size()));
  return keys;
}

}  // namespace

TEST(SyncPlan, QueueAndTheRecordedGamesPlace) {
  TArchivedGame longer = Game(2);
  longer.Moves.push_back(9);  // "b" continued after a take-back
  TKeptMemory memory;
  memory.Stale = {Kept("a", 1)};         // written from the file by this run
  memory.Unsaved = {{QStringLiteral("b"), longer}, Kept("c", 3)};
  memory.Mine[QStringLiteral("x")] = Game(7);
  memory.Mine[QStringLiteral("x")].Id = 17;
  memory.Mine[QStringLiteral("y")] = Game(8);
  const std::vector<TKeptGame> onDisk = {Kept("a", 1), Kept("b", 2), Kept("d", 4)};
  TArchivedGame longest = longer;
  longest.Moves.push_back(10);

  struct TCase {
    const char* Key;  // the recorded game's key; nullptr: a flush
    std::vector<QString> Queue;
    int Listed;
    bool KeyGone;
    int64_t EarlierId;  // -1: no earlier copy to replace
  };
  const TCase cases[] = {
      {nullptr, {"b4", "d3", "c3"}, -1, false, -1},
      {"", {"b4", "d3", "c3"}, -1, false, -1},
      {"b", {"b5", "d3", "c3"}, 0, false, -1},  // replaced in place, where its kept copy stands
      {"c", {"b4", "d3", "c5"}, 2, false, -1},
      {"x", {"b4", "d3", "c3"}, -1, true, 17},  // its copy reached the archive as row 17
      {"y", {"b4", "d3", "c3"}, -1, true, 0},   // written by another copy: Once finds the row
      {"z", {"b4", "d3", "c3"}, -1, true, -1},
  };
  for (const TCase& c : cases) {
    const QString key = c.Key ? QString::fromLatin1(c.Key) : QString();
    const TSyncPlan plan = PlanSync(onDisk, memory, c.Key ? &longest : nullptr, key);
    EXPECT_EQ(Keys(plan.Queue), c.Queue) << (c.Key ? c.Key : "flush");
    EXPECT_EQ(plan.Listed, c.Listed) << c.Key;
    EXPECT_EQ(plan.KeyGone, c.KeyGone) << c.Key;
    EXPECT_EQ(plan.Earlier ? plan.Earlier->Id : -1, c.EarlierId) << c.Key;
  }
  // A row that changed after this run wrote it from the file is written again.
  memory.Stale = {{QStringLiteral("a"), longer}};
  EXPECT_EQ(Keys(PlanSync(onDisk, memory, nullptr, {}).Queue).front(), QStringLiteral("a3"));
}

TEST(SyncPlan, WhatWaitsInMemoryAfterThePendingFileFails) {
  const std::vector<TKeptGame> onDisk = {Kept("a", 1), Kept("b", 2)};
  TArchivedGame longer = Game(2);
  longer.Moves.push_back(9);
  struct TCase {
    const char* Name;
    std::vector<TKeptGame> Written, Remaining;
    TPendingOutcome Outcome;
    std::vector<QString> Unsaved, Stale;
  };
  const TCase cases[] = {
      {"rewritten", {Kept("a", 1)}, {Kept("b", 2), Kept("c", 3)}, TPendingOutcome::Rewritten, {}, {}},
      {"removed", {Kept("a", 1), Kept("b", 2)}, {Kept("c", 3)}, TPendingOutcome::Removed, {"c3"}, {}},
      // The file still lists a and b: a was written from it, b waits in it as it is.
      {"untouched", {Kept("a", 1)}, {Kept("b", 2), Kept("c", 3)}, TPendingOutcome::Untouched, {"c3"}, {"a3"}},
      {"untouched, b changed", {}, {{QStringLiteral("b"), longer}}, TPendingOutcome::Untouched, {"b4"}, {}},
  };
  for (const TCase& c : cases) {
    TKeptMemory memory;
    memory.Unsaved = {Kept("old", 5)};
    memory.Stale = {Kept("gone", 6)};
    SettleKept(onDisk, c.Written, c.Remaining, c.Outcome, memory);
    EXPECT_EQ(Keys(memory.Unsaved), c.Unsaved) << c.Name;
    std::vector<QString> stale = Keys(memory.Stale);
    if (c.Outcome == TPendingOutcome::Untouched) stale.erase(stale.begin());  // the earlier one stays
    EXPECT_EQ(stale, c.Stale) << c.Name;
  }
  EXPECT_TRUE(MayRemoveInstead(onDisk, {Kept("c", 3)}));
  EXPECT_FALSE(MayRemoveInstead(onDisk, {Kept("c", 3), Kept("b", 2)}));
}

// --- many kept games ----------------------------------------------------------

// A pending file of many games, as a run that met a locked archive for long
// leaves it: they are written in batches of one transaction each, all of a
// batch or none of it, oldest first and once.
TEST_F(Recorder, ManyKeptGamesAreWrittenInBatchesAllOrNoneOfEach) {
  constexpr int Count = 1200;  // two whole batches and part of a third
  std::vector<TKeptGame> many;
  for (int i = 0; i < Count; ++i) many.push_back({QStringLiteral("k%1").arg(i), Game(i)});
  std::vector<int> all(Count);
  for (int i = 0; i < Count; ++i) all[size_t(i)] = i;

  // Without a limit, to learn the file's size after each batch.
  std::vector<int64_t> pages;
  {
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("games.sqlite"));
    Write(file + QStringLiteral(".pending"), KeptGamesToText(many));
    TRecorder recorder(file);
    std::vector<std::pair<size_t, size_t>> told;
    recorder.SetProgress([&](size_t done, size_t total) {
      told.emplace_back(done, total);
      pages.push_back(TRawConnection(file).Value(QStringLiteral("PRAGMA page_count")).toLongLong());
    });
    ASSERT_TRUE(recorder.Open());
    EXPECT_EQ(told, (std::vector<std::pair<size_t, size_t>>{{500, Count}, {1000, Count}, {Count, Count}}));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".pending")));
  }
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_LT(pages[0], pages[1]);

  // The second batch does not fit: the first is in whole, none of the second.
  Write(Pending, KeptGamesToText(many));
  {
    TRecorder recorder(File);
    recorder.Archive().SetMaxPageCount((pages[0] + pages[1]) / 2);
    ASSERT_TRUE(recorder.Open());
    EXPECT_EQ(recorder.LastFault(), TArchiveFault::Full);
    EXPECT_EQ(recorder.Kept(), TKeep::InFile);
    EXPECT_EQ(recorder.InFile(), size_t(Count - 500));
  }
  EXPECT_EQ(Stored(), std::vector<int>(all.begin(), all.begin() + 500));
  const std::vector<TKeptGame> left = PendingGames();
  ASSERT_EQ(left.size(), size_t(Count - 500));
  EXPECT_EQ(left.front().Key, QStringLiteral("k500"));
  {
    TRecorder recorder(File);
    ASSERT_TRUE(recorder.Open());
  }
  EXPECT_EQ(Stored(), all);
  EXPECT_FALSE(QFileInfo::exists(Pending));
}

// A folder whose entries cannot change: read-only for a user, immutable for
// the superuser (whom no mode bit stops). The files in it stay writable.
class TFrozenFolder {
public:
  explicit TFrozenFolder(const QString& folder) : Path(QFile::encodeName(folder)) {
    if (geteuid() != 0) {
      Frozen = ::chmod(Path.constData(), 0555) == 0;
      return;
    }
    const int fd = ::open(Path.constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    Frozen = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
             (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0) ::close(fd);
  }
  ~TFrozenFolder() { Thaw(); }
  void Thaw() {
    if (!Frozen) return;
    Frozen = false;
    if (geteuid() != 0) {
      ::chmod(Path.constData(), 0755);
      return;
    }
    const int fd = ::open(Path.constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool Frozen = false;

private:
  QByteArray Path;
};

// The archive is held by another program and the pending file cannot be
// written either: the message says the game will be lost and why, and the
// game waits in memory for the archive to be let go before the exit.
TEST_F(Recorder, UnwritablePendingFileSaysTheGameIsLostAndKeepsItInMemory) {
  TRecorder recorder(File);
  ASSERT_TRUE(recorder.Open());
  recorder.Archive().SetBusyTimeout(50);
  TArchivedGame first = Game(0), second = Game(1), third = Game(2);
  ASSERT_TRUE(recorder.Record(first));
  TFrozenFolder frozen(Dir.path());
  if (!frozen.Frozen) GTEST_SKIP() << "the folder cannot be made read-only here";
  {
    TLock lock(File);
    EXPECT_FALSE(recorder.Record(second));
  }
  EXPECT_EQ(recorder.Kept(), TKeep::InMemory);
  EXPECT_EQ(recorder.InMemory(), 1u);
  const QString reason = ArchiveReason(recorder.LastFault(), recorder.LastDetail());
  const QString kept = KeptGameText(reason, File, Pending, false, recorder.PendingFault());
  const QString lost = LostGamesText(recorder.InMemory(), File, reason, Pending, recorder.PendingFault());
  for (const QString& text : {kept, lost}) {
    EXPECT_TRUE(text.contains(QStringLiteral("потерян")) && text.contains(QStringLiteral("занят")) &&
                text.contains(QStringLiteral("папка только для чтения")) && text.contains(Pending) &&
                !text.contains(QStringLiteral("нет места")))
        << text.toStdString();
  }

  // The archive let go before the exit: the next recording writes both, in order.
  EXPECT_TRUE(recorder.Record(third));
  EXPECT_EQ(recorder.InMemory(), 0u);
  EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(QFileInfo::exists(Pending));
}
