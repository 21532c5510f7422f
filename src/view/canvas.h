// The raster surface the board view draws on.
//
// TCanvas is a width x height buffer of 32-bit pixels, 0x00BBGGRR like every
// colour of the program, stored row by row without padding (stride = 4 *
// width bytes). On a little-endian machine each pixel's bytes are R, G, B, 0,
// which is QImage::Format_RGBX8888, so a window shows Data() as it stands.
//
// The operations are those of a paint surface with exact, testable rules:
//  - LineTo draws a one-pixel line from the current point and leaves out its
//    end point; horizontal, vertical and 45-degree lines are exact.
//  - Rectangle(X1, Y1, X2, Y2) covers X1..X2-1 x Y1..Y2-1: a one-pixel border
//    in the pen colour around an interior in the brush colour.
//  - FloodFill in surface mode repaints the 4-connected region of colour C
//    around (X, Y) with the brush colour, so a 45-degree line holds it.
// Everything is clipped to the buffer; Pixel() outside the buffer returns
// OutsidePixel and reads no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TCanvas {
public:
  // What Pixel() answers for a point outside the buffer. Its high byte is set,
  // so it never equals a colour.
  static constexpr uint32_t OutsidePixel = 0xFFFFFFFFu;

  // How many drawing requests the canvas has served; tests and benchmarks
  // read them to see that a redraw avoids needless work.
  struct TStats {
    uint64_t Fills = 0;       // FloodFill calls, painting or not
    uint64_t Rectangles = 0;  // Rectangle calls
    uint64_t Lines = 0;       // LineTo calls
  };

  // A new surface with every pixel of colour Fill; negative sizes count as 0.
  // Pen black, brush white, current point (0, 0).
  TCanvas(int Width, int Height, uint32_t Fill = 0x00FFFFFF);

  int Width() const { return W; }
  int Height() const { return H; }
  int Stride() const { return W * 4; }  // bytes per row
  const uint32_t* Data() const { return Pixels.data(); }
  uint32_t* Data() { return Pixels.data(); }

  uint32_t PenColor = 0x00000000;
  uint32_t BrushColor = 0x00FFFFFF;

  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  uint32_t Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, uint32_t Color);
  void FloodFill(int X, int Y, uint32_t Color);
  // Every pixel := Color; pen, brush and current point stay.
  void Clear(uint32_t Color);

  int PenX() const { return CurX; }
  int PenY() const { return CurY; }

  const TStats& Stats() const { return Counters; }
  void ResetStats() { Counters = TStats(); }

private:
  bool Inside(int X, int Y) const { return unsigned(X) < unsigned(W) && unsigned(Y) < unsigned(H); }
  void Plot(int X, int Y, uint32_t Color) {
    if (Inside(X, Y)) Pixels[std::size_t(Y) * std::size_t(W) + std::size_t(X)] = Color;
  }
  void HorizontalRun(int X1, int X2, int Y, uint32_t Color);  // X1..X2 inclusive, clipped

  int W = 0;
  int H = 0;
  std::vector<uint32_t> Pixels;
  int CurX = 0;
  int CurY = 0;
  TStats Counters;

  // Pending spans of the flood fill, kept between calls to spare allocations.
  struct TSpan {
    int X1, X2, Y, Dy;
  };
  std::vector<TSpan> Spans;
};
