// The settings file setup.dat.
//
// Nine decimal integers, one a line, lines ending in CR LF: Scale, StartMode
// and the seven colours (0x00BBGGRR) in the order first side, second side,
// background, field, grid, blink, cursor; then, optionally, a tenth: the
// computer's level (0 "Обучаемый", 1 "Мастер"). A reader of nine lines takes
// a ten-line file as it did, and a nine-line file means "Обучаемый". The
// functions here only turn text into values and back and move it to and from
// the disk; the main window applies what they return.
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

  bool operator==(const TSettings&) const = default;
};

// Reads the nine values from the text of the file. Blanks and empty lines
// before a number are skipped, a number ends at a blank, a control character
// or the line end and the rest of its line is ignored; values missing at the
// end read as 0 (the level too). Scale and StartMode keep the low byte of
// their number. Throws TFileError("Invalid numeric input") for an item that
// is not a 32-bit decimal integer, and also for a Scale outside 1..4, a
// StartMode outside 0..4 or a level other than 0 or 1, which no window could
// show: the caller then falls back to the defaults as a whole. Lines after
// the tenth are ignored.
TSettings ParseSettings(std::string_view text);

// The ten lines: decimal numbers, "-" for a negative colour, CR LF after each.
std::string FormatSettings(const TSettings& settings);

// The file: TFileError with the file layer's texts ("File not found", ...).
TSettings ReadSettingsFile(const std::string& fileName);
// Replaces the file as a whole; a failure leaves the old file untouched.
void WriteSettingsFile(const std::string& fileName, const TSettings& settings);
