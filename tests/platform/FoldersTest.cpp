/*
 * Tests the folder helpers and the settings reads built on them against a real temporary tree and
 * a changed environment. Each case sets its variables through a ScopedEnv that lives only for its
 * scope, so cases do not carry values into each other. TempFolder gives each test its own folder
 * ending in '/', and file paths and expected messages are built by appending names to it.
 */
#include "platform/base/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/base/Settings.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Types.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi {
namespace {

using ScopedEnv = test::TScopedEnvironment;

// A fresh temporary folder, removed with its content at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/lumaqi-platform-XXXXXX";
    // mkdtemp fills in the XXXXXX of the buffer itself; the trailing '/' lets names be appended
    // directly.
    FPath = std::string(mkdtemp(pattern)) + "/";
  }
  ~TempFolder() { std::filesystem::remove_all(FPath); }
  const std::string& Path() const { return FPath; }
  void Write(const std::string& name, const std::string& content) const {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    std::ofstream(FPath + name, std::ios::binary) << content;
  }

 private:
  std::string FPath;
};

// One row of the base-directory table: the variable and the getter it drives, the variable's value
// (nullopt for unset), HOME, and the folder expected.
struct BaseFolderCase {
  const char* variable;
  std::string (*query)();
  std::optional<std::string> value;
  std::optional<std::string> home;
  std::string folder;
};

TEST(Folders, UserFoldersFollowTheBaseDirectoryRules) {
  // An absolute value is used with exactly one trailing '/'. An empty, relative or unset value
  // falls back to the default under HOME, and a trailing '/' on HOME is not doubled.
  const BaseFolderCase cases[] = {
      {"XDG_DATA_HOME", GetUserDataFolder, "/data", "/home/u", "/data/Velmoran/Lumaqi/"},
      {"XDG_DATA_HOME", GetUserDataFolder, "/data/", "/home/u", "/data/Velmoran/Lumaqi/"},
      {"XDG_DATA_HOME", GetUserDataFolder, "relative/data", "/home/u", "/home/u/.local/share/Velmoran/Lumaqi/"},
      {"XDG_DATA_HOME", GetUserDataFolder, "", "/home/u/", "/home/u/.local/share/Velmoran/Lumaqi/"},
      {"XDG_DATA_HOME", GetUserDataFolder, std::nullopt, "/home/u", "/home/u/.local/share/Velmoran/Lumaqi/"},
      {"XDG_CONFIG_HOME", GetUserConfigFolder, "/cfg", "/home/u", "/cfg/Velmoran/Lumaqi/"},
      {"XDG_CONFIG_HOME", GetUserConfigFolder, "cfg", "/home/u", "/home/u/.config/Velmoran/Lumaqi/"},
      {"XDG_CONFIG_HOME", GetUserConfigFolder, std::nullopt, "/home/u", "/home/u/.config/Velmoran/Lumaqi/"},
      {"XDG_STATE_HOME", GetUserStateFolder, "/st//", "/home/u", "/st/Velmoran/Lumaqi/"},
      {"XDG_STATE_HOME", GetUserStateFolder, std::nullopt, "/home/u", "/home/u/.local/state/Velmoran/Lumaqi/"},
  };
  for (const auto& c : cases) {
    // Both variables are set anew on each pass and go back when the iteration ends.
    ScopedEnv xdg(c.variable, c.value);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(c.query(), c.folder) << c.variable << "=" << c.value.value_or("(unset)");
  }
}

TEST(Folders, TrailingDelimiterIsExactlyOne) {
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b"), "/a/b/");
  // Several trailing delimiters collapse to one, and the root alone stays "/".
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b//"), "/a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/"), "/");
}

TEST(Folders, AppFolderHoldsTheRunningProgram) {
  const std::string folder = GetAppFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // The binary's own file name is expected, so this holds only when the tests run as
  // lumaqi_platform_base_tests.
  EXPECT_TRUE(FileExists(folder + "lumaqi_platform_base_tests"));
}

TEST(Folders, ForceDirectoriesCreatesParentsAndFileExistsSkipsFolders) {
  TempFolder temp;
  const std::string nested = temp.Path() + "a/b/c";
  EXPECT_TRUE(ForceDirectories(nested));
  // A second call on a path that already exists still returns true.
  EXPECT_TRUE(ForceDirectories(nested));  // already there
  // FileExists is false for a folder, even one that exists.
  EXPECT_FALSE(FileExists(nested));
  temp.Write("file", "x");
  EXPECT_TRUE(FileExists(temp.Path() + "file"));
  EXPECT_FALSE(FileExists(temp.Path() + "missing"));
  // Creation returns false when part of the path is a regular file.
  EXPECT_FALSE(ForceDirectories(temp.Path() + "file/sub"));  // a file is in the way
}

TEST(Settings, PasswordComesFromTheEnvironmentThenTheSettingsFile) {
  TempFolder temp;
  // The variable starts unset, so only the settings file can supply the password.
  ScopedEnv unset("LUMAQI_ARCHIVE_PASSWORD", std::nullopt);
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "");  // no file
  // The lowercase archivepassword line is still found, and the CRLF endings do not end up in the
  // values.
  temp.Write("Lumaqi.conf", "VerseRepeat=2\r\narchivepassword=fromfile\r\n");
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "fromfile");
  EXPECT_EQ(ReadConfigValue(temp.Path(), "VerseRepeat"), "2");
  // An absent key gives an empty string, not an exception.
  EXPECT_EQ(ReadConfigValue(temp.Path(), "VersePauseMs"), "");
  ScopedEnv set("LUMAQI_ARCHIVE_PASSWORD", "fromenv");
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "fromenv");
  // A second ScopedEnv on the same variable overrides the first while both live.
  ScopedEnv empty("LUMAQI_ARCHIVE_PASSWORD", "");  // as good as unset
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "fromfile");
}

TEST(Settings, WhyThereIsNoPasswordAndWhyTheFileCannotBeRead) {
  TempFolder temp;
  // The message tells apart a missing file from one without the line, and names the full path.
  EXPECT_EQ(MissingPasswordMessage(temp.Path()), "no archive password is set: the settings file " + temp.Path() +
                                                     "Lumaqi.conf is missing. Create it with the line "
                                                     "ArchivePassword=<password>, or set LUMAQI_ARCHIVE_PASSWORD.");
  temp.Write("Lumaqi.conf", "VerseRepeat=2\r\n");
  EXPECT_EQ(MissingPasswordMessage(temp.Path()), "no archive password is set: " + temp.Path() +
                                                     "Lumaqi.conf has no ArchivePassword line. Add the line "
                                                     "ArchivePassword=<password>, or set LUMAQI_ARCHIVE_PASSWORD.");
  // An empty string means the file can be read.
  EXPECT_EQ(FileReadProblem(temp.Path() + "Lumaqi.conf"), "");
  EXPECT_EQ(FileReadProblem(temp.Path() + "missing"), "the file is missing");
  ForceDirectories(temp.Path() + "folder");
  EXPECT_EQ(FileReadProblem(temp.Path() + "folder"), "it is a folder, not a file");
  // /dev/null exists but is a character device, so it gets the third reason.
  EXPECT_EQ(FileReadProblem("/dev/null"), "it is not a regular file");
  TempFolder other;
  ForceDirectories(other.Path() + "Lumaqi.conf");
  try {
    // A settings file that is a folder makes the read throw, with FileReadProblem's reason after
    // the path.
    ReadConfigValue(other.Path(), "ArchivePassword");
    ADD_FAILURE() << "a folder was read as the settings file";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot read the settings file " + other.Path() + "Lumaqi.conf: it is a folder, not a file");
  }
}

TEST(SystemInfo, KernelVersionIsReported) {
  TVersionInfo info;
  // Only checks that a version was read and that its major part is positive.
  ASSERT_TRUE(QueryKernelVersion(info));
  EXPECT_GT(info.major, 0);
}

}  // namespace
}  // namespace lumaqi
