#include "core/UserRecitations.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>

namespace lumaqi {
namespace {

TEST(UserRecitationsTest, FolderNamesKeepLettersAndDigitsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Mishary Alafasy", "mishary-alafasy"},
      {"  ../../etc/passwd ", "etc-passwd"},
      {"Al-Husary (murattal) 2", "al-husary-murattal-2"},
      {"\xd8\xb9\xd8\xa8\xd8\xaf", ""},  // Arabic letters only: nothing left
      {"...", ""},
  };
  for (const auto& [name, folder] : cases) EXPECT_EQ(RecitationFolderName(name), folder) << name;
}

// A description that lost its name is listed under its folder's name with the
// reason, and found by the name that gives that folder; an intact one is not.
TEST(UserRecitationsTest, ListsFoldersWithADescriptionSortedByName) {
  char pattern[] = "/tmp/lumaqi-recitations-XXXXXX";
  const std::string root = std::string(mkdtemp(pattern)) + "/";
  const std::string folder = InstalledRecitationsFolder(root);
  const auto install = [&](const std::string& sub, const std::string& description) {
    std::filesystem::create_directories(folder + sub);
    if (!description.empty()) std::ofstream(folder + sub + "/" + kRecitationDescriptionFile) << description;
  };
  install("zeta", "name=Zeta Reciter\r\nverses=571\r\n");
  install("alpha", "source=/x\nname=Alpha\n");
  install(".lumaqi-import-abc", "");  // a staging folder without its description yet
  install("lost-name", "verses=1\nname=\n");
  std::ofstream(folder + "stray.txt") << "name=Stray\n";
  // A link to a recitation elsewhere is not one of the user's: removing it would reach outside.
  std::filesystem::create_directories(root + "elsewhere");
  std::ofstream(root + "elsewhere/" + kRecitationDescriptionFile) << "name=Elsewhere\n";
  std::filesystem::create_directory_symlink(root + "elsewhere", folder + "linked");

  const auto list = ListInstalledRecitations(root);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Name, "Alpha");
  EXPECT_EQ(list[0].Folder, folder + "alpha/");
  EXPECT_EQ(list[0].Problem, "");
  EXPECT_EQ(list[1].Name, "Zeta Reciter");
  EXPECT_EQ(list[2].Name, "lost-name");
  EXPECT_EQ(list[2].Folder, folder + "lost-name/");
  EXPECT_EQ(list[2].Problem, folder + "lost-name/Recitation.conf has no name= line");
  EXPECT_EQ(FindInstalledRecitation(root, "zeta reciter")->Folder, folder + "zeta/");
  EXPECT_FALSE(FindInstalledRecitation(root, "Zeta"));
  EXPECT_EQ(FindInstalledRecitation(root, "Lost Name")->Folder, folder + "lost-name/");
  EXPECT_FALSE(FindInstalledRecitation(root, "Stray"));
  EXPECT_FALSE(FindInstalledRecitation(root, "Elsewhere"));
  EXPECT_TRUE(ListInstalledRecitations(root + "missing/").empty());
  std::filesystem::remove_all(root);
}

// A pipe in place of the description must not stop the list: it is listed with
// the reason at once. The writer only stands by so that a reader that does wait
// on the pipe gets an answer and the test fails instead of hanging.
TEST(UserRecitationsTest, ADescriptionThatIsAPipeIsListedAsUnusable) {
  char pattern[] = "/tmp/lumaqi-recitations-XXXXXX";
  const std::string root = std::string(mkdtemp(pattern)) + "/";
  const std::string folder = InstalledRecitationsFolder(root) + "piped/";
  std::filesystem::create_directories(folder);
  const std::string pipe = folder + kRecitationDescriptionFile;
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> listed = false;
  std::thread writer([&] {
    while (!listed) {
      if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  const auto list = ListInstalledRecitations(root);
  listed = true;
  writer.join();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, "piped");
  EXPECT_EQ(list[0].Problem, pipe + ": it is not a regular file");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lumaqi
