// A game's review: for every move, whether it threw away a forced win the
// mover had, or handed the opponent one that another move would have denied.
// Every mark rests on a proof of the threat search (see chain.h) that a
// window can step through; a move the search cannot judge is left unmarked.
//
// The rules, for the move m of side S:
//
//   missed win  S had a proved forced win before m, and m does not keep it.
//               m keeps it when it completes a line, or when it makes a three
//               (or a double threat) that the opponent must block, cannot
//               answer with a line of its own, and after that block S again
//               has a proved forced win. Any other move, a quiet one
//               included, gives the opponent a free move and is a missed win:
//               the proof shown is the win S had.
//   fatal       after m the opponent has a proved forced win, and some other
//               move would have left it none that the search finds (or won at
//               once). When every other move also loses, the game was lost
//               already and m is not marked.
//
// Where the side has no chain of threes, the same two marks stand for a win
// that begins with one quiet move (a "тихий ход": a move that makes no
// three, after which every reply of the opponent leaves a chain of threes,
// TQuietProof). A move keeps such a win when it is a winning quiet move
// itself, or a three whose block leaves a win of either kind; and a move
// offered instead of a fatal one leaves neither kind.
//
// A move may carry both marks. The searches are bounded by nodes positions
// each; where a mark leans on a search that ran out of work ("no win found"
// without finishing), the mark says so: it then holds "as far as nodes
// positions show". The review is a function of the moves and the bound alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/chain.h"
#include "model/lines.h"

namespace engine {

// About 40 ms for the worst move of a long game in a Release build; the
// review of a whole game stays well under two seconds.
constexpr uint64_t ReviewNodes = 100000;

enum class TMark : uint8_t { None, MissedWin, Fatal };

struct TQuietProof;

// A reply of the defender to a quiet move, and how the attacker wins after
// it: by the chain of threes Win; or, when the reply makes a three whose
// forced block makes none, by the block as a quiet move of its own (Then,
// one proof, whose Quiet is the block).
struct TQuietAnswer {
  uint8_t Reply = NoCell;
  TWinProof Win;
  std::vector<TQuietProof> Then;
};

// A win that begins with one quiet move: Quiet makes no three and leaves the
// defender no line to complete; Threat is the chain of threes it threatens,
// which wins after every reply not listed in Answers; each listed reply
// (every one that breaks Threat) has an answer of its own.
struct TQuietProof {
  uint8_t Quiet = NoCell;
  TWinProof Threat;
  std::vector<TQuietAnswer> Answers;

  bool Empty() const { return Quiet == NoCell; }
  // The line a window shows: the defence on Threat's first cell (a reply
  // that always breaks it) and the chain that beats it; else another
  // defence beaten by a chain; nullptr when every one is beaten by a block.
  const TQuietAnswer* Main() const;
  // One line of the win from the quiet move to its end, as a window steps
  // through it: the quiet move, a reply (Main's, else one beaten by its
  // block), then the chain, or the block and on in the same way. Finish and
  // Completed are the chain's.
  TWinProof MainLine() const;
  // The quiet move and Threat's cells, the ones a defence must touch.
  uint64_t Cells() const { return Threat.Cells() | (Quiet < 64 ? CellBit(Quiet) : 0); }
};

struct TQuietSearch {
  bool Found = false;
  bool HitLimit = false;  // "no win" only as far as the bound shows
  TQuietProof Proof;
};

// The proof that quiet, a move of own (to move) that makes no three, wins
// against every reply of other by a chain of threes found within nodes
// positions a search (after a reply that makes a three, by its block as a
// quiet move again); not Found when a reply holds (HitLimit when only the
// bound let it hold).
TQuietSearch QuietWinBy(uint64_t own, uint64_t other, uint8_t quiet, uint64_t nodes);
// A win of own (to move) that begins with one quiet move, looked for by the
// quiet-win search of "Мастер" and proved by QuietWinBy; for a side that has
// no chain of threes.
TQuietSearch FindQuietWin(uint64_t own, uint64_t other, uint64_t nodes);

struct TMoveReview {
  uint8_t Move = NoCell;
  uint8_t Side = 1;  // 1 the first player (X), 2 the second (O)

  bool MissedWin = false;
  // The forced win the mover had before the move: a chain of threes, or a
  // quiet move's win (MissedQuiet, Missed then empty).
  TWinProof Missed;
  TQuietProof MissedQuiet;
  // For a three that the opponent blocked: the search after the block found
  // no win only because it ran out of work.
  bool MissedBounded = false;

  bool Fatal = false;
  // The opponent's forced win after the move: a chain, or a quiet move's win
  // (RefutationQuiet, Refutation then empty).
  TWinProof Refutation;
  TQuietProof RefutationQuiet;
  // A move that would have left the opponent no win the search finds.
  uint8_t Instead = NoCell;
  // That "no win" only as far as the bound shows.
  bool FatalBounded = false;

  // The mark to show when there is room for one: a missed win first.
  TMark Mark() const { return MissedWin ? TMark::MissedWin : Fatal ? TMark::Fatal : TMark::None; }
};

struct TReview {
  uint64_t Nodes = ReviewNodes;  // the bound every search had
  std::vector<TMoveReview> Moves;
};

// The index of the first move that cannot be played from the empty board
// (no cell, a taken cell, or any move after a completed line), or nothing.
std::optional<std::size_t> FirstIllegalMove(const std::vector<uint8_t>& moves);

// Reviews a game from the empty board, X first. Throws std::invalid_argument
// when FirstIllegalMove finds a fault.
TReview ReviewGame(const std::vector<uint8_t>& moves, uint64_t nodes = ReviewNodes);
// The same, telling each move's review as soon as it is made (a window
// shows the first marks at once); the review stops, with the moves done so
// far, when onMove returns false.
TReview ReviewGame(const std::vector<uint8_t>& moves, uint64_t nodes,
                   const std::function<bool(const TMoveReview&)>& onMove);

// Does the move keep a forced win for own (to move) against other, by the
// rule above? continuation, when given and the win is kept by a three, gets
// the proved win after the opponent's block (empty for a line completed at
// once or a double threat); bounded is set when a "not kept" rests on a
// search that ran out of work.
bool KeepsWin(uint64_t own, uint64_t other, uint8_t move, uint64_t nodes, TWinProof* continuation = nullptr,
              bool* bounded = nullptr);

}  // namespace engine
