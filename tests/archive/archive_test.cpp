// The game archive on real SQLite files: what a game row keeps, the schema
// version and its migration, and each way the file can fail (damaged,
// locked, read-only, newer) without harm to the file; two writers at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <set>
#include <thread>
#include <unistd.h>

#include "archive/archive.h"
#include "archive/raw_connection.h"

namespace {

// Mode, Level and Opponent keep their defaults, and several tests lean on that: they expect level
// 0 and a game against the computer unless they set something else. Times are milliseconds since
// 1970, and the game lasts 61.25 seconds.
TArchivedGame SampleGame(TResult result, std::vector<uint8_t> moves = {21, 42, 0, 63}) {
  TArchivedGame game;
  game.Started = 1'700'000'000'000;
  game.Ended = game.Started + 61'250;
  game.ComputerFirst = 1;
  game.Moves = std::move(moves);
  game.TakeBacks = 2;
  game.Result = result;
  return game;
}

// Each test gets its own fixture object and so its own empty folder, removed with the fixture. The
// database file does not exist until the test creates it.
class ArchiveFile : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  // Must stay declared after Dir: members are initialised in order of declaration, and this
  // initialiser already asks Dir for its path.
  QString File = Dir.filePath(QStringLiteral("games.sqlite"));

  // The helper returns void because ASSERT_TRUE needs that. A failed assertion leaves only the
  // helper, and the calling test runs on.
  void WriteBytes(const QByteArray& bytes) {
    QFile f(File);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray ReadBytes() {
    QFile f(File);
    // The open is not asserted, since a function that returns a value cannot use ASSERT. If it
    // fails, readAll gives an empty array, which a comparison with non-empty content then reports.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
};

}  // namespace

// --- the row without a database --------------------------------------------

TEST(MovesText, RoundTripAndDamage) {
  std::vector<uint8_t> moves;
  EXPECT_EQ(MovesToText({21, 42, 0, 63}), "21 42 0 63");
  ASSERT_TRUE(MovesFromText("21 42 0 63", moves));
  EXPECT_EQ(moves, (std::vector<uint8_t>{21, 42, 0, 63}));
  EXPECT_TRUE(MovesFromText("", moves));
  EXPECT_TRUE(moves.empty());
  for (const char* bad : {"64", "21  42", "21,42", " 21", "21 ", "-1", "x", "300 1"}) {
    // Starting from a non-empty vector shows that a refused text clears the output and does not
    // merely leave it alone.
    moves = {1};
    EXPECT_FALSE(MovesFromText(bad, moves)) << bad;
    EXPECT_TRUE(moves.empty()) << bad;
  }
  std::string tooLong;
  // i % 64 keeps each number a valid cell (the 65th is 0 again), so a bad cell cannot be the
  // reason this text is refused. A game on 64 cells has no room for 65 moves.
  for (int i = 0; i < 65; ++i) tooLong += (i ? " " : "") + std::to_string(i % 64);
  EXPECT_FALSE(MovesFromText(tooLong, moves));
}

TEST(Results, WhoWonByModeAndOpener) {
  // Winner is 1 for the side that opened and 2 for the other, so the computer has won when
  // ComputerFirst is 1 and Winner is 1, or ComputerFirst is 0 and Winner is 2. With two players
  // the opener alone decides between FirstWon and SecondWon.
  struct TCase {
    TMode Mode;
    uint8_t ComputerFirst, Winner;
    TResult Expected;
  } cases[] = {
      {TMode::AgainstComputer, 1, 1, TResult::ComputerWon}, {TMode::AgainstComputer, 1, 2, TResult::PlayerWon},
      {TMode::AgainstComputer, 0, 1, TResult::PlayerWon},   {TMode::AgainstComputer, 0, 2, TResult::ComputerWon},
      {TMode::AgainstComputer, 0, 0, TResult::Draw},        {TMode::TwoPlayers, 0, 1, TResult::FirstWon},
      {TMode::TwoPlayers, 0, 2, TResult::SecondWon},        {TMode::TwoPlayers, 0, 0, TResult::Draw},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ResultOf(c.Mode, c.ComputerFirst, c.Winner), c.Expected)
        << int(c.Mode) << " " << int(c.ComputerFirst) << " " << int(c.Winner);
}

TEST(Statistics, TalliesAndMovingAverageLeaveOutTwoPlayersAndLeftGames) {
  std::vector<TArchivedGame> games;
  auto add = [&](TResult result, uint8_t computerFirst, uint8_t level = 0, TMode mode = TMode::AgainstComputer) {
    TArchivedGame g = SampleGame(result);
    g.ComputerFirst = computerFirst;
    g.Level = level;
    g.Mode = mode;
    games.push_back(g);
  };
  add(TResult::PlayerWon, 1);
  add(TResult::ComputerWon, 0);
  add(TResult::Left, 1);
  add(TResult::FirstWon, 0, 0, TMode::TwoPlayers);
  add(TResult::Draw, 0, 1);
  add(TResult::PlayerWon, 0, 1);
  const TSummary s = Summarize(games);
  // Of the six games the two-player one is left out entirely. The abandoned one counts in Games()
  // but as neither won, lost nor drawn: 2 + 1 + 1 + 1 = 5.
  EXPECT_EQ(s.Total.Won, 2u);
  EXPECT_EQ(s.Total.Lost, 1u);
  EXPECT_EQ(s.Total.Drawn, 1u);
  EXPECT_EQ(s.Total.Left, 1u);
  EXPECT_EQ(s.Total.Games(), 5u);
  EXPECT_EQ(s.ByOpener[1].Won, 1u);
  EXPECT_EQ(s.ByOpener[1].Left, 1u);
  // ByOpener is indexed by ComputerFirst. Index 0 holds the loss, the draw and the second win; the
  // two-player game also has ComputerFirst 0 but must not raise this to 4.
  EXPECT_EQ(s.ByOpener[0].Games(), 3u);
  EXPECT_EQ(s.ByLevel.at(0).Games(), 3u);
  EXPECT_EQ(s.ByLevel.at(1).Drawn, 1u);

  // Scores 1, 0, 1/2, 1 over a window of 2.
  const std::vector<TScorePoint> points = MovingAverage(games, 2);
  // Six games give four points, because the abandoned game and the two-player game have no score
  // and take no place in the window.
  ASSERT_EQ(points.size(), 4u);
  // The first point averages the one score there is. Then (1 + 0) / 2 = 0.5, (0 + 0.5) / 2 = 0.25
  // and (0.5 + 1) / 2 = 0.75.
  const double expected[] = {1.0, 0.5, 0.25, 0.75};
  for (size_t i = 0; i < points.size(); ++i) {
    // Points are numbered from 1 over the scored games only, so the draw, fifth in the list, is
    // point 3.
    EXPECT_EQ(points[i].Game, int(i) + 1);
    EXPECT_DOUBLE_EQ(points[i].Average, expected[i]) << i;
  }
}

// Games written as "level:results", oldest first: W won, L lost, D drawn,
// - left, 2 two people at the board (first player won).
std::vector<TArchivedGame> GamesOf(std::initializer_list<const char*> Runs) {
  std::vector<TArchivedGame> games;
  // Each run is converted from const char* to std::string for substr. The inner loop may walk the
  // temporary that substr returns, since a range-based for keeps it alive until the loop ends.
  for (const std::string run : Runs)
    for (char c : run.substr(2)) {
      // Any character but W, L, D and 2 ends up as Left, not just the dash, so a mistyped letter
      // turns into an abandoned game without a word.
      TArchivedGame g = SampleGame(c == 'W' ? TResult::PlayerWon : c == 'L' ? TResult::ComputerWon
                                   : c == 'D' ? TResult::Draw : c == '2' ? TResult::FirstWon : TResult::Left);
      // The level is a single digit and the results start at index 2, right after the colon. A
      // level of two digits would need another way of splitting the run.
      g.Level = uint8_t(run[0] - '0');
      if (c == '2') g.Mode = TMode::TwoPlayers;
      games.push_back(g);
    }
  return games;
}

TEST(Progress, ALevelIsBeatenByThreeWinsInTheLastFiveFinishedGames) {
  struct TCase {
    std::vector<TArchivedGame> Games;
    std::set<uint8_t> Beaten;
    const char* What;
  } cases[] = {
      {GamesOf({"2:WWW"}), {2}, "three finished games, all won"},
      {GamesOf({"2:WW"}), {}, "two wins are not enough"},
      {GamesOf({"2:WWWLLL"}), {}, "the first win has left the last five"},
      {GamesOf({"2:LLWLWDW"}), {2}, "three of the last five among losses and a draw"},
      {GamesOf({"2:WWWDDD"}), {}, "draws are finished games"},
      {GamesOf({"2:WWW-----", "2:222"}), {2}, "left and two-player games do not push wins out"},
      {GamesOf({"3:WW", "2:LLLLL", "3:W"}), {3}, "games at another level do not count"},
      {GamesOf({"0:WLWLW", "4:WWWWL", "1:LWLWL"}), {0, 4}, "each level on its own"},
      {GamesOf({"2:222", "2:---"}), {}, "no finished game against the computer"},
  };
  // For "WWWLLL" the last five are W W L L L, two wins, so the level is not beaten. For "LLWLWDW"
  // they are W L W D W, three wins, so it is. Fewer than five finished games are judged as they
  // are, which is why "WWW" is enough.
  for (const TCase& c : cases) EXPECT_EQ(BeatenLevels(c.Games), c.Beaten) << c.What;
}

TEST(Faults, SqliteCodesAndTheirTexts) {
  struct TCase {
    int Code;
    TArchiveFault Fault;
  } cases[] = {{5, TArchiveFault::Locked},    {517, TArchiveFault::Locked},    {6, TArchiveFault::Locked},
               {8, TArchiveFault::ReadOnly},  {1032, TArchiveFault::ReadOnly}, {14, TArchiveFault::CannotOpen},
               {11, TArchiveFault::Damaged},  {26, TArchiveFault::Damaged},    {13, TArchiveFault::Full},
               {1, TArchiveFault::Other}};
  // SQLite's extended codes keep the primary code in the low byte: 517 = 2 * 256 + 5 must be read
  // as 5 (locked), and 1032 = 4 * 256 + 8 as 8 (read-only).
  for (const TCase& c : cases) EXPECT_EQ(FaultOfSqliteCode(c.Code), c.Fault) << c.Code;
  // Every fault gets its own sentence, and each says that play goes on.
  QStringList texts;
  // Other is not in this list, and None is checked apart below, where it must give an empty text.
  // A new fault has to be added here by hand to be covered.
  for (TArchiveFault f : {TArchiveFault::NoDriver, TArchiveFault::Locked, TArchiveFault::ReadOnly,
                          TArchiveFault::Damaged, TArchiveFault::Full, TArchiveFault::Newer,
                          TArchiveFault::CannotOpen}) {
    const QString text = FaultText(f, QStringLiteral("games.sqlite"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Игра продолжается без архива."))) << text.toStdString();
    // The same file name goes into each call, so two equal texts would mean that two faults share
    // one sentence.
    EXPECT_FALSE(texts.contains(text));
    texts << text;
  }
  EXPECT_TRUE(FaultText(TArchiveFault::None, QStringLiteral("games.sqlite")).isEmpty());
}

// --- the file ----------------------------------------------------------------

TEST_F(ArchiveFile, NewFileGetsTheSchemaInWalModeAndKeepsEveryField) {
  std::vector<TArchivedGame> games;
  {
    // The inner block ends this archive before the file is looked at, so the checks below see what
    // reached the file and not what one object remembers.
    TArchive archive(File);
    ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
    TArchivedGame won = SampleGame(TResult::PlayerWon);
    ASSERT_TRUE(archive.Record(won));
    // Record writes the new row's id back into the game. That id is what ties the second Record of
    // the same object to the same row.
    EXPECT_GT(won.Id, 0);
    // A game left before the first move has an empty move list, which must be stored as an empty
    // text and load as no moves, not as damage.
    TArchivedGame left = SampleGame(TResult::Left, {});
    left.Mode = TMode::TwoPlayers;
    left.Level = 1;
    ASSERT_TRUE(archive.Record(left));
    // A network game names its opponent; one left when the line dropped is unfinished.
    TArchivedGame network = SampleGame(TResult::Left);
    network.Mode = TMode::Network;
    // Both kinds of quotes and letters beyond ASCII: a name pasted into the SQL text, or converted
    // through a narrow encoding, would not come back equal.
    network.Opponent = "Анна 'Ф' \"К\"";
    ASSERT_TRUE(archive.Record(network));
    // A game continued after a take-back and ended again replaces its row.
    won.Moves.push_back(5);
    won.Result = TResult::ComputerWon;
    won.TakeBacks = 3;
    ASSERT_TRUE(archive.Record(won));
  }
  TRawConnection raw(File);
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA user_version")).toInt(), TArchive::SchemaVersion);
  // WAL mode is recorded in the database file itself, so a plain connection that never asked for
  // it still reports it.
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
  // The row with id 1 has the fifth move, which was added only after the first Record, so the
  // later call updated the row in place.
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT moves FROM games WHERE id = 1")).toString(),
            QStringLiteral("21 42 0 63 5"));
  // Times are stored as UTC text with milliseconds: 1'700'000'000'000 ms is 2023-11-14 22:13:20.
  // Text of this fixed form sorts in order of time.
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT started FROM games WHERE id = 1")).toString(),
            QStringLiteral("2023-11-14T22:13:20.000Z"));

  TArchive again(File);
  ASSERT_TRUE(again.Open());
  ASSERT_TRUE(again.Load(games));
  // Four calls to Record but three rows, because the last call replaced the first game.
  ASSERT_EQ(games.size(), 3u);
  const TArchivedGame& first = games[0];
  EXPECT_EQ(first.Started, 1'700'000'000'000);
  EXPECT_EQ(first.Ended, 1'700'000'061'250);
  EXPECT_EQ(first.ComputerFirst, 1);
  EXPECT_EQ(first.Mode, TMode::AgainstComputer);
  EXPECT_EQ(first.Moves, (std::vector<uint8_t>{21, 42, 0, 63, 5}));
  EXPECT_EQ(first.TakeBacks, 3u);
  EXPECT_EQ(first.Result, TResult::ComputerWon);
  EXPECT_EQ(games[1].Mode, TMode::TwoPlayers);
  EXPECT_EQ(games[1].Level, 1);
  EXPECT_TRUE(games[1].Moves.empty());
  EXPECT_EQ(games[1].Result, TResult::Left);
  EXPECT_TRUE(games[1].Opponent.empty());
  EXPECT_EQ(games[2].Mode, TMode::Network);
  EXPECT_EQ(games[2].Opponent, "Анна 'Ф' \"К\"");
  EXPECT_EQ(games[2].Result, TResult::Left);
  // Network games are no games against the computer in its statistics.
  EXPECT_EQ(Summarize(games).Total.Games(), 1u);
}

// Counts and progress by level come back the same from a reopened file;
// the archive reads the progress from the last games of each level alone.
TEST_F(ArchiveFile, LevelsCountAndProgressAcrossReopening) {
  // Every game from GamesOf has the same start and end, so times cannot order them and the
  // expected sets depend on the order of recording. Read backwards, level 2 would end in W L W W
  // L, three wins, and would wrongly count as beaten.
  std::vector<TArchivedGame> games = GamesOf({"2:WLWWLLD", "3:WWDW", "0:LLWWW-", "4:WL2", "1:WWLLL", "2:W"});
  {
    TArchive archive(File);
    ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
    ASSERT_TRUE(archive.RecordAll(games));
    std::set<uint8_t> beaten;
    ASSERT_TRUE(archive.LoadBeatenLevels(beaten));
    // Level 2 has W L W W L L D and later another W, so its last five are W L L D W, only two
    // wins. Level 3 has three wins in four games, and level 0 has L L W W W once the abandoned
    // game is passed over.
    EXPECT_EQ(beaten, (std::set<uint8_t>{0, 3}));
  }
  TArchive archive(File);
  ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
  std::vector<TArchivedGame> loaded;
  ASSERT_TRUE(archive.Load(loaded));
  const TSummary s = Summarize(loaded);
  ASSERT_EQ(s.ByLevel.size(), 5u);
  // The level's games come from two separate runs, 7 + 1 = 8, with games of four other levels
  // recorded between them.
  EXPECT_EQ(s.ByLevel.at(2).Games(), 8u);
  EXPECT_EQ(s.ByLevel.at(2).Won, 4u);
  EXPECT_EQ(s.ByLevel.at(2).Drawn, 1u);
  EXPECT_EQ(s.ByLevel.at(3).Won, 3u);
  EXPECT_EQ(s.ByLevel.at(0).Left, 1u);
  EXPECT_EQ(s.ByLevel.at(4).Games(), 2u);  // the two-player game is no game against a level
  EXPECT_EQ(s.ByLevel.at(1).Lost, 3u);
  std::set<uint8_t> beaten;
  ASSERT_TRUE(archive.LoadBeatenLevels(beaten));
  // Two separate ways to the same answer: the archive reads it from the file, BeatenLevels works
  // it out from the loaded games. A change of the rule in one place alone fails here.
  EXPECT_EQ(beaten, BeatenLevels(loaded));
  // Two more wins at level 2 make three of its last five.
  std::vector<TArchivedGame> won = GamesOf({"2:WW"});
  // The last five at level 2 become L D W W W. The set from the previous load is passed in again
  // and must come back with exactly the three levels.
  ASSERT_TRUE(archive.RecordAll(won));
  ASSERT_TRUE(archive.LoadBeatenLevels(beaten));
  EXPECT_EQ(beaten, (std::set<uint8_t>{0, 2, 3}));
}

TEST_F(ArchiveFile, OlderSchemaIsMigratedNewerIsLeftAlone) {
  {
    // A file from before the archive had a schema: an empty database.
    TRawConnection raw(File);
    ASSERT_TRUE(raw.Exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
  }
  {
    TArchive archive(File);
    ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
    TArchivedGame game = SampleGame(TResult::Draw);
    EXPECT_TRUE(archive.Record(game));
  }
  {
    TRawConnection raw(File);
    EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA user_version")).toInt(), TArchive::SchemaVersion);
    EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM notes")).toInt(), 0);  // its own table kept
    // A version far above the one this program writes, as if a later program had used the file.
    // Opening must refuse it, since its layout is unknown here.
    ASSERT_TRUE(raw.Exec(QStringLiteral("PRAGMA user_version = 99")));
  }
  TArchive archive(File);
  EXPECT_FALSE(archive.Open());
  EXPECT_EQ(archive.Fault(), TArchiveFault::Newer);
  TRawConnection raw(File);
  // The one game recorded before is still there, so the refused start neither rebuilt nor emptied
  // the table.
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM games")).toInt(), 1);
}

// A file written by the program of schema 1: its games come through the
// migration whole, and the new tables are there to use.
TEST_F(ArchiveFile, VersionOneWithGamesIsMigratedWithoutLoss) {
  {
    TRawConnection raw(File);
    ASSERT_TRUE(raw.Exec(QStringLiteral(
        "CREATE TABLE games (id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT NOT NULL,"
        " level INTEGER NOT NULL DEFAULT 0, computer_first INTEGER NOT NULL, mode INTEGER NOT NULL,"
        " moves TEXT NOT NULL, takebacks INTEGER NOT NULL, result INTEGER NOT NULL)")));
    ASSERT_TRUE(raw.Exec(QStringLiteral("CREATE INDEX games_by_end ON games(ended)")));
    // For i = 10 the row has id 30, day 02, level 0, computer_first 0, mode 1, moves '10 21 42', 2
    // take-backs and result 4. The day is 1 + i % 9, so it stays one digit and fits the "0%2"
    // pattern. The cycles differ in length, so swapped columns show up.
    for (int i = 1; i <= 40; ++i)
      ASSERT_TRUE(raw.Exec(QStringLiteral("INSERT INTO games VALUES (%1, '2024-01-0%2T10:00:00.000Z',"
                                          " '2024-01-0%2T10:05:00.000Z', %3, %4, %5, '%6 21 42', %7, %8)")
                               .arg(i * 3)
                               .arg(1 + i % 9)
                               .arg(i % 2)
                               .arg(i % 3 == 0)
                               .arg(i % 5 == 0)
                               .arg(i)
                               .arg(i % 4)
                               .arg(i % 6)));
    ASSERT_TRUE(raw.Exec(QStringLiteral("PRAGMA user_version = 1")));
  }
  TArchive archive(File);
  ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
  std::vector<TArchivedGame> games;
  ASSERT_TRUE(archive.Load(games));
  ASSERT_EQ(games.size(), 40u);
  for (int i = 1; i <= 40; ++i) {
    // The end dates do not rise with i: game 8 ends on the 9th, game 9 on the 1st. Finding game i
    // at index i - 1 therefore means that Load orders by id, not by date.
    const TArchivedGame& g = games[size_t(i - 1)];
    SCOPED_TRACE(i);
    // The ids go up in threes, so a migration that copied the rows and numbered them afresh would
    // be caught. Reviews refer to games by this id.
    EXPECT_EQ(g.Id, i * 3);
    EXPECT_EQ(g.Level, i % 2);
    EXPECT_EQ(g.ComputerFirst, i % 3 == 0);
    EXPECT_EQ(g.Mode, i % 5 == 0 ? TMode::TwoPlayers : TMode::AgainstComputer);
    // At i = 21 the row holds cell 21 twice and is expected back unchanged: reading the moves
    // checks their form and range, not whether they could be played.
    EXPECT_EQ(g.Moves, (std::vector<uint8_t>{uint8_t(i), 21, 42}));
    EXPECT_EQ(g.TakeBacks, uint32_t(i % 4));
    EXPECT_EQ(int(g.Result), i % 6);
    // Both texts have the same day and lie five minutes apart: 5 * 60 * 1000 = 300'000 ms.
    EXPECT_EQ(g.Ended - g.Started, 300'000);
  }
  TStoredReview review;
  // Id 3 is the first migrated game (i = 1, id 1 * 3), so the review hangs on a row that came from
  // the old schema.
  review.GameId = 3;
  review.Moves = games[0].Moves;
  review.Nodes = 1000;
  EXPECT_TRUE(archive.StoreReview(review));
  TPuzzleAttempt attempt;
  EXPECT_TRUE(archive.RecordAttempt(attempt));
  TRawConnection raw(File);
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA user_version")).toInt(), TArchive::SchemaVersion);
  // The old table had no opponent column. Comparing with '' also proves that the migration did not
  // leave NULL there, because NULL = '' is not true in SQL and such rows would not be counted.
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM games WHERE opponent = ''")).toInt(), 40);
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM reviews")).toInt(), 1);
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM puzzle_attempts")).toInt(), 1);
}

// A win that begins with a quiet move keeps the same columns: its cells
// carry a prefix, which a plain chain's row never has, so a row of an older
// review reads as before and a quiet row's cells are never taken for a chain.
TEST_F(ArchiveFile, QuietMovesProofsComeBackMarkedAsSuch) {
  TArchive archive(File);
  ASSERT_TRUE(archive.Open());
  TArchivedGame game = SampleGame(TResult::ComputerWon, {0, 1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(archive.Record(game));
  TStoredReview review;
  review.GameId = game.Id;
  review.Moves = game.Moves;
  review.Nodes = 100000;
  // Both marks have ply 2 and the same mask (bits 38 and 63). They differ in kind, in their cells
  // and in the quiet flag at the end of the second proof, so a mix-up between the two rows would
  // show.
  const TStoredMark chain{2, TStoredMarkKind::MissedWin, false, {{17, 18, 5, 6, 22}, (1ull << 38) | (1ull << 63), false}};
  const TStoredMark quiet{2, TStoredMarkKind::Fatal, true, {{30, 31, 17, 18, 22}, (1ull << 38) | (1ull << 63), false, true}, 9};
  review.Marks = {chain, quiet};
  ASSERT_TRUE(archive.StoreReview(review));
  std::map<int64_t, TStoredReview> reviews;
  ASSERT_TRUE(archive.LoadReviews(reviews));
  EXPECT_EQ(reviews.at(game.Id).Marks, review.Marks);
  EXPECT_FALSE(reviews.at(game.Id).Damaged());
  {
    // A plain connection reads the column text itself. Loading the marks back would not show a
    // change of format that the writer and the reader both made. Kind 1 is MissedWin and kind 2 is
    // Fatal.
    TRawConnection raw(File);
    EXPECT_EQ(raw.Value(QStringLiteral("SELECT proof FROM review_marks WHERE kind = 2")).toString(),
              QStringLiteral("q 30 31 17 18 22"));
    EXPECT_EQ(raw.Value(QStringLiteral("SELECT proof FROM review_marks WHERE kind = 1")).toString(),
              QStringLiteral("17 18 5 6 22"));
    // A quiet line without the reply and a chain is damaged, not shown.
    ASSERT_TRUE(raw.Exec(QStringLiteral("UPDATE review_marks SET proof = 'q 30' WHERE kind = 2")));
  }
  // The map still holds the review from the first load, with both marks. The checks below pass
  // only if loading again replaces that entry.
  ASSERT_TRUE(archive.LoadReviews(reviews));
  EXPECT_EQ(reviews.at(game.Id).DamagedMarks, 1);
  // One unreadable mark costs only itself: the chain on the same move is still returned, and the
  // loss is told by the count.
  EXPECT_EQ(reviews.at(game.Id).Marks, std::vector<TStoredMark>{chain});
}

// A review comes back as stored, two marks on one move and a proof through
// cell 63 (the sign bit of the stored integer) included; a second review of
// the game replaces the first whole.
TEST_F(ArchiveFile, ReviewsAndPuzzleAttemptsComeBackAsStored) {
  TArchive archive(File);
  ASSERT_TRUE(archive.Open());
  TArchivedGame game = SampleGame(TResult::ComputerWon, {0, 1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(archive.Record(game));
  TStoredReview review;
  review.GameId = game.Id;
  review.Moves = game.Moves;
  review.Nodes = 100000;
  review.Reviewed = 1'700'000'123'456;
  TStoredMark missed{2, TStoredMarkKind::MissedWin, false, {{17, 18, 5, 6, 22}, (1ull << 38) | (1ull << 63), false}};
  TStoredMark fatal{2, TStoredMarkKind::Fatal, true, {{40, 41, 42}, 1ull << 43, false}, 9};
  // This mark covers what the other two do not: a proof of a single cell, the proof's flag set to
  // true and a mask in the low bits (0xF is cells 0..3).
  TStoredMark line{5, TStoredMarkKind::MissedWin, false, {{7}, 0xFull, true}};
  review.Marks = {missed, fatal, line};
  ASSERT_TRUE(archive.StoreReview(review));

  std::map<int64_t, TStoredReview> reviews;
  ASSERT_TRUE(archive.LoadReviews(reviews));
  ASSERT_EQ(reviews.size(), 1u);
  // This reference points into the map, so it is used only before the map is loaded again further
  // down.
  const TStoredReview& back = reviews.at(game.Id);
  EXPECT_EQ(back.Moves, game.Moves);
  EXPECT_EQ(back.Nodes, 100000u);
  EXPECT_EQ(back.Reviewed, review.Reviewed);
  EXPECT_EQ(back.Marks, review.Marks);

  // Only one of the three marks is stored the second time. Finding exactly that one proves that
  // the old marks are removed first and the new ones are not just added.
  review.Marks = {line};
  ASSERT_TRUE(archive.StoreReview(review));
  ASSERT_TRUE(archive.LoadReviews(reviews));
  EXPECT_EQ(reviews.at(game.Id).Marks, std::vector<TStoredMark>{line});

  struct {
    TPuzzleSource Source;
    int Grade;
    bool Solved;
  } tries[] = {{TPuzzleSource::Shipped, 1, true}, {TPuzzleSource::Shipped, 1, false},
               {TPuzzleSource::Own, 3, true}, {TPuzzleSource::Shipped, 6, false}, {TPuzzleSource::Shipped, 1, true}};
  for (const auto& t : tries) {
    TPuzzleAttempt a;
    a.Source = t.Source;
    a.Grade = t.Grade;
    a.Solved = t.Solved;
    // A shipped puzzle is identified by its line and key, one of the player's own by the game and
    // the ply. The fields that do not apply get 0, an empty key or -1.
    a.Line = t.Source == TPuzzleSource::Shipped ? 12 : 0;
    a.Key = t.Source == TPuzzleSource::Shipped ? "5f3a" : "";
    a.GameId = t.Source == TPuzzleSource::Own ? game.Id : 0;
    a.Ply = t.Source == TPuzzleSource::Own ? 2 : -1;
    a.Tried = 1'700'000'000'000;
    ASSERT_TRUE(archive.RecordAttempt(a));
    EXPECT_GT(a.Id, 0);
  }
  std::vector<TPuzzleAttempt> attempts;
  ASSERT_TRUE(archive.LoadAttempts(attempts));
  // Attempts are added and never merged: the three tries at the same shipped puzzle of grade 1
  // stay three rows, in the order they were made.
  ASSERT_EQ(attempts.size(), std::size(tries));
  EXPECT_EQ(attempts[2].Source, TPuzzleSource::Own);
  EXPECT_EQ(attempts[2].GameId, game.Id);
  EXPECT_EQ(attempts[2].Ply, 2);
  EXPECT_EQ(attempts[0].Key, "5f3a");
  EXPECT_EQ(attempts[0].Line, 12);
  EXPECT_EQ(attempts[0].Tried, 1'700'000'000'000);
  const std::map<int, TGradeTally> tally = TallyByGrade(attempts);
  // Only grades that were tried get an entry, here 1, 3 and 6. Grade 1 was tried by the first,
  // second and fifth attempt, and the first and fifth solved it.
  ASSERT_EQ(tally.size(), 3u);
  EXPECT_EQ(tally.at(1).Tried, 3);
  EXPECT_EQ(tally.at(1).Solved, 2);
  EXPECT_EQ(tally.at(3).Solved, 1);
  // A grade that was tried but not solved still has its entry. Without one, at() would throw
  // instead of giving 0.
  EXPECT_EQ(tally.at(6).Solved, 0);
}

// A reviewed game (two marks on move 3, one on move 6) and a puzzle attempt,
// then one kind of damage and a new start. A missing table of the schema
// comes back at the start and is said once; marks that cannot be read make
// the review damaged, never one without marks; a damaged row is skipped and
// counted, never shown; every failure names its cause and no failure about
// the studies claims that play goes on without the archive.
TEST_F(ArchiveFile, DamagedStudiesAreSkippedRecreatedOrShownAsDamaged) {
  struct TCase {
    const char* Name;
    const char* Damage;      // SQL on a plain connection, or "page" for the marks' page
    bool WhileOpen;          // the damage comes after the start
    bool Held;               // another program holds the write lock during the start
    const char* Report;      // in the start's report ("" none)
    const char* Unreadable;  // in the review's reason its marks are gone ("" none)
    // Bit i stands for marks[i] below: 7 is all three, 6 (binary 110) loses the first, 5 (101) the
    // Fatal one, 3 (011) the one at ply 5. 0 means that the review comes back without marks, which
    // differs from -1, no review at all.
    int Kept;                // bits of the three marks that come back; -1 no review
    int DamagedRows;
    const char* StoreError;  // in the error of storing the review again ("" stored)
    int Attempts;            // attempts read; -1 unreadable
  } cases[] = {
      {"marks dropped", "DROP TABLE review_marks", false, false, "review_marks", "потеряны", 0, 0, "", 1},
      {"marks dropped, recreation held up", "DROP TABLE review_marks", false, true, "создать их не удалось",
       "нет таблицы review_marks", 0, 0, "нет таблицы review_marks", 1},
      {"marks dropped while open", "DROP TABLE review_marks", true, false, "", "нет таблицы review_marks", 0, 0,
       "нет таблицы review_marks", 1},
      {"marks page damaged", "page", false, false, "", "повреждён", 0, 0, "повреждён", 1},
      {"reviews dropped", "DROP TABLE reviews", false, false, "reviews", "", -1, 0, "", 1},
      {"attempts dropped", "DROP TABLE puzzle_attempts", false, false, "puzzle_attempts", "", 7, 0, "", 0},
      {"attempts dropped while open", "DROP TABLE puzzle_attempts", true, false, "", "", 7, 0, "", -1},
      {"proof through cell 99", "UPDATE review_marks SET proof = '17 99 5 6 22' WHERE kind = 1 AND ply = 2", false,
       false, "", "", 6, 1, "", 1},
      {"finish of -1", "UPDATE review_marks SET finish = -1 WHERE kind = 2", false, false, "", "", 5, 1, "", 1},
      {"ply of text", "UPDATE review_marks SET ply = 'пятый' WHERE ply = 5", false, false, "", "", 3, 1, "", 1},
      {"ply past the game", "UPDATE review_marks SET ply = 64 WHERE ply = 5", false, false, "", "", 3, 1, "", 1},
      {"instead of 65", "UPDATE review_marks SET instead = 65 WHERE kind = 2", false, false, "", "", 5, 1, "", 1},
      {"review moves through cell 99", "UPDATE reviews SET moves = '0 1 99'", false, false, "", "", -1, 1, "", 1},
  };
  // The order matters, since the index is the bit number in Kept, and the SQL of the cases picks
  // its rows by this kind and ply: changing a mark here can make a case damage nothing.
  const TStoredMark marks[] = {
      {2, TStoredMarkKind::MissedWin, false, {{17, 18, 5, 6, 22}, (1ull << 38) | (1ull << 54), false}},
      {2, TStoredMarkKind::Fatal, true, {{40, 41, 42}, (1ull << 43) | (1ull << 44), false}, 9},
      {5, TStoredMarkKind::MissedWin, false, {{7}, 0xFull, true}},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case has a file of its own, so damage from one case does not reach the next.
    const QString file = Dir.filePath(QStringLiteral("case%1.sqlite").arg(++n));
    TStoredReview review;
    {
      TArchive archive(file);
      ASSERT_TRUE(archive.Open());
      TArchivedGame game = SampleGame(TResult::ComputerWon, {0, 1, 2, 3, 4, 5, 6});
      ASSERT_TRUE(archive.Record(game));
      review.GameId = game.Id;
      review.Moves = game.Moves;
      review.Nodes = 100000;
      review.Marks.assign(std::begin(marks), std::end(marks));
      ASSERT_TRUE(archive.StoreReview(review));
      TPuzzleAttempt attempt;
      ASSERT_TRUE(archive.RecordAttempt(attempt));
    }
    // A failed ASSERT inside the lambda ends only the lambda. The raw connection is a temporary
    // and is closed at the end of its statement, so it holds no lock when the archive works on.
    const auto damage = [&] {
      if (QByteArray(c.Damage) == "page")
        ASSERT_TRUE(DamageRootPage(file, QStringLiteral("review_marks")));
      else
        ASSERT_TRUE(TRawConnection(file).Exec(QString::fromUtf8(c.Damage)));
    };
    // Damage before the start can be noticed and mended by Open. Damage done after Open stays, so
    // a table dropped then is still missing when the reviews and attempts are read.
    if (!c.WhileOpen) damage();
    TArchive archive(file);
    {
      // Opened in every case but given a transaction only when Held is set. Leaving the block
      // closes it and with it gives up the write lock.
      TRawConnection other(file);
      if (c.Held) {
        // BEGIN IMMEDIATE takes the write lock but lets others read. So the archive can open the
        // file and see that a table is missing, yet cannot create it.
        ASSERT_TRUE(other.Exec(QStringLiteral("BEGIN IMMEDIATE")));
      }
      // The short wait keeps the held-up start from lasting long. The longer one is set again
      // before the later reads and writes.
      archive.SetBusyTimeout(100);
      ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
      archive.SetBusyTimeout(2000);
    }
    if (c.WhileOpen) damage();
    const QString report = archive.TakeSchemaReport();
    // An empty Report in the table demands that nothing is reported. The contains check after it
    // cannot show that, because every string contains the empty one.
    EXPECT_EQ(report.isEmpty(), !*c.Report) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromUtf8(c.Report))) << report.toStdString();
    EXPECT_TRUE(archive.TakeSchemaReport().isEmpty());  // said once

    std::map<int64_t, TStoredReview> reviews;
    // Loading succeeds even when the marks cannot be read: the failure is carried by the review it
    // concerns, so that other reviews can still be shown.
    EXPECT_TRUE(archive.LoadReviews(reviews)) << archive.Error().toStdString();
    EXPECT_EQ(archive.DamagedRows(), c.DamagedRows);
    EXPECT_EQ(reviews.size(), c.Kept < 0 ? 0u : 1u);
    // The EXPECT on the size does not stop the test, so the size is asked again before begin() is
    // dereferenced.
    if (c.Kept >= 0 && reviews.size() == 1) {
      const TStoredReview& back = reviews.begin()->second;
      std::vector<TStoredMark> kept;
      for (int i = 0; i < 3; ++i)
        if (c.Kept >> i & 1) kept.push_back(marks[i]);
      EXPECT_EQ(back.Marks, kept);
      // Damaged() must also hold when no row was bad. With the marks table dropped and created
      // anew, DamagedRows is 0 and the marks simply are not there, yet the review must not pass
      // for one without marks.
      EXPECT_EQ(back.Damaged(), c.Kept != 7);
      // The two counts agree because in these cases the damaged rows are marks. The one case with
      // a damaged review row has Kept -1 and does not come here.
      EXPECT_EQ(back.DamagedMarks, c.DamagedRows);
      EXPECT_TRUE(QString::fromStdString(back.MarksUnreadable).contains(QString::fromUtf8(c.Unreadable)))
          << back.MarksUnreadable;
      EXPECT_EQ(back.MarksUnreadable.empty(), !*c.Unreadable);
    }

    std::vector<TPuzzleAttempt> attempts;
    // A table created anew reads as zero attempts and success. Only a table still missing, -1 in
    // the case, makes the read fail, and then the vector has to be empty.
    EXPECT_EQ(archive.LoadAttempts(attempts), c.Attempts >= 0);
    EXPECT_EQ(int(attempts.size()), std::max(c.Attempts, 0));
    TPuzzleAttempt attempt;
    // Writing must fail in the same cases as reading. The error checked next is therefore that of
    // this last call.
    EXPECT_EQ(archive.RecordAttempt(attempt), c.Attempts >= 0);
    if (c.Attempts < 0) {
      EXPECT_TRUE(archive.Error().contains(QStringLiteral("нет таблицы puzzle_attempts")));
    }

    // Storing the same review again is the way out of the damage. It works when the tables are
    // there and their pages can be read, whatever the rows hold, and it brings back a review that
    // was dropped.
    const bool stored = archive.StoreReview(review);
    EXPECT_EQ(stored, !*c.StoreError);
    if (!stored) {
      const QString error = archive.Error();
      EXPECT_TRUE(error.contains(QString::fromUtf8(c.StoreError))) << error.toStdString();
      // The message carries SQLite's own words in quotes after the program's explanation, so the
      // cause is not lost.
      EXPECT_TRUE(error.contains(QStringLiteral("SQLite: «"))) << error.toStdString();
      EXPECT_FALSE(error.contains(QStringLiteral("без архива"))) << error.toStdString();
      // Nothing new was stored, so the checks of the restored review below do not apply to this
      // case.
      continue;
    }
    EXPECT_TRUE(archive.LoadReviews(reviews));
    EXPECT_EQ(reviews.size(), 1u);
    if (reviews.size() != 1) continue;
    // All three marks are back even where a row had been damaged, so the bad row was replaced
    // along with the others.
    EXPECT_EQ(reviews.begin()->second.Marks, review.Marks);
    EXPECT_FALSE(reviews.begin()->second.Damaged());
  }
}

TEST_F(ArchiveFile, DamagedFileIsReportedAndNotTouched) {
  // The sentence is 31 bytes long, 6200 in all: more than the 100-byte header that SQLite reads
  // first, so the file is refused for its content and not for being too short.
  const QByteArray garbage = QByteArray("This is not a database at all. ").repeated(200);
  WriteBytes(garbage);
  TArchive archive(File);
  EXPECT_FALSE(archive.Open());
  EXPECT_EQ(archive.Fault(), TArchiveFault::Damaged);
  EXPECT_TRUE(archive.Error().contains(QStringLiteral("повреждён")));
  TArchivedGame game = SampleGame(TResult::Draw);
  // After a failed start Record must simply return false. Starting a new database in place of the
  // bad file would show in the comparison of bytes below.
  EXPECT_FALSE(archive.Record(game));
  EXPECT_EQ(ReadBytes(), garbage);
}

TEST_F(ArchiveFile, DamagedMovesComeBackEmpty) {
  {
    TArchive archive(File);
    ASSERT_TRUE(archive.Open());
    TArchivedGame game = SampleGame(TResult::Draw);
    ASSERT_TRUE(archive.Record(game));
  }
  // One statement damages two columns of the only row: cell 99 does not exist, and 77 is no
  // result.
  TRawConnection(File).Exec(QStringLiteral("UPDATE games SET moves = '1 99 2', result = 77"));
  TArchive archive(File);
  std::vector<TArchivedGame> games;
  ASSERT_TRUE(archive.Open());
  ASSERT_TRUE(archive.Load(games));
  ASSERT_EQ(games.size(), 1u);
  // The list is dropped whole. Keeping the readable 1 before the bad cell would show a game that
  // was not played like that.
  EXPECT_TRUE(games[0].Moves.empty());
  // An unknown result is read as Left, so the row adds no win, loss or draw to the statistics.
  EXPECT_EQ(games[0].Result, TResult::Left);
}

TEST_F(ArchiveFile, LockedByAnotherWriterThenFreeAgain) {
  {
    // Creates the schema beforehand, so that the start below meets a finished file and can fail
    // only because of the lock.
    TArchive first(File);
    ASSERT_TRUE(first.Open());
  }
  TArchive archive(File);
  // The lock in this test is held until the test itself gives it up, so a long wait would only
  // delay the expected failures. The timeout is set before Open and has to hold for it.
  archive.SetBusyTimeout(100);
  {
    // Locked already when the program starts: it tries again later.
    TRawConnection other(File);
    // In WAL mode even an exclusive transaction lets others read. Only exclusive locking mode
    // shuts readers out too, which is what makes Open itself fail here.
    ASSERT_TRUE(other.Exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
    ASSERT_TRUE(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
    EXPECT_FALSE(archive.Open());
    EXPECT_EQ(archive.Fault(), TArchiveFault::Locked) << archive.Error().toStdString();
    // The rollback alone does not free the file: in exclusive locking mode the connection keeps
    // its lock until it is closed, at the end of this block.
    other.Exec(QStringLiteral("ROLLBACK"));
  }
  // The same object is opened a second time, so a failed Open must leave it fit for another try.
  ASSERT_TRUE(archive.Open()) << archive.Error().toStdString();
  TArchivedGame game = SampleGame(TResult::PlayerWon);
  {
    TRawConnection other(File);
    // In the ordinary locking mode this blocks writers only. The archive is already open, and it
    // is Record that meets the lock.
    ASSERT_TRUE(other.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
    EXPECT_FALSE(archive.Record(game));
    EXPECT_EQ(archive.Fault(), TArchiveFault::Locked);
    // The id stays 0 after a failed write. With an id already set, the next Record would take the
    // game for one that has a row.
    EXPECT_EQ(game.Id, 0);
    other.Exec(QStringLiteral("ROLLBACK"));
  }
  EXPECT_TRUE(archive.Record(game)) << archive.Error().toStdString();
  // Id 1 shows that the refused attempt left no row behind and that the retry made the first one.
  EXPECT_EQ(game.Id, 1);
}

TEST_F(ArchiveFile, ReadOnlyFileIsReportedAndKeepsItsGames) {
  {
    TArchive archive(File);
    ASSERT_TRUE(archive.Open());
    TArchivedGame game = SampleGame(TResult::PlayerWon);
    ASSERT_TRUE(archive.Record(game));
  }
  // The superuser writes through file modes, so the file is also opened
  // read-only by the driver; an ordinary user meets the file mode itself.
  const bool root = geteuid() == 0;
  if (!root) QFile::setPermissions(File, QFileDevice::ReadOwner);
  TArchive archive(File, root ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
  std::vector<TArchivedGame> games;
  // Either outcome of Open is accepted. If the file opens, reading has to work and the first write
  // has to fail; if it does not, the start has already met the obstacle. Both ways must end in the
  // ReadOnly fault checked after the block.
  if (archive.Open()) {
    EXPECT_TRUE(archive.Load(games));
    EXPECT_EQ(games.size(), 1u);
    TArchivedGame game = SampleGame(TResult::Draw);
    EXPECT_FALSE(archive.Record(game));
  }
  EXPECT_EQ(archive.Fault(), TArchiveFault::ReadOnly) << archive.Error().toStdString();
  EXPECT_TRUE(archive.Error().contains(QStringLiteral("только для чтения")));
  // Write permission is given back before the raw connection opens the file.
  QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  TRawConnection raw(File);
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM games")).toInt(), 1);
}

// Each way the file cannot be opened gets its own cause, and the message
// names the file with its folder (the working folder for a bare name, as it
// was when it has been deleted since).
TEST(ArchiveOpenFaults, MessagesNameTheCauseAndTheFolder) {
  struct TCase {
    const char* Name;
    // Prepares the case in dir (the working folder), returns the name to open
    // and sets the folder the message must name.
    std::function<QString(const QString& dir, QString& folder)> Make;
    const char* Cause;
  };
  const TCase cases[] = {
      {"archive as a folder",
       [](const QString& dir, QString& folder) {
         // The subfolder makes "games.sqlite" itself a folder, and one that is not empty.
         QDir(dir).mkpath(QStringLiteral("games.sqlite/inside"));
         folder = dir;
         return QStringLiteral("games.sqlite");
       },
       "папка, а не файл"},
      {"long working folder",
       [](const QString& dir, QString& folder) {
         folder = dir;
         // Adds 3 * 201 = 603 characters to the path while each single name stays below the 255
         // that file systems usually allow, so the folders can be created and only the whole path
         // is too long.
         for (int i = 0; i < 3; ++i) folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
         QDir().mkpath(folder);
         QDir::setCurrent(folder);
         return QStringLiteral("games.sqlite");
       },
       "длиннее, чем открывает SQLite"},
      {"missing folder",
       [](const QString& dir, QString& folder) {
         // The name to open is relative but the message must give the folder in full, so the
         // working folder has to be put in front of it.
         folder = dir + QStringLiteral("/none");
         return QStringLiteral("none/games.sqlite");
       },
       "папки нет"},
      {"working folder deleted",
       [](const QString& dir, QString& folder) {
         folder = dir + QStringLiteral("/gone");
         QDir().mkpath(folder);
         QDir::setCurrent(folder);
         // On Unix the working folder of a running process can be removed. The process stays in a
         // folder that no longer has a path, while the message must still name the one it had.
         QDir().rmdir(folder);
         return QStringLiteral("games.sqlite");
       },
       "рабочая папка удалена"},
  };
  const QString old = QDir::currentPath();
  for (const TCase& c : cases) {
    QTemporaryDir dir;
    // Set before Make runs, since the relative names in the cases are meant from this folder. Two
    // of the cases then move on to a folder of their own.
    QDir::setCurrent(dir.path());
    QString folder;
    const QString name = c.Make(dir.path(), folder);
    {
      // Created after Make, so the constructor already finds the working folder as the case left
      // it, deleted included. The block ends the archive before the working folder is changed
      // back.
      TArchive archive(name);
      EXPECT_FALSE(archive.Open()) << c.Name;
      const std::string error = archive.Error().toStdString();
      EXPECT_EQ(archive.Fault(), TArchiveFault::CannotOpen) << c.Name << ": " << error;
      EXPECT_TRUE(archive.Error().contains(QString::fromUtf8(c.Cause))) << c.Name << ": " << error;
      EXPECT_FALSE(archive.Error().contains(QStringLiteral("только для чтения"))) << c.Name << ": " << error;
      // Checks the name, the opening bracket and the start of the folder. What follows the folder
      // in the message is left free.
      EXPECT_TRUE(archive.Error().contains(QStringLiteral("games.sqlite (") + folder)) << c.Name << ": " << error;
    }
    // Goes back before the temporary folder is removed at the end of the loop body, so no later
    // case starts in a folder that is gone.
    QDir::setCurrent(old);
  }
}

TEST_F(ArchiveFile, TwoWritersAtOnceKeepEveryGameAndAWholeFile) {
  constexpr int PerWriter = 150;
  // Each thread makes its own TArchive inside the lambda, because a Qt database connection may be
  // used only in the thread that created it. Failures are counted, not asserted, so the checks
  // stay in the main thread.
  auto writer = [this](uint8_t opener, int* failures) {
    TArchive archive(File);
    // The file does not exist yet, so the two threads also compete to create the schema. A writer
    // that cannot open counts all its games as failed.
    if (!archive.Open()) {
      *failures = PerWriter;
      return;
    }
    for (int i = 0; i < PerWriter; ++i) {
      // With 150 games, i % 64 keeps the single move a valid cell.
      TArchivedGame game = SampleGame(TResult::PlayerWon, {uint8_t(i % 64)});
      // The opener serves as the writer's signature: the two counts at the end tell the rows of
      // the threads apart by computer_first.
      game.ComputerFirst = opener;
      if (!archive.Record(game)) ++*failures;
    }
  };
  // One counter for each thread, so they share nothing while running. The main thread reads the
  // counters only after both joins.
  int failures[2] = {0, 0};
  std::thread a(writer, 0, &failures[0]);
  std::thread b(writer, 1, &failures[1]);
  a.join();
  b.join();
  EXPECT_EQ(failures[0], 0);
  EXPECT_EQ(failures[1], 0);
  TRawConnection raw(File);
  // SQLite answers with the single row "ok" when it finds nothing wrong and with a list of
  // problems otherwise.
  EXPECT_EQ(raw.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM games WHERE computer_first = 0")).toInt(), PerWriter);
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM games WHERE computer_first = 1")).toInt(), PerWriter);
}

// The tests need a main of their own for the Qt application object. The test defined below it
// still runs, since TEST_F registers its test before main is entered.
int main(int argc, char** argv) {
  // Must exist before the first database is opened: Qt finds its SQL driver plugins through the
  // application object.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The lessons done survive closing the file; a lesson done again keeps its
// first time; a file that cannot be written says so and loses nothing.
TEST_F(ArchiveFile, LessonsDoneSurviveReopeningAndAReadOnlyFile) {
  {
    TArchive archive(File);
    ASSERT_TRUE(archive.Open());
    // The stale entry must be gone after loading, which shows that the map is replaced and not
    // added to, even when there is nothing to read.
    std::map<std::string, int64_t> done{{"stale", 1}};
    ASSERT_TRUE(archive.LoadLessons(done));  // no table yet
    EXPECT_TRUE(done.empty());
    ASSERT_TRUE(archive.RecordLesson("block", 1000)) << archive.Error().toStdString();
    ASSERT_TRUE(archive.RecordLesson("chain", 2000));
    // The second time for "block" succeeds but must not change the stored 1000, as the comparison
    // after reopening shows.
    ASSERT_TRUE(archive.RecordLesson("block", 3000));
  }
  const std::map<std::string, int64_t> stored{{"block", 1000}, {"chain", 2000}};
  {
    TArchive archive(File);
    ASSERT_TRUE(archive.Open());
    std::map<std::string, int64_t> done;
    ASSERT_TRUE(archive.LoadLessons(done));
    EXPECT_EQ(done, stored);
  }
  const bool root = geteuid() == 0;
  if (!root) QFile::setPermissions(File, QFileDevice::ReadOwner);
  TArchive archive(File, root ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
  // If the read-only file cannot be opened at all, this block is skipped and only the row count at
  // the end is checked.
  if (archive.Open()) {
    std::map<std::string, int64_t> done;
    EXPECT_TRUE(archive.LoadLessons(done));
    EXPECT_EQ(done, stored);
    // A lesson not stored before, so success would need a new row. Repeating a known one could
    // pass without any change to the file.
    EXPECT_FALSE(archive.RecordLesson("layer-line", 4000));
    EXPECT_FALSE(archive.Error().isEmpty());
  }
  QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  TRawConnection raw(File);
  // Still the two lessons from the start: the refused write added nothing.
  EXPECT_EQ(raw.Value(QStringLiteral("SELECT count(*) FROM lessons_done")).toInt(), 2);
}
