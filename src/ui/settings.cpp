#include "ui/settings.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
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
  if (settings.Scale < 1 || settings.Scale > 4 || settings.StartMode > 4 || level < 0 || level > 1)
    throw TFileError::InvalidNumber();
  settings.Level = uint8_t(level);
  return settings;
}

std::string FormatSettings(const TSettings& settings) {
  std::string text;
  auto line = [&text](int64_t value) { text += std::to_string(value) + "\r\n"; };
  line(settings.Scale);
  line(settings.StartMode);
  for (uint32_t colour : settings.Colors) line(int32_t(colour));
  line(settings.Level);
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
    // Ten numbers never need this much; a huge file is not a settings file.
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
