// Where the cells are drawn and which cell a point hits.
#include <gtest/gtest.h>

#include "view/boardview.h"

namespace {

// The hit area of one cell written as inequalities, independently of the
// division CellAtPoint uses: a horizontal band for the row and a band of
// constant X + Y for the column, the first column reaching 11S further left.
bool InHitArea(int s, uint8_t cell, int X, int Y) {
  const int x = cell % 4 + 1, y = cell / 4 % 4 + 1, z = cell / 16 + 1;
  const int bandTop = s * (154 - 37 * z), bandBottom = s * (185 - 37 * z);
  const int rowTop = bandTop + (4 - y) * 8 * s;
  const int rowBottom = y == 1 ? bandBottom : rowTop + 8 * s - 1;
  if (Y < rowTop || Y > rowBottom) return false;
  const int w = X + Y - s * (191 - 37 * z);
  const int low = x == 1 ? -11 * s + 1 : (x - 1) * 11 * s;
  return w >= low && w < x * 11 * s;
}

}  // namespace

TEST(BoardViewGeometry, CellCornersAtScale2) {
  struct TCase {
    uint8_t cell;
    int corners[4][2];
  };
  const TCase cases[] = {
      {0, {{10, 296}, {26, 280}, {48, 280}, {32, 296}}},
      {63, {{124, 26}, {140, 10}, {162, 10}, {146, 26}}},
  };
  for (const TCase& t : cases) {
    const TCellOrigin o = CellOrigin(t.cell, 2);
    const int got[4][2] = {{o.X0, o.Y0}, {o.X0 + 16, o.Y0 - 16}, {o.X0 + 38, o.Y0 - 16}, {o.X0 + 22, o.Y0}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(got[k][0], t.corners[k][0]) << int(t.cell) << " corner " << k;
      EXPECT_EQ(got[k][1], t.corners[k][1]) << int(t.cell) << " corner " << k;
    }
  }
  // The whole board lies within X 5S..81S and Y 5S..148S.
  for (int s = 1; s <= 4; ++s)
    for (uint8_t c = 0; c < 64; ++c) {
      const TCellOrigin o = CellOrigin(c, s);
      EXPECT_GE(o.X0, 5 * s);
      EXPECT_LE(o.X0 + 19 * s, 81 * s);
      EXPECT_GE(o.Y0 - 8 * s, 5 * s);
      EXPECT_LE(o.Y0, 148 * s);
    }
}

TEST(BoardViewGeometry, CellAtPointAtScale2) {
  struct TCase {
    int x, y;
    uint8_t cell;
  };
  const TCase cases[] = {
      {30, 290, 0},       {12, 290, 0},  // left of the drawn cell 0, still in column 1's band
      {33, 296, 0},       {34, 296, 1},       {60, 150, NoCell},  // between layers 3 and 2
      {60, 160, 28},      {30, 297, NoCell},  {20, 297, NoCell},  {100, 297, NoCell},
      {20, 296, 0},       {-10, 290, NoCell}, {-2147483647 - 1, 250, NoCell},
      {2147483647, 250, NoCell},              {30, -2147483647 - 1, NoCell},
      {142, 12, 63},      {160, 12, 63},      {160, 11, NoCell},  // the top band starts at 6S
      {0, 0, NoCell},
  };
  TBoardView view;
  for (const TCase& t : cases) EXPECT_EQ(view.CellAtPoint(t.x, t.y), t.cell) << t.x << "," << t.y;
  // Every X of the line Y = 296 that hits anything lies in layer 1, row 1.
  for (int x = -50; x < 200; ++x) {
    const uint8_t c = view.CellAtPoint(x, 296);
    if (c != NoCell) {
      EXPECT_LT(c, 4) << x;
    }
  }
}

TEST(BoardViewGeometry, SweepAtEveryScale) {
  TBoardView view;
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE(testing::Message() << "Scale " << s);
    view.Scale = uint8_t(s);
    // The centre of the drawn parallelogram hits its own cell.
    for (uint8_t c = 0; c < 64; ++c) {
      const TCellOrigin o = CellOrigin(c, s);
      EXPECT_EQ(view.CellAtPoint(o.X0 + 19 * s / 2, o.Y0 - 4 * s), c);
    }
    // Every point hits at most one cell's area, and CellAtPoint names that one.
    int hits[64] = {};
    for (int Y = -20; Y < 154 * s + 20; ++Y)
      for (int X = -20 * s; X < 94 * s + 20; ++X) {
        uint8_t owner = NoCell;
        int count = 0;
        for (uint8_t c = 0; c < 64; ++c)
          if (InHitArea(s, c, X, Y)) {
            owner = c;
            ++count;
          }
        ASSERT_LE(count, 1) << X << "," << Y;
        ASSERT_EQ(view.CellAtPoint(X, Y), owner) << X << "," << Y;
        if (owner != NoCell) ++hits[owner];
      }
    // Column 1 is 11S wider than the others; row 1 of a layer 7S + 1 high.
    for (uint8_t c = 0; c < 64; ++c) {
      const int x = c % 4 + 1, y = c / 4 % 4 + 1;
      const int height = y == 1 ? 7 * s + 1 : 8 * s;
      const int width = x == 1 ? 22 * s - 1 : 11 * s;
      EXPECT_EQ(hits[c], height * width) << int(c);
    }
  }
}

// A damaged settings file can bring any scale: 0 hits nothing (and divides by
// nothing), and drawing at an oversized scale is clipped.
TEST(BoardViewGeometry, ScaleOutsideOneToFourIsHarmless) {
  TBoardView view;
  view.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF);
  TCanvas canvas(376, 616);
  view.Scale = 0;
  for (int y = -2; y < 3; ++y)
    for (int x = -2; x < 3; ++x) EXPECT_EQ(view.CellAtPoint(x, y), NoCell);
  view.DrawBoard(canvas);
  EXPECT_FALSE(view.ClickCell(0, 0, canvas));
  view.Scale = 255;
  view.DrawBoard(canvas);
  view.MoveCursor(20000, 20000, canvas);
  EXPECT_EQ(canvas.Pixel(300, 300), 0x0000FFu);  // inside the giant turn mark
}
