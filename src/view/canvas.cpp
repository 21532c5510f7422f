#include "view/canvas.h"

#include <algorithm>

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
  const int64_t x0 = CurX, y0 = CurY;
  CurX = X;
  CurY = Y;
  // One pixel per step along the major axis, k = 0..n-1 (the end point, step
  // n, is left out). The minor coordinate is k * minor / n rounded to the
  // nearest pixel, halves away from the start. So a 45-degree line is an exact
  // diagonal and an axis-parallel one never steps aside. The closed form lets
  // clipping visit only the steps whose major coordinate lies in the buffer.
  const int64_t dx = int64_t(X) - x0, dy = int64_t(Y) - y0;
  const uint64_t adx = uint64_t(dx < 0 ? -dx : dx), ady = uint64_t(dy < 0 ? -dy : dy);
  const bool xMajor = adx >= ady;
  const uint64_t n = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (n == 0) return;
  const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t m0 = xMajor ? x0 : y0, s = xMajor ? sx : sy, extent = xMajor ? W : H;
  // Steps k with 0 <= m0 + s * k < extent, within 0..n-1.
  int64_t kFirst = s > 0 ? -m0 : m0 - extent + 1;
  int64_t kLast = s > 0 ? extent - 1 - m0 : m0;
  kFirst = std::max<int64_t>(kFirst, 0);
  kLast = std::min<int64_t>(kLast, int64_t(n - 1));
  if (kFirst > kLast) return;
  const uint32_t pen = PenColor;
  // k * minor = whole * n + part, carried from step to step (minor <= n, so
  // one subtraction keeps part below n); one division for the first step.
  const uint64_t p0 = uint64_t(kFirst) * minor;  // < 2^64: k < 2^32 and minor < 2^32
  uint64_t whole = p0 / n, part = p0 % n;
  for (int64_t k = kFirst; k <= kLast; ++k) {
    const int64_t q = int64_t(whole + (2 * part >= n ? 1 : 0));
    const int64_t x = xMajor ? x0 + sx * k : x0 + sx * q;
    const int64_t y = xMajor ? y0 + sy * q : y0 + sy * k;
    if (x >= 0 && x < W && y >= 0 && y < H) Pixels[std::size_t(y) * std::size_t(W) + std::size_t(x)] = pen;
    part += minor;
    if (part >= n) {
      part -= n;
      ++whole;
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
  if (Color == brush || !Inside(X, Y) || Pixel(X, Y) != Color) return;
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
