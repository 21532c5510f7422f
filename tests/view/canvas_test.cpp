// The raster surface's rules: lines without their end point, exact 45-degree
// lines, rectangles over X1..X2-1, 4-connected surface fills, clipping.
#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "view/canvas.h"

namespace {

// Colours are words with red in the low byte, so Red is 0x0000FF and Blue is 0xFF0000.
constexpr uint32_t White = 0xFFFFFF, Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00;

using TPoints = std::set<std::pair<int, int>>;

// Scans only the canvas's own pixels, so whatever was clipped never shows up here. The result is a
// set, which makes comparisons independent of drawing order but also means a pixel painted twice
// looks the same as one painted once.
TPoints PixelsOf(const TCanvas& c, uint32_t color) {
  TPoints out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == color) out.insert({x, y});
  return out;
}

// The plain 4-connected fill the scan-line fill must match pixel for pixel.
void ReferenceFill(std::vector<uint32_t>& px, int w, int h, int x, int y, uint32_t target, uint32_t brush) {
  // The target == brush case must leave early: painted pixels would still match the target and be
  // queued again without end.
  if (target == brush || x < 0 || y < 0 || x >= w || y >= h || px[y * w + x] != target) return;
  std::queue<std::pair<int, int>> todo;
  // A pixel is painted when it is queued, not when it is taken out, so it can enter the queue only
  // once.
  px[y * w + x] = brush;
  todo.push({x, y});
  while (!todo.empty()) {
    auto [cx, cy] = todo.front();
    todo.pop();
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      int nx = cx + dx[k], ny = cy + dy[k];
      // The bounds tests come before the lookup because nx == w would otherwise index the first
      // pixel of the next row.
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || px[ny * w + nx] != target) continue;
      px[ny * w + nx] = brush;
      todo.push({nx, ny});
    }
  }
}

}  // namespace

TEST(CanvasLayout, PixelsAreRowMajorWordsWithoutPadding) {
  TCanvas c(7, 3, Green);
  // The stride is in bytes: 7 pixels of 4 bytes each, with nothing added at the row's end.
  EXPECT_EQ(c.Stride(), 28);
  c.SetPixel(5, 2, Red);
  EXPECT_EQ(c.Data()[2 * 7 + 5], Red);
  // Bytes R, G, B, 0 in memory: what the window shows as RGBX8888.
  const auto* bytes = reinterpret_cast<const unsigned char*>(c.Data());
  // Four different bytes expose any swap. The low byte 0x11 comes first in memory on a
  // little-endian machine.
  c.SetPixel(0, 0, 0x00332211);
  EXPECT_EQ(bytes[0], 0x11);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x33);
  EXPECT_EQ(bytes[3], 0x00);
}

TEST(CanvasLine, AxisAndDiagonalLinesAreExactAndLeaveOutTheirEnd) {
  struct TCase {
    int x0, y0, x1, y1;
  };
  const TCase cases[] = {
      {2, 5, 9, 5},  {9, 5, 2, 5},  {4, 1, 4, 8},   {4, 8, 4, 1},    // horizontal, vertical, both ways
      {1, 9, 9, 1},  {9, 1, 1, 9},  {1, 1, 9, 9},   {9, 9, 1, 1},    // the four 45-degree directions
      {3, 3, 3, 3},                                                 // a zero-length line draws nothing
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << t.x0 << "," << t.y0 << " -> " << t.x1 << "," << t.y1);
    TCanvas c(12, 12, White);
    c.PenColor = Red;
    c.MoveTo(t.x0, t.y0);
    c.LineTo(t.x1, t.y1);
    // The pen moves to the end point although that pixel is not painted, so a following LineTo
    // paints it as its own start.
    EXPECT_EQ(c.PenX(), t.x1);
    EXPECT_EQ(c.PenY(), t.y1);
    TPoints expected;
    // n is the number of steps and k stops before n. For 1,9 -> 9,1, n is 8 and the pixels run
    // from (1,9) to (8,2), leaving out (9,1). For equal points n is 0 and the expected set stays
    // empty.
    const int n = std::max(std::abs(t.x1 - t.x0), std::abs(t.y1 - t.y0));
    for (int k = 0; k < n; ++k)
      expected.insert({t.x0 + k * ((t.x1 > t.x0) - (t.x1 < t.x0)), t.y0 + k * ((t.y1 > t.y0) - (t.y1 < t.y0))});
    EXPECT_EQ(PixelsOf(c, Red), expected);
  }
}

TEST(CanvasLine, SteepAndShallowLinesTakeOnePixelPerMajorStepAndStayEightConnected) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 300; ++trial) {
    const int x0 = int(rng() % 40), y0 = int(rng() % 40), x1 = int(rng() % 40), y1 = int(rng() % 40);
    SCOPED_TRACE(testing::Message() << x0 << "," << y0 << " -> " << x1 << "," << y1);
    TCanvas c(40, 40, White);
    c.PenColor = Red;
    c.MoveTo(x0, y0);
    c.LineTo(x1, y1);
    const TPoints got = PixelsOf(c, Red);
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    ASSERT_EQ(int(got.size()), n);
    // With equal end points there is no start pixel to find, and the distance below would divide
    // by zero.
    if (n == 0) continue;
    EXPECT_TRUE(got.count({x0, y0}));
    EXPECT_FALSE(got.count({x1, y1}));
    // Every pixel lies within half a pixel of the ideal line, measured across the major axis.
    for (auto [x, y] : got) {
      // The cross product divided by the major extent n gives the offset along the minor axis, not
      // the perpendicular distance. The small tolerance admits pixels exactly half a pixel away.
      const double dist = std::abs(double(x1 - x0) * (y - y0) - double(y1 - y0) * (x - x0)) / n;
      EXPECT_LE(dist, 0.5 + 1e-9) << x << "," << y;
    }
    // Pixel k rounds the minor offset k * minor / n to the nearest, halves away from the start.
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    const int minor = xMajor ? std::abs(y1 - y0) : std::abs(x1 - x0);
    const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    for (int k = 0; k < n; ++k) {
      // Integer form of floor(k * minor / n + 1/2). For (0,0) -> (4,2), n is 4 and minor is 2, so
      // q runs 0, 1, 1, 2. The sign is applied afterwards, so the reverse line rounds the other
      // way: it passes (3,1) and (1,0) where the forward one has (3,2) and (1,1).
      const int q = (2 * k * minor + n) / (2 * n);
      const int x = xMajor ? x0 + sx * k : x0 + sx * q, y = xMajor ? y0 + sy * q : y0 + sy * k;
      EXPECT_TRUE(got.count({x, y})) << "step " << k;
    }
  }
}

TEST(CanvasLine, ClippingKeepsExactlyThePixelsInsideTheBuffer) {
  std::mt19937 rng(9);
  for (int trial = 0; trial < 300; ++trial) {
    // Coordinates run from -40 to 59, so adding 40 puts every end point within 0..99 on the big
    // canvas.
    const int x0 = int(rng() % 100) - 40, y0 = int(rng() % 100) - 40, x1 = int(rng() % 100) - 40, y1 = int(rng() % 100) - 40;
    TCanvas big(100, 100, White), small(20, 20, White);
    for (TCanvas* c : {&big, &small}) {
      c->PenColor = Red;
      c->MoveTo(x0 + 40, y0 + 40);  // the big canvas holds the whole line, shifted by 40
      if (c == &small) c->MoveTo(x0, y0);
      c->LineTo(c == &small ? x1 : x1 + 40, c == &small ? y1 : y1 + 40);
    }
    // The small canvas is the 20 by 20 window at (40,40) of the big one. Clipping must keep the
    // rounding phase of the unclipped line; restarting the line at the border would shift its
    // steps.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + 40, y + 40)) << trial << ": " << x << "," << y;
  }
}

TEST(CanvasLine, ClipsAtTheBufferAndSurvivesFarPoints) {
  TCanvas c(10, 10, White);
  c.PenColor = Red;
  c.MoveTo(-5, 4);
  c.LineTo(20, 4);
  TPoints row;
  for (int x = 0; x < 10; ++x) row.insert({x, 4});
  EXPECT_EQ(PixelsOf(c, Red), row);
  c.Clear(White);
  // The coordinate differences here are 4000000000, more than a 32-bit int holds.
  c.MoveTo(-2000000000, -2000000000);
  c.LineTo(2000000000, 2000000000);  // a diagonal through the whole buffer
  TPoints diag;
  for (int k = 0; k < 10; ++k) diag.insert({k, k});
  EXPECT_EQ(PixelsOf(c, Red), diag);
  c.Clear(White);
  c.MoveTo(-2147483647 - 1, 50);
  c.LineTo(2147483647, 60);  // wholly below the buffer
  EXPECT_TRUE(PixelsOf(c, Red).empty());
}

TEST(CanvasRectangle, CoversX1ToX2Minus1WithBorderAndInterior) {
  struct TCase {
    int x1, y1, x2, y2;
  };
  // Besides a plain rectangle: swapped corners, one pixel wide and 2 by 2 (both all border), cut
  // off at the top left and at the bottom right, and zero width, which paints nothing.
  const TCase cases[] = {{1, 2, 6, 7}, {6, 7, 1, 2}, {3, 3, 4, 9}, {3, 3, 5, 5}, {-3, -3, 4, 4}, {5, 5, 20, 30}, {4, 4, 4, 8}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << t.x1 << "," << t.y1 << "," << t.x2 << "," << t.y2);
    TCanvas c(10, 10, White);
    c.PenColor = Red;
    c.BrushColor = Blue;
    c.Rectangle(t.x1, t.y1, t.x2, t.y2);
    // The corners are sorted before 1 is taken off the larger one. 6,7,1,2 gives columns 1..5 and
    // rows 2..6, the same as 1,2,6,7; equal x values give r < l, an empty range.
    const int l = std::min(t.x1, t.x2), r = std::max(t.x1, t.x2) - 1;
    const int top = std::min(t.y1, t.y2), b = std::max(t.y1, t.y2) - 1;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        uint32_t want = White;
        if (x >= l && x <= r && y >= top && y <= b) want = (x == l || x == r || y == top || y == b) ? Red : Blue;
        ASSERT_EQ(c.Pixel(x, y), want) << x << "," << y;
      }
  }
}

TEST(CanvasPixel, OutsideReadsAFixedNonColourValue) {
  TCanvas c(4, 4, 0);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {-2147483647 - 1, 2147483647}})
    EXPECT_EQ(c.Pixel(x, y), TCanvas::OutsidePixel);
  // A bit in the top byte keeps the value apart from every 24-bit colour, including the black this
  // canvas is filled with.
  EXPECT_NE(TCanvas::OutsidePixel & 0xFF000000u, 0u);
  c.SetPixel(-1, -1, Red);  // clipped, no effect
  EXPECT_TRUE(PixelsOf(c, Red).empty());
  // A negative width becomes 0, leaving no pixels; the fill and rectangle below only have to
  // return.
  TCanvas empty(-3, 5);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Pixel(0, 0), TCanvas::OutsidePixel);
  empty.FloodFill(0, 0, 0);
  empty.Rectangle(0, 0, 5, 5);
}

TEST(CanvasFill, FourConnectedSoADiagonalHoldsIt) {
  TCanvas c(12, 12, White);
  c.PenColor = Red;
  c.MoveTo(0, 11);
  // The end lies off the canvas so that the last pixel painted is (11,0) and the diagonal closes
  // the corner. A fill that also stepped diagonally would slip through it.
  c.LineTo(12, -1);  // x + y = 11
  c.BrushColor = Blue;
  c.FloodFill(2, 2, White);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      ASSERT_EQ(c.Pixel(x, y), x + y < 11 ? Blue : x + y == 11 ? Red : White) << x << "," << y;
}

TEST(CanvasFill, DoesNothingWhenTheColourIsTheBrushOrTheStartIsNotOfIt) {
  TCanvas c(8, 8, White);
  c.BrushColor = White;
  c.FloodFill(3, 3, White);
  EXPECT_EQ(PixelsOf(c, White).size(), 64u);
  c.BrushColor = Blue;
  c.FloodFill(3, 3, Red);  // the start pixel is white, not red
  c.FloodFill(-1, 3, White);
  c.FloodFill(3, 8, White);
  // The target equals what Pixel() returns there, so comparing colours alone would let this start
  // through; the bounds need their own test.
  c.FloodFill(3, -1, TCanvas::OutsidePixel);  // what Pixel() reports there, still outside
  EXPECT_EQ(PixelsOf(c, White).size(), 64u);
  EXPECT_EQ(c.Stats().Fills, 5u);  // every request counts, painting or not
}

TEST(CanvasFill, FillsAWholeLargeImageAndASerpentine) {
  TCanvas big(376, 616, White);
  big.BrushColor = Blue;
  // Starting in the last pixel makes the fill spread up and to the left.
  big.FloodFill(375, 615, White);
  EXPECT_EQ(PixelsOf(big, Blue).size(), size_t(376 * 616));
  // A one-pixel-wide serpentine forces the fill back and forth across every row.
  TCanvas s(61, 61, Red);
  // Even rows are white and each odd row has a single gap, alternately at x = 60 and x = 0. That
  // makes 31 * 61 + 30 = 1921 white pixels on one path.
  for (int y = 0; y < 61; y += 2) {
    for (int x = 0; x < 61; ++x) s.SetPixel(x, y, White);
    if (y + 1 < 61) s.SetPixel((y / 2) % 2 == 0 ? 60 : 0, y + 1, White);
  }
  const size_t whites = PixelsOf(s, White).size();
  s.BrushColor = Green;
  s.FloodFill(0, 0, White);
  EXPECT_EQ(PixelsOf(s, Green).size(), whites);
}

TEST(CanvasFill, MatchesAPlainFourConnectedFillOnRandomImages) {
  std::mt19937 rng(42);
  for (int trial = 0; trial < 400; ++trial) {
    const int w = 1 + int(rng() % 30), h = 1 + int(rng() % 30);
    const int density = int(rng() % 60);
    TCanvas c(w, h, White);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (int(rng() % 100) < density) c.SetPixel(x, y, rng() % 2 ? Red : Green);
    // The copy must be taken before FloodFill changes the canvas, so both fills start from the
    // same image.
    std::vector<uint32_t> ref(c.Data(), c.Data() + w * h);
    const int x = int(rng() % w), y = int(rng() % h);
    // The target is whatever colour the start has, so some trials fill red or green patches. Blue
    // never occurs in the image, so each trial paints at least the start pixel.
    const uint32_t target = c.Pixel(x, y);
    c.BrushColor = Blue;
    c.FloodFill(x, y, target);
    ReferenceFill(ref, w, h, x, y, target, Blue);
    ASSERT_TRUE(std::equal(ref.begin(), ref.end(), c.Data())) << "trial " << trial;
  }
}
