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
// memory and is tried again with the next one.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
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

class TRecorder {
public:
  // How long the archive is waited for as the program closes, in ms.
  static constexpr int ExitWait = 5000;
  // How long another copy of the program may hold the pending file, in ms.
  static constexpr int PendingLockWait = 2000;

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

  TKeep Kept() const { return FKept; }
  // Games kept in memory only; lost if the program ends before they are written.
  size_t InMemory() const { return FUnsaved.size(); }
  // Why the last write of the archive failed (None when it did not).
  TArchiveFault LastFault() const { return FLastFault; }
  // The text about a damaged pending file since the last call; empty if none.
  QString TakePendingReport();

  // Tests: every change of the pending file fails, as when the program dies
  // before it or the folder cannot be changed.
  void SetPendingWriteFault(bool Fail) { FPendingWriteFault = Fail; }

private:
  TArchive FArchive;
  QString FPendingFile;
  std::vector<TKeptGame> FUnsaved;           // kept, but not (as they are now) in the pending file
  std::vector<TKeptGame> FStale;             // in the archive, but still in the pending file
  std::map<QString, TArchivedGame> FMine;    // what this run kept under each key as last kept; Id once written
  TKeep FKept = TKeep::None;
  TArchiveFault FLastFault = TArchiveFault::None;
  QString FPendingReport;
  bool FPendingWriteFault = false;
  bool FRetryOpen = true;           // a failed Open is worth trying again
  bool FUnmovableReported = false;  // a damaged pending file that cannot be renamed is said once

  bool Sync(TArchivedGame* Game, QString* Key);
  bool Write(TArchivedGame& Game, bool Once);
  bool ReadPending(std::vector<TKeptGame>& Games);
  bool WritePending(const std::vector<TKeptGame>& Games);
  bool RemovePending();
};

// The messages about kept games; each names its files with their folders.
// A game kept because of Fault, in the pending file or (InFile false) in memory.
QString KeptGameText(TArchiveFault Fault, const QString& ArchiveFile, const QString& PendingFile, bool InFile);
// Added to the message about an archive that cannot be opened.
QString KeptGamesNote(const QString& PendingFile);
// Games still in memory as the program closes.
QString LostGamesText(size_t Count, const QString& ArchiveFile, const QString& PendingFile);
// A damaged pending file, set aside as SetAside (empty: it could not be renamed).
QString DamagedPendingText(const QString& PendingFile, const QString& SetAside);
