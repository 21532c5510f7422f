#include "view/canvas.h"

#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas(int Width, int Height, uint32_t Fill)
    : W(std::max(Width, 0)), H(std::max(Height, 0)), Pixels(std::size_t(W) * std::size_t(H), Fill) {
  if (W == 0 || H == 0) W = H = 0;
}

void TCanvas::MoveTo(int X, int Y) {
  CurX = X;
  CurY = Y;
}

void TCanvas::HorizontalRun(int X1, int X2, int Y, uint32_t Color) {
  if (Y < 0 || Y >= H) return;
  X1 = std::max(X1, 0);
  X2 = std::min(X2, W - 1);
  if (X1 > X2) return;
  std::fill_n(Pixels.begin() + std::ptrdiff_t(std::size_t(Y) * std::size_t(W) + std::size_t(X1)), X2 - X1 + 1, Color);
}

void TCanvas::LineTo(int X, int Y) {
  ++Counters.Lines;
  // Bresenham's walk in 64 bits, so no difference of two ints can overflow.
  // Every step that moves both coordinates moves them by one each, which makes
  // a 45-degree line an exact diagonal; axis-parallel lines never step aside.
  int64_t x = CurX, y = CurY;
  const int64_t x1 = X, y1 = Y;
  CurX = X;
  CurY = Y;
  // A line wholly beside the buffer draws nothing.
  if (std::max(x, x1) < 0 || std::min(x, x1) >= W || std::max(y, y1) < 0 || std::min(y, y1) >= H) return;
  const int64_t dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
  const int64_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
  int64_t err = dx + dy;
  bool entered = false;
  const uint32_t pen = PenColor;
  while (x != x1 || y != y1) {  // the end point is left out
    if (x >= 0 && x < W && y >= 0 && y < H) {
      Pixels[std::size_t(y) * std::size_t(W) + std::size_t(x)] = pen;
      entered = true;
    } else if (entered) {
      break;  // a straight line that has left the buffer does not come back
    }
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  ++Counters.Rectangles;
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  if (X1 == X2 || Y1 == Y2) return;
  const int right = X2 - 1, bottom = Y2 - 1;  // X2 - 1 cannot overflow: X2 > X1
  HorizontalRun(X1, right, Y1, PenColor);
  if (bottom != Y1) HorizontalRun(X1, right, bottom, PenColor);
  const int top = std::max(Y1 + 1, 0), last = std::min(bottom - 1, H - 1);
  for (int y = top; y <= last; ++y) {
    Plot(X1, y, PenColor);
    if (right != X1) Plot(right, y, PenColor);
    if (right - X1 >= 2) HorizontalRun(X1 + 1, right - 1, y, BrushColor);
  }
}

uint32_t TCanvas::Pixel(int X, int Y) const {
  if (!Inside(X, Y)) return OutsidePixel;
  return Pixels[std::size_t(Y) * std::size_t(W) + std::size_t(X)];
}

void TCanvas::SetPixel(int X, int Y, uint32_t Color) { Plot(X, Y, Color); }

void TCanvas::Clear(uint32_t Color) { std::fill(Pixels.begin(), Pixels.end(), Color); }

void TCanvas::FloodFill(int X, int Y, uint32_t Color) {
  ++Counters.Fills;
  const uint32_t brush = BrushColor;
  if (Color == brush || Pixel(X, Y) != Color) return;
  // Span filling: every span taken from the stack is scanned once, each
  // painted pixel stops being Color, so the work is linear in the pixels
  // painted plus their borders, and the stack lives on the heap.
  uint32_t* const p = Pixels.data();
  auto fillable = [&](int x, int y) {
    return unsigned(x) < unsigned(W) && unsigned(y) < unsigned(H) && p[std::size_t(y) * std::size_t(W) + std::size_t(x)] == Color;
  };
  auto paint = [&](int x, int y) { p[std::size_t(y) * std::size_t(W) + std::size_t(x)] = brush; };
  Spans.clear();
  Spans.push_back({X, X, Y, 1});
  Spans.push_back({X, X, Y - 1, -1});
  while (!Spans.empty()) {
    TSpan s = Spans.back();
    Spans.pop_back();
    int x1 = s.X1, x2 = s.X2;
    const int y = s.Y, dy = s.Dy;
    if (unsigned(y) >= unsigned(H)) continue;
    int x = x1;
    if (fillable(x, y)) {
      while (fillable(x - 1, y)) {
        paint(x - 1, y);
        --x;
      }
      if (x < x1) Spans.push_back({x, x1 - 1, y - dy, -dy});
    }
    while (x1 <= x2) {
      while (fillable(x1, y)) {
        paint(x1, y);
        ++x1;
      }
      if (x1 > x) Spans.push_back({x, x1 - 1, y + dy, dy});
      if (x1 - 1 > x2) Spans.push_back({x2 + 1, x1 - 1, y - dy, -dy});
      ++x1;
      while (x1 < x2 && !fillable(x1, y)) ++x1;
      x = x1;
    }
  }
}
