// The memorization aids as the user's file and the program folder's file give them.
#include "core/MemorizationSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/VerseIndex.h"
#include "platform/base/Types.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

// Turns surah and verse number into a carried verse index; for example, Verse(78, 3) is
// SurahFirstVerse[77] + 2.
int Verse(int surah, int number) { return SurahFirstVerse[surah - 1] + number - 1; }

class MemorizationSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/lumaqi-memorize-XXXXXX";
    root_ = mkdtemp(pattern);
    appFolder_ = root_ + "/program/";
    userFile_ = root_ + "/config/Velmoran/Lumaqi/Lumaqi.conf";
    fs::create_directories(appFolder_);
    // XDG_CONFIG_HOME points under the temporary root, so the tests expect the user file at
    // userFile_ and check the reports against that path.
    environment_.emplace(std::vector<test::TScopedEnvironment::TSetting>{{"XDG_CONFIG_HOME", root_ + "/config"}});
  }
  void TearDown() override {
    // Restores XDG_CONFIG_HOME first, then removes every file the test wrote under the root.
    environment_.reset();
    fs::remove_all(root_);
  }
  void WriteProgramFile(const std::string& text) const { std::ofstream(appFolder_ + "Lumaqi.conf") << text; }
  void WriteUserFile(const std::string& text) const {
    // The user file's folder is made on demand, since only some tests write a user file.
    fs::create_directories(fs::path(userFile_).parent_path());
    std::ofstream(userFile_) << text;
  }
  std::string UserFileText() const {
    std::ifstream file(userFile_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string root_;
  std::string appFolder_;
  std::string userFile_;
  std::optional<test::TScopedEnvironment> environment_;
};

TEST_F(MemorizationSettingsTest, TheProgramFolderGovernsWithoutAUserFileAndTheUserFileOverridesItKeyByKey) {
  WriteProgramFile("VerseRepeat=3\nVersePauseMs=250\n");
  TMemorizationSettings expected;
  expected.VerseRepeat = 3;
  expected.VersePauseMs = 250;
  EXPECT_EQ(ReadMemorizationSettings(appFolder_), expected);

  // The user file gives only VersePauseMs, so VerseRepeat=3 must still come from the program
  // folder.
  WriteUserFile("VersePauseMs=1000\n");
  expected.VersePauseMs = 1000;
  EXPECT_EQ(ReadMemorizationSettings(appFolder_), expected);
}

TEST_F(MemorizationSettingsTest, WrittenSettingsAreReadBackAndKeepTheUsersOtherLines) {
  WriteUserFile("Zoom=120\n");
  TMemorizationSettings settings;
  settings.VerseRepeat = 3;
  settings.VersePauseMs = 2000;
  settings.PauseAsVerse = true;
  settings.Speed = 0.75;
  settings.Range = TVerseRange{Verse(78, 3), Verse(78, 5)};
  // The endless repeat value must survive the write and the read back like any other.
  settings.RangeRepeat = kEndlessRangeRepeat;
  SaveMemorizationSettings(settings);
  EXPECT_EQ(ReadMemorizationSettings(appFolder_), settings);
  const std::string text = UserFileText();
  EXPECT_NE(text.find("Zoom=120\n"), std::string::npos) << text;
  // The range is written as surah:verse pairs, so Verse(78, 3) becomes 78:3.
  EXPECT_NE(text.find("RangeFrom=78:3\nRangeTo=78:5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Speed=0.75\n"), std::string::npos) << text;

  // No range any more: its lines go, the program folder has none to give.
  settings.Range.reset();
  SaveMemorizationSettings(settings);
  EXPECT_EQ(ReadMemorizationSettings(appFolder_), settings);
  // Saving without a range must remove the old RangeFrom line rather than leave it behind.
  EXPECT_EQ(UserFileText().find("RangeFrom="), std::string::npos);
}

TEST_F(MemorizationSettingsTest, ABadUserValueIsReportedAndFallsBackWithoutRefusingTheStart) {
  struct Case {
    const char* line;
    const char* key;  // named in the report
  };
  // For ranges, the key named follows the check that fails. A start past the surah's end or in an
  // uncarried surah names RangeFrom. An end before the start, in another surah, or missing names
  // RangeTo.
  const Case cases[] = {
      {"VerseRepeat=0", "VerseRepeat"},
      {"VersePauseMs=60001", "VersePauseMs"},
      {"PauseAsVerse=yes", "PauseAsVerse"},
      {"Speed=2.5", "Speed"},
      {"RangeRepeat=-1", "RangeRepeat"},
      {"RangeFrom=78:41\nRangeTo=78:42", "RangeFrom"},  // An-Naba' has 40 verses
      {"RangeFrom=2:1\nRangeTo=2:3", "RangeFrom"},      // a surah the player does not carry
      {"RangeFrom=78:5\nRangeTo=78:3", "RangeTo"},
      {"RangeFrom=113:5\nRangeTo=112:1", "RangeTo"},  // a range never crosses a surah
      {"RangeFrom=78:3", "RangeTo"},
  };
  // The program folder gives VerseRepeat=2, so the fallback shows as the program folder's value
  // rather than the built-in default.
  WriteProgramFile("VerseRepeat=2\n");
  TMemorizationSettings defaults;
  defaults.VerseRepeat = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    WriteUserFile(std::string(c.line) + "\n");
    testing::internal::CaptureStderr();
    const TMemorizationSettings settings = ReadMemorizationSettings(appFolder_);
    const std::string report = testing::internal::GetCapturedStderr();
    // Each case holds one bad key or range, and the settings read must still equal the program
    // folder's values.
    EXPECT_EQ(settings, defaults);
    EXPECT_NE(report.find(userFile_), std::string::npos) << report;
    EXPECT_NE(report.find(c.key), std::string::npos) << report;
  }
}

TEST_F(MemorizationSettingsTest, TheProgramFolderKeepsItsStrictCheck) {
  WriteProgramFile("VerseRepeat=0\n");
  WriteUserFile("VerseRepeat=2\n");
  // A bad value in the program folder's file throws, and a valid user value for the same key does
  // not cover it.
  EXPECT_THROW(ReadMemorizationSettings(appFolder_), Exception);
}

}  // namespace
}  // namespace lumaqi
