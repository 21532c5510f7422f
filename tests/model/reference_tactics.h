// The six tactical operations written the plain way, step by step: the trial
// mark really placed in a copy of the cells, lines worked out from the
// coordinates, d encoding walked cell by cell, full 64-cell scans, snapshots
// taken and restored with Assign. Slow on purpose; the fast versions in
// src/model are checked against these, and the benchmark measures both.
#pragma once

#include <cstdint>

#include "model/position.h"
#include "model/tactics.h"

namespace reference {

uint8_t ThreatCell(const TPosition& position, uint8_t index, uint8_t mark);
bool IsDoubleThreat(const TPosition& position, uint8_t index, uint8_t mark);
bool ForcedWin(TPosition& position, uint8_t a, uint8_t m);
bool LosingMove(TPosition& position, uint8_t a, uint8_t m);
bool PlanePattern(TPlaneGrid grid, uint8_t m, uint8_t& row, uint8_t& column, TRandom& random);
uint8_t PlaneDefence(const TPosition& position, uint8_t m, const TLosingCells& losing, TRandom& random);

}  // namespace reference
