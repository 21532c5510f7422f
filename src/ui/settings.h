// The settings file setup.dat.
//
// Nine decimal integers, one a line, lines ending in CR LF: Scale, StartMode
// and the seven colours (0x00BBGGRR) in the order first side, second side,
// background, field, grid, blink, cursor; then, each optional, the
// computer's level (0 "Обучаемый", 1 "Мастер"), the board's view (0 "Слои",
// 1 "Куб"), the line guide and the threes (0 off, 1 on). A missing line means
// the first value of its item, so a nine-line file plays "Обучаемый" on the
// layers, and an older reader takes a longer file as it did. The functions
// here only turn text into values and back and move it to and from the disk;
// the main window applies what they return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum : uint8_t {
  ColorFirst = 0,
  ColorSecond = 1,
  ColorBack = 2,
  ColorField = 3,
  ColorGrid = 4,
  ColorBlink = 5,
  ColorCursor = 6,
};

using TColors = std::array<uint32_t, 7>;

// The colours of the menu item "Стандартные": red, blue, purple, grey, black, white, white.
inline constexpr TColors DefaultColors{0x0000FF, 0xFF0000, 0x800080, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF};

struct TSettings {
  uint8_t Scale = 2;      // 1..4
  uint8_t StartMode = 1;  // 0..4
  TColors Colors = DefaultColors;
  uint8_t Level = 0;      // 0..1
  uint8_t View = 0;       // 0 the layers, 1 the cube
  uint8_t LineGuide = 0;  // 0..1
  uint8_t Threes = 0;     // 0..1

  bool operator==(const TSettings&) const = default;
};

// Reads the values from the text of the file. Blanks and empty lines
// before a number are skipped, a number ends at a blank, a control character
// or the line end and the rest of its line is ignored; values missing at the
// end read as 0 (the optional ones too). Scale and StartMode keep the low
// byte of their number. Throws TFileError("Invalid numeric input") for an
// item that is not a 32-bit decimal integer, and also for a Scale outside
// 1..4, a StartMode outside 0..4 or a level, view, line guide or threes
// other than 0 or 1, which no window could show: the caller then falls back
// to the defaults as a whole. Lines after the thirteenth are ignored.
TSettings ParseSettings(std::string_view text);

// Decimal numbers, "-" for a negative colour, CR LF after each: the ten
// lines up to the level always, the view, the line guide and the threes only
// up to the last of them that is not 0, so settings that use none of them
// read the same in a program that knows only ten lines.
std::string FormatSettings(const TSettings& settings);

// The file: TFileError with the file layer's texts ("File not found", ...).
TSettings ReadSettingsFile(const std::string& fileName);
// Replaces the file as a whole; a failure leaves the old file untouched.
void WriteSettingsFile(const std::string& fileName, const TSettings& settings);
