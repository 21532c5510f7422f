#include "engine/chain.h"

#include <bit>

#include "model/lines.h"
#include "model/notation.h"
#include "engine/threats.h"

namespace engine {

uint64_t TWinProof::Cells() const {
  uint64_t cells = Finish;
  for (uint8_t m : Moves) cells |= CellBit(m);
  return cells;
}

uint64_t CompletedLines(uint64_t own, uint8_t cell) {
  own |= CellBit(cell);
  uint64_t cells = 0;
  const TCellLines& through = LinesThrough(cell);
  for (uint8_t k = 0; k < through.Count; ++k) {
    const uint64_t line = Lines()[through.Line[k]].Mask;
    if ((own & line) == line) cells |= line;
  }
  return cells;
}

namespace {

// The table is small: a chain's positions share most of it, and a fresh one
// per call is what keeps the answer free of earlier calls.
constexpr unsigned TableBits = 15;

// Each later position of a chain is known to hold a win (the search proved
// it on the way to the first move), but finding it again may cost more than
// the first search did; this many times the bound is allowed before giving up.
constexpr uint64_t ExtractionFactor = 16;

}  // namespace

TWinSearch FindWin(uint64_t own, uint64_t other, uint64_t nodeLimit, int maxThrees) {
  TWinSearch result;
  TThreatSearch search(nodeLimit, TableBits);
  uint8_t move = search.Solve(own, other, maxThrees);
  result.Nodes = search.Nodes();
  if (move == NoCell) {
    result.HitLimit = search.HitLimit();
    return result;
  }
  TWinProof& proof = result.Proof;
  for (int left = maxThrees;; --left) {
    proof.Moves.push_back(move);
    if (const uint64_t line = CompletedLines(own, move)) {
      proof.Finish = line;
      proof.Completed = true;
      break;
    }
    own |= CellBit(move);
    const uint64_t threats = CompletingCells(own, other);
    if (std::popcount(threats) >= 2) {
      proof.Finish = threats;
      break;
    }
    // The search plays only moves that make a three, so exactly one cell is
    // left for the defender.
    const uint8_t block = LowestCell(threats);
    proof.Moves.push_back(block);
    other |= CellBit(block);
    move = search.Solve(own, other, left - 1);
    result.Nodes += search.Nodes();
    if (move == NoCell && search.HitLimit()) {
      search.SetNodeLimit(nodeLimit * ExtractionFactor);
      move = search.Solve(own, other, left - 1);
      result.Nodes += search.Nodes();
      search.SetNodeLimit(nodeLimit);
    }
    if (move == NoCell) {  // not even the larger bound found it again: claim nothing
      result.Proof = {};
      result.HitLimit = true;
      return result;
    }
  }
  result.Found = true;
  return result;
}

bool ProofHolds(uint64_t own, uint64_t other, const TWinProof& proof, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (proof.Moves.empty()) return fail("no moves");
  const std::size_t last = proof.Moves.size() - 1;
  if (last % 2 != 0) return fail("the last move is the defender's");
  for (std::size_t i = 0; i <= last; i += 2) {
    const uint8_t move = proof.Moves[i];
    const std::string at = "move " + std::to_string(i + 1) + " (" + std::to_string(move) + ")";
    if (move >= 64 || ((own | other) & CellBit(move))) return fail(at + ": no empty cell");
    // A completed line ends the game before any line the defender has waiting.
    if (const uint64_t line = CompletedLines(own, move)) {
      if (i != last || !proof.Completed || proof.Finish != line) return fail(at + ": completes a line early");
      return true;
    }
    if (CompletingCells(other, own) & ~CellBit(move)) return fail(at + ": the defender has a line to complete");
    own |= CellBit(move);
    const uint64_t threats = CompletingCells(own, other);
    if (i == last) {
      if (proof.Completed || std::popcount(threats) < 2 || proof.Finish != threats)
        return fail(at + ": no double threat at the end");
      return true;
    }
    // One threat: every reply but its block loses to the line it leaves.
    if (std::popcount(threats) != 1) return fail(at + ": makes no single three");
    const uint8_t block = proof.Moves[i + 1];
    if (threats != CellBit(block)) return fail(at + ": the block is not at the three's cell");
    if (CompletedLines(other, block)) return fail(at + ": the block completes a line of the defender's");
    other |= CellBit(block);
  }
  return fail("unreachable");
}

namespace {

std::string WriteProof(const TWinProof& proof, std::string (*name)(uint8_t)) {
  std::string text;
  for (std::size_t i = 0; i < proof.Moves.size(); ++i) {
    if (i) text += ' ';
    const std::string cell = name(proof.Moves[i]);
    text += i % 2 ? "(" + cell + ")" : cell;
  }
  if (proof.Completed) return text + " => line";
  text += " =>";
  for (uint64_t c = proof.Finish; c; c &= c - 1) text += ' ' + name(uint8_t(std::countr_zero(c)));
  return text;
}

std::string CellNumber(uint8_t cell) { return std::to_string(cell); }

}  // namespace

std::string ProofText(const TWinProof& proof) { return WriteProof(proof, CellNumber); }

std::string ProofNames(const TWinProof& proof) { return WriteProof(proof, CellName); }

}  // namespace engine
