// The archive's tables of reviews and puzzle attempts (schema 2).
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

#include "archive/archive.h"

namespace {

QString StudyTime(int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); }

int64_t StudyTimeOf(const QString& text) {
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QString CellsText(const std::vector<uint8_t>& cells) { return QString::fromStdString(MovesToText(cells)); }

}  // namespace

std::map<int, TGradeTally> TallyByGrade(const std::vector<TPuzzleAttempt>& Attempts) {
  std::map<int, TGradeTally> tallies;
  for (const TPuzzleAttempt& a : Attempts) {
    TGradeTally& t = tallies[a.Grade];
    ++t.Tried;
    t.Solved += a.Solved;
  }
  return tallies;
}

bool TArchive::StoreReview(const TStoredReview& Review) {
  if (!FOpen) return false;
  QSqlDatabase db = QSqlDatabase::database(FConnection, false);
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Fail(query.lastError());
  query.prepare(QStringLiteral("DELETE FROM review_marks WHERE game_id = ?"));
  query.addBindValue(qlonglong(Review.GameId));
  if (!query.exec()) return RollBack(query.lastError());
  query.prepare(QStringLiteral("INSERT OR REPLACE INTO reviews (game_id, moves, nodes, reviewed) VALUES (?, ?, ?, ?)"));
  query.addBindValue(qlonglong(Review.GameId));
  query.addBindValue(CellsText(Review.Moves));
  query.addBindValue(qlonglong(Review.Nodes));
  query.addBindValue(StudyTime(Review.Reviewed));
  if (!query.exec()) return RollBack(query.lastError());
  query.prepare(QStringLiteral(
      "INSERT OR REPLACE INTO review_marks (game_id, ply, kind, bounded, proof, finish, completed, instead)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const TStoredMark& mark : Review.Marks) {
    query.addBindValue(qlonglong(Review.GameId));
    query.addBindValue(mark.Ply);
    query.addBindValue(int(mark.Kind));
    query.addBindValue(int(mark.Bounded));
    query.addBindValue(CellsText(mark.Proof.Moves));
    query.addBindValue(qlonglong(mark.Proof.Finish));  // the 64 cells as the bits of a signed integer
    query.addBindValue(int(mark.Proof.Completed));
    query.addBindValue(int(mark.Instead));
    if (!query.exec()) return RollBack(query.lastError());
  }
  if (!query.exec(QStringLiteral("COMMIT"))) return RollBack(query.lastError());
  return true;
}

bool TArchive::LoadReviews(std::map<int64_t, TStoredReview>& Reviews) {
  Reviews.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT game_id, moves, nodes, reviewed FROM reviews")))
    return Fail(query.lastError());
  while (query.next()) {
    TStoredReview review;
    review.GameId = query.value(0).toLongLong();
    // A review whose moves are damaged matches no game and is shown nowhere.
    MovesFromText(query.value(1).toString().toStdString(), review.Moves);
    review.Nodes = uint64_t(std::max(0LL, query.value(2).toLongLong()));
    review.Reviewed = StudyTimeOf(query.value(3).toString());
    Reviews[review.GameId] = std::move(review);
  }
  if (query.lastError().isValid()) return Fail(query.lastError());
  if (!query.exec(QStringLiteral(
          "SELECT game_id, ply, kind, bounded, proof, finish, completed, instead FROM review_marks"
          " ORDER BY game_id, ply, kind")))
    return Fail(query.lastError());
  while (query.next()) {
    const auto review = Reviews.find(query.value(0).toLongLong());
    const int kind = query.value(2).toInt();
    if (review == Reviews.end() || (kind != 1 && kind != 2)) continue;
    TStoredMark mark;
    mark.Ply = query.value(1).toInt();
    mark.Kind = TStoredMarkKind(kind);
    mark.Bounded = query.value(3).toInt() != 0;
    // A damaged proof comes back empty: the mark is shown without it.
    MovesFromText(query.value(4).toString().toStdString(), mark.Proof.Moves);
    mark.Proof.Finish = uint64_t(query.value(5).toLongLong());
    mark.Proof.Completed = query.value(6).toInt() != 0;
    mark.Instead = uint8_t(std::clamp(query.value(7).toInt(), 0, 64));
    if (mark.Ply < 0 || mark.Ply >= int(review->second.Moves.size())) continue;
    review->second.Marks.push_back(std::move(mark));
  }
  if (query.lastError().isValid()) return Fail(query.lastError());
  return true;
}

bool TArchive::RecordAttempt(TPuzzleAttempt& Attempt) {
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.prepare(QStringLiteral(
      "INSERT INTO puzzle_attempts (source, line, puzzle_key, game_id, ply, grade, solved, tried)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
  query.addBindValue(int(Attempt.Source));
  query.addBindValue(Attempt.Line);
  query.addBindValue(QString::fromStdString(Attempt.Key));
  query.addBindValue(qlonglong(Attempt.GameId));
  query.addBindValue(Attempt.Ply);
  query.addBindValue(Attempt.Grade);
  query.addBindValue(int(Attempt.Solved));
  query.addBindValue(StudyTime(Attempt.Tried));
  if (!query.exec()) return Fail(query.lastError());
  Attempt.Id = query.lastInsertId().toLongLong();
  return true;
}

bool TArchive::LoadAttempts(std::vector<TPuzzleAttempt>& Attempts) {
  Attempts.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral(
          "SELECT id, source, line, puzzle_key, game_id, ply, grade, solved, tried FROM puzzle_attempts ORDER BY id")))
    return Fail(query.lastError());
  while (query.next()) {
    TPuzzleAttempt a;
    a.Id = query.value(0).toLongLong();
    a.Source = query.value(1).toInt() == 1 ? TPuzzleSource::Own : TPuzzleSource::Shipped;
    a.Line = query.value(2).toInt();
    a.Key = query.value(3).toString().toStdString();
    a.GameId = query.value(4).toLongLong();
    a.Ply = query.value(5).toInt();
    a.Grade = query.value(6).toInt();
    a.Solved = query.value(7).toInt() != 0;
    a.Tried = StudyTimeOf(query.value(8).toString());
    Attempts.push_back(std::move(a));
  }
  if (query.lastError().isValid()) return Fail(query.lastError());
  return true;
}
