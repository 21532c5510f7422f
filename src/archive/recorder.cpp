/*
 * Brings finished games into the archive and, when that fails, keeps them in a pending text file
 * beside it or, failing that too, in memory. Record and Flush both lead to Sync, which takes the
 * lock file, reads the pending file, lets PlanSync merge it with memory, writes the queue in
 * batches, rewrites the file with what is left and lets SettleKept update the memory. The order of
 * games is kept throughout: a new game goes to the archive only after those waiting before it. A
 * key names a kept game until it is stored, so that a game continued after a take-back replaces
 * its earlier copy.
 */
#include "archive/recorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>
#include <charconv>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The texts of this file, translated in context TRecorder.
struct TRecorderWords {
  Q_DECLARE_TR_FUNCTIONS(TRecorder)
};

// The first line must match this byte for byte, or the whole pending file counts as damaged.
const QByteArray FirstLine = QByteArrayLiteral("zorvel kept games 1");

// Accepts a number only if it fills the whole text and lies within Low..High. Thus "12x", " 12"
// and "+12" fail, as does a value that overflows T.
template <typename T>
bool Number(const QByteArray& Text, T& Value, T Low, T High) {
  const char* end = Text.constData() + Text.size();
  const auto [next, error] = std::from_chars(Text.constData(), end, Value);
  return !Text.isEmpty() && error == std::errc() && next == end && Value >= Low && Value <= High;
}

// Letters, digits and hyphens cannot collide with the tabs and line breaks that divide the file.
// The cast to uint8_t is needed because isalnum is undefined for negative char values.
bool KeyIsPlain(const QByteArray& Key) {
  return !Key.isEmpty() && Key.size() <= 64 &&
         std::all_of(Key.begin(), Key.end(), [](char c) { return std::isalnum(uint8_t(c)) || c == '-'; });
}

// Reads one line as KeptGamesToText writes it. On false Kept may be partly filled, so the caller
// must drop it.
bool GameFromLine(const QByteArray& Line, TKeptGame& Kept) {
  const QList<QByteArray> fields = Line.split('\t');
  // An eleventh field: a network game's opponent.
  if ((fields.size() != 10 && fields.size() != 11) || !KeyIsPlain(fields[0])) return false;
  TArchivedGame& g = Kept.Game;
  // These are read as int and checked against their ranges before being narrowed, so that no
  // number outside the enumerators reaches TMode or TResult.
  int level = 0, computerFirst = 0, mode = 0, result = 0;
  if (!Number<int64_t>(fields[1], g.Id, 0, INT64_MAX) || !Number<int64_t>(fields[2], g.Started, 0, INT64_MAX) ||
      !Number<int64_t>(fields[3], g.Ended, 0, INT64_MAX) || !Number(fields[4], level, 0, 255) ||
      !Number(fields[5], computerFirst, 0, 1) || !Number(fields[6], mode, 0, 2) ||
      !Number<uint32_t>(fields[7], g.TakeBacks, 0, UINT32_MAX) || !Number(fields[8], result, 0, int(LastResult)) ||
      !MovesFromText(fields[9].toStdString(), g.Moves))
    return false;
  Kept.Key = QString::fromLatin1(fields[0]);
  g.Level = uint8_t(level);
  g.ComputerFirst = uint8_t(computerFirst);
  g.Mode = TMode(mode);
  g.Result = TResult(result);
  // A name belongs to a network game and to nothing else.
  if ((fields.size() == 11) != (g.Mode == TMode::Network)) return false;
  if (fields.size() == 11) {
    const QString name = QString::fromUtf8(fields[10]);
    // Converting back to UTF-8 and comparing finds invalid bytes, which fromUtf8 would otherwise
    // silently replace. The limit of 64 counts bytes, not characters.
    if (name.isEmpty() || name.toUtf8() != fields[10] || fields[10].size() > 64) return false;
    g.Opponent = fields[10].toStdString();
  }
  return true;
}

// The archive's own name when the file is beside it, else the folder too.
QString FullName(const QString& File) { return QFileInfo(File).absoluteFilePath(); }

// Id is compared too: a game that has since received its row differs from its kept copy with Id 0.
bool SameGame(const TArchivedGame& a, const TArchivedGame& b) {
  return a.Id == b.Id && a.Started == b.Started && a.Ended == b.Ended && a.Level == b.Level &&
         a.ComputerFirst == b.ComputerFirst && a.Mode == b.Mode && a.Moves == b.Moves && a.TakeBacks == b.TakeBacks &&
         a.Result == b.Result && a.Opponent == b.Opponent;
}

std::vector<TKeptGame>::iterator FindKey(std::vector<TKeptGame>& Games, const QString& Key) {
  return std::find_if(Games.begin(), Games.end(), [&](const TKeptGame& k) { return k.Key == Key; });
}

}  // namespace

// One line per game with tab-separated fields, in the order GameFromLine reads them; a change here
// needs the same change there.
QByteArray KeptGamesToText(const std::vector<TKeptGame>& Games) {
  QByteArray text = FirstLine + '\n';
  for (const TKeptGame& k : Games) {
    const TArchivedGame& g = k.Game;
    text += k.Key.toLatin1() + '\t' + QByteArray::number(qlonglong(g.Id)) + '\t' +
            QByteArray::number(qlonglong(g.Started)) + '\t' + QByteArray::number(qlonglong(g.Ended)) + '\t' +
            QByteArray::number(g.Level) + '\t' + QByteArray::number(g.ComputerFirst) + '\t' +
            QByteArray::number(int(g.Mode)) + '\t' + QByteArray::number(g.TakeBacks) + '\t' +
            QByteArray::number(int(g.Result)) + '\t' + QByteArray::fromStdString(MovesToText(g.Moves)) +
            (g.Opponent.empty() ? QByteArray() : '\t' + QByteArray::fromStdString(g.Opponent)) + '\n';
  }
  // The closing count lets the reader notice a file that was cut short, even when the cut falls
  // exactly between two lines.
  return text + "end " + QByteArray::number(qulonglong(Games.size())) + '\n';
}

// All or nothing: one bad line refuses the file and leaves Games empty. The smallest valid file,
// with no games, splits into three pieces: the first line, "end 0" and the empty rest.
bool KeptGamesFromText(const QByteArray& Text, std::vector<TKeptGame>& Games) {
  Games.clear();
  QList<QByteArray> lines = Text.split('\n');
  // A whole file ends with a line break, so the last piece is empty.
  if (lines.size() < 3 || !lines.back().isEmpty() || lines.front() != FirstLine) return false;
  lines.removeLast();
  size_t count = 0;
  // The first and last lines are not games. With two games four lines remain here, and 4 - 2 must
  // equal the number after "end ".
  if (!lines.back().startsWith("end ") || !Number<size_t>(lines.back().mid(4), count, 0, SIZE_MAX) ||
      count != size_t(lines.size() - 2))
    return false;
  // A repeated key would make it unclear which copy a later replacement means, so it counts as
  // damage.
  std::set<QString> keys;
  for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
    TKeptGame kept;
    if (!GameFromLine(lines[i], kept) || !keys.insert(kept.Key).second) {
      Games.clear();
      return false;
    }
    Games.push_back(std::move(kept));
  }
  return true;
}

// Works out what has to be written, and in which order, without touching a file or the archive.
// Listed is the place of Game in the queue; KeyGone says that its key is no longer waiting
// anywhere.
TSyncPlan PlanSync(const std::vector<TKeptGame>& OnDisk, const TKeptMemory& Memory, const TArchivedGame* Game,
                   const QString& Key) {
  TSyncPlan plan;
  plan.Queue = OnDisk;
  // Those this run wrote while the file could not be rewritten are not
  // written again: their rows may have changed since.
  std::erase_if(plan.Queue, [&](const TKeptGame& k) {
    // Key and content must both match. If another copy of the program changed the game under the
    // same key, it is written after all.
    return std::any_of(Memory.Stale.begin(), Memory.Stale.end(),
                       [&](const TKeptGame& s) { return s.Key == k.Key && SameGame(s.Game, k.Game); });
  });
  // Memory is newer than the file, so its version wins but keeps the place the game had on disk;
  // games the file lacks follow at the end.
  for (const TKeptGame& u : Memory.Unsaved) {
    if (auto it = FindKey(plan.Queue, u.Key); it != plan.Queue.end())
      it->Game = u.Game;
    else
      plan.Queue.push_back(u);
  }
  if (!Game || Key.isEmpty()) return plan;
  if (auto it = FindKey(plan.Queue, Key); it != plan.Queue.end()) {
    it->Game = *Game;  // continued after a take-back: the kept copy is replaced in place
    plan.Listed = int(it - plan.Queue.begin());
    return plan;
  }
  // The kept copy was written meanwhile, by an earlier call or by another
  // copy of the program: this one replaces that row. Once finds a row
  // another copy wrote, and stores it should it be missing.
  plan.KeyGone = true;
  // Mine holds the version this run last kept under the key, perhaps already with its row's Id.
  // Sync uses it to find the row to replace.
  if (auto mine = Memory.Mine.find(Key); mine != Memory.Mine.end()) plan.Earlier = mine->second;
  return plan;
}

// Deleting the file is harmless only if no remaining game is in it, even in an older version. An
// empty Remaining passes as well.
bool MayRemoveInstead(const std::vector<TKeptGame>& OnDisk, const std::vector<TKeptGame>& Remaining) {
  return std::none_of(Remaining.begin(), Remaining.end(), [&](const TKeptGame& k) {
    return std::any_of(OnDisk.begin(), OnDisk.end(), [&](const TKeptGame& d) { return d.Key == k.Key; });
  });
}

// Brings Unsaved and Stale into line with what really happened to the file. Call it once after
// each attempt to change the file, with the contents read before that attempt.
void SettleKept(const std::vector<TKeptGame>& OnDisk, const std::vector<TKeptGame>& Written,
                const std::vector<TKeptGame>& Remaining, TPendingOutcome Outcome, TKeptMemory& Memory) {
  Memory.Unsaved.clear();
  // The file now holds exactly the remaining games, so memory has nothing to add and nothing to
  // pass over.
  if (Outcome == TPendingOutcome::Rewritten) {
    Memory.Stale.clear();
    return;
  }
  if (Outcome == TPendingOutcome::Removed) {
    // All the file held is in the archive, and removing it needs no room.
    Memory.Unsaved = Remaining;
    Memory.Stale.clear();
    return;
  }
  // The file keeps what it held; what it lacks waits here. What was written
  // from it is passed over by this run, and found by Once should the next
  // start read the file first.
  auto listed = [&](const TKeptGame& k) {
    return std::find_if(OnDisk.begin(), OnDisk.end(), [&](const TKeptGame& d) { return d.Key == k.Key; });
  };
  for (const TKeptGame& k : Remaining)
    if (auto it = listed(k); it == OnDisk.end() || !SameGame(it->Game, k.Game)) Memory.Unsaved.push_back(k);
  // The file's own copy is remembered, not the written one, which has an Id by now: PlanSync
  // compares with SameGame and would otherwise not recognise it. Earlier Stale entries stay, since
  // the file was not changed.
  for (const TKeptGame& k : Written)
    if (auto it = listed(k); it != OnDisk.end()) Memory.Stale.push_back(*it);
}

TRecorder::TRecorder(QString ArchiveFile)
    : FArchive(ArchiveFile), FPendingFile(ArchiveFile + QStringLiteral(".pending")) {}

// A successful open also writes what earlier runs left waiting. The return value speaks of the
// archive alone, not of whether that flush succeeded.
bool TRecorder::Open() {
  const bool open = FArchive.Open();
  FRetryOpen = open || FArchive.Fault() == TArchiveFault::Locked || FArchive.Fault() == TArchiveFault::Full;
  if (open) Flush();
  return open;
}

bool TRecorder::Record(TArchivedGame& Game, QString& Key) { return Sync(&Game, &Key); }

// The key is dropped on return, so a game kept this way cannot be replaced later by its key.
bool TRecorder::Record(TArchivedGame& Game) {
  QString key;
  return Sync(&Game, &key);
}

// True when nothing is left waiting, which includes the case that nothing waited to begin with.
bool TRecorder::Flush() { return Sync(nullptr, nullptr); }

QString TRecorder::TakePendingReport() { return std::exchange(FPendingReport, QString()); }

// Says whether the time allowed is used up, and otherwise shortens the archive's busy timeout to
// fit: with 500 ms left, a timeout of 2000 becomes 500. It is never lengthened here.
bool TRecorder::WaitOver() {
  if (FDeadline.isForever()) return false;
  const qint64 left = FDeadline.remainingTime();
  if (left <= 0) return true;
  FArchive.SetBusyTimeout(int(std::min<qint64>(left, FArchive.BusyTimeout())));
  return false;
}

// A failure without a stated fault is stored as Other, because None in FLastFault means that
// nothing has been noted yet.
void TRecorder::NoteArchiveFault() {
  FLastFault = FArchive.Fault() == TArchiveFault::None ? TArchiveFault::Other : FArchive.Fault();
  FLastDetail = FArchive.Detail();
}

// Opens the archive late if need be. FRetryOpen is settled anew after each failed attempt, so one
// lasting fault ends the retries.
bool TRecorder::Ready() {
  if (FArchive.IsOpen()) return true;
  // A locked file may be let go, and a full disk may get space back; any
  // other fault of the file stays for the run.
  if (!FRetryOpen || WaitOver()) return false;
  if (FArchive.Open()) return true;
  NoteArchiveFault();
  FRetryOpen = FLastFault == TArchiveFault::Locked || FLastFault == TArchiveFault::Full;
  return false;
}

bool TRecorder::Write(TArchivedGame& Game, bool Once) {
  if (!Ready() || WaitOver()) {
    // Ready may have noted the precise fault already; it is filled in here only when the time ran
    // out or opening is no longer tried.
    if (FLastFault == TArchiveFault::None) NoteArchiveFault();
    return false;
  }
  if (FArchive.Record(Game, Once)) return true;
  NoteArchiveFault();
  return false;
}

// Writes from the front and stops at the first fault, so the result is the length of the stored
// prefix. RecordAll stores a batch whole or not at all: were BatchSize 100, a fault in the third
// batch of 250 games would give 200.
size_t TRecorder::WriteQueue(std::vector<TKeptGame>& Queue) {
  size_t done = 0;
  std::vector<TArchivedGame> batch;
  while (done < Queue.size()) {
    if (!Ready() || WaitOver()) {
      if (FLastFault == TArchiveFault::None) NoteArchiveFault();
      break;
    }
    const size_t count = std::min(BatchSize, Queue.size() - done);
    batch.clear();
    for (size_t i = done; i < done + count; ++i) batch.push_back(Queue[i].Game);
    // Once is set because a game from the file may already have its row, from a run that ended
    // before the file could be rewritten.
    if (!FArchive.RecordAll(batch, true)) {
      NoteArchiveFault();
      break;
    }
    // The batch holds copies, so the new row numbers must be carried back to the queue for Sync to
    // use.
    for (size_t i = 0; i < count; ++i) Queue[done + i].Game.Id = batch[i].Id;
    done += count;
    if (FProgress) FProgress(done, Queue.size());
  }
  return done;
}

// Used when the pending file could not be locked or read. The game gets a key if it has none, and
// an earlier copy under the same key is replaced in place.
void TRecorder::KeepInMemory(TArchivedGame* Game, QString* Key) {
  // The file cannot be touched now; writing later games before the ones in
  // it would break their order, so this one waits in memory too.
  if (Game) {
    if (Key->isEmpty()) *Key = QUuid::createUuid().toString(QUuid::Id128);
    FMemory.Mine[*Key] = *Game;
    if (auto it = FindKey(FMemory.Unsaved, *Key); it != FMemory.Unsaved.end())
      it->Game = *Game;
    else
      FMemory.Unsaved.push_back({*Key, *Game});
  }
  if (FLastFault == TArchiveFault::None) FLastFault = TArchiveFault::Other;
  FKept = FMemory.Unsaved.empty() ? TKeep::None : TKeep::InMemory;
}

// With Game set, returns whether that game reached the archive; without it, whether nothing is
// left waiting. After a failed Record a non-empty Key is the handle for recording the same game
// again; an empty one means it is stored.
bool TRecorder::Sync(TArchivedGame* Game, QString* Key) {
  FKept = TKeep::None;
  FLastFault = TArchiveFault::None;
  FLastDetail.clear();
  // exists() follows links and is false for a dangling one, so the link itself is asked about too.
  const bool pending = QFileInfo::exists(FPendingFile) || QFileInfo(FPendingFile).isSymLink();
  if (!pending) FInFile = 0;
  bool tried = false;  // the game met the archive once already: one busy wait is enough
  // An empty Key is required: a game that was kept before must go through the plan to find its
  // earlier copy or row.
  if (Game && Key->isEmpty() && FMemory.Unsaved.empty() && !pending) {
    // Nothing waits: the common case costs one look at the folder.
    if (Write(*Game, false)) return true;
    tried = true;
  }
  if (!Game && FMemory.Unsaved.empty() && !pending) return true;

  // Held until Sync returns, so that reading, archiving and rewriting form one step for other
  // copies of the program. Its destructor releases it.
  QLockFile lock(FPendingFile + QStringLiteral(".lock"));
  // The wait is the shorter of PendingLockWait and the time left. The lower bound of 0 matters
  // because tryLock waits without limit on a negative number.
  const int lockWait = FDeadline.isForever() ? PendingLockWait
                                             : int(std::clamp<qint64>(FDeadline.remainingTime(), 0, PendingLockWait));
  std::vector<TKeptGame> onDisk;
  const bool locked = lock.tryLock(lockWait);
  if (!locked)
    NotePendingFault(lock.error() == QLockFile::LockFailedError
                         ? TRecorderWords::tr("файл занят другой копией программы")
                         : TRecorderWords::tr("не удалось создать файл блокировки %1").arg(lock.fileName()));
  // A lock file that cannot be made (a read-only folder) keeps every other
  // copy from changing the pending file too: it is read as it is, the
  // archive still gets what it can take, and the file stays as it was.
  const bool readOnly =
      !locked && ::access(QFile::encodeName(QFileInfo(FPendingFile).absolutePath()).constData(), W_OK) != 0;
  // ReadPending runs only with the lock held or the folder read-only, since it may rename the
  // file.
  if ((!locked && !readOnly) || !ReadPending(onDisk)) {
    KeepInMemory(Game, Key);
    return false;
  }

  TSyncPlan plan = PlanSync(onDisk, FMemory, Game, Key ? *Key : QString());
  if (plan.KeyGone) {
    // The game's earlier version is already in the archive or should be. Its Id is taken from
    // memory or looked up by Write with Once, and Game then replaces that row instead of adding a
    // second one.
    if (plan.Earlier) {
      TArchivedGame earlier = *plan.Earlier;
      if (earlier.Id != 0 || Write(earlier, true))
        Game->Id = earlier.Id;
      else
        tried = true;
      // The old key has served its purpose. If the game must wait again, it gets a fresh key
      // below.
      FMemory.Mine.erase(*Key);
    }
    Key->clear();
  }

  const size_t done = WriteQueue(plan.Queue);
  for (size_t i = 0; i < done; ++i) {
    const TKeptGame& k = plan.Queue[i];
    // Game was itself part of the queue and is now stored. The emptied Key is what marks it as
    // stored further down.
    if (int(i) == plan.Listed) {
      Game->Id = k.Game.Id;
      FMemory.Mine.erase(k.Key);
      Key->clear();
    } else if (auto mine = FMemory.Mine.find(k.Key); mine != FMemory.Mine.end()) {
      mine->second.Id = k.Game.Id;  // its row, should its game be recorded again
    }
  }
  const std::vector<TKeptGame> written(plan.Queue.begin(), plan.Queue.begin() + ptrdiff_t(done));
  std::vector<TKeptGame> games(plan.Queue.begin() + ptrdiff_t(done), plan.Queue.end());

  // A listed game was dealt with by the queue. Any other is written only if the queue emptied and
  // the archive has not failed for it already; otherwise it joins the end under a new key.
  const bool listed = plan.Listed >= 0;
  bool stored = false;
  if (Game) {
    if (listed)
      stored = Key->isEmpty();
    else if (games.empty() && !tried)
      stored = Write(*Game, false);
    if (!stored && !listed) {
      *Key = QUuid::createUuid().toString(QUuid::Id128);
      games.push_back({*Key, *Game});
    }
    // The latest version is remembered under its key, in case another copy of the program archives
    // it before it is recorded again.
    if (!Key->isEmpty()) FMemory.Mine[*Key] = *Game;
  }

  // Compares keys, contents and order, so that an unchanged file is not written again. No file and
  // no games also count as unchanged.
  const bool unchanged = games.size() == onDisk.size() &&
                         std::equal(games.begin(), games.end(), onDisk.begin(), [](const auto& a, const auto& b) {
                           return a.Key == b.Key && SameGame(a.Game, b.Game);
                         });
  // Three outcomes in order of preference: the file holds what remains; it is removed because all
  // it held is archived; or it stays as it was. SettleKept needs the true one.
  TPendingOutcome outcome = TPendingOutcome::Untouched;
  if (unchanged || WritePending(games))
    outcome = TPendingOutcome::Rewritten;
  else if (MayRemoveInstead(onDisk, games) && RemovePending())
    outcome = TPendingOutcome::Removed;
  SettleKept(onDisk, written, games, outcome, FMemory);
  // For an untouched file the games only in memory are subtracted: with three remaining and one of
  // them unsaved, two are in the file.
  FInFile = outcome == TPendingOutcome::Rewritten ? games.size()
            : outcome == TPendingOutcome::Removed ? 0
                                                  : games.size() - FMemory.Unsaved.size();
  if (games.empty())
    FKept = TKeep::None;
  else if (Game && !Key->isEmpty())
    FKept = FindKey(FMemory.Unsaved, *Key) != FMemory.Unsaved.end() ? TKeep::InMemory : TKeep::InFile;
  else
    FKept = FMemory.Unsaved.empty() ? TKeep::InFile : TKeep::InMemory;
  // A game that is still kept needs some reason to show, even if no archive fault was noted.
  if (FKept != TKeep::None && FLastFault == TArchiveFault::None) FLastFault = TArchiveFault::Other;
  return Game ? stored : games.empty();
}

// True with no games when the file is absent or a damaged one was moved aside, so a new file can
// be started. False means the file must be left alone for now.
bool TRecorder::ReadPending(std::vector<TKeptGame>& Games) {
  Games.clear();
  const QFileInfo info(FPendingFile);
  if (!info.exists() && !info.isSymLink()) return true;
  if (info.isFile() && !info.isSymLink()) {
    QFile file(FPendingFile);
    if (!file.open(QIODevice::ReadOnly)) {
      NotePendingFault(file.errorString());
      return false;
    }
    const QByteArray text = file.readAll();
    // A read error is not taken for damage: the file stays in place and can be read at a later
    // attempt.
    if (file.error() != QFileDevice::NoError) {
      NotePendingFault(file.errorString());
      return false;
    }
    if (KeptGamesFromText(text, Games)) return true;
  }
  // Not a whole pending file: its games are not trusted, and it is kept
  // under a name of its own for whoever wants to look.
  for (int n = 1; n <= 1000; ++n) {
    const QString aside =
        FPendingFile + QStringLiteral(".damaged") + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
    // Names already taken are passed over, so earlier damaged files survive: first ".damaged",
    // then ".damaged.2" and so on.
    if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) continue;
    if (QFile::rename(FPendingFile, aside)) {
      FPendingReport = DamagedPendingText(FPendingFile, aside);
      return true;
    }
    // Only a free name gets this far, so a failed rename ends the search instead of being repeated
    // for up to 1000 names.
    break;
  }
  // The file stays in the way and is met again at the next Sync; the flag limits the report to the
  // first time.
  if (!FUnmovableReported) FPendingReport = DamagedPendingText(FPendingFile, {});
  FUnmovableReported = true;
  NotePendingFault(TRecorderWords::tr("файл повреждён и не переименован"));
  return false;
}

void TRecorder::NotePendingFault(const QString& SystemText) { FPendingFault = PendingFileFault(FPendingFile, SystemText); }

bool TRecorder::RemovePending() {
  if (FPendingWriteFault) {
    NotePendingFault(TRecorderWords::tr("запись запрещена для проверки"));
    return false;
  }
  QFile file(FPendingFile);
  // A file that is gone anyway counts as removed. As elsewhere, a dangling link still counts as
  // present.
  if (file.remove() || !(QFileInfo::exists(FPendingFile) || QFileInfo(FPendingFile).isSymLink())) return true;
  NotePendingFault(file.errorString());
  return false;
}

bool TRecorder::WritePending(const std::vector<TKeptGame>& Games) {
  if (FPendingWriteFault) {
    NotePendingFault(TRecorderWords::tr("запись запрещена для проверки"));
    return false;
  }
  // No games means no file, rather than a file with an empty list.
  if (Games.empty()) return RemovePending();
  // QSaveFile writes to a temporary file and puts it in place on commit, so a full disk or a crash
  // midway leaves the old pending file whole.
  QSaveFile file(FPendingFile);
  const QByteArray text = KeptGamesToText(Games);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    // The error text is taken before cancelWriting, while it still describes the failed step.
    NotePendingFault(file.errorString());
    file.cancelWriting();
    return false;
  }
  return true;
}

// --- messages ------------------------------------------------------------------

QString PendingFileFault(const QString& PendingFile, const QString& SystemText) {
  const QByteArray file = QFile::encodeName(PendingFile);
  const QByteArray folder = QFile::encodeName(QFileInfo(PendingFile).absolutePath());
  // lstat describes the entry itself, so a symbolic link is reported as not being an ordinary
  // file, whatever it points to.
  struct stat info {};
  const bool exists = ::lstat(file.constData(), &info) == 0;
  struct statvfs volume {};
  const bool mounted = ::statvfs(folder.constData(), &volume) == 0;
  // The first cause that fits wins, so the order matters: a missing folder or a read-only volume
  // would also fail the later access tests and be reported less exactly.
  QString cause;
  if (::access(folder.constData(), F_OK) != 0)
    cause = TRecorderWords::tr("папки нет");
  else if (mounted && (volume.f_flag & ST_RDONLY))
    cause = TRecorderWords::tr("диск подключён только для чтения");
  else if (exists && S_ISDIR(info.st_mode))
    cause = TRecorderWords::tr("на его месте папка, а не файл");
  else if (exists && !S_ISREG(info.st_mode))
    cause = TRecorderWords::tr("на его месте не обычный файл");
  else if (::access(folder.constData(), W_OK | X_OK) != 0)
    cause = TRecorderWords::tr("папка только для чтения");
  else if (exists && (::access(file.constData(), W_OK) != 0 || (info.st_mode & 0222) == 0))
    cause = TRecorderWords::tr("файл только для чтения");
  else if (mounted && volume.f_bavail == 0)
    cause = TRecorderWords::tr("на диске нет места");
  // With no cause found the system's text stands alone; otherwise it follows the cause in
  // brackets, as far as there is one.
  if (cause.isEmpty()) return SystemText;
  return SystemText.isEmpty() ? cause : QStringLiteral("%1 (%2)").arg(cause, SystemText);
}

// CannotOpen, Other and None share the general text, so for them Detail carries the actual cause.
QString ArchiveReason(TArchiveFault Fault, const QString& Detail) {
  QString reason;
  switch (Fault) {
    case TArchiveFault::Locked: reason = TRecorderWords::tr("архив занят другой программой"); break;
    case TArchiveFault::Full: reason = TRecorderWords::tr("на диске нет места"); break;
    case TArchiveFault::ReadOnly: reason = TRecorderWords::tr("файл или папка только для чтения"); break;
    case TArchiveFault::Damaged:
      reason = TRecorderWords::tr("архив повреждён; переименуйте или удалите его, и программа начнёт новый");
      break;
    case TArchiveFault::Newer: reason = TRecorderWords::tr("архив записан более новой версией программы"); break;
    case TArchiveFault::NoDriver: reason = TRecorderWords::tr("нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite)"); break;
    default: reason = TRecorderWords::tr("архив недоступен"); break;
  }
  // SQLite's own words (or what the file shows) say which statement failed and why.
  return Detail.isEmpty() ? reason : QStringLiteral("%1: %2").arg(reason, Detail);
}

// PendingFault is used only when InFile is false, because only then did the pending file fail as
// well.
QString KeptGameText(const QString& Reason, const QString& ArchiveFile, const QString& PendingFile, bool InFile,
                     const QString& PendingFault) {
  if (InFile)
    return TRecorderWords::tr("Партия не записана в архив партий %1 (%2). Она сохранена в файле %3 и будет записана в архив "
               "при следующем запуске программы или в конце следующей партии.")
        .arg(FullName(ArchiveFile), Reason, FullName(PendingFile));
  return TRecorderWords::tr("Партия не записана ни в архив партий %1 (%2), ни в файл %3 (%4). Она будет потеряна при выходе из "
             "программы, если архив не освободится раньше: программа пробует записать её в конце каждой партии "
             "и при выходе.")
      .arg(FullName(ArchiveFile), Reason, FullName(PendingFile),
           PendingFault.isEmpty() ? TRecorderWords::tr("файл недоступен") : PendingFault);
}

// An empty PendingFault selects the reassuring text, so the caller must pass the fault whenever
// games exist in memory only.
QString KeptGamesNote(const QString& PendingFile, const QString& PendingFault) {
  if (!PendingFault.isEmpty())
    return TRecorderWords::tr("Сыгранные партии некуда сохранить: файл %1 нельзя записать (%2). Программа хранит их в памяти, и при "
               "выходе они будут потеряны.")
        .arg(FullName(PendingFile), PendingFault);
  return TRecorderWords::tr("Сыгранные партии сохраняются в файле %1 и будут записаны в архив, когда он станет доступен.")
      .arg(FullName(PendingFile));
}

QString LostGamesText(size_t Count, const QString& ArchiveFile, const QString& Reason, const QString& PendingFile,
                      const QString& PendingFault) {
  // Each arg call fills the lowest markers left: Count takes %1, and the four texts then take %2
  // to %5 together. A translation may reorder the markers but must keep their numbers.
  return TRecorderWords::tr("Партий потеряно при выходе: %1. Их не удалось записать ни в архив партий %2 (%3), ни в файл %4 (%5).")
      .arg(Count)
      .arg(FullName(ArchiveFile), Reason, FullName(PendingFile),
           PendingFault.isEmpty() ? TRecorderWords::tr("файл недоступен") : PendingFault);
}

// Here the archive's name is %1 and Count %2, so the order of the arg calls differs from
// LostGamesText.
QString KeptAtExitText(size_t Count, const QString& ArchiveFile, const QString& Reason, const QString& PendingFile) {
  return TRecorderWords::tr("Партий не записано в архив партий %1 при выходе: %2 (%3). Они сохранены в файле %4 и будут записаны "
             "в архив при следующем запуске программы.")
      .arg(FullName(ArchiveFile))
      .arg(Count)
      .arg(Reason, FullName(PendingFile));
}

// An empty SetAside means the rename failed. ReadPending passes it so, and new games then wait in
// memory, as the text says.
QString DamagedPendingText(const QString& PendingFile, const QString& SetAside) {
  if (SetAside.isEmpty())
    return TRecorderWords::tr("Файл отложенных партий %1 повреждён и не прочитан; переименовать его не удалось. Архив партий не "
               "изменён; новые партии программа хранит в памяти.")
        .arg(FullName(PendingFile));
  return TRecorderWords::tr("Файл отложенных партий %1 повреждён и не прочитан; он переименован в %2. Архив партий не изменён.")
      .arg(FullName(PendingFile), FullName(SetAside));
}
