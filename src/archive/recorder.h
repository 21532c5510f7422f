// Recording games so that none is lost. A game the archive cannot take now
// (another program holds the file past the busy timeout, the disk is full,
// the file is damaged) is kept in a small file beside it,
// games.sqlite.pending, and written before any later game, in the order it
// was played, when the archive can take it: at the next start, at the next
// game's end, or when the statistics are opened.
//
// The pending file is replaced whole (QSaveFile) under a lock file of its own
// (games.sqlite.pending.lock), so two copies of the program keep and write
// their games in turns. It is trusted only when every line is whole and the
// count at its end matches; otherwise it is set aside under a new name
// (games.sqlite.pending.damaged, .damaged.2, ...) and never deleted. A kept
// game is written with TArchive::Record's Once, so a game that reached the
// archive just before the pending file could be rewritten is not written
// twice. When even the pending file cannot be written, the game stays in
// memory and is tried again with the next one and at exit; the cause is kept
// for the message that says it is lost if the program ends first.
//
// Kept games are written in batches, one transaction each, oldest first.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "archive/archive.h"

// A game waiting for the archive.
struct TKeptGame {
  QString Key;  // unique while it is kept: the copy of the program that kept it finds it again by this
  TArchivedGame Game;  // Id non-zero: the stored row it replaces
};

// The pending file's text: a first line, one tab-separated line per game,
// and "end <count>".
QByteArray KeptGamesToText(const std::vector<TKeptGame>& Games);
// False (Games cleared) when the text is not wholly such a file.
bool KeptGamesFromText(const QByteArray& Text, std::vector<TKeptGame>& Games);

// Where a game was left by the last TRecorder::Record or Flush.
enum class TKeep : uint8_t {
  None,      // in the archive, or nothing was waiting
  InFile,    // in the pending file
  InMemory,  // the pending file could not be written either
};

// What a run holds of the kept games besides the pending file.
struct TKeptMemory {
  std::vector<TKeptGame> Unsaved;          // kept, but not (as they are now) in the pending file
  std::vector<TKeptGame> Stale;            // in the archive, but still in the pending file
  std::map<QString, TArchivedGame> Mine;   // what this run kept under each key as last kept; Id once written
};

// One recording (or flush) worked out before anything is written: the
// games to write, oldest first, and where the recorded game stands.
struct TSyncPlan {
  std::vector<TKeptGame> Queue;  // the first that fails stops the rest, so order holds
  int Listed = -1;               // the recorded game's place in Queue: its kept copy, replaced in place
  bool KeyGone = false;          // its kept copy is in the archive already; the key is dropped
  std::optional<TArchivedGame> Earlier;  // that copy as this run kept it: the game replaces its row
};
// The pending file as read (OnDisk), less what this run wrote from it, with
// what this run holds in memory replacing or following it.
TSyncPlan PlanSync(const std::vector<TKeptGame>& OnDisk, const TKeptMemory& Memory, const TArchivedGame* Game,
                   const QString& Key);

// How the pending file was left after a recording.
enum class TPendingOutcome : uint8_t {
  Rewritten,  // it lists Remaining (or nothing, and is gone)
  Removed,    // it could not be rewritten, but all it held was written: removed, Remaining waits in memory
  Untouched,  // it could not be changed at all
};
// The file may be removed instead of rewritten: none of Remaining is listed in it.
bool MayRemoveInstead(const std::vector<TKeptGame>& OnDisk, const std::vector<TKeptGame>& Remaining);
// What the run holds afterwards: Written came off the queue into the
// archive, Remaining still waits.
void SettleKept(const std::vector<TKeptGame>& OnDisk, const std::vector<TKeptGame>& Written,
                const std::vector<TKeptGame>& Remaining, TPendingOutcome Outcome, TKeptMemory& Memory);

class TRecorder {
public:
  // How long the archive (and the pending file's lock) is waited for in all
  // as the program closes, in ms.
  static constexpr int ExitWait = 2000;
  // How long another copy of the program may hold the pending file, in ms.
  static constexpr int PendingLockWait = 2000;
  // Kept games written in one transaction.
  static constexpr size_t BatchSize = 500;
  // Told after each batch when kept games are written: how many of how many.
  using TProgress = std::function<void(size_t Done, size_t Total)>;

  explicit TRecorder(QString ArchiveFile = QStringLiteral("games.sqlite"));

  TArchive& Archive() { return FArchive; }
  const QString& PendingFile() const { return FPendingFile; }

  // Opens the archive and writes the games kept earlier. False when the
  // archive cannot be opened (Archive().Fault() says why).
  bool Open();
  // Writes Game after every game kept before it. Key is the caller's handle
  // on a game that was kept: empty for a game never kept; set when Game is
  // kept; cleared once it is in the archive, with Game.Id set. A game
  // recorded again while kept (continued after a take-back) replaces its
  // kept copy in place. False when Game was kept (Kept() says where).
  bool Record(TArchivedGame& Game, QString& Key);
  bool Record(TArchivedGame& Game);
  // Writes what is kept; false when some is still waiting.
  bool Flush();
  // The archive is open, or opens now: a file that was locked or full is
  // tried again, one with any other fault is not.
  bool Ready();

  // Every wait for the archive or the pending file ends by Deadline (the
  // program closes); a write that finds it passed is not tried.
  void SetDeadline(QDeadlineTimer Deadline) { FDeadline = Deadline; }
  void SetProgress(TProgress Progress) { FProgress = std::move(Progress); }

  TKeep Kept() const { return FKept; }
  // Games kept in memory only; lost if the program ends before they are written.
  size_t InMemory() const { return FMemory.Unsaved.size(); }
  // Games in the pending file after the last recording.
  size_t InFile() const { return FInFile; }
  // Why the last write of the archive failed (None when it did not).
  TArchiveFault LastFault() const { return FLastFault; }
  // SQLite's words for it, or what the file shows.
  const QString& LastDetail() const { return FLastDetail; }
  // Why the pending file could not be used the last time it failed, in
  // Russian from the file, its folder and the system; empty if it never did.
  const QString& PendingFault() const { return FPendingFault; }
  // The text about a damaged pending file since the last call; empty if none.
  QString TakePendingReport();

  // Tests: every change of the pending file fails, as when the program dies
  // before it or the folder cannot be changed.
  void SetPendingWriteFault(bool Fail) { FPendingWriteFault = Fail; }

private:
  TArchive FArchive;
  QString FPendingFile;
  TKeptMemory FMemory;
  TKeep FKept = TKeep::None;
  size_t FInFile = 0;
  TArchiveFault FLastFault = TArchiveFault::None;
  QString FLastDetail;
  QString FPendingFault;
  QString FPendingReport;
  QDeadlineTimer FDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
  TProgress FProgress;
  bool FPendingWriteFault = false;
  bool FRetryOpen = true;           // a failed Open is worth trying again
  bool FUnmovableReported = false;  // a damaged pending file that cannot be renamed is said once

  bool Sync(TArchivedGame* Game, QString* Key);
  void KeepInMemory(TArchivedGame* Game, QString* Key);
  bool Write(TArchivedGame& Game, bool Once);
  // Writes Queue in batches, oldest first, until one fails: how many are in.
  size_t WriteQueue(std::vector<TKeptGame>& Queue);
  bool WaitOver();
  void NoteArchiveFault();
  bool ReadPending(std::vector<TKeptGame>& Games);
  bool WritePending(const std::vector<TKeptGame>& Games);
  bool RemovePending();
  void NotePendingFault(const QString& SystemText);
};

// The messages about kept games; each names its files with their folders.
// Why the archive did not take a game: Fault in words, with SQLite's Detail.
QString ArchiveReason(TArchiveFault Fault, const QString& Detail);
// A game kept because of Reason, in the pending file or (InFile false) in
// memory only, the pending file failing for PendingFault.
QString KeptGameText(const QString& Reason, const QString& ArchiveFile, const QString& PendingFile, bool InFile,
                     const QString& PendingFault = {});
// Added to the message about an archive that cannot be opened: where the
// games go (PendingFault empty: the pending file, else memory only).
QString KeptGamesNote(const QString& PendingFile, const QString& PendingFault = {});
// Games still in memory as the program closes: lost, and why.
QString LostGamesText(size_t Count, const QString& ArchiveFile, const QString& Reason, const QString& PendingFile,
                      const QString& PendingFault);
// Games left in the pending file as the program closes.
QString KeptAtExitText(size_t Count, const QString& ArchiveFile, const QString& Reason, const QString& PendingFile);
// Why the pending file (or its folder) cannot be written now, found from
// the file and its folder; SystemText when they do not show it.
QString PendingFileFault(const QString& PendingFile, const QString& SystemText);
// A damaged pending file, set aside as SetAside (empty: it could not be renamed).
QString DamagedPendingText(const QString& PendingFile, const QString& SetAside);
