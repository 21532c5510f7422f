#include <gtest/gtest.h>

#include <stdexcept>

#include "model/lines.h"
#include "engine/quiet.h"
#include "engine/review.h"
#include "proof_replay.h"

using namespace engine;

namespace {

struct TExpected {
  int Move;  // from 1
  bool Missed, Fatal;
};

// Short games with the marks they must get; every other move is unmarked.
// X on 1, 2, 4, 8 forks at 0 (lines to 3 and 12); O's 59 and 63 with 51 and
// 55 empty, beside 54 and 45, give O a long chain once X looks away.
const struct {
  const char* Name;
  std::vector<uint8_t> Moves;
  std::vector<TExpected> Marks;
} Games[] = {
    // Two threes, each blocked at once; no chain of threes wins for either
    // side, but X's 32 leaves O a quiet move's win (O's 48 is that move) that
    // 23 would have denied.
    {"a quiet move's win", {0, 21, 1, 42, 2, 3, 16, 63, 32, 48}, {{9, false, true}}},
    // O lets the fork stand (fatal: 0 denies it); X plays elsewhere (missed),
    // taking 51 so that O has no chain of its own; O then takes 0.
    {"fatal, then a missed win", {1, 63, 2, 54, 4, 45, 8, 59, 51, 0}, {{8, false, true}, {9, true, false}}},
    // X's 33 misses the fork and leaves O's chain standing: both marks.
    {"a missed win that is fatal too", {1, 63, 2, 54, 4, 45, 8, 59, 33}, {{8, false, true}, {9, true, true}}},
    // O's three lines through 3, 48 and 63 win whatever X's 11th move is:
    // no fatal mark there; O's 12th move lets the win go.
    {"already lost", {0, 21, 1, 42, 2, 3, 16, 63, 32, 48, 5, 10}, {{9, false, true}, {12, true, false}}},
};

uint64_t Planes(const std::vector<uint8_t>& moves, std::size_t count, int side) {
  uint64_t own = 0;
  for (std::size_t i = side; i < count; i += 2) own |= CellBit(moves[i]);
  return own;
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& moves, std::size_t n) {
  return {moves.begin(), moves.begin() + std::ptrdiff_t(n)};
}

}  // namespace

TEST(Review, GamesGetTheirMarks) {
  for (const auto& game : Games) {
    SCOPED_TRACE(game.Name);
    const TReview review = ReviewGame(game.Moves);
    ASSERT_EQ(review.Moves.size(), game.Moves.size());
    for (std::size_t i = 0; i < game.Moves.size(); ++i) {
      TExpected want{int(i + 1), false, false};
      for (const TExpected& e : game.Marks)
        if (e.Move == int(i + 1)) want = e;
      const TMoveReview& r = review.Moves[i];
      EXPECT_EQ(r.Move, game.Moves[i]);
      EXPECT_EQ(r.Side, i % 2 ? 2 : 1);
      EXPECT_EQ(r.MissedWin, want.Missed) << "move " << i + 1;
      EXPECT_EQ(r.Fatal, want.Fatal) << "move " << i + 1;
      EXPECT_FALSE(r.MissedBounded || r.FatalBounded) << "move " << i + 1;
    }
  }
}

// Every mark carries its proof: the missed win replays from the position
// before the move and does not start with the move played; the opponent's
// win replays from the position after it; the move offered instead leaves
// the opponent no win that the search finds.
TEST(Review, EveryMarkIsBackedByItsProof) {
  for (const auto& game : Games) {
    SCOPED_TRACE(game.Name);
    const TReview review = ReviewGame(game.Moves);
    for (std::size_t i = 0; i < review.Moves.size(); ++i) {
      const TMoveReview& r = review.Moves[i];
      if (r.MissedWin && r.MissedQuiet.Empty()) {
        EXPECT_TRUE(ReplayWins(Prefix(game.Moves, i), r.Missed)) << "move " << i + 1;
        EXPECT_NE(r.Missed.First(), r.Move);
      }
      if (r.MissedWin && !r.MissedQuiet.Empty()) {
        EXPECT_TRUE(r.Missed.Empty()) << "move " << i + 1;
        EXPECT_TRUE(ReplayQuietWins(Prefix(game.Moves, i), r.MissedQuiet)) << "move " << i + 1;
        EXPECT_NE(r.MissedQuiet.Quiet, r.Move);
      }
      if (r.Fatal) {
        if (r.RefutationQuiet.Empty()) {
          EXPECT_TRUE(ReplayWins(Prefix(game.Moves, i + 1), r.Refutation)) << "move " << i + 1;
        } else {
          EXPECT_TRUE(r.Refutation.Empty()) << "move " << i + 1;
          EXPECT_TRUE(ReplayQuietWins(Prefix(game.Moves, i + 1), r.RefutationQuiet)) << "move " << i + 1;
        }
        ASSERT_NE(r.Instead, NoCell);
        EXPECT_NE(r.Instead, r.Move);
        const uint64_t own = Planes(game.Moves, i, int(i % 2)), other = Planes(game.Moves, i, 1 - int(i % 2));
        ASSERT_FALSE((own | other) & CellBit(r.Instead));
        const TWinSearch answer = FindWin(other, own | CellBit(r.Instead), review.Nodes);
        EXPECT_FALSE(answer.Found || answer.HitLimit) << "move " << i + 1 << " instead at " << int(r.Instead);
        if (!r.RefutationQuiet.Empty()) {
          TQuietWinSearch quiet(review.Nodes);
          EXPECT_EQ(quiet.Solve(other, own | CellBit(r.Instead)), NoCell) << "move " << i + 1;
          EXPECT_FALSE(quiet.HitLimit()) << "move " << i + 1;
        }
      }
    }
  }
}

// The fork at 0: its proof, and the move O should have played.
TEST(Review, FatalMoveNamesTheForkAndItsCure) {
  const TReview review = ReviewGame(Games[1].Moves);
  const TMoveReview& r = review.Moves[7];
  EXPECT_EQ(ProofText(r.Refutation), "0 => 3 12");
  EXPECT_EQ(r.Refutation.Threes(), 1);
  EXPECT_EQ(ProofText(review.Moves[8].Missed), "0 => 3 12");
}

// A game lost already: after the move the opponent wins by force, but so it
// would after every other move.
TEST(Review, NoFatalMarkWhenEveryMoveLoses) {
  const std::vector<uint8_t>& moves = Games[3].Moves;
  const uint64_t x = Planes(moves, 10, 0), o = Planes(moves, 10, 1);
  for (uint64_t c = ~(x | o); c; c &= c - 1) {
    const uint8_t cell = uint8_t(std::countr_zero(c));
    ASSERT_FALSE(CompletedLines(x, cell));
    EXPECT_TRUE(FindWin(o, x | CellBit(cell), ReviewNodes).Found) << "X " << int(cell);
  }
  EXPECT_FALSE(ReviewGame(moves).Moves[10].Fatal);
}

TEST(Review, KeepingTheWin) {
  // X to move with the fork at 0 (the position before move 9 above).
  const std::vector<uint8_t> moves{1, 63, 2, 54, 4, 45, 8, 59};
  const uint64_t x = Planes(moves, 8, 0), o = Planes(moves, 8, 1);
  const struct {
    uint8_t Move;
    bool Keeps;
    const char* Why;
  } cases[] = {
      {0, true, "the double threat itself"},
      {3, false, "a three whose block at 0 kills the fork"},
      {33, false, "a quiet move"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeepsWin(x, o, c.Move, ReviewNodes), c.Keeps) << c.Why;
  // A line completed at once keeps it, and a three whose block leaves a
  // proved win keeps it with that win as the continuation.
  EXPECT_TRUE(KeepsWin(x | CellBit(0), o | CellBit(12), 3, ReviewNodes));
  TWinProof next;
  // X on 4 and 20: 36 makes a three elsewhere, and the block at 52 leaves the fork.
  const uint64_t x2 = x | CellBit(20), o2 = o | CellBit(9);
  ASSERT_TRUE(KeepsWin(x2, o2, 36, ReviewNodes, &next));
  EXPECT_TRUE(ReplayWins({1, 63, 2, 54, 4, 45, 8, 59, 20, 9, 36, 52}, next));
}

// After X 26, 25, 42, 43 and O 15, 27, 59 and O's next move: where X, to
// move, has no chain of threes but a quiet move that wins. Each proof found
// replays against every reply; where none holds for want of a win, the
// search finished.
TEST(Review, QuietWinsOfSmallPositions) {
  const std::vector<uint8_t> start{26, 15, 25, 27, 42, 59, 43};
  const struct {
    uint8_t Reply;  // O's fourth move
    bool Wins;
  } cases[] = {
      {0, true},   {63, true},                // the reply leaves X a quiet move that wins
      {40, false}, {41, false}, {60, false},  // the reply holds: X has no such move
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> moves = start;
    moves.push_back(c.Reply);
    const uint64_t x = Planes(moves, moves.size(), 0), o = Planes(moves, moves.size(), 1);
    ASSERT_FALSE(FindWin(x, o, ReviewNodes).Found) << int(c.Reply);
    const TQuietSearch found = FindQuietWin(x, o, ReviewNodes);
    EXPECT_EQ(found.Found, c.Wins) << int(c.Reply);
    EXPECT_FALSE(found.HitLimit) << int(c.Reply);
    if (!found.Found) continue;
    EXPECT_TRUE(ReplayQuietWins(moves, found.Proof)) << int(c.Reply);
    // The proof of that quiet move alone is the same.
    EXPECT_TRUE(QuietWinBy(x, o, found.Proof.Quiet, ReviewNodes).Found) << int(c.Reply);
  }
}

// The checker refuses a proof that does not hold against some reply: a
// threatened chain that one defence breaks, with that defence's answer gone.
TEST(Review, QuietProofCheckerFindsTheUnansweredDefence) {
  const std::vector<uint8_t> moves{26, 15, 25, 27, 42, 59, 43, 0};
  const TQuietSearch found = FindQuietWin(Planes(moves, 8, 0), Planes(moves, 8, 1), ReviewNodes);
  ASSERT_TRUE(found.Found);
  ASSERT_TRUE(ReplayQuietWins(moves, found.Proof));
  bool nested = false;
  for (const TQuietAnswer& a : found.Proof.Answers) nested = nested || !a.Then.empty();
  EXPECT_TRUE(nested) << "a reply that makes a three is answered by its block";
  for (std::size_t k = 0; k < found.Proof.Answers.size(); ++k) {
    TQuietProof cut = found.Proof;
    cut.Answers.erase(cut.Answers.begin() + std::ptrdiff_t(k));
    EXPECT_FALSE(ReplayQuietWins(moves, cut)) << "answer to " << int(found.Proof.Answers[k].Reply) << " removed";
  }
  TQuietProof moved = found.Proof;
  moved.Quiet = moved.Threat.First();  // a three is no quiet move
  EXPECT_FALSE(ReplayQuietWins(moves, moved));
}

// O's fourth move at 0 gives X a quiet move's win that 40 would have denied;
// X then plays elsewhere and lets it go.
TEST(Review, QuietWinMarks) {
  const std::vector<uint8_t> moves{26, 15, 25, 27, 42, 59, 43, 0, 7};
  const TReview review = ReviewGame(moves);
  const TMoveReview& fatal = review.Moves[7];
  EXPECT_TRUE(fatal.Fatal);
  EXPECT_FALSE(fatal.MissedWin);
  ASSERT_FALSE(fatal.RefutationQuiet.Empty());
  EXPECT_TRUE(fatal.Refutation.Empty());
  EXPECT_TRUE(ReplayQuietWins(Prefix(moves, 8), fatal.RefutationQuiet));
  // The line a window steps through: the quiet move, a defence beaten by a
  // chain (here not the one on the threatened chain's first cell, which
  // makes a three and is beaten by its block), and that chain.
  TWinProof line = fatal.RefutationQuiet.MainLine();
  ASSERT_GE(line.Moves.size(), 3u);
  EXPECT_EQ(line.Moves[0], fatal.RefutationQuiet.Quiet);
  ASSERT_NE(fatal.RefutationQuiet.Main(), nullptr);
  EXPECT_EQ(line.Moves[1], fatal.RefutationQuiet.Main()->Reply);
  std::vector<uint8_t> shown = Prefix(moves, 8);
  shown.insert(shown.end(), line.Moves.begin(), line.Moves.begin() + 2);
  line.Moves.erase(line.Moves.begin(), line.Moves.begin() + 2);
  EXPECT_TRUE(ReplayWins(shown, line));
  ASSERT_NE(fatal.Instead, NoCell);
  EXPECT_FALSE(FindQuietWin(Planes(moves, 7, 0), Planes(moves, 7, 1) | CellBit(fatal.Instead), ReviewNodes).Found);
  const TMoveReview& missed = review.Moves[8];
  EXPECT_TRUE(missed.MissedWin);
  ASSERT_FALSE(missed.MissedQuiet.Empty());
  EXPECT_TRUE(ReplayQuietWins(Prefix(moves, 8), missed.MissedQuiet));
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(review.Moves[i].Mark(), TMark::None) << "move " << i + 1;
  // The quiet move itself keeps the win: no mark.
  std::vector<uint8_t> kept = Prefix(moves, 8);
  kept.push_back(missed.MissedQuiet.Quiet);
  EXPECT_FALSE(ReviewGame(kept).Moves[8].MissedWin);
}

TEST(Review, SameMarksEveryTimeAndNoneOnTheEmptyGame) {
  const std::vector<uint8_t>& moves = Games[2].Moves;
  const TReview a = ReviewGame(moves), b = ReviewGame(moves, ReviewNodes);
  ASSERT_EQ(a.Moves.size(), b.Moves.size());
  for (std::size_t i = 0; i < a.Moves.size(); ++i) {
    EXPECT_EQ(ProofText(a.Moves[i].Missed), ProofText(b.Moves[i].Missed));
    EXPECT_EQ(ProofText(a.Moves[i].Refutation), ProofText(b.Moves[i].Refutation));
    EXPECT_EQ(a.Moves[i].Instead, b.Moves[i].Instead);
  }
  EXPECT_TRUE(ReviewGame({}).Moves.empty());
}

// The window's form: each move told as it is reviewed, with the marks of
// the whole review, and a review stopped on request keeps what was done.
TEST(Review, TellsEveryMoveAndStopsWhenAsked) {
  const std::vector<uint8_t>& moves = Games[2].Moves;
  const TReview whole = ReviewGame(moves);
  for (const std::size_t stopAfter : {std::size_t(3), moves.size()}) {
    std::vector<TMoveReview> told;
    const TReview part = ReviewGame(moves, ReviewNodes, [&](const TMoveReview& r) {
      told.push_back(r);
      return told.size() < stopAfter;
    });
    ASSERT_EQ(told.size(), stopAfter);
    ASSERT_EQ(part.Moves.size(), stopAfter);
    for (std::size_t i = 0; i < stopAfter; ++i) {
      EXPECT_EQ(told[i].Move, whole.Moves[i].Move);
      EXPECT_EQ(told[i].Mark(), whole.Moves[i].Mark());
      EXPECT_EQ(ProofText(told[i].Refutation), ProofText(whole.Moves[i].Refutation));
      EXPECT_EQ(part.Moves[i].Fatal, whole.Moves[i].Fatal);
    }
  }
}

TEST(Review, IllegalMoveListsAreRefused) {
  const struct {
    std::vector<uint8_t> Moves;
    std::size_t Bad;
  } cases[] = {
      {{0, 64}, 1},
      {{5, 6, 5}, 2},
      {{0, 16, 1, 17, 2, 18, 3, 19}, 7},  // X completed 0..3 at move 7
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstIllegalMove(c.Moves), c.Bad);
    EXPECT_THROW(ReviewGame(c.Moves), std::invalid_argument);
  }
  EXPECT_EQ(FirstIllegalMove({0, 16, 1, 17, 2, 18, 3}), std::nullopt);
}
