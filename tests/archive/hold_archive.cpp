// Another program holding the archive: opens ARCHIVE, takes its write lock
// (BEGIN IMMEDIATE, as a writer in the middle of its work does), creates
// READY once it has it and holds it until it is killed.
//   hold_archive ARCHIVE READY
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: hold_archive ARCHIVE READY\n");
    return 2;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
  db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
  if (!db.open()) return 1;
  QSqlQuery query(db);
  for (int tries = 0; !query.exec(QStringLiteral("BEGIN IMMEDIATE")); ++tries) {
    if (tries == 200) return 1;
    QThread::msleep(50);
  }
  QFile ready(QString::fromLocal8Bit(argv[2]));
  if (!ready.open(QIODevice::WriteOnly)) return 1;
  ready.close();
  for (;;) ::pause();
}
