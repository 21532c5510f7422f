#include "ui/settings.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "learning/fileerror.h"
#include "learning/safefile.h"

namespace {

// Blanks and control characters end a number and are skipped before one.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }

// A 32-bit decimal integer with an optional sign, or nothing.
std::optional<int32_t> ParseInteger(std::string_view item) {
  size_t i = 0;
  bool negative = false;
  if (item[0] == '+' || item[0] == '-') {
    negative = item[0] == '-';
    i = 1;
  }
  if (i == item.size()) return std::nullopt;
  int64_t magnitude = 0;
  for (; i < item.size(); ++i) {
    if (item[i] < '0' || item[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (item[i] - '0');
    if (magnitude > int64_t(1) << 31) return std::nullopt;
  }
  int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return int32_t(value);
}

// Walks the text line by line, the way a text file is read one integer a line.
class TLineReader {
public:
  explicit TLineReader(std::string_view text) : Text(text) {}

  bool AtEnd() const { return Pos == Text.size(); }
  // Whether nothing but blanks and line ends is left.
  bool OnlyBlanksLeft() const {
    return std::all_of(Text.begin() + std::ptrdiff_t(Pos), Text.end(), IsSeparator);
  }
  int Line() const { return FLine; }

  // The first item of the next line (empty for a blank line); moves past the
  // line, which ends at LF, CR LF or a lone CR.
  std::string_view NextItem() {
    size_t end = Pos;
    while (end < Text.size() && Text[end] != '\n' && Text[end] != '\r') ++end;
    std::string_view line = Text.substr(Pos, end - Pos);
    Pos = end;
    if (Pos < Text.size() && Text[Pos] == '\r') ++Pos;
    if (Pos < Text.size() && Text[Pos] == '\n') ++Pos;
    ++FLine;
    const auto first = std::find_if_not(line.begin(), line.end(), IsSeparator);
    const auto last = std::find_if(first, line.end(), IsSeparator);
    return line.substr(size_t(first - line.begin()), size_t(last - first));
  }

  // One of the first ten lines: empty lines before it are skipped, and a
  // line missing at the end reads as 0. line gets where it stands.
  int32_t ReadNumber(int& line) {
    while (!AtEnd()) {
      line = FLine;
      const std::string_view item = NextItem();
      if (item.empty()) continue;
      if (const auto value = ParseInteger(item)) return *value;
      throw TSettingsLineError(line);
    }
    line = FLine;
    return 0;
  }

private:
  std::string_view Text;
  size_t Pos = 0;
  int FLine = 1;  // the line Pos is on
};

}  // namespace

TSettings ParseSettings(std::string_view text, std::vector<TSettingsFault>* faults) {
  TLineReader reader(text);
  TSettings settings;
  int line = 0;
  auto number = [&](int32_t low, int32_t high, int32_t mask) {
    const int32_t value = reader.ReadNumber(line) & mask;
    if (value < low || value > high) throw TSettingsLineError(line);
    return value;
  };
  settings.Scale = uint8_t(number(1, 4, 0xFF));
  settings.StartMode = uint8_t(number(0, 4, 0xFF));
  for (uint32_t& colour : settings.Colors) colour = uint32_t(number(INT32_MIN, INT32_MAX, -1));
  settings.Level = uint8_t(number(0, 1, -1));
  // The optional lines, one each: a damaged one keeps its item's first value.
  uint8_t* const optional[] = {&settings.View, &settings.LineGuide, &settings.Threes};
  for (int item = FirstOptionalItem; item <= LastOptionalItem && !reader.OnlyBlanksLeft(); ++item) {
    TSettingsFault fault;
    fault.Line = reader.Line();
    fault.Item = item;
    const std::string_view written = reader.NextItem();
    fault.Text = std::string(written.substr(0, 24));
    const std::optional<int32_t> value = written.empty() ? std::nullopt : ParseInteger(written);
    if (value && (*value == 0 || *value == 1)) {
      *optional[item - FirstOptionalItem] = uint8_t(*value);
      continue;
    }
    fault.Kind = written.empty() ? TSettingsFault::TKind::Blank
                 : value         ? TSettingsFault::TKind::OutOfRange
                                 : TSettingsFault::TKind::NotANumber;
    if (faults) faults->push_back(std::move(fault));
  }
  return settings;
}

std::string FormatSettings(const TSettings& settings) {
  std::string text;
  auto line = [&text](int64_t value) { text += std::to_string(value) + "\r\n"; };
  line(settings.Scale);
  line(settings.StartMode);
  for (uint32_t colour : settings.Colors) line(int32_t(colour));
  line(settings.Level);
  const uint8_t optional[] = {settings.View, settings.LineGuide, settings.Threes};
  size_t used = std::size(optional);
  while (used > 0 && optional[used - 1] == 0) --used;
  for (size_t i = 0; i < used; ++i) line(optional[i]);
  return text;
}

TSettings ReadSettingsFile(const std::string& fileName, std::vector<TSettingsFault>* faults) {
  struct stat info;
  const int fd = OpenPlainFile(fileName, info);
  // Never more than the size the file had when opened.
  std::size_t unread = std::size_t(info.st_size);
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t got = unread == 0 ? 0 : ::read(fd, buffer, std::min(sizeof buffer, unread));
    if (got < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      throw TFileError::FromErrno(code);
    }
    if (got == 0) break;
    unread -= std::size_t(got);
    text.append(buffer, size_t(got));
    // Thirteen numbers never need this much; a huge file is not a settings file.
    if (text.size() > (1u << 20)) {
      ::close(fd);
      throw TFileError::InvalidNumber();
    }
  }
  ::close(fd);
  return ParseSettings(text, faults);
}

void WriteSettingsFile(const std::string& fileName, const TSettings& settings) {
  std::string text = FormatSettings(settings);
  WriteFileSafely(fileName, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
