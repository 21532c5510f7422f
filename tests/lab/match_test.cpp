// `match`: the computer against random, greedy and a child engine.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "labrun.h"
#include "model/position.h"

namespace {

// One result row of the match table. Rows are keyed by who opens the game, while wins, draws and
// losses are counted from the computer's side throughout: a loss in the "opponent" row is a game
// the opponent opened and the computer lost. The zeros only matter while a line is being parsed; a
// row is stored once its four numbers have been read.
struct TRow {
  unsigned Games = 0, Wins = 0, Draws = 0, Losses = 0;
};

// The rows "computer", "opponent" and "total" of the match table.
std::map<std::string, TRow> Table(const std::string& out) {
  std::map<std::string, TRow> rows;
  for (const std::string& line : TLabResult::Lines(out)) {
    std::istringstream in(line);
    std::string name;
    TRow row;
    std::string rest;
    if (in >> name >> row.Games >> row.Wins >> row.Draws >> row.Losses && !(in >> rest) &&
        (name == "computer" || name == "opponent" || name == "total"))
      rows[name] = row;
  }
  return rows;
}

// Checks the sums that hold whatever the play was like. The computer opens the first game and the
// openings alternate, so an odd count gives it the extra one: 1 game splits into 1 and 0, 300 into
// 150 and 150. Draws need no check of their own across the rows, since they follow from games,
// wins and losses.
void ExpectConsistent(const std::map<std::string, TRow>& rows, unsigned games) {
  // Table() stores no other names, so a size of 3 means all three rows are there. A failure here
  // returns from this helper only; the calling test goes on, and its own rows.at() throws for a
  // missing row.
  ASSERT_EQ(rows.size(), 3u);
  const TRow& c = rows.at("computer");
  const TRow& o = rows.at("opponent");
  const TRow& t = rows.at("total");
  EXPECT_EQ(c.Games, (games + 1) / 2);
  EXPECT_EQ(o.Games, games / 2);
  EXPECT_EQ(t.Games, games);
  for (const TRow* r : {&c, &o, &t}) EXPECT_EQ(r->Wins + r->Draws + r->Losses, r->Games);
  EXPECT_EQ(t.Wins, c.Wins + o.Wins);
  EXPECT_EQ(t.Losses, c.Losses + o.Losses);
}

TEST(LabMatch, ComputerBeatsRandomNearlyAlways) {
  const unsigned games = 300;
  const TLabResult r = RunLab({"match", "--games", std::to_string(games), "--opponent", "random", "--seed", "1"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "") << "no progress line when stderr is not a terminal";
  const auto rows = Table(r.Out);
  ExpectConsistent(rows, games);
  // Multiplied before divided, as these are whole numbers: 300 * 9 / 10 asks for 270 wins, while 9
  // / 10 taken first would ask for 0.
  EXPECT_GE(rows.at("total").Wins, games * 9 / 10) << r.Out;
}

TEST(LabMatch, ComputerBeatsGreedyMostly) {
  const unsigned games = 100;
  const TLabResult r = RunLab({"match", "--games", std::to_string(games), "--opponent", "greedy", "--seed", "2"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto rows = Table(r.Out);
  ExpectConsistent(rows, games);
  EXPECT_GE(rows.at("total").Wins, games * 3 / 4) << r.Out;
}

TEST(LabMatch, AgainstItselfThroughAChildProcess) {
  // The child is this very tool speaking the play protocol; the path goes in
  // single quotes, as a command with blanks in it would need.
  const unsigned games = 12;
  // The inner --seed belongs to the child and the outer one to the match. Both have to be fixed
  // for the repeat at the end to give the same row.
  const std::string command = std::string("'") + ZORVEL_LAB + "' play --seed 4";
  const TLabResult r = RunLab({"match", "--games", std::to_string(games), "--opponent", command, "--seed", "3"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  const auto rows = Table(r.Out);
  ExpectConsistent(rows, games);
  // Neither side is a pushover: the same engine wins some and loses some.
  EXPECT_LT(rows.at("total").Wins, games) << r.Out;
  // Together with the check above this allows 1 to 11 wins out of 12; draws count for neither
  // side.
  EXPECT_GT(rows.at("total").Wins, 0u) << r.Out;
  // Deterministic for fixed seeds on both sides.
  EXPECT_EQ(RunLab({"match", "--games", std::to_string(games), "--opponent", command, "--seed", "3"}).OutLines()[2],
            r.OutLines()[2]);
}

TEST(LabMatch, MasterOpeningWinsEveryGameAndNeverLosesToTheWeak) {
  // By a fixed work per move, so that the games are the same on any machine.
  const struct {
    const char* Opponent;
    unsigned Games;
    // Where this is false, the games opened by the opponent only have to add up; their results are
    // left open.
    bool SecondAlwaysWins;  // "Мастер" as the second player wins these too
  } cases[] = {
      {"random", 6, true}, {"greedy", 6, true}, {"search:2", 4, false}, {"learning", 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Opponent);
    const TLabResult r = RunLab({"match", "--level", "master", "--nodes", "5000", "--games", std::to_string(c.Games),
                                 "--opponent", c.Opponent, "--seed", "5"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.OutLines().at(0), "computer: Мастер");
    const auto rows = Table(r.Out);
    ExpectConsistent(rows, c.Games);
    // Openings alternate, so this row holds 3 of 6 games or 2 of 4, and a single draw in it fails
    // the test.
    EXPECT_EQ(rows.at("computer").Wins, rows.at("computer").Games) << r.Out;
    if (c.SecondAlwaysWins) {
      EXPECT_EQ(rows.at("opponent").Wins, rows.at("opponent").Games) << r.Out;
    }
  }
}

TEST(LabMatch, MasterAndSearchAsOpponentsOfTheLearningComputer) {
  // The cascade opening against "Мастер" loses; search:N is a real player.
  const TLabResult master = RunLab({"match", "--games", "2", "--opponent", "master", "--nodes", "5000", "--seed", "6"});
  ASSERT_EQ(master.Status, 0) << master.Err;
  const auto rows = Table(master.Out);
  ExpectConsistent(rows, 2);
  // Of two games the opponent opens one, so its row holds a single game, and the computer's loss
  // there is the win of "Мастер".
  EXPECT_EQ(rows.at("opponent").Losses, 1u) << "Мастер opening wins: " << master.Out;
  const TLabResult search = RunLab({"match", "--games", "2", "--opponent", "search:1", "--seed", "6"});
  ASSERT_EQ(search.Status, 0) << search.Err;
  ExpectConsistent(Table(search.Out), 2);
  // Both numbers just outside the range, a missing number and a non-number are refused as wrong
  // usage with status 2, and the message shows the expected form. Status 1 is for a run that fails
  // after its arguments were accepted.
  for (const char* wrong : {"search:0", "search:9", "search:", "search:x"}) {
    const TLabResult r = RunLab({"match", "--games", "1", "--opponent", wrong});
    EXPECT_EQ(r.Status, 2) << wrong;
    EXPECT_NE(r.Err.find("search:N"), std::string::npos) << r.Err;
  }
  EXPECT_EQ(RunLab({"match", "--games", "1", "--opponent", "learning"}).Status, 2) << "that is selfplay";
}

TEST(LabMatch, MctsOpponentPlaysRepeatableGames) {
  TTempDir dir;
  std::string played[2];
  for (std::string& games : played) {
    // Both passes write to the same name, so the second must replace the file: appended games
    // would make its text differ from the first.
    const std::string file = dir.File("games.txt");
    const TLabResult r = RunLab({"match", "--level", "master", "--opponent", "mcts:1", "--games", "2", "--seed", "1",
                                 "--nodes", "20000", "--games-out", file});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto rows = Table(r.Out);
    ExpectConsistent(rows, 2);
    EXPECT_EQ(rows.at("computer").Wins, 1u) << "Мастер opening wins: " << r.Out;
    // The opener plays X. With two games the opponent is O in the first and X in the second, so
    // there are move times to report for both sides.
    for (const char* side : {"X", "O"})
      EXPECT_NE(r.Out.find(std::string("opponent's moves as ") + side + ": median"), std::string::npos) << r.Out;
    // Read before the next pass writes over the file.
    games = ReadText(file);
  }
  EXPECT_EQ(TLabResult::Lines(played[0]).size(), 2u);
  EXPECT_EQ(played[1], played[0]) << "the same seed, the same games";
  for (const char* wrong : {"mcts:0", "mcts:x", "mcts:", "mcts:10001", "mcts:-1", "mcts:5k"}) {
    const TLabResult r = RunLab({"match", "--games", "1", "--opponent", wrong});
    EXPECT_EQ(r.Status, 2) << wrong;
    EXPECT_NE(r.Err.find("mcts:N"), std::string::npos) << r.Err;
  }
}

TEST(LabMatch, LevelsMeetByName) {
  // The learning level stays the game's computer (it learns as such), so a
  // level playing it takes the other side and the rows are turned round.
  const struct {
    const char* Level;
    const char* Opponent;
  } cases[] = {{"amateur", "novice"}, {"novice", "amateur"}, {"expert", "learning"},
               {"learning", "expert"}, {"master", "expert"}, {"expert", "master"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Level) + " against " + c.Opponent);
    // Kept in a variable because the same arguments run twice: the second run must give the same
    // wins in both opening rows.
    const std::vector<std::string> args = {"match", "--level", c.Level, "--opponent", c.Opponent, "--games", "4",
                                           "--nodes", "5000", "--seed", "8"};
    const TLabResult r = RunLab(args);
    ASSERT_EQ(r.Status, 0) << r.Err;
    const auto rows = Table(r.Out);
    ExpectConsistent(rows, 4);
    if (std::string(c.Level) != "learning") { EXPECT_NE(r.OutLines().at(0).find("computer: "), std::string::npos); }
    // Two of the four games are opened by each side. A "master" that opens wins both of its own,
    // which shows as 2 wins in the computer's row or, in the next check, as 2 losses in the
    // opponent's.
    if (std::string(c.Level) == "master") { EXPECT_EQ(rows.at("computer").Wins, 2u) << r.Out; }
    if (std::string(c.Opponent) == "master") { EXPECT_EQ(rows.at("opponent").Losses, 2u) << r.Out; }
    const TLabResult again = RunLab(args);
    EXPECT_EQ(Table(again.Out).at("computer").Wins, rows.at("computer").Wins);
    EXPECT_EQ(Table(again.Out).at("opponent").Wins, rows.at("opponent").Wins);
  }
  EXPECT_EQ(RunLab({"match", "--level", "grandmaster", "--opponent", "random", "--games", "1"}).Status, 2);
}

TEST(LabLadder, ATableRowForEachLevelAndTheOneBelow) {
  const TLabResult r = RunLab({"ladder", "--games", "2", "--jobs", "2", "--nodes", "5000", "--seed", "3"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const std::vector<std::string> rows = {"| Любитель (amateur) | Новичок (novice) | 2 |",
                                         "| Обучаемый (learning) | Любитель (amateur) | 2 |",
                                         "| Знаток (expert) | Обучаемый (learning) | 2 |",
                                         "| Мастер (master) | Знаток (expert) | 2 |"};
  const auto lines = r.OutLines();
  ASSERT_GE(lines.size(), 2 + rows.size()) << r.Out;
  // Two lines stand above the first row, hence 2 + i. rfind(..., 0) compares the start of the line
  // only: the names and the game count are fixed, while the results after them are not tested.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(lines[2 + i].rfind(rows[i], 0), 0u) << lines[2 + i];
}

// Each command goes wrong at a different stage: starting, splitting the command line, the first
// answer, or a move. The last script says "ok" to everything but "go", which it answers with cell
// 0 regardless of the board, so by its second "go" at the latest that cell is occupied.
TEST(LabMatch, BrokenOpponentsAreReportedNotHung) {
  const struct {
    const char* Name;
    std::string Command;
    const char* Says;
  } cases[] = {
      {"no such program", "/nonexistent/engine", "cannot start"},
      {"unterminated quote", "'engine", "unterminated"},
      {"echoes its input", "cat", "answered 'new' to 'new'"},
      {"reads a line and ends", "sh -c 'read l'", "ended its output"},
      {"never answers", "sh -c 'read l; sleep 30'", "no answer within 300 ms"},
      {"plays a taken cell", "sh -c 'while read l; do case $l in go) echo move 0;; *) echo ok;; esac; done'",
       "cell 0, which is taken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The timeout is in milliseconds and reappears in the expected text "no answer within 300 ms";
    // change the two together.
    const TLabResult r = RunLab({"match", "--games", "2", "--opponent", c.Command, "--seed", "1", "--timeout", "300"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
  }
}

}  // namespace

// --games-out writes the games as they were played: who opened each, its
// result, and moves that replay to that result on a plain board.
TEST(LabMatch, GamesOutHoldsEveryGameAsPlayed) {
  TTempDir dir;
  const std::string file = dir.File("games.txt");
  const TLabResult r = RunLab({"match", "--level", "master", "--nodes", "5000", "--games", "4", "--opponent", "greedy",
                               "--seed", "5", "--games-out", file});
  ASSERT_EQ(r.Status, 0) << r.Err;
  const auto lines = TLabResult::Lines(ReadText(file));
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t g = 0; g < lines.size(); ++g) {
    SCOPED_TRACE(lines[g]);
    std::istringstream in(lines[g]);
    std::string opener, result;
    in >> opener >> result;
    EXPECT_EQ(opener, g % 2 == 0 ? "computer" : "opponent");
    TPosition board;
    int cell = -1, moves = 0;
    // 'D' means "no line completed yet" during the replay and "draw" once it is over.
    char winner = 'D';
    while (in >> cell) {
      // The range is tested before the cast, as -1 would turn into 255. The test on winner rejects
      // any move written after the one that completed a line.
      ASSERT_TRUE(cell >= 0 && cell < 64 && board.CellAt(uint8_t(cell)) == 0 && winner == 'D') << "move " << moves + 1;
      // Asked before Play(), while the cell is still free and SideToMove() is still the side
      // making this move.
      if (board.MoveCompletesLine(uint8_t(cell), board.SideToMove())) winner = board.SideToMove() == 1 ? 'X' : 'O';
      board.Play(uint8_t(cell));
      ++moves;
    }
    EXPECT_EQ(result, std::string(1, winner));
    // A game without a winner must fill all 64 cells, so a record cut short does not pass as a
    // draw.
    EXPECT_TRUE(winner != 'D' || moves == 64);
  }
  // The learning computer's games are not written: refused, not ignored.
  EXPECT_EQ(RunLab({"match", "--games", "1", "--opponent", "random", "--games-out", file}).Status, 2);
}
