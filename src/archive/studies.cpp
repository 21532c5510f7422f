// The archive's tables of reviews and puzzle attempts (schema 2).
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "archive/archive.h"

namespace {

// Times are stored as UTC text with milliseconds, so 1500 becomes 1970-01-01T00:00:01.500Z.
// StudyTimeOf reads the same format back; change the two together.
QString StudyTime(int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); }

// Text that is not in StudyTime's format gives 0, the epoch, so a bad time alone does not make its
// row damaged.
int64_t StudyTimeOf(const QString& text) {
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QString CellsText(const std::vector<uint8_t>& cells) { return QString::fromStdString(MovesToText(cells)); }

// A cell of a row that must hold an integer within [Low, High]: text, a
// fraction or NULL is damage, never a 0.
bool Whole(const QVariant& Value, int64_t Low, int64_t High, int64_t& Out) {
  // The type is checked before the conversion because toLongLong would turn unreadable text into
  // 0, which the range test could then accept. Out is also written when the range test fails, so
  // callers use it only after true.
  const int type = Value.typeId();
  if (type != QMetaType::LongLong && type != QMetaType::Int && type != QMetaType::ULongLong && type != QMetaType::UInt)
    return false;
  Out = Value.toLongLong();
  return Out >= Low && Out <= High;
}

// What a review says when its marks were lost with their table (the row of
// kind 0 at move -1 that Open leaves for it). Kept in Russian; the window
// shows it through QCoreApplication::translate("Studies", ...).
const char* const LostMarks = QT_TRANSLATE_NOOP("Studies", "отметки разбора потеряны вместе с таблицей review_marks");

// Before the cells of a proof that begins with a quiet move.
const char* const QuietPrefix = "q ";

// A row of review_marks (game_id, ply, kind, bounded, proof, finish,
// completed, instead) of Review; false when it is damaged. The row that
// stands for lost marks comes back with Ply -1.
bool ReadMark(const QSqlQuery& Row, const TStoredReview& Review, TStoredMark& Mark) {
  int64_t ply = 0, kind = 0, bounded = 0, completed = 0, instead = 0;
  // The upper limit is the last index of the review's moves: with 30 moves, ply runs from -1 to
  // 29. LoadReviews has already dropped reviews without moves, so index 0 exists.
  if (!Whole(Row.value(1), -1, int64_t(Review.Moves.size()) - 1, ply) || !Whole(Row.value(2), 0, 2, kind))
    return false;
  // Kind 0 and ply -1 are valid only together, as the row for lost marks. Kind 0 at ply 5, or kind
  // 1 at ply -1, enters this branch too but returns false as damage.
  if (kind == 0 || ply < 0) {
    Mark.Ply = -1;
    return kind == 0 && ply < 0;
  }
  int64_t finish = 0;
  // Finish may take the whole signed range because its 64 bits are cell flags: a set for cell 63
  // is stored as a negative number, and the cast to uint64_t below restores the same bits.
  if (!Whole(Row.value(3), 0, 1, bounded) || !Whole(Row.value(5), INT64_MIN, INT64_MAX, finish) ||
      !Whole(Row.value(6), 0, 1, completed) || !Whole(Row.value(7), 0, 64, instead))
    return false;
  Mark.Ply = int(ply);
  Mark.Kind = TStoredMarkKind(kind);
  Mark.Bounded = bounded != 0;
  Mark.Instead = uint8_t(instead);
  TStoredProof& proof = Mark.Proof;
  proof.Finish = uint64_t(finish);
  proof.Completed = completed != 0;
  std::string text = Row.value(4).toString().toStdString();
  // The prefix is cut off before MovesFromText sees the text, and the flag it leaves raises the
  // least length of the proof from one cell to three.
  proof.Quiet = text.starts_with(QuietPrefix);
  if (proof.Quiet) text.erase(0, std::strlen(QuietPrefix));
  if (!MovesFromText(text, proof.Moves) || proof.Moves.size() < (proof.Quiet ? 3u : 1u)) return false;
  uint64_t cells = 0;
  // A cell may occur once in a proof. With cells 5, 9, 5 the third finds bit 5 already set and the
  // mark is damaged. The gathered bits also serve the overlap test below. The shift needs every
  // cell to be below 64.
  for (const uint8_t cell : proof.Moves) {
    if (cells >> cell & 1) return false;
    cells |= uint64_t(1) << cell;
  }
  // A completed line is four cells; a double threat's cells are empty ones
  // left after the chain.
  return proof.Completed ? std::popcount(proof.Finish) == 4 : proof.Finish != 0 && (proof.Finish & cells) == 0;
}

}  // namespace

// A grade gets an entry only when an attempt has it. Two attempts at grade 2, one of them solved,
// add 2 to Tried and 1 to Solved there.
std::map<int, TGradeTally> TallyByGrade(const std::vector<TPuzzleAttempt>& Attempts) {
  std::map<int, TGradeTally> tallies;
  for (const TPuzzleAttempt& a : Attempts) {
    TGradeTally& t = tallies[a.Grade];
    ++t.Tried;
    t.Solved += a.Solved;
  }
  return tallies;
}

// Replaces all that is stored for one game in a single transaction: old marks out, review row in,
// new marks in. A reader therefore sees the former review or the new one, not a mixture.
bool TArchive::StoreReview(const TStoredReview& Review) {
  if (!FOpen) return false;
  // With false, a closed connection is not opened as a side effect of looking it up.
  QSqlDatabase db = QSqlDatabase::database(FConnection, false);
  QSqlQuery query(db);
  // IMMEDIATE takes the write lock at once, so a busy database fails here, before any row is
  // touched. No transaction is open on this failure; every later one passes true to FailStudy
  // because one is.
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return FailStudy(query.lastError());
  // Replacing rows alone would not be enough: if the new review has fewer marks than the old one,
  // the surplus would remain. This also clears the row that stands for lost marks.
  if (!query.prepare(QStringLiteral("DELETE FROM review_marks WHERE game_id = ?"))) return FailStudy(query.lastError(), true);
  query.addBindValue(qlonglong(Review.GameId));
  if (!query.exec()) return FailStudy(query.lastError(), true);
  if (!query.prepare(QStringLiteral("INSERT OR REPLACE INTO reviews (game_id, moves, nodes, reviewed) VALUES (?, ?, ?, ?)")))
    return FailStudy(query.lastError(), true);
  query.addBindValue(qlonglong(Review.GameId));
  query.addBindValue(CellsText(Review.Moves));
  query.addBindValue(qlonglong(Review.Nodes));
  query.addBindValue(StudyTime(Review.Reviewed));
  if (!query.exec()) return FailStudy(query.lastError(), true);
  if (!query.prepare(QStringLiteral(
          "INSERT OR REPLACE INTO review_marks (game_id, ply, kind, bounded, proof, finish, completed, instead)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
    return FailStudy(query.lastError(), true);
  // The statement is prepared once and run per mark. Values are bound by position, so their order
  // must follow the column list above.
  for (const TStoredMark& mark : Review.Marks) {
    query.addBindValue(qlonglong(Review.GameId));
    query.addBindValue(mark.Ply);
    query.addBindValue(int(mark.Kind));
    query.addBindValue(int(mark.Bounded));
    query.addBindValue((mark.Proof.Quiet ? QString::fromLatin1(QuietPrefix) : QString()) + CellsText(mark.Proof.Moves));
    query.addBindValue(qlonglong(mark.Proof.Finish));  // the 64 cells as the bits of a signed integer
    query.addBindValue(int(mark.Proof.Completed));
    query.addBindValue(int(mark.Instead));
    if (!query.exec()) return FailStudy(query.lastError(), true);
  }
  if (!query.exec(QStringLiteral("COMMIT"))) return FailStudy(query.lastError(), true);
  return true;
}

// Reads the reviews first, then attaches marks to them by game id. A damaged row is skipped and
// counted, not treated as failure. False means the archive is closed or the reviews could not be
// read; trouble with the marks table still returns true, with the cause noted in the reviews.
bool TArchive::LoadReviews(std::map<int64_t, TStoredReview>& Reviews) {
  Reviews.clear();
  FDamagedRows = 0;
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral("SELECT game_id, moves, nodes, reviewed FROM reviews")))
    return FailStudy(query.lastError());
  while (query.next()) {
    TStoredReview review;
    int64_t id = 0, nodes = 0;
    if (!Whole(query.value(0), INT64_MIN, INT64_MAX, id) || !Whole(query.value(2), 0, INT64_MAX, nodes) ||
        !MovesFromText(query.value(1).toString().toStdString(), review.Moves) || review.Moves.empty()) {
      ++FDamagedRows;
      continue;
    }
    review.GameId = id;
    review.Nodes = uint64_t(nodes);
    review.Reviewed = StudyTimeOf(query.value(3).toString());
    Reviews[review.GameId] = std::move(review);
  }
  // next() returns false at the end and on an error alike; only lastError tells them apart. A list
  // cut short is emptied so that it cannot pass for the whole.
  if (query.lastError().isValid()) {
    Reviews.clear();
    return FailStudy(query.lastError());
  }
  // Marks that cannot be read leave every review unsure: none is shown as
  // one that found nothing.
  const auto unreadable = [&](const QSqlError& error) {
    const std::string cause = Cause(error).toStdString();
    // All reviews are flagged, even those whose marks were already read, since the point where
    // reading stopped does not show which are complete.
    for (auto& [id, review] : Reviews) review.MarksUnreadable = cause;
    return true;
  };
  if (!query.exec(QStringLiteral(
          "SELECT game_id, ply, kind, bounded, proof, finish, completed, instead FROM review_marks"
          " ORDER BY game_id, ply, kind")))
    return unreadable(query.lastError());
  while (query.next()) {
    int64_t id = 0;
    const auto review = Whole(query.value(0), INT64_MIN, INT64_MAX, id) ? Reviews.find(id) : Reviews.end();
    if (review == Reviews.end()) continue;  // a mark of no review: left from a review whose row was lost
    TStoredMark mark;
    if (!ReadMark(query, review->second, mark)) {
      // Counted twice on purpose: in the total for the load, and in the review, so that its
      // remaining marks are known to be incomplete.
      ++FDamagedRows;
      ++review->second.DamagedMarks;
    } else if (mark.Ply < 0) {
      review->second.MarksUnreadable = LostMarks;
    } else {
      review->second.Marks.push_back(std::move(mark));
    }
  }
  if (query.lastError().isValid()) return unreadable(query.lastError());
  return true;
}

// Each call adds a new row, so repeated tries at one puzzle are all kept. Attempt.Id is set only
// when the insert succeeds.
bool TArchive::RecordAttempt(TPuzzleAttempt& Attempt) {
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  if (!query.prepare(QStringLiteral(
          "INSERT INTO puzzle_attempts (source, line, puzzle_key, game_id, ply, grade, solved, tried)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
    return FailStudy(query.lastError());
  query.addBindValue(int(Attempt.Source));
  query.addBindValue(Attempt.Line);
  query.addBindValue(QString::fromStdString(Attempt.Key));
  query.addBindValue(qlonglong(Attempt.GameId));
  query.addBindValue(Attempt.Ply);
  query.addBindValue(Attempt.Grade);
  query.addBindValue(int(Attempt.Solved));
  query.addBindValue(StudyTime(Attempt.Tried));
  if (!query.exec()) return FailStudy(query.lastError());
  Attempt.Id = query.lastInsertId().toLongLong();
  return true;
}

// Attempts come back in the order of their ids. On failure the list is left empty.
bool TArchive::LoadAttempts(std::vector<TPuzzleAttempt>& Attempts) {
  Attempts.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  if (!query.exec(QStringLiteral(
          "SELECT id, source, line, puzzle_key, game_id, ply, grade, solved, tried FROM puzzle_attempts ORDER BY id")))
    return FailStudy(query.lastError());
  while (query.next()) {
    TPuzzleAttempt a;
    a.Id = query.value(0).toLongLong();
    // Only 1 gives Own; any other value, or text that is no number, falls to Shipped. Attempt rows
    // are converted without the checks that reviews get, and none is counted as damaged.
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
  if (query.lastError().isValid()) {
    Attempts.clear();
    return FailStudy(query.lastError());
  }
  return true;
}

namespace {

// RecordLesson creates this table on first use, which is why LoadLessons must cope with its
// absence. The primary key on lesson is what lets the insert ignore repeats.
const char* const LessonsTable =
    "CREATE TABLE IF NOT EXISTS lessons_done (lesson TEXT PRIMARY KEY, done TEXT NOT NULL)";

}  // namespace

// The first completion stands: a lesson recorded at 1000 and again at 5000 keeps 1000, and the
// second call still returns true.
bool TArchive::RecordLesson(const std::string& Id, int64_t When) {
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  if (!query.exec(QLatin1String(LessonsTable))) return FailStudy(query.lastError());
  if (!query.prepare(QStringLiteral("INSERT OR IGNORE INTO lessons_done (lesson, done) VALUES (?, ?)")))
    return FailStudy(query.lastError());
  query.addBindValue(QString::fromStdString(Id));
  query.addBindValue(StudyTime(When));
  if (!query.exec()) return FailStudy(query.lastError());
  return true;
}

bool TArchive::LoadLessons(std::map<std::string, int64_t>& Done) {
  Done.clear();
  if (!FOpen) return false;
  QSqlQuery query(QSqlDatabase::database(FConnection, false));
  query.setForwardOnly(true);
  // No table yet: no lesson done.
  if (!query.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'lessons_done'")))
    return FailStudy(query.lastError());
  // No row and no error means the table does not exist: true, with Done empty. An error goes to
  // FailStudy instead.
  if (!query.next()) return !query.lastError().isValid() || FailStudy(query.lastError());
  if (!query.exec(QStringLiteral("SELECT lesson, done FROM lessons_done")))
    return FailStudy(query.lastError());
  while (query.next()) Done[query.value(0).toString().toStdString()] = StudyTimeOf(query.value(1).toString());
  if (query.lastError().isValid()) {
    Done.clear();
    return FailStudy(query.lastError());
  }
  return true;
}
