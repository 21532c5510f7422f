#include "archive/recorder.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QUuid>
#include <algorithm>
#include <charconv>
#include <set>

namespace {

const QByteArray FirstLine = QByteArrayLiteral("zorvel kept games 1");

template <typename T>
bool Number(const QByteArray& Text, T& Value, T Low, T High) {
  const char* end = Text.constData() + Text.size();
  const auto [next, error] = std::from_chars(Text.constData(), end, Value);
  return !Text.isEmpty() && error == std::errc() && next == end && Value >= Low && Value <= High;
}

bool KeyIsPlain(const QByteArray& Key) {
  return !Key.isEmpty() && Key.size() <= 64 &&
         std::all_of(Key.begin(), Key.end(), [](char c) { return std::isalnum(uint8_t(c)) || c == '-'; });
}

bool GameFromLine(const QByteArray& Line, TKeptGame& Kept) {
  const QList<QByteArray> fields = Line.split('\t');
  if (fields.size() != 10 || !KeyIsPlain(fields[0])) return false;
  TArchivedGame& g = Kept.Game;
  int level = 0, computerFirst = 0, mode = 0, result = 0;
  if (!Number<int64_t>(fields[1], g.Id, 0, INT64_MAX) || !Number<int64_t>(fields[2], g.Started, 0, INT64_MAX) ||
      !Number<int64_t>(fields[3], g.Ended, 0, INT64_MAX) || !Number(fields[4], level, 0, 255) ||
      !Number(fields[5], computerFirst, 0, 1) || !Number(fields[6], mode, 0, 1) ||
      !Number<uint32_t>(fields[7], g.TakeBacks, 0, UINT32_MAX) || !Number(fields[8], result, 0, int(LastResult)) ||
      !MovesFromText(fields[9].toStdString(), g.Moves))
    return false;
  Kept.Key = QString::fromLatin1(fields[0]);
  g.Level = uint8_t(level);
  g.ComputerFirst = uint8_t(computerFirst);
  g.Mode = TMode(mode);
  g.Result = TResult(result);
  return true;
}

// The archive's own name when the file is beside it, else the folder too.
QString FullName(const QString& File) { return QFileInfo(File).absoluteFilePath(); }

bool SameGame(const TArchivedGame& a, const TArchivedGame& b) {
  return a.Id == b.Id && a.Started == b.Started && a.Ended == b.Ended && a.Level == b.Level &&
         a.ComputerFirst == b.ComputerFirst && a.Mode == b.Mode && a.Moves == b.Moves && a.TakeBacks == b.TakeBacks &&
         a.Result == b.Result;
}

std::vector<TKeptGame>::iterator FindKey(std::vector<TKeptGame>& Games, const QString& Key) {
  return std::find_if(Games.begin(), Games.end(), [&](const TKeptGame& k) { return k.Key == Key; });
}

}  // namespace

QByteArray KeptGamesToText(const std::vector<TKeptGame>& Games) {
  QByteArray text = FirstLine + '\n';
  for (const TKeptGame& k : Games) {
    const TArchivedGame& g = k.Game;
    text += k.Key.toLatin1() + '\t' + QByteArray::number(qlonglong(g.Id)) + '\t' +
            QByteArray::number(qlonglong(g.Started)) + '\t' + QByteArray::number(qlonglong(g.Ended)) + '\t' +
            QByteArray::number(g.Level) + '\t' + QByteArray::number(g.ComputerFirst) + '\t' +
            QByteArray::number(int(g.Mode)) + '\t' + QByteArray::number(g.TakeBacks) + '\t' +
            QByteArray::number(int(g.Result)) + '\t' + QByteArray::fromStdString(MovesToText(g.Moves)) + '\n';
  }
  return text + "end " + QByteArray::number(qulonglong(Games.size())) + '\n';
}

bool KeptGamesFromText(const QByteArray& Text, std::vector<TKeptGame>& Games) {
  Games.clear();
  QList<QByteArray> lines = Text.split('\n');
  // A whole file ends with a line break, so the last piece is empty.
  if (lines.size() < 3 || !lines.back().isEmpty() || lines.front() != FirstLine) return false;
  lines.removeLast();
  size_t count = 0;
  if (!lines.back().startsWith("end ") || !Number<size_t>(lines.back().mid(4), count, 0, SIZE_MAX) ||
      count != size_t(lines.size() - 2))
    return false;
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

TRecorder::TRecorder(QString ArchiveFile)
    : FArchive(ArchiveFile), FPendingFile(ArchiveFile + QStringLiteral(".pending")) {}

bool TRecorder::Open() {
  const bool open = FArchive.Open();
  FRetryOpen = open || FArchive.Fault() == TArchiveFault::Locked || FArchive.Fault() == TArchiveFault::Full;
  if (open) Flush();
  return open;
}

bool TRecorder::Record(TArchivedGame& Game, QString& Key) { return Sync(&Game, &Key); }

bool TRecorder::Record(TArchivedGame& Game) {
  QString key;
  return Sync(&Game, &key);
}

bool TRecorder::Flush() { return Sync(nullptr, nullptr); }

QString TRecorder::TakePendingReport() { return std::exchange(FPendingReport, QString()); }

bool TRecorder::Ready() {
  if (FArchive.IsOpen()) return true;
  // A locked file may be let go, and a full disk may get space back; any
  // other fault of the file stays for the run.
  if (!FRetryOpen) return false;
  if (FArchive.Open()) return true;
  FLastFault = FArchive.Fault();
  FRetryOpen = FLastFault == TArchiveFault::Locked || FLastFault == TArchiveFault::Full;
  return false;
}

bool TRecorder::Write(TArchivedGame& Game, bool Once) {
  if (!Ready()) {
    if (FLastFault == TArchiveFault::None) FLastFault = FArchive.Fault();
    return false;
  }
  if (FArchive.Record(Game, Once)) return true;
  FLastFault = FArchive.Fault();
  return false;
}

bool TRecorder::Sync(TArchivedGame* Game, QString* Key) {
  FKept = TKeep::None;
  FLastFault = TArchiveFault::None;
  const bool pending = QFileInfo::exists(FPendingFile) || QFileInfo(FPendingFile).isSymLink();
  bool tried = false;  // the game met the archive once already: one busy wait is enough
  if (Game && Key->isEmpty() && FUnsaved.empty() && !pending) {
    // Nothing waits: the common case costs one look at the folder.
    if (Write(*Game, false)) return true;
    tried = true;
  }
  if (!Game && FUnsaved.empty() && !pending) return true;

  QLockFile lock(FPendingFile + QStringLiteral(".lock"));
  std::vector<TKeptGame> onDisk;
  const bool readable = lock.tryLock(PendingLockWait) && ReadPending(onDisk);
  if (!readable) {
    // The file cannot be touched now; writing later games before the ones
    // in it would break their order, so this one waits in memory too.
    if (Game) {
      if (Key->isEmpty()) *Key = QUuid::createUuid().toString(QUuid::Id128);
      FMine[*Key] = *Game;
      if (auto it = FindKey(FUnsaved, *Key); it != FUnsaved.end())
        it->Game = *Game;
      else
        FUnsaved.push_back({*Key, *Game});
    }
    if (FLastFault == TArchiveFault::None) FLastFault = TArchiveFault::Other;
    FKept = FUnsaved.empty() ? TKeep::None : TKeep::InMemory;
    return false;
  }

  std::vector<TKeptGame> games = onDisk;
  // Those this run wrote while the file could not be rewritten are not
  // written again: their rows may have changed since.
  std::erase_if(games, [&](const TKeptGame& k) {
    return std::any_of(FStale.begin(), FStale.end(),
                       [&](const TKeptGame& s) { return s.Key == k.Key && SameGame(s.Game, k.Game); });
  });
  for (const TKeptGame& u : FUnsaved) {
    if (auto it = FindKey(games, u.Key); it != games.end())
      it->Game = u.Game;
    else
      games.push_back(u);
  }
  if (Game && !Key->isEmpty()) {
    if (auto it = FindKey(games, *Key); it != games.end()) {
      it->Game = *Game;  // continued after a take-back: the kept copy is replaced in place
    } else {
      // The kept copy was written meanwhile, by an earlier call or by
      // another copy of the program: this one replaces that row. Once finds
      // a row another copy wrote, and stores it should it be missing.
      auto mine = FMine.find(*Key);
      if (mine != FMine.end()) {
        TArchivedGame earlier = mine->second;
        if (earlier.Id != 0 || Write(earlier, true))
          Game->Id = earlier.Id;
        else
          tried = true;
        FMine.erase(mine);
      }
      Key->clear();
    }
  }
  const bool listed = Game && !Key->isEmpty();  // the game waits in the list

  // Oldest first; the first that fails stops the rest, so order holds.
  size_t done = 0;
  while (done < games.size()) {
    TKeptGame& k = games[done];
    if (!Write(k.Game, true)) break;
    if (listed && k.Key == *Key) {
      Game->Id = k.Game.Id;
      FMine.erase(k.Key);
      Key->clear();
    } else if (auto mine = FMine.find(k.Key); mine != FMine.end()) {
      mine->second.Id = k.Game.Id;  // its row, should its game be recorded again
    }
    ++done;
  }
  std::vector<TKeptGame> written(games.begin(), games.begin() + ptrdiff_t(done));
  games.erase(games.begin(), games.begin() + ptrdiff_t(done));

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
    if (!Key->isEmpty()) FMine[*Key] = *Game;
  }

  const bool unchanged = games.size() == onDisk.size() &&
                         std::equal(games.begin(), games.end(), onDisk.begin(), [](const auto& a, const auto& b) {
                           return a.Key == b.Key && SameGame(a.Game, b.Game);
                         });
  auto listedAs = [&](const TKeptGame& k) { return FindKey(onDisk, k.Key); };
  auto inFile = [&](const TKeptGame& k) {
    auto it = listedAs(k);
    return it != onDisk.end() && SameGame(it->Game, k.Game);
  };
  FUnsaved.clear();
  if (unchanged || WritePending(games)) {
    FStale.clear();
  } else if (std::none_of(games.begin(), games.end(), [&](const TKeptGame& k) { return listedAs(k) != onDisk.end(); }) &&
             RemovePending()) {
    // All the file held is in the archive, and removing it needs no room.
    FUnsaved = games;
    FStale.clear();
  } else {
    // The file keeps what it held; what it lacks waits here. What was
    // written from it is passed over by this run, and found by Once should
    // the next start read the file first.
    for (const TKeptGame& k : games)
      if (!inFile(k)) FUnsaved.push_back(k);
    for (const TKeptGame& k : written)
      if (auto it = listedAs(k); it != onDisk.end()) FStale.push_back(*it);
  }
  if (games.empty())
    FKept = TKeep::None;
  else if (Game && !Key->isEmpty())
    FKept = FindKey(FUnsaved, *Key) != FUnsaved.end() ? TKeep::InMemory : TKeep::InFile;
  else
    FKept = FUnsaved.empty() ? TKeep::InFile : TKeep::InMemory;
  return Game ? stored : games.empty();
}

bool TRecorder::ReadPending(std::vector<TKeptGame>& Games) {
  Games.clear();
  const QFileInfo info(FPendingFile);
  if (!info.exists() && !info.isSymLink()) return true;
  if (info.isFile() && !info.isSymLink()) {
    QFile file(FPendingFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    if (KeptGamesFromText(text, Games)) return true;
  }
  // Not a whole pending file: its games are not trusted, and it is kept
  // under a name of its own for whoever wants to look.
  for (int n = 1; n <= 1000; ++n) {
    const QString aside =
        FPendingFile + QStringLiteral(".damaged") + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
    if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) continue;
    if (QFile::rename(FPendingFile, aside)) {
      FPendingReport = DamagedPendingText(FPendingFile, aside);
      return true;
    }
    break;
  }
  if (!FUnmovableReported) FPendingReport = DamagedPendingText(FPendingFile, {});
  FUnmovableReported = true;
  return false;
}

bool TRecorder::RemovePending() {
  if (FPendingWriteFault) return false;
  return QFile::remove(FPendingFile) || !(QFileInfo::exists(FPendingFile) || QFileInfo(FPendingFile).isSymLink());
}

bool TRecorder::WritePending(const std::vector<TKeptGame>& Games) {
  if (FPendingWriteFault) return false;
  if (Games.empty()) return RemovePending();
  QSaveFile file(FPendingFile);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray text = KeptGamesToText(Games);
  if (file.write(text) != text.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// --- messages ------------------------------------------------------------------

namespace {

QString Reason(TArchiveFault Fault) {
  switch (Fault) {
    case TArchiveFault::Locked: return QStringLiteral("архив занят другой программой");
    case TArchiveFault::Full: return QStringLiteral("на диске нет места");
    case TArchiveFault::ReadOnly: return QStringLiteral("файл или папка только для чтения");
    case TArchiveFault::Damaged: return QStringLiteral("архив повреждён; переименуйте или удалите его, и программа начнёт новый");
    case TArchiveFault::Newer: return QStringLiteral("архив записан более новой версией программы");
    case TArchiveFault::NoDriver: return QStringLiteral("нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite)");
    default: return QStringLiteral("архив недоступен");
  }
}

}  // namespace

QString KeptGameText(TArchiveFault Fault, const QString& ArchiveFile, const QString& PendingFile, bool InFile) {
  if (InFile)
    return QStringLiteral(
               "Партия не записана в архив партий %1: %2. Она сохранена в файле %3 и будет записана в архив "
               "при следующем запуске программы или в конце следующей партии.")
        .arg(FullName(ArchiveFile), Reason(Fault), FullName(PendingFile));
  return QStringLiteral(
             "Партия не записана ни в архив партий %1 (%2), ни в файл %3. Программа хранит её и запишет "
             "в конце следующей партии, как только появится место; не закрывайте программу до этого.")
      .arg(FullName(ArchiveFile), Reason(Fault), FullName(PendingFile));
}

QString KeptGamesNote(const QString& PendingFile) {
  return QStringLiteral("Сыгранные партии сохраняются в файле %1 и будут записаны в архив, когда он станет доступен.")
      .arg(FullName(PendingFile));
}

QString LostGamesText(size_t Count, const QString& ArchiveFile, const QString& PendingFile) {
  return QStringLiteral(
             "Партий не записано при выходе: %1. Их не удалось записать ни в архив партий %2, ни в файл %3 "
             "(нет места на диске или папка недоступна).")
      .arg(Count)
      .arg(FullName(ArchiveFile), FullName(PendingFile));
}

QString DamagedPendingText(const QString& PendingFile, const QString& SetAside) {
  if (SetAside.isEmpty())
    return QStringLiteral(
               "Файл отложенных партий %1 повреждён и не прочитан; переименовать его не удалось. Архив партий не "
               "изменён; новые партии программа хранит в памяти.")
        .arg(FullName(PendingFile));
  return QStringLiteral("Файл отложенных партий %1 повреждён и не прочитан; он переименован в %2. Архив партий не изменён.")
      .arg(FullName(PendingFile), FullName(SetAside));
}
