/*
 * Turns move lists into forced-win puzzles, checks them, answers a player's move and converts
 * puzzles to and from text lines. Positions are kept as move lists and split into attacker and
 * defender bit planes when a search or check needs them. Making and checking share the same two
 * tests: the position is still open, and no other first move keeps a win. Parsing looks only at
 * the form of a line, so a parsed puzzle needs a check before its solution can be relied on.
 * Reasons for failure travel through an optional string.
 */
#include "engine/puzzles.h"

#include <bit>
#include <sstream>

#include "model/lines.h"
#include "engine/review.h"

namespace engine {

// Even indexes are X's moves and odd ones O's, so the parity of the length tells who is to move.
// After three moves X holds two cells and O one; 3 % 2 = 1 makes O the attacker.
void PuzzlePlanes(const std::vector<uint8_t>& moves, uint64_t& attacker, uint64_t& defender) {
  uint64_t planes[2] = {0, 0};
  for (std::size_t i = 0; i < moves.size(); ++i) planes[i % 2] |= CellBit(moves[i]);
  attacker = planes[moves.size() % 2];
  defender = planes[1 - moves.size() % 2];
}

namespace {

// Returns false so that a caller can record the reason and leave in one statement; a null why
// drops the text.
bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// The moves reach a position where the side to move can still move: every
// move playable, no line completed, an empty cell left.
bool OpenPosition(const std::vector<uint8_t>& moves, std::string* why) {
  // Comes first because PuzzlePlanes needs a playable list. The index counts from 0, the message
  // from 1.
  if (const auto bad = FirstIllegalMove(moves))
    return Fail(why, "move " + std::to_string(*bad + 1) + " cannot be played");
  if (moves.size() >= 64) return Fail(why, "the board is full");
  if (!moves.empty()) {
    uint64_t attacker, defender;
    PuzzlePlanes(moves, attacker, defender);
    // The last mover is now the defender. Its move is taken out of the plane again, so that the
    // call asks which lines that very move completed.
    if (CompletedLines(defender & ~CellBit(moves.back()), moves.back())) return Fail(why, "the game is over");
  }
  return true;
}

// No move but first keeps a forced win, and no search of them ran out of work.
bool OnlyWinningMove(uint64_t attacker, uint64_t defender, uint8_t first, uint64_t nodes, std::string* why) {
  for (uint64_t c = ~(attacker | defender) & ~CellBit(first); c; c &= c - 1) {
    const uint8_t cell = uint8_t(std::countr_zero(c));
    bool bounded = false;
    // A search that ran out of work proves nothing either way, so it fails the test just as a
    // second winning move does.
    if (KeepsWin(attacker, defender, cell, nodes, nullptr, &bounded))
      return Fail(why, std::to_string(cell) + " wins too");
    if (bounded) return Fail(why, "whether " + std::to_string(cell) + " wins too is beyond the bound");
  }
  return true;
}

}  // namespace

// The puzzle stays at Grade 0 with no moves until every test has passed, so a caller can tell
// failure by the grade alone.
TPuzzle MakePuzzle(const std::vector<uint8_t>& moves, uint64_t nodes, std::string* why) {
  TPuzzle puzzle;
  if (!OpenPosition(moves, why)) return puzzle;
  uint64_t attacker, defender;
  PuzzlePlanes(moves, attacker, defender);
  if (CompletingCells(attacker, defender)) {
    Fail(why, "a line to complete at once");
    return puzzle;
  }
  TWinSearch win = FindWin(attacker, defender, nodes);
  if (!win.Found) {
    Fail(why, win.HitLimit ? "no win within the bound" : "no forced win");
    return puzzle;
  }
  if (!OnlyWinningMove(attacker, defender, win.Proof.First(), nodes, why)) return puzzle;
  puzzle.Moves = moves;
  // Must be read before the next line moves the proof away.
  puzzle.Grade = win.Proof.Threes();
  puzzle.Solution = std::move(win.Proof);
  return puzzle;
}

bool CheckPuzzleSound(const TPuzzle& puzzle, std::string* why) {
  if (!OpenPosition(puzzle.Moves, why)) return false;
  if (puzzle.Grade < 1) return Fail(why, "grade below 1");
  uint64_t attacker, defender;
  PuzzlePlanes(puzzle.Moves, attacker, defender);
  std::string fault;
  // Replays the stated solution against the position instead of searching for one, so no node
  // bound is needed here.
  if (!ProofHolds(attacker, defender, puzzle.Solution, &fault)) return Fail(why, "the solution fails: " + fault);
  if (puzzle.Solution.Threes() != puzzle.Grade)
    return Fail(why, "the solution has " + std::to_string(puzzle.Solution.Threes()) + " threes, not the grade");
  return true;
}

// The parse must succeed before the check runs. If only the check fails, puzzle still holds the
// parsed values.
bool ReadSoundPuzzle(const std::string& line, TPuzzle& puzzle, std::string* why) {
  return ParsePuzzle(line, puzzle, why) && CheckPuzzleSound(puzzle, why);
}

bool CheckPuzzle(const TPuzzle& puzzle, uint64_t nodes, std::string* why) {
  if (!CheckPuzzleSound(puzzle, why)) return false;
  uint64_t attacker, defender;
  PuzzlePlanes(puzzle.Moves, attacker, defender);
  // The last argument caps the threes: for a puzzle of grade 3, a win with at most 2 would
  // disprove the grade.
  const TWinSearch shorter = FindWin(attacker, defender, nodes, puzzle.Grade - 1);
  if (shorter.Found) return Fail(why, "a win of fewer threes: " + ProofText(shorter.Proof));
  // Finding nothing counts as proof of the grade only if the search ran to its end.
  if (shorter.HitLimit) return Fail(why, "whether a shorter win exists is beyond the bound");
  const TWinSearch found = FindWin(attacker, defender, nodes);
  if (!found.Found || found.Proof.First() != puzzle.FirstMove())
    return Fail(why, "the search does not start with the stated move");
  return OnlyWinningMove(attacker, defender, puzzle.FirstMove(), nodes, why);
}

TPuzzleReply AnswerMove(const std::vector<uint8_t>& moves, uint8_t move, uint64_t nodes) {
  TPuzzleReply answer;
  uint64_t attacker, defender;
  PuzzlePlanes(moves, attacker, defender);
  if (CompletedLines(attacker, move)) {
    answer.Solved = answer.KeepsWin = true;
    return answer;
  }
  // Asked while move is still absent from the attacker's plane; the planes below include it.
  answer.KeepsWin = KeepsWin(attacker, defender, move, nodes, &answer.Continuation);
  attacker |= CellBit(move);
  const uint64_t empty = ~(attacker | defender);
  // Reply stays NoCell, as there is no cell left to answer on.
  if (!empty) return answer;
  if (const uint64_t own = CompletingCells(defender, attacker)) {
    answer.Reply = LowestCell(own);
    answer.DefenderWins = true;
    return answer;
  }
  if (const uint64_t threats = CompletingCells(attacker, defender)) {
    if (std::popcount(threats) == 1) {
      answer.Reply = LowestCell(threats);
      answer.Forced = true;
      return answer;
    }
    const uint64_t counter = threats & ThreeMakingCells(defender, attacker);
    // With threats at 5 and 9, where only 9 gives the defender a three, the reply is 9 and the
    // attacker finishes at 5. If neither does, the reply is 5 and the finish 9.
    answer.Reply = LowestCell(counter ? counter : threats);
    // The double threat's other cell is the line the attacker completes next.
    const uint8_t next = LowestCell(threats & ~CellBit(answer.Reply));
    answer.Continuation = {{next}, CompletedLines(attacker, next), true};
    return answer;
  }
  // A free move: the defender's own win if it has one, else a refutation
  // among the cells of the attacker's win and the defender's threes (a move
  // elsewhere leaves the attacker's proof standing), else the cell that win
  // starts from.
  if (const TWinSearch own = FindWin(defender, attacker, nodes); own.Found) {
    answer.Reply = own.Proof.First();
    return answer;
  }
  // Searches as if the attacker could move again at once, to learn which win the defender has to
  // disturb.
  const TWinSearch threat = FindWin(attacker, defender, nodes);
  const uint64_t tries = empty & (threat.Proof.Cells() | ThreeMakingCells(defender, attacker));
  for (uint64_t c = tries; c; c &= c - 1) {
    const uint8_t cell = uint8_t(std::countr_zero(c));
    // The lowest cell that leaves no win found is taken. Each try costs a whole search with its
    // own node bound, which is why the candidates are narrowed first.
    if (!FindWin(attacker, defender | CellBit(cell), nodes).Found) {
      answer.Reply = cell;
      return answer;
    }
  }
  answer.Reply = threat.Found ? threat.Proof.First() : LowestCell(tries ? tries : empty);
  return answer;
}

std::string PuzzleLine(const TPuzzle& puzzle) {
  std::string line = std::to_string(puzzle.Grade) + " |";
  for (uint8_t m : puzzle.Moves) line += ' ' + std::to_string(m);
  return line + " | " + std::to_string(puzzle.FirstMove()) + " | " + ProofText(puzzle.Solution);
}

namespace {

// Two digits at most keep value below 100, so it cannot overflow; 63 passes and 64 fails. cell is
// written only on success.
bool ParseCell(const std::string& token, uint8_t& cell) {
  if (token.empty() || token.size() > 2) return false;
  int value = 0;
  for (char ch : token) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value > 63) return false;
  cell = uint8_t(value);
  return true;
}

std::vector<std::string> Fields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, separator)) fields.push_back(field);
  // getline yields no empty field after a final separator, so "a|b|" would give two fields instead
  // of three without this.
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

}  // namespace

bool ParsePuzzle(const std::string& line, TPuzzle& puzzle, std::string* why) {
  // Clears what an earlier line left behind. After a failure, puzzle may hold the fields read so
  // far.
  puzzle = {};
  const std::vector<std::string> fields = Fields(line, '|');
  if (fields.size() != 4) return Fail(why, "four fields separated by '|' expected");
  {
    std::istringstream grade(fields[0]);
    std::string rest;
    // The second read must fail, which refuses trailing text such as "3 x". Grade 0 passes here
    // and is refused by CheckPuzzleSound.
    if (!(grade >> puzzle.Grade) || (grade >> rest) || puzzle.Grade < 0) return Fail(why, "the grade is no number");
  }
  {
    std::istringstream in(fields[1]);
    for (std::string token; in >> token;) {
      uint8_t cell;
      if (!ParseCell(token, cell)) return Fail(why, "'" + token + "' is no cell");
      puzzle.Moves.push_back(cell);
    }
  }
  uint8_t first;
  {
    std::istringstream in(fields[2]);
    std::string token, rest;
    if (!(in >> token) || (in >> rest) || !ParseCell(token, first)) return Fail(why, "the first move is no cell");
  }
  std::istringstream in(fields[3]);
  bool finish = false;
  TWinProof& proof = puzzle.Solution;
  for (std::string token; in >> token;) {
    if (token == "=>") {
      if (finish) return Fail(why, "'=>' twice in the solution");
      finish = true;
      continue;
    }
    if (finish && token == "line") {
      proof.Completed = true;
      continue;
    }
    const bool bracketed = token.size() > 2 && token.front() == '(' && token.back() == ')';
    uint8_t cell;
    if (!ParseCell(bracketed ? token.substr(1, token.size() - 2) : token, cell))
      return Fail(why, "'" + token + "' is no cell of the solution");
    if (finish) {
      if (bracketed) return Fail(why, "a bracketed cell after '=>'");
      proof.Finish |= CellBit(cell);
    } else {
      // The count of moves so far gives the side: in "17 (18) 5", 17 comes at count 0 and is the
      // attacker's, (18) at count 1 is the block, and 5 at count 2 is the attacker's again.
      if (bracketed != (proof.Moves.size() % 2 == 1))
        return Fail(why, "the defender's blocks, and only they, are in brackets");
      proof.Moves.push_back(cell);
    }
  }
  if (!finish) return Fail(why, "the solution has no '=>'");
  if (proof.Moves.empty() || proof.Moves.front() != first)
    return Fail(why, "the solution does not start with the first move");
  if (proof.Completed) {
    // "line" names no cells: they are those of the line the last move completes.
    if (FirstIllegalMove(puzzle.Moves)) return Fail(why, "the moves cannot be played");
    uint64_t attacker, defender;
    PuzzlePlanes(puzzle.Moves, attacker, defender);
    // Plays all but the last move, even indexes for the attacker, since CompletedLines takes the
    // plane without the completing move.
    for (std::size_t i = 0; i + 1 < proof.Moves.size(); ++i) (i % 2 ? defender : attacker) |= CellBit(proof.Moves[i]);
    proof.Finish = CompletedLines(attacker, proof.Moves.back());
  }
  return true;
}

void ForEachPuzzleLine(std::istream& in, const std::function<bool(int, const std::string&)>& visit) {
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines count too, so the number matches what a text editor shows.
    ++number;
    // Done before the blank test, which knows only spaces and tabs and would take a lone CR for
    // content.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (!visit(number, line)) return;
  }
}

// Puzzles read before a malformed line are still returned, so the caller must look at errorLine,
// where 0 means that no line failed.
std::vector<TPuzzle> ReadPuzzles(std::istream& in, int* errorLine, std::string* why) {
  std::vector<TPuzzle> puzzles;
  if (errorLine) *errorLine = 0;
  ForEachPuzzleLine(in, [&](int number, const std::string& line) {
    TPuzzle puzzle;
    if (!ParsePuzzle(line, puzzle, why)) {
      if (errorLine) *errorLine = number;
      return false;
    }
    puzzles.push_back(std::move(puzzle));
    return true;
  });
  return puzzles;
}

}  // namespace engine
