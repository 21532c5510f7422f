// The game archive games.sqlite, through Qt SQL's QSQLITE
// driver. Every game is one row, written in one transaction; the file is in
// WAL mode so that the statistics can read while another copy of the
// program writes, and a busy timeout lets two writers take turns.
//
// The archive never stops play: each failure leaves a Russian text in
// Error() and the caller decides what to show. Nothing else of the program
// depends on it.
#pragma once

#include <QString>
#include <vector>

#include "archive/archivedgame.h"
#include "archive/studies.h"

// Why the archive could not be used.
enum class TArchiveFault : uint8_t { None, NoDriver, Locked, ReadOnly, Damaged, Full, Newer, Other };

// The text shown to the player for a fault; FileName names the database.
QString FaultText(TArchiveFault Fault, const QString& FileName, const QString& Detail = {});
// The fault behind an SQLite result code (primary or extended).
TArchiveFault FaultOfSqliteCode(int Code);

class TArchive {
public:
  // The schema this program writes; older files are migrated on Open.
  static constexpr int SchemaVersion = 2;

  // Options are QSQLITE connect options (tests open a file read-only so).
  explicit TArchive(QString FileName = QStringLiteral("games.sqlite"), QString Options = {});
  ~TArchive();
  TArchive(const TArchive&) = delete;
  TArchive& operator=(const TArchive&) = delete;

  // Opens (creating when missing) and migrates the file; false on a fault.
  bool Open();
  bool IsOpen() const { return FOpen; }
  // How long a writer waits for another copy of the program, in ms; takes
  // effect at once on an open file.
  void SetBusyTimeout(int Milliseconds);

  // Stores a new game (Id 0; Id is then set) or replaces the stored one.
  bool Record(TArchivedGame& Game);
  // Every game, oldest first. Rows whose moves are damaged come with no moves.
  bool Load(std::vector<TArchivedGame>& Games);

  // A game's review, replacing any earlier one of the game (studies.cpp).
  bool StoreReview(const TStoredReview& Review);
  // Every stored review by game id.
  bool LoadReviews(std::map<int64_t, TStoredReview>& Reviews);
  // Stores a puzzle attempt (Id is then set).
  bool RecordAttempt(TPuzzleAttempt& Attempt);
  // Every puzzle attempt, oldest first.
  bool LoadAttempts(std::vector<TPuzzleAttempt>& Attempts);

  TArchiveFault Fault() const { return FFault; }
  const QString& Error() const { return FError; }
  const QString& FileName() const { return FFileName; }

private:
  QString FFileName;
  QString FOptions;
  QString FConnection;
  int FBusyTimeout = 2000;
  bool FOpen = false;
  TArchiveFault FFault = TArchiveFault::None;
  QString FError;

  bool Fail(TArchiveFault Fault, const QString& Detail = {});
  bool Fail(const class QSqlError& Error);
  bool RollBack(const class QSqlError& Error);  // ends the open transaction, then fails
  bool Migrate();
};
