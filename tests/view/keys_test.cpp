// Cells for the keyboard: one step along x, y or between layers stays on the
// cube, and every cell's hit point lies in that cell's hit area.
#include <gtest/gtest.h>

#include "view/boardview.h"

TEST(KeyboardCells, StepsHoldAtTheEdges) {
  struct TCase {
    uint8_t From;
    int Dx, Dy, Dz;
    uint8_t To;
  } cases[] = {
      {0, 1, 0, 0, 1},    {0, -1, 0, 0, 0},   {0, 0, 1, 0, 4},    {0, 0, -1, 0, 0},   {0, 0, 0, 1, 16},
      {0, 0, 0, -1, 0},   {63, 1, 0, 0, 63},  {63, 0, 1, 0, 63},  {63, 0, 0, 1, 63},  {63, 0, 0, -1, 47},
      {21, -1, -1, 1, 32}, {NoCell, 1, 0, 0, 0}, {200, 0, 0, 0, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NeighbourCell(c.From, c.Dx, c.Dy, c.Dz), c.To)
        << int(c.From) << " " << c.Dx << "," << c.Dy << "," << c.Dz;
}

TEST(KeyboardCells, HitPointOfEveryCellFindsThatCell) {
  TBoardView view;
  for (int scale = 1; scale <= 4; ++scale) {
    view.Scale = uint8_t(scale);
    for (uint8_t c = 0; c < 64; ++c) {
      const TCellOrigin p = CellHitPoint(c, scale);
      ASSERT_EQ(view.CellAtPoint(p.X0, p.Y0), c) << "scale " << scale;
    }
  }
}
