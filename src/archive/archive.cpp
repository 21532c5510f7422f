#include "archive/archive.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace {

// Each step takes the schema from version i to i + 1; a new version only
// appends a step, so any older file can be brought up to date.
const char* const MigrationSteps[][4] = {
    {
        "CREATE TABLE IF NOT EXISTS games ("
        " id INTEGER PRIMARY KEY,"
        " started TEXT NOT NULL,"
        " ended TEXT NOT NULL,"
        " level INTEGER NOT NULL DEFAULT 0,"
        " computer_first INTEGER NOT NULL,"
        " mode INTEGER NOT NULL,"
        " moves TEXT NOT NULL,"
        " takebacks INTEGER NOT NULL,"
        " result INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS games_by_end ON games(ended)",
        nullptr,
        nullptr,
    },
    {
        // One row per reviewed game, one per mark; the games stay as they were.
        "CREATE TABLE IF NOT EXISTS reviews ("
        " game_id INTEGER PRIMARY KEY,"
        " moves TEXT NOT NULL,"
        " nodes INTEGER NOT NULL,"
        " reviewed TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS review_marks ("
        " game_id INTEGER NOT NULL,"
        " ply INTEGER NOT NULL,"
        " kind INTEGER NOT NULL,"
        " bounded INTEGER NOT NULL,"
        " proof TEXT NOT NULL,"
        " finish INTEGER NOT NULL,"
        " completed INTEGER NOT NULL,"
        " instead INTEGER NOT NULL,"
        " PRIMARY KEY (game_id, ply, kind))",
        "CREATE TABLE IF NOT EXISTS puzzle_attempts ("
        " id INTEGER PRIMARY KEY,"
        " source INTEGER NOT NULL,"
        " line INTEGER NOT NULL,"
        " puzzle_key TEXT NOT NULL,"
        " game_id INTEGER NOT NULL,"
        " ply INTEGER NOT NULL,"
        " grade INTEGER NOT NULL,"
        " solved INTEGER NOT NULL,"
        " tried TEXT NOT NULL)",
        nullptr,
    },
};
static_assert(std::size(MigrationSteps) == TArchive::SchemaVersion);

std::atomic<int> ConnectionCounter{0};

QString TimeText(int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

int64_t TimeOf(const QString& text) {
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

}  // namespace

TArchiveFault FaultOfSqliteCode(int Code) {
  switch (Code & 0xFF) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
      return TArchiveFault::Locked;
    case 8:   // SQLITE_READONLY
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
      return TArchiveFault::ReadOnly;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      return TArchiveFault::Damaged;
    case 13:  // SQLITE_FULL
      return TArchiveFault::Full;
    default:
      return TArchiveFault::Other;
  }
}

QString FaultText(TArchiveFault Fault, const QString& FileName, const QString& Detail) {
  QString text;
  switch (Fault) {
    case TArchiveFault::None: return {};
    case TArchiveFault::NoDriver:
      text = QStringLiteral("Архив партий недоступен: нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite).");
      break;
    case TArchiveFault::Locked:
      text = QStringLiteral("Архив партий %1 занят другой программой.").arg(FileName);
      break;
    case TArchiveFault::ReadOnly:
      text = QStringLiteral("Архив партий %1 нельзя изменить: файл или папка только для чтения.").arg(FileName);
      break;
    case TArchiveFault::Damaged:
      text = QStringLiteral("Архив партий %1 повреждён. Переименуйте или удалите его, и программа начнёт новый.")
                 .arg(FileName);
      break;
    case TArchiveFault::Full:
      text = QStringLiteral("Архив партий %1 не записан: на диске нет места.").arg(FileName);
      break;
    case TArchiveFault::Newer:
      text = QStringLiteral("Архив партий %1 записан более новой версией программы.").arg(FileName);
      break;
    case TArchiveFault::Other:
      text = QStringLiteral("Архив партий %1 недоступен: %2.").arg(FileName, Detail);
      break;
  }
  return text + QStringLiteral(" Игра продолжается без архива.");
}

TArchive::TArchive(QString FileName, QString Options)
    : FFileName(std::move(FileName)),
      FOptions(std::move(Options)),
      FConnection(QStringLiteral("zorvel-archive-%1").arg(++ConnectionCounter)) {}

TArchive::~TArchive() {
  if (QSqlDatabase::contains(FConnection)) {
    QSqlDatabase::database(FConnection, false).close();
    QSqlDatabase::removeDatabase(FConnection);
  }
}

bool TArchive::Fail(TArchiveFault Fault, const QString& Detail) {
  FFault = Fault;
  FError = FaultText(Fault, FFileName, Detail);
  return false;
}

bool TArchive::RollBack(const QSqlError& Error) {
  QSqlQuery(QSqlDatabase::database(FConnection, false)).exec(QStringLiteral("ROLLBACK"));
  return Fail(Error);
}

bool TArchive::Fail(const QSqlError& Error) {
  bool known = false;
  const int code = Error.nativeErrorCode().toInt(&known);
  const TArchiveFault fault = known ? FaultOfSqliteCode(code) : TArchiveFault::Other;
  return Fail(fault, Error.text());
}

bool TArchive::Open() {
  FOpen = false;
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) return Fail(TArchiveFault::NoDriver);
  // A second try (the file was locked) reuses the connection.
  QSqlDatabase db = QSqlDatabase::contains(FConnection) ? QSqlDatabase::database(FConnection, false)
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
  if (!db.isValid()) return Fail(TArchiveFault::NoDriver);
  db.close();
  db.setDatabaseName(FFileName);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                           .arg(FBusyTimeout)
                           .arg(FOptions.isEmpty() ? QString() : QStringLiteral(";") + FOptions));
  if (!db.open()) return Fail(db.lastError());
  QSqlQuery query(db);
  // The first read finds out whether the file is a database at all.
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return Fail(query.lastError());
  const int version = query.value(0).toInt();
  if (version > SchemaVersion) return Fail(TArchiveFault::Newer);
  if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) return Fail(query.lastError());
  // In WAL mode NORMAL loses at most the last games on a power cut, never the file.
  if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) return Fail(query.lastError());
  if (version < SchemaVersion && !Migrate()) return false;
  FOpen = true;
  return true;
}

void TArchive::SetBusyTimeout(int Milliseconds) {
  FBusyTimeout = Milliseconds;
  if (FOpen) QSqlQuery(QSqlDatabase::database(FConnection, false)).exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(Milliseconds));
}

bool TArchive::Migrate() {
  QSqlDatabase db = QSqlDatabase::database(FConnection, false);
  QSqlQuery query(db);
  // IMMEDIATE takes the write lock now, so two copies starting together
  // migrate one after the other; the second finds the work done.
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Fail(query.lastError());
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return RollBack(query.lastError());
  int version = query.value(0).toInt();
  for (; version < SchemaVersion; ++version)
    for (const char* step : MigrationSteps[version])
      if (step && !query.exec(QString::fromUtf8(step))) return RollBack(query.lastError());
  if (!query.exec(QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion))) return RollBack(query.lastError());
  if (!query.exec(QStringLiteral("COMMIT"))) return RollBack(query.lastError());
  return true;
}

bool TArchive::Record(TArchivedGame& Game) {
  if (!FOpen) return false;
  QSqlDatabase db = QSqlDatabase::database(FConnection, false);
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Fail(query.lastError());
  if (Game.Id == 0)
    query.prepare(QStringLiteral(
        "INSERT INTO games (started, ended, level, computer_first, mode, moves, takebacks, result)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  else
    query.prepare(QStringLiteral(
        "UPDATE games SET started = ?, ended = ?, level = ?, computer_first = ?, mode = ?, moves = ?,"
        " takebacks = ?, result = ? WHERE id = ?"));
  query.addBindValue(TimeText(Game.Started));
  query.addBindValue(TimeText(Game.Ended));
  query.addBindValue(int(Game.Level));
  query.addBindValue(int(Game.ComputerFirst));
  query.addBindValue(int(Game.Mode));
  query.addBindValue(QString::fromStdString(MovesToText(Game.Moves)));
  query.addBindValue(qlonglong(Game.TakeBacks));
  query.addBindValue(int(Game.Result));
  if (Game.Id != 0) query.addBindValue(qlonglong(Game.Id));
  if (!query.exec()) return RollBack(query.lastError());
  const int64_t id = Game.Id != 0 ? Game.Id : query.lastInsertId().toLongLong();
  QSqlQuery commit(db);
  if (!commit.exec(QStringLiteral("COMMIT"))) return RollBack(commit.lastError());
  Game.Id = id;
  return true;
}

bool TArchive::Load(std::vector<TArchivedGame>& Games) {
  Games.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral(
          "SELECT id, started, ended, level, computer_first, mode, moves, takebacks, result FROM games ORDER BY id")))
    return Fail(query.lastError());
  while (query.next()) {
    TArchivedGame game;
    game.Id = query.value(0).toLongLong();
    game.Started = TimeOf(query.value(1).toString());
    game.Ended = TimeOf(query.value(2).toString());
    game.Level = uint8_t(std::clamp(query.value(3).toInt(), 0, 255));
    game.ComputerFirst = query.value(4).toInt() == 1 ? 1 : 0;
    game.Mode = query.value(5).toInt() == 1 ? TMode::TwoPlayers : TMode::AgainstComputer;
    MovesFromText(query.value(6).toString().toStdString(), game.Moves);
    game.TakeBacks = uint32_t(std::max(0LL, query.value(7).toLongLong()));
    const int result = query.value(8).toInt();
    // A value this program never writes counts as a game that was left.
    game.Result = result >= 0 && result <= LastResult ? TResult(result) : TResult::Left;
    Games.push_back(std::move(game));
  }
  if (query.lastError().isValid()) return Fail(query.lastError());
  return true;
}
