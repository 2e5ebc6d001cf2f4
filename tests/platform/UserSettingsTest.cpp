/*
 * Tests TUserSettings, which loads name=value lines from Lumaqi.conf in a folder, lets values be
 * read, set and removed, and writes the file back on Save. Load accepts a folder that is not there
 * yet. IntValue and ChoiceValue report a bad value on stderr and give no value. The fixture makes
 * a fresh root for each test and points folder_ below it at a path Save must create.
 */
#include "platform/base/UserSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Types.h"

namespace lumaqi {
namespace {

class UserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lumaqi-user-XXXXXX";
    root_ = mkdtemp(pattern);
    folder_ = root_ + "/cfg/Velmoran/Lumaqi/";  // not there yet: Save makes it
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // Reads the saved file back byte for byte, so line endings are compared exactly.
  std::string ReadBack() const {
    std::ifstream file(folder_ + "Lumaqi.conf", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& text) const {
    // Creates the folder first, because the fixture leaves it missing.
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ + "Lumaqi.conf", std::ios::binary) << text;
  }

  std::string root_;
  std::string folder_;
};

TEST_F(UserSettingsTest, AbsentFileHasNoValuesAndSaveCreatesItsFolder) {
  TUserSettings settings = TUserSettings::Load(folder_);
  EXPECT_EQ(settings.FileName(), folder_ + "Lumaqi.conf");
  // Value is false for a name that has no line.
  EXPECT_FALSE(settings.Value("Speed"));
  settings.Set("Speed", "0.75");
  settings.Set("speed", "1.5");  // names ignore case: one line, where the first stood
  settings.Set("Zoom", "150");
  settings.Save();
  // The second Set replaces both the value and the name's spelling on the one line, and Save ends
  // each line with LF alone.
  EXPECT_EQ(ReadBack(), "speed=1.5\nZoom=150\n");
  EXPECT_EQ(TUserSettings::Load(folder_).Value("SPEED"), "1.5");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(UserSettingsTest, UnknownLinesAreKeptAndTheLastOfARepeatedNameCounts) {
  // Mixes CRLF and LF lines, a comment, a repeated name and a line with no '='.
  WriteFile("# mine\r\nRangeFrom=78:3\r\nLanguage=en\nRangeFrom=78:4\nno equals sign\n");
  TUserSettings settings = TUserSettings::Load(folder_);
  EXPECT_EQ(settings.Value("RangeFrom"), "78:4");
  settings.Set("RangeFrom", "78:5");
  settings.Remove("language");
  settings.Save();
  // The CRs are gone, the comment and the line without '=' stay, and only one RangeFrom line is
  // left.
  EXPECT_EQ(ReadBack(), "# mine\nRangeFrom=78:5\nno equals sign\n");
}

TEST_F(UserSettingsTest, ThePasswordIsNeitherReadNorWritten) {
  WriteFile("ArchivePassword=secret\n");
  TUserSettings settings = TUserSettings::Load(folder_);
  // The line is in the file, but Value does not give it out under any case of the name.
  EXPECT_FALSE(settings.Value("archivepassword"));
  // Setting it throws rather than letting it reach the file.
  EXPECT_THROW(settings.Set("ArchivePassword", "x"), Exception);
}

TEST_F(UserSettingsTest, AnUnwritableFolderIsReportedWithTheFileName) {
  std::ofstream(root_ + "/blocker") << "x";
  // A regular file stands where a folder of the path must go, so Save cannot create it.
  TUserSettings settings = TUserSettings::Load(root_ + "/blocker/sub");
  settings.Set("Zoom", "200");
  try {
    settings.Save();
    FAIL() << "no error";
  } catch (const Exception& error) {
    // The message contains the path of the folder that could not be made.
    EXPECT_NE(std::string(error.what()).find("blocker/sub"), std::string::npos) << error.what();
  }
}

TEST_F(UserSettingsTest, AtomicWriteReplacesAWholeFileAndLeavesNoTemporary) {
  const std::string path = root_ + "/state";
  // After two writes, the file holds only the second content, and the check below finds no
  // temporary copy left in the folder.
  WriteFileAtomically(path, "one\n");
  WriteFileAtomically(path, "two\n");
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), std::filesystem::directory_iterator()), 1);
}

TEST_F(UserSettingsTest, CheckedValuesGiveNothingForABadValueAndNameItOnStderr) {
  // Values in range and out of it, negative, too large for an int, empty, and a word where a
  // number belongs.
  WriteFile("Zoom=150\nVerseRepeat=100\nSpeed=fast\nLanguage=EN\nRangeRepeat=\nPause=-1\nBig=99999999999\n");
  const TUserSettings settings = TUserSettings::Load(folder_);
  testing::internal::CaptureStderr();
  EXPECT_EQ(settings.IntValue("Zoom", 100, 300), 150);
  EXPECT_EQ(settings.IntValue("Pause", -5, 5), -1);
  EXPECT_FALSE(settings.IntValue("VerseRepeat", 1, 99));
  EXPECT_FALSE(settings.IntValue("Big", 0, 1000));
  EXPECT_FALSE(settings.IntValue("RangeRepeat", 0, 99));  // empty: the default, silently
  EXPECT_FALSE(settings.IntValue("Absent", 0, 1));
  // EN matches the choice "en" ignoring case, and the choice's own spelling comes back.
  EXPECT_EQ(settings.ChoiceValue("Language", {"id", "en"}), "en");
  EXPECT_FALSE(settings.ChoiceValue("Speed", {"0.5", "1"}));
  const std::string messages = testing::internal::GetCapturedStderr();
  // A message gives the file's path, then name=value and what would have been accepted.
  EXPECT_NE(messages.find(folder_ + "Lumaqi.conf: VerseRepeat=100 is not a whole number from 1 to 99"),
            std::string::npos) << messages;
  EXPECT_NE(messages.find("Speed=fast is not one of 0.5, 1"), std::string::npos) << messages;
  EXPECT_NE(messages.find("Big=99999999999"), std::string::npos) << messages;
  // An empty value falls back to the default without a message.
  EXPECT_EQ(messages.find("RangeRepeat"), std::string::npos) << messages;
}

// A value is echoed to the terminal escaped and cut short, never as it stands.
TEST_F(UserSettingsTest, ABadValueIsEchoedEscapedAndCutShort) {
  // One value holds terminal escape sequences and a BEL; the other is 100000 digits long.
  WriteFile("Zoom=\x1b]0;owned\x07\x1b[2J\nSpeed=" + std::string(100000, '9') + "\n");
  const TUserSettings settings = TUserSettings::Load(folder_);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(settings.IntValue("Zoom", 100, 300));
  EXPECT_FALSE(settings.ChoiceValue("Speed", {"0.5", "1"}));
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("Zoom=\\x1b]0;owned\\x07\\x1b[2J is not"), std::string::npos) << messages;
  // The long value is cut to 120 characters followed by "...".
  EXPECT_NE(messages.find("Speed=" + std::string(120, '9') + "... is not"), std::string::npos);
  EXPECT_EQ(messages.find('\x1b'), std::string::npos);
  EXPECT_LT(messages.size(), 1000u);
}

}  // namespace
}  // namespace lumaqi
