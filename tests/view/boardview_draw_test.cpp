// What the board view leaves on the canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "support/fixtures.h"
#include "view/boardview.h"

namespace {

constexpr uint32_t White = 0xFFFFFF;

struct TColours {
  uint32_t First, Second, Back, Field, Grid, Blink, Cursor;
};
// Seven different colours, none white, so every region shows where it came from.
constexpr TColours Distinct{0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x102030, 0x00FFFF, 0x00FF00};

void Apply(TBoardView& view, const TColours& c) {
  view.SetColors(c.First, c.Second, c.Back, c.Field, c.Grid, c.Blink, c.Cursor);
}

enum class TPart { Outside, Edge, Interior };

// Where a pixel lies relative to a cell's drawn parallelogram.
TPart CellPart(uint8_t cell, int s, int X, int Y) {
  const TCellOrigin o = CellOrigin(cell, s);
  const int up = o.Y0 - Y;  // 0 on the bottom edge, 8S on the top edge
  if (up < 0 || up > 8 * s) return TPart::Outside;
  const int left = o.X0 + up, right = left + 11 * s;
  if (X < left || X > right) return TPart::Outside;
  if (up == 0 || up == 8 * s || X == left || X == right) return TPart::Edge;
  return TPart::Interior;
}

TPart TrianglePart(int s, int X, int Y) {
  const int far = 10 * s + 4;  // X + Y on the hypotenuse
  if (X < 2 || Y < 2 || X + Y > far) return TPart::Outside;
  if (X == 2 || Y == 2 || X + Y == far) return TPart::Edge;
  return TPart::Interior;
}

// The picture DrawBoard must leave on a white canvas: the background
// rectangle with its border in the pen colour the canvas held (black on a new
// canvas), the turn mark, the cells.
uint32_t ExpectedPixel(const TBoardView& view, int X, int Y, uint32_t border = 0x000000) {
  const int s = view.Scale;
  for (uint8_t c = 0; c < 64; ++c) {
    const TPart part = CellPart(c, s, X, Y);
    if (part == TPart::Edge) return view.GridColor;
    if (part == TPart::Interior) {
      const uint8_t m = view.Position.CellAt(c);
      return m == 0 ? view.FieldColor : m == 1 ? view.FirstColor : view.SecondColor;
    }
  }
  const TPart t = TrianglePart(s, X, Y);
  if (t == TPart::Edge) return view.GridColor;
  if (t == TPart::Interior) return view.Position.SideToMove() == 1 ? view.FirstColor : view.SecondColor;
  const int right = (s == 1 ? 105 : 94 * s) - 1, bottom = 154 * s - 1;
  if (X > right || Y > bottom) return White;
  if (X == 0 || Y == 0 || X == right || Y == bottom) return border;
  return view.BackColor;
}

const TPosition Sample = PositionFromText(
    "XO.....O........"
    ".X.O..X........O"
    "O.....X..X......"
    "...X......O....X");  // 7 X, 6 O: the second side is to move

std::vector<uint32_t> Snapshot(const TCanvas& c) { return {c.Data(), c.Data() + c.Width() * c.Height()}; }

}  // namespace

TEST(BoardViewDraw, FullBoardMatchesTheGeometryAtEveryScale) {
  for (uint8_t s = 1; s <= 4; ++s) {
    SCOPED_TRACE(testing::Message() << "Scale " << int(s));
    TBoardView view;
    view.Scale = s;
    Apply(view, Distinct);
    view.Position = Sample;
    TCanvas canvas(376, 616);
    view.DrawBoard(canvas);
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) ASSERT_EQ(canvas.Pixel(x, y), ExpectedPixel(view, x, y)) << x << "," << y;
    for (uint8_t c = 0; c < 64; ++c) {
      const TCellOrigin o = CellOrigin(c, s);
      const uint8_t m = view.Position.CellAt(c);
      EXPECT_EQ(canvas.Pixel(o.X0 + 3, o.Y0 - 1), m == 0 ? Distinct.Field : m == 1 ? Distinct.First : Distinct.Second);
    }
    EXPECT_EQ(canvas.Pixel(4, 4), Distinct.Second);
  }
}

TEST(BoardViewDraw, RedrawFillsOnlyWhatChanged) {
  struct TCase {
    const char* what;
    void (*change)(TBoardView&);
    uint64_t fills, rectangles;
    uint32_t border;  // the second rectangle, if any, takes the grid pen the first drawing left
  };
  const TCase cases[] = {
      {"nothing", [](TBoardView&) {}, 1, 0, 0},
      {"first colour", [](TBoardView& p) { p.FirstColor = 0x123456; }, 1 + 7, 0, 0},
      {"field colour", [](TBoardView& p) { p.FieldColor = 0x123456; }, 1 + 51, 0, 0},
      {"background", [](TBoardView& p) { p.BackColor = 0x123456; }, 1 + 64, 1, Distinct.Grid},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.what);
    TBoardView view;
    Apply(view, Distinct);
    view.Position = Sample;
    TCanvas canvas(188, 308);
    view.DrawBoard(canvas);
    t.change(view);
    canvas.ResetStats();
    view.DrawBoard(canvas);
    EXPECT_EQ(canvas.Stats().Fills, t.fills);
    EXPECT_EQ(canvas.Stats().Rectangles, t.rectangles);
    EXPECT_EQ(canvas.Stats().Lines, 4u * 64 + 3);
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        ASSERT_EQ(canvas.Pixel(x, y), ExpectedPixel(view, x, y, t.border)) << x << "," << y;
  }
}

TEST(BoardViewDraw, BackgroundRectangleSizeAtScales1And2) {
  TBoardView view;
  Apply(view, Distinct);
  view.Scale = 1;
  TCanvas one(120, 200);
  view.DrawBoard(one);
  EXPECT_EQ(one.Pixel(104, 0), 0x000000u);  // right border column of a 105-wide rectangle
  EXPECT_EQ(one.Pixel(103, 50), Distinct.Back);
  EXPECT_EQ(one.Pixel(105, 50), White);
  EXPECT_EQ(one.Pixel(50, 153), 0x000000u);
  EXPECT_EQ(one.Pixel(50, 154), White);
  view.Scale = 2;
  TCanvas two(376, 616);
  view.DrawBoard(two);
  EXPECT_EQ(two.Pixel(187, 307), 0x000000u);
  EXPECT_EQ(two.Pixel(186, 306), Distinct.Back);
  EXPECT_EQ(two.Pixel(188, 100), White);
  EXPECT_EQ(two.Pixel(100, 308), White);
}

TEST(BoardViewDraw, BeforeSetColorsEverythingIsBlack) {
  TBoardView view;
  EXPECT_EQ(view.Scale, 2);
  EXPECT_EQ(view.Highlighted, NoCell);
  view.Position = Sample;
  TCanvas canvas(376, 616);
  view.DrawBoard(canvas);
  for (int y = 0; y < 616; ++y)
    for (int x = 0; x < 376; ++x) ASSERT_EQ(canvas.Pixel(x, y), x < 188 && y < 308 ? 0u : White) << x << "," << y;
}

TEST(BoardViewDraw, BlinkAlwaysFillsAndTheCellsContentRestoresIt) {
  TBoardView view;
  Apply(view, Distinct);
  view.Position = Sample;
  TCanvas canvas(188, 308);
  view.DrawBoard(canvas);
  const auto before = Snapshot(canvas);
  const uint8_t cell = 0;  // holds mark 1
  const TCellOrigin o = CellOrigin(cell, 2);
  canvas.ResetStats();
  view.DrawCell(cell, canvas, KindBlink);
  EXPECT_EQ(canvas.Stats().Fills, 1u);
  EXPECT_EQ(canvas.Pixel(o.X0 + 3, o.Y0 - 1), Distinct.Blink);
  EXPECT_EQ(canvas.Pixel(o.X0 + 19, o.Y0 - 8), Distinct.Blink);  // the middle of the cell
  view.DrawCell(cell, canvas, view.Position.CellAt(cell));
  EXPECT_EQ(Snapshot(canvas), before);
  // With the blink colour equal to the winner's colour the fill is still
  // requested, and nothing visible changes.
  view.BlinkColor = Distinct.First;
  canvas.ResetStats();
  view.DrawCell(cell, canvas, KindBlink);
  EXPECT_EQ(canvas.Stats().Fills, 1u);
  EXPECT_EQ(Snapshot(canvas), before);
}

TEST(BoardViewDraw, OutlineKindsLeaveTheInteriorAndNoCellDrawsNothing) {
  TBoardView view;
  Apply(view, Distinct);
  view.Position = Sample;
  TCanvas canvas(188, 308);
  view.DrawBoard(canvas);
  const auto before = Snapshot(canvas);
  canvas.ResetStats();
  view.DrawCell(5, canvas, KindOutline);
  EXPECT_EQ(Snapshot(canvas), before);
  view.DrawCell(NoCell, canvas, KindEmpty);
  view.DrawCell(200, canvas, KindBlink);
  EXPECT_EQ(Snapshot(canvas), before);
  EXPECT_EQ(canvas.Stats().Fills, 0u);
}

// Once the game is over no one is to move: the triangle takes the field
// colour rather than the colour of the side that lost.
TEST(BoardViewDraw, TurnMarkShowsTheSideToMoveUntilTheEnd) {
  TBoardView view;
  Apply(view, Distinct);
  TCanvas canvas(188, 308);
  view.DrawBoard(canvas);
  EXPECT_EQ(canvas.Pixel(4, 4), Distinct.First);
  ASSERT_TRUE(view.PlayCell(0, canvas));
  EXPECT_EQ(canvas.Pixel(4, 4), Distinct.Second);
  EXPECT_EQ(canvas.Pixel(CellOrigin(0, 2).X0 + 3, CellOrigin(0, 2).Y0 - 1), Distinct.First);
  view.Position.GameOver = 1;
  view.DrawTurnMark(canvas);
  EXPECT_EQ(canvas.Pixel(4, 4), Distinct.Field);
  EXPECT_EQ(canvas.Pixel(20, 3), Distinct.Field);  // inside, next to the hypotenuse at Scale 2
  EXPECT_EQ(canvas.Pixel(22, 2), Distinct.Grid);
}

TEST(BoardViewDraw, RefusedMovesChangeAndDrawNothing) {
  TBoardView view;
  Apply(view, Distinct);
  TCanvas canvas(188, 308);
  view.DrawBoard(canvas);
  ASSERT_TRUE(view.ClickCell(30, 290, canvas));  // cell 0
  const auto before = Snapshot(canvas);
  const TPosition position = view.Position;
  canvas.ResetStats();
  EXPECT_FALSE(view.PlayCell(0, canvas));          // occupied
  EXPECT_FALSE(view.PlayCell(NoCell, canvas));
  EXPECT_FALSE(view.PlayCell(255, canvas));
  EXPECT_FALSE(view.ClickCell(60, 150, canvas));   // between layers
  EXPECT_FALSE(view.ClickCell(-5, -5, canvas));
  view.Position.GameOver = 1;
  EXPECT_FALSE(view.ClickCell(60, 160, canvas));   // game over
  view.Position.GameOver = 0;
  EXPECT_EQ(view.Position, position);
  EXPECT_EQ(Snapshot(canvas), before);
  EXPECT_EQ(canvas.Stats().Lines + canvas.Stats().Fills + canvas.Stats().Rectangles, 0u);
}

TEST(BoardViewCursor, FollowsThePointerAndRestoresTheOldOutline) {
  TBoardView view;
  Apply(view, Distinct);
  TCanvas canvas(188, 308);
  view.DrawBoard(canvas);
  const auto board = Snapshot(canvas);
  auto edgeColours = [&](uint8_t cell, uint32_t want) {
    const TCellOrigin o = CellOrigin(cell, 2);
    // one pixel of each edge: bottom, left, top, right
    const int pts[4][2] = {{o.X0 + 5, o.Y0}, {o.X0 + 4, o.Y0 - 4}, {o.X0 + 20, o.Y0 - 16}, {o.X0 + 26, o.Y0 - 4}};
    for (auto& p : pts) EXPECT_EQ(canvas.Pixel(p[0], p[1]), want) << int(cell) << " at " << p[0] << "," << p[1];
  };
  const TCellOrigin o5 = CellOrigin(5, 2);
  view.MoveCursor(o5.X0 + 19, o5.Y0 - 8, canvas);
  EXPECT_EQ(view.Highlighted, 5);
  edgeColours(5, Distinct.Cursor);
  view.MoveCursor(o5.X0 + 20, o5.Y0 - 8, canvas);  // same cell again: drawn again, still the cursor
  EXPECT_EQ(view.Highlighted, 5);
  edgeColours(5, Distinct.Cursor);
  // Onto the right-hand neighbour: the new outline comes first, so the
  // shared edge ends in the grid colour.
  const TCellOrigin o6 = CellOrigin(6, 2);
  view.MoveCursor(o6.X0 + 19, o6.Y0 - 8, canvas);
  EXPECT_EQ(view.Highlighted, 6);
  EXPECT_EQ(canvas.Pixel(o6.X0 + 4, o6.Y0 - 4), Distinct.Grid);  // shared edge
  EXPECT_EQ(canvas.Pixel(o6.X0 + 5, o6.Y0), Distinct.Cursor);    // own bottom edge
  EXPECT_EQ(canvas.Pixel(o5.X0 + 5, o5.Y0), Distinct.Grid);
  // Off the board: the old outline returns to the grid colour, nothing is highlighted.
  canvas.ResetStats();
  view.MoveCursor(60, 150, canvas);
  EXPECT_EQ(view.Highlighted, NoCell);
  EXPECT_EQ(canvas.Stats().Fills, 0u);
  EXPECT_EQ(Snapshot(canvas), board);
  view.MoveCursor(-1, -1, canvas);
  EXPECT_EQ(view.Highlighted, NoCell);
  EXPECT_EQ(Snapshot(canvas), board);
}

TEST(BoardViewCursor, HighlightedSurvivesARedraw) {
  TBoardView view;
  Apply(view, Distinct);
  TCanvas canvas(188, 308);
  view.MoveCursor(60, 160, canvas);
  EXPECT_EQ(view.Highlighted, 28);
  view.DrawBoard(canvas);
  EXPECT_EQ(view.Highlighted, 28);
  const TCellOrigin o = CellOrigin(28, 2);
  EXPECT_EQ(canvas.Pixel(o.X0 + 5, o.Y0), Distinct.Grid);  // the outline is gone under the redraw
}

TEST(BoardViewWinCells, SingleLineGivesItsFourCellsInOrder) {
  TBoardView view;
  TCanvas canvas(188, 308);
  // X plays the space diagonal 63, 42, 21, 0 (in that order), O scatters.
  for (uint8_t c : {63, 1, 42, 2, 21, 7}) ASSERT_TRUE(view.PlayCell(c, canvas));
  ASSERT_TRUE(view.PlayCell(0, canvas));
  TWinCells list;
  list.Count = 99;
  list = WinCellsOf(view.Position.CompletedLines().Cells);
  ASSERT_EQ(list.Count, 4);
  EXPECT_EQ(list.Cells[0], 0);
  EXPECT_EQ(list.Cells[1], 21);
  EXPECT_EQ(list.Cells[2], 42);
  EXPECT_EQ(list.Cells[3], 63);
}

TEST(BoardViewWinCells, MoveCompletingTwoLinesGivesAllSevenCells) {
  TBoardView view;
  // Row 0, 1, 2, _ and column _, 7, 11, 15 of layer 1 wait for cell 3.
  view.Position = PositionWith({0, 1, 2, 7, 11, 15}, {20, 25, 40, 45, 50, 60});
  TCanvas canvas(188, 308);
  ASSERT_TRUE(view.PlayCell(3, canvas));
  TWinCells list;
  list = WinCellsOf(view.Position.CompletedLines().Cells);
  const std::vector<uint8_t> got(list.Cells.begin(), list.Cells.begin() + list.Count);
  EXPECT_EQ(got, (std::vector<uint8_t>{0, 1, 2, 3, 7, 11, 15}));
  // An empty board lists nothing.
  view.Position.Clear();
  list = WinCellsOf(view.Position.CompletedLines().Cells);
  EXPECT_EQ(list.Count, 0);
}

TEST(BoardViewWinCells, TheLargestWinStaysWithinTheList) {
  // Cell 0 lies on seven lines; fill all of them with mark 1 and play it last.
  TBoardView view;
  std::vector<int> ones;
  for (uint8_t line = 0; line < LinesThrough(0).Count; ++line)
    for (uint8_t c : Lines()[LinesThrough(0).Line[line]].Cell)
      if (c != 0 && std::find(ones.begin(), ones.end(), c) == ones.end()) ones.push_back(c);
  ASSERT_EQ(ones.size(), 21u);
  TPosition p;
  uint8_t packed[16] = {};
  for (int c : ones) packed[c / 4] = uint8_t(packed[c / 4] | 1 << (6 - 2 * (c % 4)));
  p.Unpack(packed);
  p.MoveCount = 42;  // mark 1 to move
  view.Position = p;
  TCanvas canvas(188, 308);
  ASSERT_TRUE(view.PlayCell(0, canvas));
  TWinCells list;
  list = WinCellsOf(view.Position.CompletedLines().Cells);
  EXPECT_EQ(list.Count, 22);
  EXPECT_EQ(list.Cells[0], 0);
}
