// What the archive keeps of the player's study besides the games: the
// review of a game (its marks and their proofs, so that they are shown
// again without searching) and every attempt at a puzzle. Plain records
// without a database; the engine's types are turned into these by the
// windows, since the archive knows nothing of the game's logic.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class TStoredMarkKind : uint8_t { MissedWin = 1, Fatal = 2 };

// A forced win as a chain of moves: the attacker's and the defender's in
// turn, then the cells of the final double threat (or of the completed line).
// A win that begins with a quiet move (Quiet) keeps its main line: the quiet
// move, the defender's reply on the threatened chain's first cell, then the
// chain that beats it; stored with "q " before the cells, a form that a
// reader of plain chains refuses as damaged rather than misreads.
struct TStoredProof {
  std::vector<uint8_t> Moves;
  uint64_t Finish = 0;
  bool Completed = false;
  bool Quiet = false;
  bool operator==(const TStoredProof&) const = default;
};

struct TStoredMark {
  int Ply = 0;  // the move's index in the game, 0 the first
  TStoredMarkKind Kind = TStoredMarkKind::MissedWin;
  // The "no win" behind the mark holds only as far as the review's bound shows.
  bool Bounded = false;
  // The win the mover had (missed win) or the opponent's win after the move (fatal).
  TStoredProof Proof;
  uint8_t Instead = 64;  // fatal: a move that would have left no win found; 64 none
  bool operator==(const TStoredMark&) const = default;
};

struct TStoredReview {
  int64_t GameId = 0;
  // The moves reviewed: a game continued after a take-back no longer has them,
  // and its review then no longer counts.
  std::vector<uint8_t> Moves;
  uint64_t Nodes = 0;     // the bound of every search
  int64_t Reviewed = 0;   // milliseconds since 1970-01-01 UTC
  std::vector<TStoredMark> Marks;  // by move, a missed win before a fatal mark
  // What of the marks could not be read: damaged rows skipped, and why none
  // could be (UTF-8, empty when they were read). Such a review is shown as
  // damaged, never as one without marks.
  int DamagedMarks = 0;
  std::string MarksUnreadable;
  bool Damaged() const { return DamagedMarks > 0 || !MarksUnreadable.empty(); }
};

enum class TPuzzleSource : uint8_t { Shipped = 0, Own = 1 };

struct TPuzzleAttempt {
  int64_t Id = 0;  // 0 until stored
  TPuzzleSource Source = TPuzzleSource::Shipped;
  // Shipped: the line in puzzles.txt and a hash of its text, so that a
  // changed file does not count old attempts for new puzzles. Own: line 0,
  // the key names the game and the move.
  int Line = 0;
  std::string Key;
  // Own: the game and the move where the win was missed.
  int64_t GameId = 0;
  int Ply = -1;
  int Grade = 0;
  bool Solved = false;
  int64_t Tried = 0;  // milliseconds since 1970-01-01 UTC
};

struct TGradeTally {
  int Tried = 0;
  int Solved = 0;
};
// The attempts counted by grade.
std::map<int, TGradeTally> TallyByGrade(const std::vector<TPuzzleAttempt>& Attempts);
