// Forced-win puzzles: a position from a game where the side to move wins by
// a chain of threes, with one winning first move as far as the threat search
// can tell, graded by the length of its shortest forced win.
//
// One puzzle a line in data/puzzles.txt, '#' starting a comment:
//
//   grade | moves from the empty board | first move | solution
//   3 | 21 42 0 63 ... | 17 | 17 (18) 5 (6) 22 => 38 54
//
// The solution is a TWinProof in ProofText's form: the attacker's moves, the
// defender's forced blocks in brackets, and the cells of the final double
// threat after "=>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/chain.h"

namespace engine {

// The work of one search when puzzles are made, checked and answered. The
// uniqueness check runs one search for every three the attacker could make,
// so a check stays in the tens of milliseconds.
constexpr uint64_t PuzzleNodes = 20000;

struct TPuzzle {
  std::vector<uint8_t> Moves;  // from the empty board, X first; the side to move attacks
  int Grade = 0;               // threes in the shortest forced win, 1 and up
  TWinProof Solution;          // its first move is the one winning first move

  uint8_t FirstMove() const { return Solution.First(); }
};

// The two planes of a move list: attacker (the side to move) and defender.
// The list must be playable (see FirstIllegalMove).
void PuzzlePlanes(const std::vector<uint8_t>& moves, uint64_t& attacker, uint64_t& defender);

// The puzzle of a position, when it makes one: the side to move has a
// proved forced win of one three or more, no line to complete at once, and
// no other move keeps a forced win by KeepsWin's rule (review.h), with no
// search of them running out of work. Otherwise Grade is 0 and why says what failed.
TPuzzle MakePuzzle(const std::vector<uint8_t>& moves, uint64_t nodes = PuzzleNodes, std::string* why = nullptr);

// The largest puzzle file read: some hundred thousand puzzles.
constexpr std::size_t LargestPuzzleFile = std::size_t(16) << 20;

// What makes a puzzle playable and its solution true, without a search: the
// moves reach a position with no completed line and an empty cell, and the
// solution wins against every reply (ProofHolds) with Grade threes, Grade 1
// or more. why gets the first fault.
bool CheckPuzzleSound(const TPuzzle& puzzle, std::string* why = nullptr);

// Checks a puzzle as a whole: CheckPuzzleSound; no shorter win is found by a
// search that finished; and the stated first move is the only one that
// starts a proved win, with no search of the others running out of work.
// why gets the first fault.
bool CheckPuzzle(const TPuzzle& puzzle, uint64_t nodes = PuzzleNodes, std::string* why = nullptr);

// A puzzle line parsed and given CheckPuzzleSound: what a player is offered.
bool ReadSoundPuzzle(const std::string& line, TPuzzle& puzzle, std::string* why = nullptr);

// What the defender does after the attacker's move in a puzzle.
struct TPuzzleReply {
  bool Solved = false;       // the attacker's move completed a line
  bool KeepsWin = false;     // the move keeps a forced win, by KeepsWin's rule (see review.h)
  uint8_t Reply = NoCell;    // the defender's answer; NoCell when solved or the board is full
  bool Forced = false;       // the answer blocks the attacker's only three
  bool DefenderWins = false; // the answer completes a line of the defender's
  // When the win is kept: the attacker's proved win after the answer (for a
  // double threat, the line it then completes).
  TWinProof Continuation;
};

// The defender's answer to the attacker's move after the moves so far (from
// the empty board; the attacker to move, the move on an empty cell). It
// completes its own line if it can; else blocks a three (after a double
// threat, the block that makes a three of its own, else the lowest); else it
// plays its own proved win, else a move that leaves the attacker no proved
// win, else the cell the attacker's win starts from.
TPuzzleReply AnswerMove(const std::vector<uint8_t>& moves, uint8_t move, uint64_t nodes = PuzzleNodes);

// One line of data/puzzles.txt, and back. ParsePuzzle fails (false, why set)
// on anything malformed; it does not check the puzzle itself.
std::string PuzzleLine(const TPuzzle& puzzle);
bool ParsePuzzle(const std::string& line, TPuzzle& puzzle, std::string* why = nullptr);

// Calls visit(number, line) for every line of a puzzle file's text that is
// not blank and does not start with '#' (numbers from 1, a CR before the
// line end dropped) until visit returns false.
void ForEachPuzzleLine(std::istream& in, const std::function<bool(int, const std::string&)>& visit);
// Every puzzle of a file's text; a line that is blank or starts with '#' is
// skipped. On a malformed line, stops and sets errorLine (1-based) and why.
std::vector<TPuzzle> ReadPuzzles(std::istream& in, int* errorLine = nullptr, std::string* why = nullptr);

}  // namespace engine
