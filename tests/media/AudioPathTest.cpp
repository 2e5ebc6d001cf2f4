/*
 * Checks ResolveAudioPath on a scratch program folder holding an audio folder, a link into it, a
 * link out of it and an mp3 link to a system file. Names that stay inside come back appended
 * unchanged to the folder name. Names that escape by "..", an absolute path or a link are refused
 * with an Exception quoting the name.
 */
#include "platform/audio/AudioPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Types.h"
#include "tests/media/MediaFixture.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

// A program folder with an audio sub-folder, a link into it and a link out of it.
class AudioPathTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    fs::create_directories(AppFolder() / "audio");
    fs::create_directories(Folder() / "elsewhere");
    fs::create_directory_symlink(AppFolder() / "audio", AppFolder() / "inside");
    fs::create_directory_symlink(Folder() / "elsewhere", AppFolder() / "outside");
    // A file link inside the audio folder itself, so the refusal must follow links on files, not
    // only on folders.
    fs::create_symlink("/etc/passwd", AppFolder() / "audio" / "passwd.mp3");
  }
  fs::path AppFolder() const { return Folder() / "app"; }
  std::string AppFolderName() const { return AppFolder().string() + "/"; }
};

TEST_F(AudioPathTest, NamesInsideTheFolderAreAppendedAsTheyStand) {
  // "new/x.mp3" does not exist, so a name needs no file behind it; "inside" goes through a link
  // that stays in the folder.
  for (const char* name : {"audio/078.mp3", "./audio/078.mp3", "audio/../audio/078.mp3", "inside/078.mp3", "new/x.mp3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ResolveAudioPath(AppFolderName(), name), AppFolderName() + name);
  }
  // A folder given without its trailing slash comes back with one.
  EXPECT_EQ(ResolveAudioPath(AppFolder().string(), "audio/078.mp3"), AppFolderName() + "audio/078.mp3");
}

TEST_F(AudioPathTest, NamesLeadingOutsideAreRefused) {
  for (const char* name : {"..", "../x.mp3", "audio/../../x.mp3", "/etc/passwd", "outside/x.mp3", "audio/passwd.mp3"}) {
    SCOPED_TRACE(name);
    try {
      ResolveAudioPath(AppFolderName(), name);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
      EXPECT_EQ(error.what(), "The audio file name \"" + std::string(name) + "\" leads outside the program folder");
    }
  }
}

}  // namespace
}  // namespace lumaqi::test
