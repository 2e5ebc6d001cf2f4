/*
 * Tests the uxiv command-line program by running it through std::system with shell-quoted
 * arguments. Each run's exit status, stdout bytes and stderr text are captured through files in
 * the test's TempFolder. Archives come from TUxivWriter or from the tool's own pack command, and
 * are checked back with TUxiv. The cases cover pack, list, cat and extract, and the renaming by
 * which extract keeps each entry inside the target folder and replaces existing links. They also
 * check exit code 1 for failed work and 2 for bad usage, and where the password comes from when
 * --password is absent.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"
#include "tests/archive/ArchiveFixture.h"

namespace lumaqi {
namespace {

using test::Bytes;
using test::Text;

const std::string Password = "tool password";

// Programs land in bin/ beside the tests/ folder of the build.
std::string UxivProgram() {
  // LUMAQI_BIN_DIR wins when set.
  if (const char* bin = std::getenv("LUMAQI_BIN_DIR")) return std::string(bin) + "/uxiv";
  // Otherwise the path is found from the running test binary, so for example
  // build/tests/UxivToolTest leads to build/bin/uxiv.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "uxiv").string();
}

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  // Each embedded quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct ToolRun {
  int exitCode = -1;
  Bytes out;
  std::string err;
};

// Runs uxiv with args under a clean password environment; envPrefix may set it.
ToolRun RunUxiv(const test::TempFolder& folder, const std::vector<std::string>& args,
                const std::string& envPrefix = "", const std::string& program = UxivProgram()) {
  // env -u removes any password inherited from the caller's environment. envPrefix follows the -u,
  // so a case can set the variable again. The prefix is not quoted here, so callers quote values
  // themselves.
  std::string command = "env -u LUMAQI_ARCHIVE_PASSWORD " + envPrefix + " " + Quoted(program);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  // Both capture files are overwritten on every run.
  command += " >" + Quoted(folder.File("stdout")) + " 2>" + Quoted(folder.File("stderr"));
  const int status = std::system(command.c_str());
  ToolRun run;
  // A run killed by a signal, or one that did not exit normally, reports -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = test::ReadFile(folder.File("stdout"));
  const Bytes err = test::ReadFile(folder.File("stderr"));
  run.err.assign(err.begin(), err.end());
  return run;
}

// The title and encryption are left at the writer's defaults, and each call overwrites Tool.uxiv.
std::string WriteArchive(const test::TempFolder& folder, const std::vector<std::pair<std::string, Bytes>>& entries) {
  TUxivWriter writer(Password);
  for (const auto& [name, data] : entries) writer.AddEntry(name, data);
  const std::string fileName = folder.File("Tool.uxiv");
  writer.SaveToFile(fileName);
  return fileName;
}

TEST(UxivTool, PackThenListCatAndExtract) {
  test::TempFolder folder;
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"Quran.qtx", test::Pattern(999, 7)}, {"Empty.qtx", {}}, {"Short.txt", Text("abc")}, {"Block.bin", test::Pattern(16, 9)}};
  // --title comes after the archive path and before the input files.
  std::vector<std::string> args = {"--password", Password, "pack", folder.File("Packed.uxiv"), "--title", "Packed"};
  for (const auto& [name, data] : files) {
    test::WriteFile(folder.File(name), data);
    args.push_back(folder.File(name));
  }
  ASSERT_EQ(RunUxiv(folder, args).exitCode, 0);
  // No file whose name starts with "Packed.uxiv." may remain after packing.
  for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_FALSE(item.path().filename().string().starts_with("Packed.uxiv.")) << "temporary file left";

  const ToolRun list = RunUxiv(folder, {"--password", Password, "list", folder.File("Packed.uxiv")});
  EXPECT_EQ(list.exitCode, 0);
  // list prints one line per entry, in pack order: the size, a tab, then the name without its
  // folder.
  EXPECT_EQ(list.out, Text("999\tQuran.qtx\n0\tEmpty.qtx\n3\tShort.txt\n16\tBlock.bin\n"));

  for (const auto& [name, data] : files) {
    const ToolRun cat = RunUxiv(folder, {"--password", Password, "cat", folder.File("Packed.uxiv"), name});
    EXPECT_EQ(cat.exitCode, 0) << name;
    EXPECT_EQ(cat.out, data) << name;
  }

  // The "out" folder does not exist yet, so extract has to create it.
  ASSERT_EQ(RunUxiv(folder, {"--password", Password, "extract", folder.File("Packed.uxiv"), folder.File("out")}).exitCode, 0);
  for (const auto& [name, data] : files) EXPECT_EQ(test::ReadFile(folder.File("out/" + name)), data) << name;

  TUxiv reader;
  ASSERT_TRUE(reader.Open(folder.File("Packed.uxiv"), Password));
  EXPECT_EQ(reader.Header().Title, "Packed");
  EXPECT_EQ(reader.Header().Encrypted, 1);
}

TEST(UxivTool, PackPlainStoresDataUnchanged) {
  test::TempFolder folder;
  const Bytes data = test::Pattern(40, 3);
  test::WriteFile(folder.File("data.bin"), data);
  // --plain is expected to give Encrypted = 0.
  ASSERT_EQ(RunUxiv(folder, {"--password", Password, "pack", folder.File("Plain.uxiv"), "--plain", folder.File("data.bin")})
                .exitCode,
            0);
  TUxiv reader;
  ASSERT_TRUE(reader.Open(folder.File("Plain.uxiv"), Password));
  EXPECT_EQ(reader.Header().Encrypted, 0);
  const Bytes raw = test::ReadFile(folder.File("Plain.uxiv"));
  // The 40-byte entry is compared with the last 40 bytes of the file, which must hold the input
  // unchanged.
  EXPECT_EQ(Bytes(raw.end() - 40, raw.end()), data);
}

TEST(UxivTool, ExtractKeepsEveryEntryInsideTheFolder) {
  test::TempFolder folder;
  // The names include parent references, an absolute path, an empty name, a backslash, a newline
  // and duplicates.
  const std::vector<std::pair<std::string, Bytes>> entries = {
      {"../escape", Text("1")}, {"/etc/passwd", Text("2")}, {"..", Text("3")},  {".hidden", Text("4")},
      {"", Text("5")},          {"a\\b\nc", Text("6")},     {"same", Text("7")}, {"same", Text("8")},
      {"same~2", Text("9")}};
  const std::string archive = WriteArchive(folder, entries);
  const std::string out = folder.File("out");
  const ToolRun run = RunUxiv(folder, {"--password", Password, "extract", archive, out});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // In these cases separators, the newline, the dots of ".." and a leading dot become "_", and an
  // empty name becomes "_". A name already written gets "~2" appended. The second "same" becomes
  // "same~2", so the entry really named "same~2" finds that taken and becomes "same~2~2".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"___escape", "1"}, {"_etc_passwd", "2"}, {"__", "3"}, {"_hidden", "4"}, {"_", "5"},
      {"a_b_c", "6"},     {"same", "7"},        {"same~2", "8"}, {"same~2~2", "9"}};
  for (const auto& [name, content] : expected) EXPECT_EQ(test::ReadFile(out + "/" + name), Text(content)) << name;
  std::size_t written = 0;
  // Only regular files are counted; exactly nine means nothing else was written.
  for (const auto& item : std::filesystem::directory_iterator(out)) written += item.is_regular_file() ? 1 : 0;
  EXPECT_EQ(written, expected.size());
  // folder/escape is where "../escape" would land without renaming.
  EXPECT_FALSE(std::filesystem::exists(folder.File("escape")));
  // stderr names each renamed entry by its index, its original name and its new name.
  EXPECT_NE(run.err.find("entry 0 \"../escape\" extracted as \"___escape\""), std::string::npos) << run.err;
  // In the report the newline appears as \x0a while the backslash appears as itself.
  EXPECT_NE(run.err.find("\"a\\b\\x0ac\""), std::string::npos) << "control characters shown escaped: " << run.err;
}

// A link already in the folder under an entry's name is replaced by the entry's
// file; the file it points to stays as it was, and a dangling one is not created.
TEST(UxivTool, ExtractReplacesLinksInsteadOfWritingThroughThem) {
  test::TempFolder folder;
  const std::string archive = WriteArchive(folder, {{"Skin.qtx", Text("skin")}, {"Quran.frs", Text("font")}});
  const std::string out = folder.File("out");
  std::filesystem::create_directories(out);
  test::WriteFile(folder.File("kept"), Text("kept"));
  // One link points to an existing file; the next points to a file that does not exist.
  std::filesystem::create_symlink(folder.File("kept"), out + "/Skin.qtx");
  std::filesystem::create_symlink(folder.File("dangling"), out + "/Quran.frs");
  const ToolRun run = RunUxiv(folder, {"--password", Password, "extract", archive, out});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const auto& [name, content] : {std::pair{"Skin.qtx", "skin"}, std::pair{"Quran.frs", "font"}}) {
    EXPECT_FALSE(std::filesystem::is_symlink(out + "/" + name)) << name;
    EXPECT_EQ(test::ReadFile(out + "/" + name), Text(content)) << name;
  }
  EXPECT_EQ(test::ReadFile(folder.File("kept")), Text("kept"));
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(folder.File("dangling")));
}

TEST(UxivTool, ErrorsAndExitCodes) {
  test::TempFolder folder;
  const std::string archive = WriteArchive(folder, {{"Skin.qtx", Text("skin")}});
  test::WriteFile(folder.File("text.txt"), Text("not an archive at all, just some text that is long enough"));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const std::string usage = "usage: uxiv [--password PW] list ARCHIVE\n";
  // A wrong password, a text file and a missing file all give the same open message.
  const Case cases[] = {
      {{"--password", "wrong", "list", archive}, 1, "cannot open " + archive + ": not a valid archive or wrong password\n"},
      {{"--password", Password, "list", folder.File("text.txt")}, 1,
       "cannot open " + folder.File("text.txt") + ": not a valid archive or wrong password\n"},
      {{"--password", Password, "cat", folder.File("missing.uxiv"), "x"}, 1,
       "cannot open " + folder.File("missing.uxiv") + ": not a valid archive or wrong password\n"},
      {{"--password", Password, "cat", archive, "Window.jpg"}, 1,
       "archive entry \"Window.jpg\" not found in " + archive + "\n"},
      {{"--password", Password, "pack", folder.File("new.uxiv"), folder.File("missing.bin")}, 1,
       "cannot read " + folder.File("missing.bin") + ": not a file\n"},
      {{}, 2, usage},
      {{"--password"}, 2, usage},
      {{"--password", Password, "show", archive}, 2, usage},
      {{"--password", Password, "list"}, 2, usage},
      {{"--password", Password, "list", archive, "extra"}, 2, usage},
      {{"--password", Password, "cat", archive}, 2, usage},
      {{"--password", Password, "pack", folder.File("new.uxiv")}, 2, usage},
      {{"--password", Password, "pack", folder.File("new.uxiv"), "--bogus", archive}, 2, usage},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunUxiv(folder, c.args);
    // Each case is named in failure output by its last argument.
    const std::string shown = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(run.exitCode, c.exitCode) << shown;
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << shown;
    // The password must never appear in stderr.
    EXPECT_EQ(run.err.find(Password), std::string::npos) << "password shown";
  }
  // No failed pack run may leave new.uxiv behind.
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.uxiv")));
}

// Without --password: Lumaqi.conf beside the program, overridden by the environment.
TEST(UxivTool, ConfiguredPassword) {
  test::TempFolder folder;
  const std::string archive = WriteArchive(folder, {{"Skin.qtx", Text("skin")}});
  const std::string program = folder.File("uxiv");
  // A private copy makes the tool read the Lumaqi.conf written beside it in this folder.
  std::filesystem::copy_file(UxivProgram(), program);
  struct Case {
    std::string conf, env;
    int exitCode;
  };
  // The conf key is matched without regard to case. The environment beats the conf even when only
  // the conf is right. With neither set, the run fails with 1.
  const Case cases[] = {
      {"ArchivePassword=" + Password, "", 0},
      {"archivepassword=" + Password, "", 0},
      {"ArchivePassword=wrong", "LUMAQI_ARCHIVE_PASSWORD=" + Quoted(Password), 0},
      {"ArchivePassword=" + Password, "LUMAQI_ARCHIVE_PASSWORD=wrong", 1},
      {"", "", 1},
  };
  for (const Case& c : cases) {
    test::WriteFile(folder.File("Lumaqi.conf"), Text(c.conf + "\n"));
    // The lowercase "skin.qtx" works through the case-insensitive lookup.
    const ToolRun run = RunUxiv(folder, {"cat", archive, "skin.qtx"}, c.env, program);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.conf << " / " << c.env;
    // A failed run writes nothing to stdout.
    EXPECT_EQ(run.out, c.exitCode == 0 ? Text("skin") : Bytes{});
  }
}

}  // namespace
}  // namespace lumaqi
