// The whole 376 x 616 board image after a fixed game, compared with a
// reference hash. On a mismatch the picture is written as board-golden.ppm in
// the working directory, for a person to look at (convert it to PNG with
// `convert board-golden.ppm board-golden.png`); docs/board-golden.png shows
// the reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "view/boardview.h"

namespace {

// FNV-1a over the pixel words, low byte first.
uint64_t PictureHash(const TCanvas& c) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < c.Width() * c.Height(); ++i)
    for (int b = 0; b < 4; ++b) {
      h ^= (c.Data()[i] >> (8 * b)) & 0xFF;
      h *= 1099511628211ull;
    }
  return h;
}

void WritePpm(const TCanvas& c, const char* path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << c.Width() << " " << c.Height() << "\n255\n";
  for (int i = 0; i < c.Width() * c.Height(); ++i) {
    const uint32_t p = c.Data()[i];
    const char rgb[3] = {char(p & 0xFF), char(p >> 8 & 0xFF), char(p >> 16 & 0xFF)};
    out.write(rgb, 3);
  }
}

constexpr uint64_t ReferenceHash = 0xc77a50a52abb2f84ull;

}  // namespace

TEST(BoardViewGolden, BoardAfterAFixedGameAtScale2) {
  TBoardView view;
  view.SetColors(0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF);
  TCanvas canvas(376, 616);
  view.DrawBoard(canvas);
  // Marks on every layer, the first side to move next, the cursor on cell 27.
  for (uint8_t cell : {21, 42, 0, 63, 22, 5, 38, 54, 15, 48})
    ASSERT_TRUE(view.PlayCell(cell, canvas)) << int(cell);
  const TCellOrigin o = CellOrigin(27, 2);
  view.MoveCursor(o.X0 + 19, o.Y0 - 8, canvas);
  ASSERT_EQ(view.Highlighted, 27);
  const uint64_t hash = PictureHash(canvas);
  if (hash != ReferenceHash) {
    WritePpm(canvas, "board-golden.ppm");
    std::printf("picture hash 0x%016llx written to board-golden.ppm\n", static_cast<unsigned long long>(hash));
  }
  EXPECT_EQ(hash, ReferenceHash);
}
