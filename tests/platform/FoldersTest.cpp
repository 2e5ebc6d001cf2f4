#include "platform/base/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/base/Settings.h"
#include "platform/base/SystemInfo.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi {
namespace {

using ScopedEnv = test::TScopedEnvironment;

// A fresh temporary folder, removed with its content at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/lumaqi-platform-XXXXXX";
    FPath = std::string(mkdtemp(pattern)) + "/";
  }
  ~TempFolder() { std::filesystem::remove_all(FPath); }
  const std::string& Path() const { return FPath; }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(FPath + name, std::ios::binary) << content;
  }

 private:
  std::string FPath;
};

struct BaseFolderCase {
  const char* variable;
  std::string (*query)();
  std::optional<std::string> value;
  std::optional<std::string> home;
  std::string folder;
};

TEST(Folders, UserFoldersFollowTheBaseDirectoryRules) {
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
    ScopedEnv xdg(c.variable, c.value);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(c.query(), c.folder) << c.variable << "=" << c.value.value_or("(unset)");
  }
}

TEST(Folders, TrailingDelimiterIsExactlyOne) {
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b"), "/a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/b//"), "/a/b/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/"), "/");
}

TEST(Folders, AppFolderHoldsTheRunningProgram) {
  const std::string folder = GetAppFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(FileExists(folder + "lumaqi_platform_base_tests"));
}

TEST(Folders, ForceDirectoriesCreatesParentsAndFileExistsSkipsFolders) {
  TempFolder temp;
  const std::string nested = temp.Path() + "a/b/c";
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_TRUE(ForceDirectories(nested));  // already there
  EXPECT_FALSE(FileExists(nested));
  temp.Write("file", "x");
  EXPECT_TRUE(FileExists(temp.Path() + "file"));
  EXPECT_FALSE(FileExists(temp.Path() + "missing"));
  EXPECT_FALSE(ForceDirectories(temp.Path() + "file/sub"));  // a file is in the way
}

TEST(Settings, PasswordComesFromTheEnvironmentThenTheSettingsFile) {
  TempFolder temp;
  ScopedEnv unset("LUMAQI_ARCHIVE_PASSWORD", std::nullopt);
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "");  // no file
  temp.Write("Lumaqi.conf", "VerseRepeat=2\r\narchivepassword=fromfile\r\n");
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "fromfile");
  EXPECT_EQ(ReadConfigValue(temp.Path(), "VerseRepeat"), "2");
  EXPECT_EQ(ReadConfigValue(temp.Path(), "VersePauseMs"), "");
  ScopedEnv set("LUMAQI_ARCHIVE_PASSWORD", "fromenv");
  EXPECT_EQ(ReadArchivePassword(temp.Path()), "fromenv");
}

TEST(SystemInfo, KernelVersionIsReported) {
  TVersionInfo info;
  ASSERT_TRUE(QueryKernelVersion(info));
  EXPECT_GT(info.major, 0);
}

}  // namespace
}  // namespace lumaqi
