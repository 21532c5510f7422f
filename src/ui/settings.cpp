#include "ui/settings.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "learning/fileerror.h"
#include "learning/safefile.h"

namespace {

// Walks the text the way a text file is read one integer a line.
class TNumberReader {
public:
  explicit TNumberReader(std::string_view text) : Text(text) {}

  // The next integer, or 0 when the text has run out.
  int32_t ReadLine() {
    while (Pos < Text.size() && IsSeparator(Text[Pos])) ++Pos;
    if (Pos == Text.size()) return 0;
    size_t end = Pos;
    while (end < Text.size() && !IsSeparator(Text[end])) ++end;
    int32_t value = ParseInteger(Text.substr(Pos, end - Pos));
    Pos = end;
    SkipRestOfLine();
    return value;
  }

private:
  // Blanks and control characters end a number and are skipped before one.
  static bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }

  static int32_t ParseInteger(std::string_view item) {
    size_t i = 0;
    bool negative = false;
    if (item[0] == '+' || item[0] == '-') {
      negative = item[0] == '-';
      i = 1;
    }
    if (i == item.size()) throw TFileError::InvalidNumber();
    int64_t magnitude = 0;
    for (; i < item.size(); ++i) {
      if (item[i] < '0' || item[i] > '9') throw TFileError::InvalidNumber();
      magnitude = magnitude * 10 + (item[i] - '0');
      if (magnitude > int64_t(1) << 31) throw TFileError::InvalidNumber();
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) throw TFileError::InvalidNumber();
    return int32_t(value);
  }

  // A line ends at LF, CR LF or a lone CR.
  void SkipRestOfLine() {
    while (Pos < Text.size() && Text[Pos] != '\n' && Text[Pos] != '\r') ++Pos;
    if (Pos < Text.size() && Text[Pos] == '\r') ++Pos;
    if (Pos < Text.size() && Text[Pos] == '\n') ++Pos;
  }

  std::string_view Text;
  size_t Pos = 0;
};

}  // namespace

TSettings ParseSettings(std::string_view text) {
  TNumberReader reader(text);
  TSettings settings;
  settings.Scale = uint8_t(reader.ReadLine() & 0xFF);
  settings.StartMode = uint8_t(reader.ReadLine() & 0xFF);
  for (uint32_t& colour : settings.Colors) colour = uint32_t(reader.ReadLine());
  const int32_t level = reader.ReadLine();
  // Each a yes-or-no item; a line that is missing reads as 0.
  const int32_t view = reader.ReadLine(), guide = reader.ReadLine(), threes = reader.ReadLine();
  auto flag = [](int32_t value) { return value == 0 || value == 1; };
  if (settings.Scale < 1 || settings.Scale > 4 || settings.StartMode > 4 || !flag(level) || !flag(view) ||
      !flag(guide) || !flag(threes))
    throw TFileError::InvalidNumber();
  settings.Level = uint8_t(level);
  settings.View = uint8_t(view);
  settings.LineGuide = uint8_t(guide);
  settings.Threes = uint8_t(threes);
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

TSettings ReadSettingsFile(const std::string& fileName) {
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
  return ParseSettings(text);
}

void WriteSettingsFile(const std::string& fileName, const TSettings& settings) {
  std::string text = FormatSettings(settings);
  WriteFileSafely(fileName, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
