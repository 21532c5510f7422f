// setup.dat: the nine lines and the optional level, view, line guide and
// threes as text, and the file on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <sstream>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "learning/fileerror.h"
#include "learning/knowbase.h"
#include "learning/safefile.h"
#include "ui/settings.h"

namespace {

namespace fs = std::filesystem;

const std::string DefaultText = "2\r\n1\r\n255\r\n16711680\r\n8388736\r\n8421504\r\n0\r\n16777215\r\n16777215\r\n";
// What the program writes: the nine lines and the level.
const std::string DefaultSaved = DefaultText + "0\r\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ErrorOf(const std::string& text) {
  try {
    ParseSettings(text);
  } catch (const TFileError& error) {
    return error.what();
  }
  return "";
}

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("zorvel-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

TEST(SettingsText, DefaultsAreTheTenLinesByteForByte) {
  EXPECT_EQ(FormatSettings(TSettings{}), DefaultSaved);
  // The file shipped for a first start, in nine lines, says the same.
  EXPECT_EQ(ReadAll(fs::path(ZORVEL_DATA_DIR) / "setup.dat"), DefaultText);
  EXPECT_EQ(ParseSettings(DefaultText), TSettings{});
}

// The optional lines go only as far as the last one in use, so a file that
// uses none of them is the ten lines an older program wrote and reads.
TEST(SettingsText, WritesTheOptionalLinesUpToTheLastOneInUse) {
  struct TCase {
    uint8_t View, LineGuide, Threes;
    std::string Tail;
  };
  const TCase cases[] = {
      {0, 0, 0, ""},
      {1, 0, 0, "1\r\n"},
      {0, 1, 0, "0\r\n1\r\n"},
      {0, 0, 1, "0\r\n0\r\n1\r\n"},
      {1, 1, 1, "1\r\n1\r\n1\r\n"},
      {1, 0, 1, "1\r\n0\r\n1\r\n"},
  };
  for (const TCase& c : cases) {
    TSettings settings;
    settings.View = c.View;
    settings.LineGuide = c.LineGuide;
    settings.Threes = c.Threes;
    SCOPED_TRACE(c.Tail);
    const std::string text = FormatSettings(settings);
    EXPECT_EQ(text, DefaultSaved + c.Tail);
    EXPECT_EQ(ParseSettings(text), settings);
  }
}

TEST(SettingsText, RoundTripKeepsAll32BitsOfEveryColour) {
  TSettings settings;
  settings.Scale = 4;
  settings.StartMode = 4;
  settings.Colors = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0, 1, 0x00C0C0C0, 0x12345678};
  settings.Level = 1;
  const std::string text = FormatSettings(settings);
  EXPECT_EQ(text, "4\r\n4\r\n-1\r\n-2147483648\r\n2147483647\r\n0\r\n1\r\n12632256\r\n305419896\r\n1\r\n");
  EXPECT_EQ(ParseSettings(text), settings);
}

struct TReadCase {
  const char* Name;
  std::string Text;
  uint8_t Scale;
  uint8_t StartMode;
  uint32_t First;  // Colors[0]
  uint32_t Last;   // Colors[6]
  uint8_t Level = 0;
  uint8_t View = 0;
  uint8_t LineGuide = 0;
  uint8_t Threes = 0;
};

TEST(SettingsText, ReadsOneIntegerALineByTheTextFileRules) {
  const TReadCase cases[] = {
      {"LF endings", "3\n0\n1\n2\n3\n4\n5\n6\n7\n", 3, 0, 1, 7},
      {"lone CR endings", "3\r0\r1\r2\r3\r4\r5\r6\r7\r", 3, 0, 1, 7},
      {"blanks and empty lines before numbers", "\r\n   \r\n  3\r\n\t0\r\n\r\n\r\n1\n2\n3\n4\n5\n6\n 7", 3, 0, 1, 7},
      {"rest of a line ignored", "3 four\r\n0\tzero\r\n1 x\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7 and more\r\n", 3, 0, 1, 7},
      {"explicit sign", "+3\r\n+0\r\n+1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n-7\r\n", 3, 0, 1, uint32_t(-7)},
      {"low byte of size and start mode", "258\r\n-255\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", 2, 1, 1, 7},
      {"missing lines at the end read as 0", "1\r\n4\r\n255\r\n", 1, 4, 255, 0},
      {"nine lines: Обучаемый", DefaultText, 2, 1, 255, 16777215, 0},
      {"tenth line 0", DefaultText + "0\r\n", 2, 1, 255, 16777215, 0},
      {"tenth line 1", DefaultText + "1\r\n", 2, 1, 255, 16777215, 1},
      {"tenth line 1 without a line end", DefaultText + "1", 2, 1, 255, 16777215, 1},
      {"ten lines: Слои", DefaultText + "1\r\n", 2, 1, 255, 16777215, 1, 0},
      {"view 0", DefaultText + "0\r\n0\r\n", 2, 1, 255, 16777215, 0, 0},
      {"view 1", DefaultText + "0\r\n1\r\n", 2, 1, 255, 16777215, 0, 1},
      {"view 1 without a line end", DefaultText + "1\r\n1", 2, 1, 255, 16777215, 1, 1},
      {"line guide on", DefaultText + "0\r\n0\r\n1\r\n", 2, 1, 255, 16777215, 0, 0, 1, 0},
      {"threes on", DefaultText + "0\r\n1\r\n0\r\n1\r\n", 2, 1, 255, 16777215, 0, 1, 0, 1},
      {"all on", DefaultText + "1\r\n1\r\n1\r\n1\r\n", 2, 1, 255, 16777215, 1, 1, 1, 1},
      {"lines after the thirteenth ignored", DefaultText + "1\r\n1\r\n0\r\n1\r\n99\r\nrubbish\r\n", 2, 1, 255,
       16777215, 1, 1, 0, 1},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSettings s;
    ASSERT_NO_THROW(s = ParseSettings(c.Text));
    EXPECT_EQ(s.Scale, c.Scale);
    EXPECT_EQ(s.StartMode, c.StartMode);
    EXPECT_EQ(s.Colors[0], c.First);
    EXPECT_EQ(s.Colors[6], c.Last);
    EXPECT_EQ(s.Level, c.Level);
    EXPECT_EQ(s.View, c.View);
    EXPECT_EQ(s.LineGuide, c.LineGuide);
    EXPECT_EQ(s.Threes, c.Threes);
  }
}

TEST(SettingsText, RefusesWhatIsNoIntegerOrNoUsableValue) {
  const char* const invalid = "Invalid numeric input";
  const std::pair<const char*, std::string> cases[] = {
      {"letters", "abc\r\n"},
      {"digits followed by letters", "2x\r\n1\r\n"},
      {"digits followed by a dot", "2.0\r\n1\r\n"},
      {"a sign alone", "-\r\n1\r\n"},
      {"junk in the last colour line", "2\r\n1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7z\r\n"},
      {"beyond 32 bits", "2\r\n1\r\n2147483648\r\n"},
      {"far beyond 32 bits", "2\r\n1\r\n99999999999999999999999\r\n"},
      // Values no window can show: the caller falls back to the defaults.
      {"empty file (size 0)", ""},
      {"size 0", "0\r\n1\r\n"},
      {"size 5", "5\r\n1\r\n"},
      {"size low byte 0", "256\r\n1\r\n"},
      {"start mode 5", "2\r\n5\r\n"},
      {"start mode -1 (low byte 255)", "2\r\n-1\r\n"},
      {"level 2", DefaultText + "2\r\n"},
      {"level -1", DefaultText + "-1\r\n"},
      {"level 257 (no low byte taken)", DefaultText + "257\r\n"},
      {"level junk", DefaultText + "master\r\n"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf(text), invalid);
  }
}

// A refusal of the first ten lines names the line of the file it stands on,
// empty lines skipped before it counted.
TEST(SettingsText, RefusalNamesTheLineOfTheFile) {
  const std::pair<std::string, int> cases[] = {
      {"", 1},
      {"5\r\n1\r\n", 1},
      {"2\r\n\r\n\r\n7\r\n", 4},
      {"2\r\n1\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7z\r\n", 9},
      {DefaultText + "\r\n2\r\n", 11},
      {DefaultText + "master\r\n1\r\n", 10},
  };
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    try {
      ParseSettings(text);
      ADD_FAILURE() << "accepted";
    } catch (const TSettingsLineError& error) {
      EXPECT_EQ(error.Line, line);
      EXPECT_STREQ(error.what(), "Invalid numeric input");
    }
  }
}

// A damaged line after the tenth resets its own item alone: the size, the
// start, the colours and the level of the file stay, the later lines keep
// their places (an empty line is damage, not a gap that moves them up), and
// each damaged line is told with its number in the file.
TEST(SettingsText, ADamagedLineAfterTheTenthCostsOnlyItsOwnItem) {
  const std::string player = "3\r\n0\r\n65280\r\n16776960\r\n0\r\n12632256\r\n128\r\n65535\r\n255\r\n1\r\n";
  using K = TSettingsFault::TKind;
  const struct {
    const char* Name;
    std::string Text;
    uint8_t View, LineGuide, Threes;
    std::vector<TSettingsFault> Faults;
  } cases[] = {
      {"view 2", player + "2\r\n1\r\n1\r\n", 0, 1, 1, {{11, 11, K::OutOfRange, "2"}}},
      {"line guide -1", player + "1\r\n-1\r\n1\r\n", 1, 0, 1, {{12, 12, K::OutOfRange, "-1"}}},
      {"threes 257", player + "1\r\n1\r\n257\r\n", 1, 1, 0, {{13, 13, K::OutOfRange, "257"}}},
      {"view beyond 32 bits", player + "4294967297\r\n1\r\n", 0, 1, 0, {{11, 11, K::NotANumber, "4294967297"}}},
      {"view in letters", player + "куб\r\n1\r\n1\r\n", 0, 1, 1, {{11, 11, K::NotANumber, "куб"}}},
      {"digits and letters", player + "1\r\n1x\r\n1\r\n", 1, 0, 1, {{12, 12, K::NotANumber, "1x"}}},
      {"blank line 11", player + "\r\n1\r\n1\r\n", 0, 1, 1, {{11, 11, K::Blank, ""}}},
      {"blanks in 11 and 12", player + "  \t\r\n\r\n1\r\n", 0, 0, 1, {{11, 11, K::Blank, ""}, {12, 12, K::Blank, ""}}},
      {"two damaged", player + "x\r\n1\r\n9\r\n", 0, 1, 0, {{11, 11, K::NotANumber, "x"}, {13, 13, K::OutOfRange, "9"}}},
      {"empty lines at the end are no damage", player + "1\r\n\r\n\r\n", 1, 0, 0, {}},
      {"an empty line among the first ten moves the count", "3\r\n\r\n" + player.substr(3) + "1\r\nyes\r\n", 1, 0, 0,
       {{13, 12, K::NotANumber, "yes"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TSettingsFault> faults;
    TSettings read;
    ASSERT_NO_THROW(read = ParseSettings(c.Text, &faults));
    EXPECT_EQ(read.Scale, 3);
    EXPECT_EQ(read.StartMode, 0);
    EXPECT_EQ(read.Colors[0], 65280u);
    EXPECT_EQ(read.Colors[6], 255u);
    EXPECT_EQ(read.Level, 1);
    EXPECT_EQ(read.View, c.View);
    EXPECT_EQ(read.LineGuide, c.LineGuide);
    EXPECT_EQ(read.Threes, c.Threes);
    EXPECT_EQ(faults, c.Faults);
  }
}

TEST_F(SettingsFile, FileRoundTripAndErrors) {
  const fs::path file = Dir / "setup.dat";
  try {
    ReadSettingsFile(file.string());
    FAIL() << "a missing file was read";
  } catch (const TFileError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }

  // An old, longer file is replaced as a whole, not overwritten in place.
  WriteAll(file, DefaultText + DefaultText + "junk\r\n");
  TSettings settings;
  settings.Scale = 3;
  settings.Colors[ColorBack] = 0x808000;
  WriteSettingsFile(file.string(), settings);
  EXPECT_EQ(ReadAll(file), FormatSettings(settings));
  EXPECT_EQ(ReadSettingsFile(file.string()), settings);
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFile) {
  const fs::path file = Dir / "setup.dat";
  WriteAll(file, DefaultText);
  // The temporary file cannot be renamed over a directory of that name.
  const fs::path blocked = Dir / "blocked";
  fs::create_directories(blocked / "setup.dat" / "inside");
  EXPECT_THROW(WriteSettingsFile((blocked / "setup.dat").string(), TSettings{}), TFileError);
  EXPECT_TRUE(fs::is_directory(blocked / "setup.dat" / "inside"));
  // A directory that does not exist.
  EXPECT_THROW(WriteSettingsFile((Dir / "no" / "setup.dat").string(), TSettings{}), TFileError);
  EXPECT_EQ(ReadAll(file), DefaultText);
}

// Both files against names that are no plain file. Loading must neither hang
// (a pipe) nor read without end (/dev/zero), saving must replace none of them,
// and the start-up check says in advance what the save will say.
TEST_F(SettingsFile, SpecialFilesAreRefusedByBothFilesAtLoadAndSave) {
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    std::string LoadError, SaveError;
  };
  const std::string accessDenied = "File access denied", notFound = "File not found";
  const std::string isDirectory = "I/O error " + std::to_string(EISDIR);
  const TCase cases[] = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, accessDenied, accessDenied},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, isDirectory, isDirectory},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, accessDenied, accessDenied},
      {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, accessDenied, accessDenied},
      {"link to nothing", [](const fs::path& p) { fs::create_symlink("nowhere/at/all", p); }, notFound, notFound},
  };
  auto errorOf = [](const std::function<void()>& call) -> std::string {
    try {
      call();
    } catch (const TFileError& error) {
      return error.what();
    }
    return "";
  };
  // No test may wait for ever on a pipe: the alarm ends the program instead.
  ::alarm(60);
  for (const TCase& c : cases)
    for (const char* name : {"knowbase.dat", "setup.dat"}) {
      SCOPED_TRACE(std::string(c.Name) + ", " + name);
      const fs::path file = Dir / name;
      fs::remove_all(file);
      c.Make(file);
      const auto typeBefore = fs::symlink_status(file).type();
      if (std::string(name) == "knowbase.dat") {
        TKnowBase base;
        EXPECT_EQ(errorOf([&] { base.LoadFromFile(file); }), c.LoadError);
        EXPECT_EQ(base.Count(), 0u);
        base.Remember(nullptr, TPosition(), 21);
        EXPECT_EQ(errorOf([&] { base.SaveToFile(file); }), c.SaveError);
      } else {
        EXPECT_EQ(errorOf([&] { ReadSettingsFile(file); }), c.LoadError);
        EXPECT_EQ(errorOf([&] { WriteSettingsFile(file, TSettings{}); }), c.SaveError);
      }
      EXPECT_EQ(errorOf([&] { CheckReplaceable(file); }), c.SaveError);
      EXPECT_EQ(fs::symlink_status(file).type(), typeBefore);
      // Nothing but the thing itself is left in the folder.
      EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
      fs::remove_all(file);
    }
  ::alarm(0);
}

TEST_F(SettingsFile, StartUpCheckOfWhatASaveWillMeet) {
  const fs::path file = Dir / "knowbase.dat";
  EXPECT_NO_THROW(CheckReplaceable(file));  // missing: the save creates it
  WriteAll(file, "");
  EXPECT_NO_THROW(CheckReplaceable(file));
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_THROW(CheckReplaceable(file), TFileError);
  EXPECT_THROW(CheckReplaceable(Dir / "no" / "knowbase.dat"), TFileError);
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

}  // namespace
