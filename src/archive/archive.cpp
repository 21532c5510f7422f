#include "archive/archive.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The texts of this file, translated in context TArchive.
struct TArchiveWords {
  Q_DECLARE_TR_FUNCTIONS(TArchive)
};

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
    {
        // Network games name their opponent; the other games keep an empty name.
        "ALTER TABLE games ADD COLUMN opponent TEXT NOT NULL DEFAULT ''",
        nullptr,
        nullptr,
        nullptr,
    },
};
static_assert(std::size(MigrationSteps) == TArchive::SchemaVersion);

// The tables of the current schema. A file of this version that lacks one
// (dropped by a tool, or by hand) gets it back from the steps above at Open.
const char* const SchemaTables[] = {"games", "reviews", "review_marks", "puzzle_attempts"};

// A review whose marks were lost with their table keeps one row of kind 0 at
// move -1 in the new table: it is then shown as damaged, not as a review that
// found nothing. A new review of the game replaces the row with its marks.
const char* const LostMarksRows =
    "INSERT INTO review_marks (game_id, ply, kind, bounded, proof, finish, completed, instead)"
    " SELECT game_id, -1, 0, 0, '', 0, 0, 64 FROM reviews";

std::atomic<int> ConnectionCounter{0};

QString TimeText(int64_t ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

int64_t TimeOf(const QString& text) {
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

// The longest full path SQLite's Unix layer opens, in bytes.
constexpr int SqlitePathLimit = 512;

// The working folder, also once it has been deleted under the running
// program: the kernel still knows it as "<path> (deleted)".
QString WorkingFolder(bool& Gone) {
  Gone = false;
  if (char* path = ::getcwd(nullptr, 0)) {
    const QString folder = QFile::decodeName(path);
    std::free(path);
    return folder;
  }
  std::string link(8192, '\0');
  const ssize_t length = ::readlink("/proc/self/cwd", link.data(), link.size());
  if (length <= 0) return QStringLiteral(".");
  link.resize(std::size_t(length));
  constexpr std::string_view deleted = " (deleted)";
  if (link.ends_with(deleted)) {
    link.resize(link.size() - deleted.size());
    Gone = true;
  }
  return QFile::decodeName(link.c_str());
}

QString FolderOf(const QString& FileName, bool& Gone) {
  Gone = false;
  const QString folder = QFileInfo(FileName).path();
  if (QDir::isAbsolutePath(folder)) return QDir::cleanPath(folder);
  return QDir::cleanPath(WorkingFolder(Gone) + QLatin1Char('/') + folder);
}

// The nine columns of a game after its id, in the order of the table.
void BindColumns(QSqlQuery& Query, const TArchivedGame& Game) {
  Query.addBindValue(TimeText(Game.Started));
  Query.addBindValue(TimeText(Game.Ended));
  Query.addBindValue(int(Game.Level));
  Query.addBindValue(int(Game.ComputerFirst));
  Query.addBindValue(int(Game.Mode));
  Query.addBindValue(QString::fromStdString(MovesToText(Game.Moves)));
  Query.addBindValue(qlonglong(Game.TakeBacks));
  Query.addBindValue(int(Game.Result));
  Query.addBindValue(QString::fromStdString(Game.Opponent));
}

}  // namespace

QString FolderOfFile(const QString& FileName) {
  bool gone = false;
  const QString folder = FolderOf(FileName, gone);
  return gone ? folder + TArchiveWords::tr(", папка удалена") : folder;
}

QString FileAndFolder(const QString& FileName) {
  return QStringLiteral("%1 (%2)").arg(QFileInfo(FileName).fileName(), FolderOfFile(FileName));
}

TArchiveFault ExplainOpenFault(const QString& FileName, TArchiveFault Fault, QString& Cause) {
  // Names relative to the working folder stay relative: a long working folder
  // must not make the checks themselves fail.
  const QByteArray file = QFile::encodeName(FileName);
  const QByteArray folder = QFile::encodeName(QFileInfo(FileName).path());
  struct stat info {};
  const bool exists = ::stat(file.constData(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    Cause = TArchiveWords::tr("на его месте папка, а не файл");
    return TArchiveFault::CannotOpen;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    Cause = TArchiveWords::tr("на его месте не обычный файл (устройство, канал или сокет)");
    return TArchiveFault::CannotOpen;
  }
  // A file without write bits counts as read-only for the superuser too.
  if (exists && (::access(file.constData(), W_OK) != 0 || (info.st_mode & 0222) == 0)) {
    Cause = TArchiveWords::tr("файл только для чтения");
    return TArchiveFault::ReadOnly;
  }
  bool gone = false;
  const QString place = FolderOf(FileName, gone);
  if (gone) {
    Cause = TArchiveWords::tr("рабочая папка удалена");
    return TArchiveFault::CannotOpen;
  }
  struct stat directory {};
  if (::stat(folder.constData(), &directory) != 0 || !S_ISDIR(directory.st_mode)) {
    Cause = TArchiveWords::tr("папки нет");
    return TArchiveFault::CannotOpen;
  }
  if (!exists && ::access(folder.constData(), W_OK | X_OK) != 0) {
    Cause = TArchiveWords::tr("папка только для чтения");
    return TArchiveFault::ReadOnly;
  }
  const qsizetype length = QFile::encodeName(place + QLatin1Char('/') + QFileInfo(FileName).fileName()).size();
  if (length >= SqlitePathLimit) {
    Cause = TArchiveWords::tr("полный путь к нему (%1 байт) длиннее, чем открывает SQLite (до %2 байт)")
                .arg(length)
                .arg(SqlitePathLimit - 1);
    return TArchiveFault::CannotOpen;
  }
  // Nothing about the file or its folder explains it: SQLite's own words.
  if (Fault == TArchiveFault::ReadOnly) Cause.clear();
  return Fault;
}

TArchiveFault FaultOfSqliteCode(int Code) {
  switch (Code & 0xFF) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
      return TArchiveFault::Locked;
    case 8:   // SQLITE_READONLY
    case 23:  // SQLITE_AUTH
      return TArchiveFault::ReadOnly;
    case 14:  // SQLITE_CANTOPEN: read-only is only one of its causes
      return TArchiveFault::CannotOpen;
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
  const QString place = FileAndFolder(FileName);
  QString text;
  switch (Fault) {
    case TArchiveFault::None: return {};
    case TArchiveFault::NoDriver:
      text = TArchiveWords::tr("Архив партий недоступен: нет драйвера SQLite для Qt (пакет libqt6sql6-sqlite).");
      break;
    case TArchiveFault::Locked:
      text = TArchiveWords::tr("Архив партий %1 занят другой программой.").arg(place);
      break;
    case TArchiveFault::ReadOnly:
      text = TArchiveWords::tr("Архив партий %1 нельзя изменить: %2.")
                 .arg(place, Detail.isEmpty() ? TArchiveWords::tr("файл или папка только для чтения") : Detail);
      break;
    case TArchiveFault::Damaged:
      text = TArchiveWords::tr("Архив партий %1 повреждён. Переименуйте или удалите его, и программа начнёт новый.")
                 .arg(place);
      break;
    case TArchiveFault::Full:
      text = TArchiveWords::tr("Архив партий %1 не записан: на диске нет места.").arg(place);
      break;
    case TArchiveFault::Newer:
      text = TArchiveWords::tr("Архив партий %1 записан более новой версией программы.").arg(place);
      break;
    case TArchiveFault::CannotOpen:
      text = TArchiveWords::tr("Архив партий %1 не открывается: %2.").arg(place, Detail);
      break;
    case TArchiveFault::Other:
      text = TArchiveWords::tr("Архив партий %1 недоступен: %2.").arg(place, Detail);
      break;
  }
  return text + TArchiveWords::tr(" Игра продолжается без архива.");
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
  FDetail = Detail;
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
  TArchiveFault fault = known ? FaultOfSqliteCode(code) : TArchiveFault::Other;
  QString detail = Error.text();
  if (fault == TArchiveFault::CannotOpen || fault == TArchiveFault::ReadOnly)
    fault = ExplainOpenFault(FFileName, fault, detail);
  return Fail(fault, detail);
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
  if (!RestoreTables()) return false;
  FOpen = true;
  if (FMaxPageCount > 0) SetMaxPageCount(FMaxPageCount);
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

bool TArchive::RestoreTables() {
  QSqlDatabase db = QSqlDatabase::database(FConnection, false);
  QSqlQuery query(db);
  QSqlError error;
  const auto run = [&](const char* sql) {
    if (!error.isValid() && !query.exec(QString::fromUtf8(sql))) error = query.lastError();
  };
  const auto missingTables = [&] {
    QStringList missing;
    for (const char* table : SchemaTables) missing << QLatin1String(table);
    run("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (!error.isValid() && query.next()) missing.removeAll(query.value(0).toString());
    if (!error.isValid() && query.lastError().isValid()) error = query.lastError();
    return missing;
  };
  // Most starts only read; the write lock is taken when a table is missing.
  QStringList missing = missingTables();
  if (error.isValid()) return Fail(error);
  if (missing.isEmpty()) return true;
  run("BEGIN IMMEDIATE");
  const bool begun = !error.isValid();
  // Looked at again under the lock: another copy may have just done the work.
  if (begun) missing = missingTables();
  const bool marksLost = missing.contains(QStringLiteral("review_marks")) && !missing.contains(QStringLiteral("reviews"));
  if (!missing.isEmpty()) {
    // The steps that add columns to games are wanted only when games itself is made anew.
    const bool gamesMissing = missing.contains(QStringLiteral("games"));
    for (const auto& step : MigrationSteps)
      for (const char* sql : step)
        if (sql && (gamesMissing || !std::string_view(sql).starts_with("ALTER TABLE games"))) run(sql);
    if (marksLost) run(LostMarksRows);
  }
  run("COMMIT");
  const QString place = FileAndFolder(FFileName);
  const QString names = missing.join(QStringLiteral(", "));
  if (!error.isValid()) {
    if (missing.isEmpty()) return true;
    FSchemaReport = TArchiveWords::tr("В архиве партий %1 не было таблиц: %2. Они созданы заново; то, что в них хранилось, потеряно.")
                        .arg(place, names);
    if (marksLost)
      FSchemaReport += TArchiveWords::tr(" Разборы, чьи отметки потеряны, показаны как повреждённые; партии можно разобрать снова.");
    return true;
  }
  if (begun) QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
  // Without the games table nothing can be archived; without the others
  // only the reviews or the puzzle attempts cannot be kept.
  if (missing.contains(QStringLiteral("games"))) return Fail(error);
  FSchemaReport = TArchiveWords::tr("В архиве партий %1 нет таблиц: %2, и создать их не удалось: %3. То, что хранится в них, "
                      "не сохраняется; партии записываются в архив по-прежнему.")
                      .arg(place, names, Cause(error));
  return true;
}

QString TArchive::Cause(const QSqlError& Error) const {
  bool known = false;
  const int code = Error.nativeErrorCode().toInt(&known);
  const QString words = Error.databaseText().isEmpty() ? Error.text() : Error.databaseText();
  const QString place = FileAndFolder(FFileName);
  static const QRegularExpression noTable(QStringLiteral("^no such table: (\\S+)"));
  QString cause;
  if (const QRegularExpressionMatch table = noTable.match(words); table.hasMatch())
    cause = TArchiveWords::tr("в архиве партий %1 нет таблицы %2").arg(place, table.captured(1));
  else
    switch (known ? FaultOfSqliteCode(code) : TArchiveFault::Other) {
      case TArchiveFault::Locked: cause = TArchiveWords::tr("архив партий %1 занят другой программой").arg(place); break;
      case TArchiveFault::ReadOnly: cause = TArchiveWords::tr("архив партий %1 нельзя изменить").arg(place); break;
      case TArchiveFault::Damaged: cause = TArchiveWords::tr("архив партий %1 повреждён").arg(place); break;
      case TArchiveFault::Full: cause = TArchiveWords::tr("на диске нет места для архива партий %1").arg(place); break;
      default: cause = TArchiveWords::tr("архив партий %1 ответил ошибкой").arg(place); break;
    }
  return QStringLiteral("%1 (SQLite: «%2»)").arg(cause, words.trimmed());
}

bool TArchive::FailStudy(const QSqlError& Error, bool RollBack) {
  if (RollBack) QSqlQuery(QSqlDatabase::database(FConnection, false)).exec(QStringLiteral("ROLLBACK"));
  bool known = false;
  const int code = Error.nativeErrorCode().toInt(&known);
  FFault = known ? FaultOfSqliteCode(code) : TArchiveFault::Other;
  FError = Cause(Error);
  FDetail.clear();
  return false;
}

void TArchive::SetMaxPageCount(int64_t Pages) {
  FMaxPageCount = Pages;
  if (!FOpen) return;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  // SQLite never sets the limit below the file's size, and has no "none".
  query.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(Pages > 0 ? Pages : 4294967294LL));
}

bool TArchive::Record(TArchivedGame& Game, bool Once) { return RecordAll(std::span(&Game, 1), Once); }

bool TArchive::RecordAll(std::span<TArchivedGame> Games, bool Once) {
  if (!FOpen) return false;
  QSqlDatabase db = QSqlDatabase::database(FConnection, false);
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Fail(query.lastError());
  QSqlQuery find(db), insert(db), update(db);
  // Under the write lock, so two copies replaying one kept game store it once.
  // A statement that cannot be prepared (a table gone) fails with its own cause.
  if (!find.prepare(QStringLiteral(
          "SELECT id FROM games WHERE started = ? AND ended = ? AND level = ? AND computer_first = ? AND mode = ?"
          " AND moves = ? AND takebacks = ? AND result = ? AND opponent = ? LIMIT 1")))
    return RollBack(find.lastError());
  if (!insert.prepare(QStringLiteral(
          "INSERT INTO games (started, ended, level, computer_first, mode, moves, takebacks, result, opponent)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
    return RollBack(insert.lastError());
  if (!update.prepare(QStringLiteral(
          "UPDATE games SET started = ?, ended = ?, level = ?, computer_first = ?, mode = ?, moves = ?,"
          " takebacks = ?, result = ?, opponent = ? WHERE id = ?")))
    return RollBack(update.lastError());
  // The ids are given out only once the whole batch is in.
  std::vector<int64_t> ids(Games.size());
  for (size_t i = 0; i < Games.size(); ++i) {
    const TArchivedGame& game = Games[i];
    if (Once && game.Id == 0) {
      BindColumns(find, game);
      if (!find.exec()) return RollBack(find.lastError());
      const bool found = find.next();
      ids[i] = found ? find.value(0).toLongLong() : 0;
      find.finish();
      if (found) continue;
    }
    QSqlQuery& store = game.Id == 0 ? insert : update;
    BindColumns(store, game);
    if (game.Id != 0) store.addBindValue(qlonglong(game.Id));
    if (!store.exec()) return RollBack(store.lastError());
    ids[i] = game.Id != 0 ? game.Id : store.lastInsertId().toLongLong();
    store.finish();
  }
  QSqlQuery commit(db);
  if (!commit.exec(QStringLiteral("COMMIT"))) return RollBack(commit.lastError());
  for (size_t i = 0; i < Games.size(); ++i) Games[i].Id = ids[i];
  return true;
}

bool TArchive::Load(std::vector<TArchivedGame>& Games) {
  Games.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral(
          "SELECT id, started, ended, level, computer_first, mode, moves, takebacks, result, opponent FROM games"
          " ORDER BY id")))
    return Fail(query.lastError());
  while (query.next()) {
    TArchivedGame game;
    game.Id = query.value(0).toLongLong();
    game.Started = TimeOf(query.value(1).toString());
    game.Ended = TimeOf(query.value(2).toString());
    game.Level = uint8_t(std::clamp(query.value(3).toInt(), 0, 255));
    game.ComputerFirst = query.value(4).toInt() == 1 ? 1 : 0;
    const int mode = query.value(5).toInt();
    game.Mode = mode == 1 ? TMode::TwoPlayers : mode == 2 ? TMode::Network : TMode::AgainstComputer;
    MovesFromText(query.value(6).toString().toStdString(), game.Moves);
    game.TakeBacks = uint32_t(std::max(0LL, query.value(7).toLongLong()));
    const int result = query.value(8).toInt();
    // A value this program never writes counts as a game that was left.
    game.Result = result >= 0 && result <= LastResult ? TResult(result) : TResult::Left;
    game.Opponent = query.value(9).toString().left(64).toStdString();
    Games.push_back(std::move(game));
  }
  if (query.lastError().isValid()) return Fail(query.lastError());
  return true;
}

bool TArchive::LoadBeatenLevels(std::set<uint8_t>& Levels) {
  Levels.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  // The last finished games against the computer at each level, oldest first.
  if (!query.exec(QStringLiteral(
          "SELECT level, result FROM (SELECT id, level, result,"
          " ROW_NUMBER() OVER (PARTITION BY level ORDER BY id DESC) AS back FROM games"
          " WHERE mode = 0 AND result IN (1, 2, 3)) WHERE back <= %1 ORDER BY id")
                      .arg(BeatenWindow)))
    return Fail(query.lastError());
  std::vector<TArchivedGame> games;
  while (query.next()) {
    TArchivedGame game;
    game.Level = uint8_t(std::clamp(query.value(0).toInt(), 0, 255));
    game.Result = TResult(query.value(1).toInt());
    games.push_back(game);
  }
  if (query.lastError().isValid()) return Fail(query.lastError());
  Levels = BeatenLevels(games);
  return true;
}
