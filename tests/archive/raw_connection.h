// The archive tests' own view of a file, beside the program's.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A second, plain connection to the same file, for looking and for locking.
class TRawConnection {
public:
  explicit TRawConnection(const QString& file) : Name(QStringLiteral("raw-%1").arg(++Count)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
    db.setDatabaseName(file);
    db.open();
  }
  ~TRawConnection() {
    QSqlDatabase::database(Name, false).close();
    QSqlDatabase::removeDatabase(Name);
  }
  QVariant Value(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(Name, false));
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
  }
  bool Exec(const QString& sql) { return QSqlQuery(QSqlDatabase::database(Name, false)).exec(sql); }

private:
  QString Name;
  static inline int Count = 0;
};

// Overwrites the first page of a table's tree with garbage, as a bad sector
// would; no connection to the file may be open. False when it could not.
inline bool DamageRootPage(const QString& file, const QString& table) {
  qint64 page = 0, size = 0;
  {
    TRawConnection raw(file);
    page = raw.Value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table)).toLongLong();
    size = raw.Value(QStringLiteral("PRAGMA page_size")).toLongLong();
  }
  QFile f(file);
  return page > 1 && f.open(QIODevice::ReadWrite) && f.seek((page - 1) * size) &&
         f.write(QByteArray(int(size), '\x5a')) == size;
}
