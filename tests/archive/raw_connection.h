// The archive tests' own view of a file, beside the program's.
#pragma once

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
