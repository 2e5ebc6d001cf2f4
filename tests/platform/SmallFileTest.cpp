/*
 * Checks ReadSmallFile, which returns a file's whole content if it is a regular file within the
 * given limit, and otherwise throws Exception naming the reason. The fixture gives each test a
 * fresh folder. ReadProblem turns each outcome into the reason text, empty on success.
 */
#include "platform/base/SmallFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/Types.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

class SmallFile : public testing::Test {
 public:
  SmallFile() {
    char pattern[] = "/tmp/lumaqi-smallfile-XXXXXX";
    // The trailing '/' lets Path append the file name.
    folder_ = std::string(::mkdtemp(pattern)) + "/";
  }
  ~SmallFile() override { fs::remove_all(folder_); }
  std::string Path() const { return folder_ + "State.conf"; }

 private:
  std::string folder_;
};

std::string ReadProblem(const std::string& path, std::size_t largest) {
  try {
    ReadSmallFile(path, largest);
  } catch (const Exception& error) {
    return error.what();
  }
  return "";
}

TEST_F(SmallFile, ReadsARegularFileUpToItsLimit) {
  std::ofstream(Path(), std::ios::binary) << std::string(1024, 'x');
  // A file of exactly the limit is read whole, so the limit is inclusive.
  EXPECT_EQ(ReadSmallFile(Path(), 1024), std::string(1024, 'x'));
  // Writing no bytes truncates the file, which then reads back as empty.
  std::ofstream(Path(), std::ios::binary) << "";
  EXPECT_EQ(ReadSmallFile(Path(), 1024), "");
}

// None of these may wait or read without end: each is refused at once.
TEST_F(SmallFile, RefusesWhatIsNotASmallRegularFile) {
  struct TCase {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string problem;
  };
  // The FIFO and the link to /dev/zero are refused as not regular. The 3 GiB sparse file gets the
  // same size reason as the 65537-byte one.
  const TCase cases[] = {
      {"missing", [](const std::string&) {}, "the file is missing"},
      {"folder", [](const std::string& path) { fs::create_directory(path); }, "it is a folder, not a file"},
      {"pipe without a writer", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
       "it is not a regular file"},
      {"link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "it is not a regular file"},
      {"one byte too large", [](const std::string& path) { std::ofstream(path) << std::string(65537, 'x'); },
       "it is larger than 64 KiB"},
      {"sparse file of 3 GiB",
       [](const std::string& path) {
         // Creates an empty file; resize_file then extends it to 3 GiB without writing data.
         std::ofstream{path};
         fs::resize_file(path, std::uintmax_t{3} << 30);
       },
       "it is larger than 64 KiB"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case made, since a folder or FIFO left at the path would decide
    // this case's outcome.
    fs::remove_all(Path());
    c.make(Path());
    EXPECT_EQ(ReadProblem(Path(), 64 * 1024), c.problem);
  }
}

}  // namespace
}  // namespace lumaqi
