// The settings file setup.dat.
//
// Nine decimal integers, one a line, lines ending in CR LF: Scale, StartMode
// and the seven colours (0x00BBGGRR) in the order first side, second side,
// background, field, grid, blink, cursor; then, each optional, the
// computer's level (0 "Обучаемый", 1 "Мастер"), the board's view (0 "Слои",
// 1 "Куб"), the line guide and the threes (0 off, 1 on). A missing line means
// the first value of its item, so a nine-line file plays "Обучаемый" on the
// layers, and an older reader takes a longer file as it did. A damaged line
// after the tenth costs only its own item, which then keeps its first value:
// an older program wrote none of them, and a newer one must not lose the
// colours and the size over one of them. The functions
// here only turn text into values and back and move it to and from the disk;
// the main window applies what they return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "learning/fileerror.h"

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

// The lines after the tenth, each one item of 0 or 1.
inline constexpr int FirstOptionalItem = 11;
inline constexpr int LastOptionalItem = 13;

// An item of the first ten lines that no window could use: the defaults
// then hold as a whole. Line is the line of the file it stands on (or would
// stand on, when the file ends before it).
class TSettingsLineError : public TFileError {
public:
  explicit TSettingsLineError(int line) : TFileError(TFileError::InvalidNumber()), Line(line) {}
  int Line;
};

// A damaged line after the tenth; its item keeps its first value.
struct TSettingsFault {
  enum class TKind : uint8_t {
    Blank,       // an empty line before more text: a later line is not moved up into its place
    NotANumber,  // no 32-bit decimal integer
    OutOfRange,  // an integer other than 0 and 1
  };
  int Line = 0;  // in the file, from 1
  int Item = 0;  // FirstOptionalItem..LastOptionalItem: which setting it holds
  TKind Kind = TKind::Blank;
  std::string Text;  // the line's first item as written, at most 24 bytes

  bool operator==(const TSettingsFault&) const = default;
};

// Reads the values from the text of the file. In the first ten lines blanks
// and empty lines before a number are skipped, a number ends at a blank, a
// control character or the line end and the rest of its line is ignored;
// values missing at the end read as 0. Scale and StartMode keep the low byte
// of their number. Throws TSettingsLineError for an item of these lines that
// is not a 32-bit decimal integer, and also for a Scale outside 1..4, a
// StartMode outside 0..4 or a level other than 0 or 1, which no window could
// show: the caller then falls back to the defaults as a whole. The lines
// after the tenth follow it one a line, with no empty line skipped; a
// damaged one keeps its item at 0 and is added to faults. Empty lines at the
// end are no damage, and lines after the thirteenth are ignored.
TSettings ParseSettings(std::string_view text, std::vector<TSettingsFault>* faults = nullptr);

// Decimal numbers, "-" for a negative colour, CR LF after each: the ten
// lines up to the level always, the view, the line guide and the threes only
// up to the last of them that is not 0, so settings that use none of them
// read the same in a program that knows only ten lines.
std::string FormatSettings(const TSettings& settings);

// The file: TFileError with the file layer's texts ("File not found", ...).
TSettings ReadSettingsFile(const std::string& fileName, std::vector<TSettingsFault>* faults = nullptr);
// Replaces the file as a whole; a failure leaves the old file untouched.
void WriteSettingsFile(const std::string& fileName, const TSettings& settings);
