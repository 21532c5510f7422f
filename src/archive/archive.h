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
#include <span>
#include <utility>
#include <vector>

#include "archive/archivedgame.h"
#include "archive/studies.h"

// Why the archive could not be used.
enum class TArchiveFault : uint8_t { None, NoDriver, Locked, ReadOnly, Damaged, Full, Newer, CannotOpen, Other };

// The text shown to the player for a fault; FileName names the database,
// the text names it with its folder. Detail says the cause of CannotOpen
// and Other, and which of file or folder is read-only (empty: either).
QString FaultText(TArchiveFault Fault, const QString& FileName, const QString& Detail = {});
// The fault behind an SQLite result code (primary or extended).
TArchiveFault FaultOfSqliteCode(int Code);
// What SQLite's "cannot open" or "read-only" means for this file, found from
// the file and its folder: the fault to report and its cause in Russian.
TArchiveFault ExplainOpenFault(const QString& FileName, TArchiveFault Fault, QString& Cause);

// "games.sqlite (/home/…/zorvel)": a file's name and the absolute path of its
// folder; the working folder is named as it was even after it was deleted
// (", папка удалена" then follows the path).
QString FileAndFolder(const QString& FileName);
// The absolute path of the file's folder, as FileAndFolder names it.
QString FolderOfFile(const QString& FileName);

class TArchive {
public:
  // The schema this program writes; older files are migrated on Open.
  static constexpr int SchemaVersion = 3;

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
  int BusyTimeout() const { return FBusyTimeout; }
  // The file may not grow beyond Pages pages of this connection: SQLite then
  // answers as on a full disk. 0 lifts the limit. For tests of a full disk.
  void SetMaxPageCount(int64_t Pages);

  // Stores a new game (Id 0; Id is then set) or replaces the stored one.
  // Once: a new game that is already stored, the same to the millisecond in
  // every field, is not stored again but takes that row's Id; a kept game
  // replayed after a crash between its two writes stays single so.
  bool Record(TArchivedGame& Game, bool Once = false);
  // Stores every game of Games as Record would, in one transaction: all of
  // them (each Id then set) or, on a fault, none (no Id changed).
  bool RecordAll(std::span<TArchivedGame> Games, bool Once = false);
  // Every game, oldest first. Rows whose moves are damaged come with no moves.
  bool Load(std::vector<TArchivedGame>& Games);

  // The levels the person has beaten (BeatenLevels), read from the last
  // finished games at each level only.
  bool LoadBeatenLevels(std::set<uint8_t>& Levels);

  // A game's review, replacing any earlier one of the game (studies.cpp).
  bool StoreReview(const TStoredReview& Review);
  // Every stored review by game id. Damaged rows of reviews or marks are
  // skipped and counted (DamagedRows); a review whose marks cannot all be
  // read says so (TStoredReview::Damaged) and why. False, with no reviews,
  // when the reviews themselves cannot be read.
  bool LoadReviews(std::map<int64_t, TStoredReview>& Reviews);
  // The rows the last LoadReviews skipped as damaged.
  int DamagedRows() const { return FDamagedRows; }
  // Stores a puzzle attempt (Id is then set).
  bool RecordAttempt(TPuzzleAttempt& Attempt);
  // Every puzzle attempt, oldest first.
  bool LoadAttempts(std::vector<TPuzzleAttempt>& Attempts);
  // Marks a lesson done (its id) at When, milliseconds since 1970-01-01 UTC;
  // a lesson done again keeps its first time. The table lessons_done is made
  // with the first lesson done, so a file that never saw a lesson stays as it was.
  bool RecordLesson(const std::string& Id, int64_t When);
  // The lessons done, by id, with when.
  bool LoadLessons(std::map<std::string, int64_t>& Done);

  TArchiveFault Fault() const { return FFault; }
  // Why the last call failed: for games the whole message (FaultText); for
  // reviews and puzzle attempts the cause alone, since games may still be
  // archived ("в архиве партий … нет таблицы …").
  const QString& Error() const { return FError; }
  // The cause within Error(): SQLite's text for the statement that failed,
  // or what the file and its folder show; empty when the fault says it all.
  const QString& Detail() const { return FDetail; }
  // What Open found of the current schema missing, recreated or not, since
  // the last call; empty if nothing.
  QString TakeSchemaReport() { return std::exchange(FSchemaReport, QString()); }
  const QString& FileName() const { return FFileName; }

private:
  QString FFileName;
  QString FOptions;
  QString FConnection;
  int FBusyTimeout = 2000;
  int64_t FMaxPageCount = 0;
  bool FOpen = false;
  TArchiveFault FFault = TArchiveFault::None;
  QString FError;
  QString FDetail;
  QString FSchemaReport;
  int FDamagedRows = 0;

  bool Fail(TArchiveFault Fault, const QString& Detail = {});
  // A failed statement about the studies: its cause, with SQLite's words.
  bool FailStudy(const class QSqlError& Error, bool RollBack = false);
  QString Cause(const class QSqlError& Error) const;
  bool RestoreTables();
  bool Fail(const class QSqlError& Error);
  bool RollBack(const class QSqlError& Error);  // ends the open transaction, then fails
  bool Migrate();
};
