#include "engine/review.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "engine/quiet.h"
#include "model/lines.h"

namespace engine {

std::optional<std::size_t> FirstIllegalMove(const std::vector<uint8_t>& moves) {
  uint64_t planes[2] = {0, 0};
  bool over = false;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const uint8_t cell = moves[i];
    if (over || cell >= 64 || ((planes[0] | planes[1]) & CellBit(cell))) return i;
    uint64_t& own = planes[i % 2];
    over = CompletedLines(own, cell) != 0;
    own |= CellBit(cell);
  }
  return std::nullopt;
}

bool KeepsWin(uint64_t own, uint64_t other, uint8_t move, uint64_t nodes, TWinProof* continuation, bool* bounded) {
  if (continuation) *continuation = {};
  if (bounded) *bounded = false;
  if (CompletedLines(own, move)) return true;
  if (CompletingCells(other, own) & ~CellBit(move)) return false;  // the opponent completes its line
  own |= CellBit(move);
  const uint64_t threats = CompletingCells(own, other);
  if (!threats) return false;  // a free move for the opponent
  if (std::popcount(threats) >= 2) return true;
  const TWinSearch after = FindWin(own, other | threats, nodes);
  if (after.Found) {
    if (continuation) *continuation = after.Proof;
    return true;
  }
  if (bounded) *bounded = after.HitLimit;
  return false;
}

const TQuietAnswer* TQuietProof::Main() const {
  const TQuietAnswer* chain = nullptr;
  for (const TQuietAnswer& a : Answers)
    if (!a.Win.Empty()) {
      if (a.Reply == Threat.First()) return &a;
      if (!chain) chain = &a;
    }
  return chain;
}

TWinProof TQuietProof::MainLine() const {
  TWinProof line;
  const TQuietAnswer* main = Main();
  if (!main && !Answers.empty()) main = &Answers.front();
  if (Empty() || !main) return line;
  const TWinProof rest = main->Win.Empty() && !main->Then.empty() ? main->Then.front().MainLine() : main->Win;
  line.Moves = {Quiet, main->Reply};
  line.Moves.insert(line.Moves.end(), rest.Moves.begin(), rest.Moves.end());
  line.Finish = rest.Finish;
  line.Completed = rest.Completed;
  return line;
}

namespace {

// The defender's threes and their blocks nest no deeper than this.
constexpr int QuietBlocks = 8;

TQuietSearch ProveQuietWin(uint64_t own, uint64_t other, uint8_t quiet, uint64_t nodes, int blocks) {
  TQuietSearch result;
  // A quiet move makes no three, and leaves the defender no line to complete.
  if (quiet >= 64 || ((own | other) & CellBit(quiet)) || CompletedLines(own, quiet)) return result;
  own |= CellBit(quiet);
  if (CompletingCells(own, other) || CompletingCells(other, own)) return result;
  const TWinSearch threat = FindWin(own, other, nodes);
  if (!threat.Found) {
    result.HitLimit = threat.HitLimit;
    return result;
  }
  TQuietProof& proof = result.Proof;
  proof.Threat = threat.Proof;
  // A reply that leaves the threatened chain standing move for move is
  // answered by it; each other one needs an answer of its own.
  for (uint64_t c = ~(own | other); c; c &= c - 1) {
    const uint64_t reply = c & -c;
    if (ProofHolds(own, other | reply, proof.Threat)) continue;
    TQuietAnswer answer{LowestCell(reply), {}, {}};
    TWinSearch after = FindWin(own, other | reply, nodes);
    bool bounded = after.HitLimit;
    if (after.Found) {
      answer.Win = std::move(after.Proof);
    } else if (const uint64_t block = CompletingCells(other | reply, own); block && blocks > 0) {
      TQuietSearch then = ProveQuietWin(own, other | reply, LowestCell(block), nodes, blocks - 1);
      bounded = bounded || then.HitLimit;
      if (then.Found) answer.Then.push_back(std::move(then.Proof));
    }
    if (answer.Win.Empty() && answer.Then.empty()) {
      result.HitLimit = bounded;
      result.Proof = {};
      return result;
    }
    proof.Answers.push_back(std::move(answer));
  }
  proof.Quiet = quiet;
  result.Found = true;
  return result;
}

}  // namespace

TQuietSearch QuietWinBy(uint64_t own, uint64_t other, uint8_t quiet, uint64_t nodes) {
  return ProveQuietWin(own, other, quiet, nodes, QuietBlocks);
}

namespace {

// The quiet-win search keeps the defender's positions it has decided: one
// serves a whole review.
TQuietSearch QuietWin(TQuietWinSearch& search, uint64_t own, uint64_t other, uint64_t nodes) {
  search.SetNodeLimit(nodes);
  const uint8_t quiet = search.Solve(own, other, 1);
  if (quiet == NoCell) {
    TQuietSearch none;
    none.HitLimit = search.HitLimit();
    return none;
  }
  // The search's win may rest on what no chain of threes proves (the
  // defender's threes and their blocks): then nothing is claimed.
  TQuietSearch proved = QuietWinBy(own, other, quiet, nodes);
  if (!proved.Found) proved.HitLimit = true;
  return proved;
}

}  // namespace

TQuietSearch FindQuietWin(uint64_t own, uint64_t other, uint64_t nodes) {
  TQuietWinSearch search(nodes);
  return QuietWin(search, own, other, nodes);
}

namespace {

// Does the move keep a win of either kind for own, whose win began with a
// quiet move? bounded: a "not kept" rests on a search that ran out of work.
bool KeepsQuietWin(TQuietWinSearch& search, uint64_t own, uint64_t other, uint8_t move, uint64_t nodes,
                   bool& bounded) {
  if (KeepsWin(own, other, move, nodes, nullptr, &bounded)) return true;
  if (CompletingCells(other, own) & ~CellBit(move)) return false;  // the opponent completes its line
  const uint64_t after = own | CellBit(move);
  const uint64_t threats = CompletingCells(after, other);
  const TQuietSearch kept = threats ? QuietWin(search, after, other | threats, nodes) : QuietWinBy(own, other, move, nodes);
  bounded = bounded || kept.HitLimit;
  return kept.Found;
}

// Looks for a move other than played that leaves the opponent no win:
// wins(after) tells whether the opponent, to move against own's planes
// after the move, has one, and sets limited when a "no" rests on a search
// that ran out of work. The cells of the opponent's proof go first: a move
// elsewhere rarely breaks it, so the scan usually stops at once. A "no win"
// that the search finished beats one where it ran out of work.
template <class TWins>
uint8_t SaferMove(uint64_t own, uint64_t other, uint8_t played, uint64_t proofCells, bool& bounded, TWins wins) {
  const uint64_t empty = ~(own | other) & ~CellBit(played);
  uint8_t fallback = NoCell;
  for (const uint64_t group : {empty & proofCells, empty & ~proofCells})
    for (uint64_t c = group; c; c &= c - 1) {
      const uint8_t cell = uint8_t(std::countr_zero(c));
      if (CompletedLines(own, cell)) {
        bounded = false;
        return cell;
      }
      bool limited = false;
      if (wins(own | CellBit(cell), limited)) continue;
      if (!limited) {
        bounded = false;
        return cell;
      }
      if (fallback == NoCell) fallback = cell;
    }
  bounded = fallback != NoCell;
  return fallback;
}

// Against a chain of threes: no chain after the move.
uint8_t SaferMove(uint64_t own, uint64_t other, uint8_t played, const TWinProof& refutation, uint64_t nodes,
                  bool& bounded) {
  return SaferMove(own, other, played, refutation.Cells(), bounded, [&](uint64_t after, bool& limited) {
    const TWinSearch answer = FindWin(other, after, nodes);
    limited = answer.HitLimit;
    return answer.Found;
  });
}

// Against a quiet move's win: neither a chain nor a quiet move's win after
// the move.
uint8_t SaferQuietMove(TQuietWinSearch& quiet, uint64_t own, uint64_t other, uint8_t played,
                       const TQuietProof& refutation, uint64_t nodes, bool& bounded) {
  quiet.SetNodeLimit(nodes);
  return SaferMove(own, other, played, refutation.Cells(), bounded, [&](uint64_t after, bool& limited) {
    const TWinSearch chain = FindWin(other, after, nodes);
    if (chain.Found) return true;
    const bool won = quiet.Solve(other, after, 1) != NoCell;
    limited = chain.HitLimit || quiet.HitLimit();
    return won;
  });
}

}  // namespace

TReview ReviewGame(const std::vector<uint8_t>& moves, uint64_t nodes) { return ReviewGame(moves, nodes, {}); }

TReview ReviewGame(const std::vector<uint8_t>& moves, uint64_t nodes,
                   const std::function<bool(const TMoveReview&)>& onMove) {
  if (const auto bad = FirstIllegalMove(moves))
    throw std::invalid_argument("move " + std::to_string(*bad + 1) + " (" + std::to_string(moves[*bad]) +
                                ") cannot be played");
  TReview review;
  review.Nodes = nodes;
  uint64_t planes[2] = {0, 0};
  // The side to move's win before move i is the opponent's win after move
  // i - 1: one search serves both questions.
  TWinSearch before = FindWin(planes[0], planes[1], nodes);
  // Looked for only where there is no chain of threes.
  TQuietSearch beforeQuiet;
  TQuietWinSearch quiet(nodes);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const int side = int(i % 2);
    const uint64_t own = planes[side], other = planes[1 - side];
    const uint8_t move = moves[i];
    TMoveReview r;
    r.Move = move;
    r.Side = uint8_t(side + 1);

    if (before.Found && move != before.Proof.First() &&
        !KeepsWin(own, other, move, nodes, nullptr, &r.MissedBounded)) {
      r.MissedWin = true;
      r.Missed = before.Proof;
    } else if (beforeQuiet.Found && move != beforeQuiet.Proof.Quiet &&
               !KeepsQuietWin(quiet, own, other, move, nodes, r.MissedBounded)) {
      r.MissedWin = true;
      r.MissedQuiet = beforeQuiet.Proof;
    }
    if (!r.MissedWin) r.MissedBounded = false;

    const bool ends = CompletedLines(own, move) != 0 || std::popcount(own | other) == 63;
    planes[side] |= CellBit(move);
    TWinSearch after;
    if (!ends) after = FindWin(planes[1 - side], planes[side], nodes);
    TQuietSearch afterQuiet;
    if (!ends && !after.Found) afterQuiet = QuietWin(quiet, planes[1 - side], planes[side], nodes);
    if (after.Found) {
      r.Instead = SaferMove(own, other, move, after.Proof, nodes, r.FatalBounded);
      if (r.Instead != NoCell) {
        r.Fatal = true;
        r.Refutation = after.Proof;
      }
    } else if (afterQuiet.Found) {
      r.Instead = SaferQuietMove(quiet, own, other, move, afterQuiet.Proof, nodes, r.FatalBounded);
      if (r.Instead != NoCell) {
        r.Fatal = true;
        r.RefutationQuiet = afterQuiet.Proof;
      }
    }
    review.Moves.push_back(std::move(r));
    if (onMove && !onMove(review.Moves.back())) break;
    before = std::move(after);
    beforeQuiet = std::move(afterQuiet);
  }
  return review;
}

}  // namespace engine
