// The position: the 4x4x4 board, its 76 lines, rotations of the cube and
// the computer's tactical tests.
//
// A position is the board's two planes (TPlanes): cell i holds 1 when only
// the first plane has bit i, 2 when only the second has it, 3 when both do
// (the value only a damaged knowledge-base record can bring). The layout
// keeps TPosition small enough to be copied freely by the searches.
#pragma once

#include <array>
#include <cstdint>

#include "model/lines.h"

class TPosition {
public:
  uint8_t MoveCount = 0;
  uint8_t GameOver = 0;

  TPosition() = default;  // an empty position
  void Clear();           // back to empty: cells 0, MoveCount 0, GameOver 0

  uint8_t CellAt(uint8_t index) const {
    return uint8_t(((FPlanes.X >> index) & 1) | (((FPlanes.O >> index) & 1) << 1));
  }
  std::array<uint8_t, 64> Cells() const;

  // Cells and MoveCount; the target keeps its own GameOver.
  void Assign(const TPosition& source) {
    FPlanes = source.FPlanes;
    MoveCount = source.MoveCount;
  }
  bool SameCells(const TPosition& other) const { return FPlanes == other.FPlanes; }

  // The mark of the side to move: 1 after an even number of marks, else 2.
  uint8_t SideToMove() const { return MoveCount % 2 == 0 ? 1 : 2; }

  // The mark of the side to move, into an empty cell. Refuses (false, nothing
  // changed) when the game is over, the index is no cell, or the cell is taken.
  bool Play(uint8_t index);

  void Pack(uint8_t (&buffer)[16]) const;
  void Unpack(const uint8_t (&buffer)[16]);

  // Bit masks of the cells holding a given value 0..3.
  uint64_t CellsWith(uint8_t value) const;
  uint64_t Occupied() const { return FPlanes.X | FPlanes.O; }
  // The board as two planes: a cell holding 3 is in both.
  const TPlanes& Planes() const { return FPlanes; }

  // Lines and the win test. MoveCompletesLine: playing mark into the empty
  // cell completes a line of mark (false for a taken cell). OnCompletedLine:
  // the taken cell lies on a line filled by its own content (false for an
  // empty cell).
  bool MoveCompletesLine(uint8_t index, uint8_t mark) const;
  bool OnCompletedLine(uint8_t index) const;
  // The four cells of the line hold one side's mark (1 or 2).
  bool LineCompleted(const TLine& line) const {
    return (CellsWith(1) & line.Mask) == line.Mask || (CellsWith(2) & line.Mask) == line.Mask;
  }
  // The completed lines, in line order, and their cells: every occupied
  // cell on a completed line.
  struct TCompletedLines {
    std::array<uint8_t, 76> Line{};  // indices into Lines(), the first Count of them
    int Count = 0;
    uint64_t Cells = 0;
  };
  TCompletedLines CompletedLines() const;
  static bool IsWeakCell(uint8_t index);

  // Turns of the cube by an orientation triple (A about x, B about y, C
  // about z), each the group's map TripleMap(A, B, C) (symmetry.h).
  static void RotateCell(uint8_t& index, uint8_t A, uint8_t B, uint8_t C);
  void RotatePosition(uint8_t A, uint8_t B, uint8_t C);
  // From the triple given on, the first under which this position turns into
  // target's cells: move is rotated by it and A, B, C step past it.
  bool FindRotation(const TPosition& target, uint8_t& move, uint8_t& A, uint8_t& B, uint8_t& C) const;

  // Threat tests for an empty cell (threats.cpp).
  uint8_t ThreatCell(uint8_t index, uint8_t mark) const;
  bool IsDoubleThreat(uint8_t index, uint8_t mark) const;

  friend bool operator==(const TPosition& a, const TPosition& b) {
    return a.FPlanes == b.FPlanes && a.MoveCount == b.MoveCount && a.GameOver == b.GameOver;
  }

private:
  TPlanes FPlanes;
};

// The image of every cell under one of the 64 orientation triples: the cell
// map of TripleMap(A, B, C).
const std::array<uint8_t, 64>& RotationOf(uint8_t A, uint8_t B, uint8_t C);
// The triple that follows (A, B, C) in the search order; (3,3,3) is followed by (4,0,0).
void NextTriple(uint8_t& A, uint8_t& B, uint8_t& C);
