// lumaqi-import --name, --list and --remove: recitations installed for the user,
// staged and moved into place so that no partial folder is ever left; and
// lumaqi-check --recitation on what they hold.
#include <gtest/gtest.h>

#include <fstream>

#include "core/UserRecitations.h"
#include "tests/import/ImportFixture.h"
#include "import/InstalledRecitationsTool.h"
#include "import/StagedOutput.h"

namespace lumaqi::test {
namespace {

// These tests install into a data folder under the temporary root, not into the program folder.
class UserInstall : public Import {
 public:
  // The trailing slash is part of the folder string that is passed on.
  std::string DataFolder() const { return (root.Path() / "data").string() + "/"; }
  fs::path Recitations() const { return InstalledRecitationsFolder(DataFolder()); }

  // Clearing outArchive and giving a recitation name and a data folder turns a program-folder
  // import into a user install.
  TImportSettings Install(const std::string& name) const {
    TImportSettings settings = Settings();
    settings.outArchive.clear();
    settings.recitationName = name;
    settings.userDataFolder = DataFolder();
    return settings;
  }

  TImportResult RunInstall(const std::string& name) { return TRecitationImport(Install(name)).Run(); }

  std::string Description(const std::string& folder) const {
    return std::string(ReadFileText(Recitations() / folder / kRecitationDescriptionFile));
  }

  // This deletes the verse files the predicate picks. Callers that need them again must write them
  // back.
  void RemoveVerses(const std::function<bool(int)>& removed) const {
    for (int verse = 0; verse < CarriedVerseCount; ++verse)
      if (removed(verse)) fs::remove(Verses() / VerseFile(verse));
  }

  static std::string ReadFileText(const fs::path& path) {
    const Bytes bytes = ReadFile(path.string());
    return std::string(bytes.begin(), bytes.end());
  }

  // What lumaqi-check --recitation reports, with the source archive's words.
  std::string CheckInstalled(const std::string& folder) const {
    // The words come from the source folder's archive, and the installed folder is checked against
    // them.
    return Joined(TContentCheck(root.Path() / "source", kPassword).RunRecitation(Recitations() / folder));
  }
};

TEST_F(UserInstall, InstallsIntoItsOwnFolderAndLeavesTheProgramFolderAlone) {
  const TImportResult result = RunInstall("Test Reciter");
  ASSERT_TRUE(result.written) << Joined(result.report.errors);
  // The folder name is made from the recitation name in lower case, with the space turned into a
  // hyphen.
  EXPECT_EQ(result.writtenTo, Recitations() / "test-reciter");
  EXPECT_EQ(Names(Recitations()), std::set<std::string>{"test-reciter"});
  // An install holds its description, its own Segment.qtx and an audio folder, with one file per
  // carried verse.
  EXPECT_EQ(Names(Recitations() / "test-reciter"), (std::set<std::string>{"Recitation.conf", "Segment.qtx", "audio"}));
  EXPECT_EQ(Names(Recitations() / "test-reciter" / "audio").size(), std::size_t(CarriedVerseCount));
  // The program folder stays empty: a user install writes no archive there.
  EXPECT_TRUE(Names(Program()).empty());

  const std::string table = ReadFileText(Recitations() / "test-reciter" / "Segment.qtx");
  // Paths in an installed table start with "audio/", not "recitation/", and lines end in CRLF.
  EXPECT_EQ(table.substr(0, table.find("\r\n") + 2), "audio/001001.wav;0;500;0;2;0;500\r\n");
  const std::string description = Description("test-reciter");
  // The description starts with the name and the source folder. Everything from "date=" on varies
  // from run to run and is cut off.
  EXPECT_EQ(description.substr(0, description.find("date=")),
            "name=Test Reciter\nsource=" + Verses().string() + "\n");
  EXPECT_NE(description.find("\nverses=571\nfiles=571\n"), std::string::npos) << description;

  ASSERT_EQ(ListInstalledRecitations(DataFolder()).size(), 1u);
  EXPECT_EQ(ListInstalledRecitations(DataFolder())[0].Name, "Test Reciter");
  const std::vector<std::string> lines = InstalledRecitationLines(DataFolder());
  ASSERT_EQ(lines.size(), 1u);
  // Only the first 34 characters are compared, because the import date follows them.
  EXPECT_EQ(lines[0].substr(0, 34), "Test Reciter: 571 files, imported ");
  EXPECT_EQ(CheckInstalled("test-reciter"), "");
}

// A set that lacks whole surahs installs what there is: the lines of the verses
// it lacks are empty, and the summary, the list and the check say which.
TEST_F(UserInstall, InstallsWhatThereIsWhenWholeSurahsAreMissing) {
  // Surahs 80 and 114 are removed whole.
  RemoveVerses([](int verse) { return SurahOfVerse(verse) == 80 || SurahOfVerse(verse) == 114; });
  const TImportResult result = RunInstall("Part");
  ASSERT_TRUE(result.written) << Joined(result.report.errors);
  EXPECT_EQ(result.report.missingSurahs, (std::vector<int>{80, 114}));
  const std::vector<std::string> summary = result.report.SummaryLines(false);
  ASSERT_GE(summary.size(), 4u);
  EXPECT_EQ(summary[1], "  surahs missing: 2 (80, 114)");
  // 571 verses minus surah 80's 42 and surah 114's 6 leaves 523.
  EXPECT_EQ(summary[3], "  verses timed: 0 of 523");

  TStringList lines;
  lines.LoadFromBytes(ReadFile((Recitations() / "part" / "Segment.qtx").string()));
  // The table still has one line per carried verse, so line numbers keep matching verse indexes.
  ASSERT_EQ(lines.Count(), CarriedVerseCount);
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    EXPECT_EQ(lines[verse].empty(), SurahOfVerse(verse) == 80 || SurahOfVerse(verse) == 114) << verse;
  EXPECT_NE(Description("part").find("\nverses=523\nfiles=523\nmissing=80,114\n"), std::string::npos);
  // The first 49 characters end just before the import date.
  EXPECT_EQ(InstalledRecitationLines(DataFolder())[0].substr(0, 49),
            "Part: 523 files, without surahs 80,114, imported ");
  EXPECT_EQ(CheckInstalled("part"), "");
}

// Only whole surahs may be missing, and only from a recitation installed for the user.
TEST_F(UserInstall, RefusesPartOfASurahAndNoSurahAtAll) {
  struct TCase {
    const char* name;
    std::function<bool(int)> removed;
    bool install;
    std::string error;
  };
  // Removing 80:1..41 while 80:42 stays is part of a surah, named as the range 1-41. Removing
  // everything leaves only 002001.wav, which is in no carried surah. A whole surah missing is
  // refused when the output goes to the program folder.
  const TCase cases[] = {
      {"part of a surah", [](int verse) { return SurahOfVerse(verse) == 80 && VerseInSurah(verse) < 42; }, true,
       "80:1-41: no audio files 080001.* to 080041.* in " + Verses().string()},
      {"no carried surah", [](int) { return true; }, true,
       "the audio folder holds no file of a surah the player carries (1, 78..114)"},
      {"a whole surah for the program folder", [](int verse) { return SurahOfVerse(verse) == 80; }, false,
       "80:1-42: no audio files 080001.* to 080042.* in " + Verses().string()},
  };
  WriteTone(Verses() / "002001.wav", kVerseMs);  // a verse the player does not carry is no surah of the set
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveVerses(c.removed);
    // A case with install true goes through the user install. Otherwise the plain program-folder
    // settings are used.
    const TImportResult result = TRecitationImport(c.install ? Install("Part") : Settings()).Run();
    EXPECT_EQ(Joined(result.report.errors), c.error + "\n");
    EXPECT_FALSE(result.written);
    // Every verse file removed by this case is written back before the next one runs.
    for (int verse = 0; verse < CarriedVerseCount; ++verse)
      if (!fs::exists(Verses() / VerseFile(verse))) WriteTone(Verses() / VerseFile(verse), kVerseMs);
  }
  // No refused run may even create the recitations folder.
  EXPECT_FALSE(fs::exists(Recitations()));
  EXPECT_TRUE(Names(Program()).empty());
}

TEST_F(UserInstall, TheSameNameReplacesOnlyThatRecitationAndAFailureLeavesItWhole) {
  ASSERT_TRUE(RunInstall("Test Reciter").written);
  ASSERT_TRUE(RunInstall("Other").written);
  WriteTimings(Timings(78, 1, "[[0, 4, 0, 400]]"));
  // "TEST reciter" matches "Test Reciter" regardless of case, so it replaces test-reciter and
  // leaves "other" alone.
  ASSERT_TRUE(RunInstall("TEST reciter").written);
  EXPECT_EQ(Names(Recitations()), (std::set<std::string>{"other", "test-reciter"}));
  EXPECT_EQ(Description("test-reciter").substr(0, 18), "name=TEST reciter\n");
  const std::string replaced = ReadFileText(Recitations() / "test-reciter" / "Segment.qtx");
  // The timing [0, 4, 0, 400] for 78:1 now shows in the replaced table as words 0..3 over 0..400
  // ms.
  EXPECT_NE(replaced.find("audio/078001.wav;0;500;0;3;0;400\r\n"), std::string::npos);

  // Broken input and a name taken by another recitation's folder: nothing changes.
  WriteFile((Verses() / "078003.wav").string(), Pattern(3000, 7));
  // A file that does not decode is a reported failure: written is false and nothing is thrown.
  EXPECT_FALSE(RunInstall("Test Reciter").written);
  fs::remove(Verses() / "078003.wav");
  WriteTone(Verses() / "078003.wav", kVerseMs);
  // "Test.Reciter" also maps to the folder test-reciter, which holds a recitation with a different
  // name, so the install throws.
  EXPECT_THROW(RunInstall("Test.Reciter"), Exception);
  EXPECT_EQ(Names(Recitations()), (std::set<std::string>{"other", "test-reciter"}));
  // Neither failure changed the table or the description written by the last good install.
  EXPECT_EQ(ReadFileText(Recitations() / "test-reciter" / "Segment.qtx"), replaced);
  EXPECT_EQ(Description("test-reciter").substr(0, 18), "name=TEST reciter\n");
}

TEST_F(UserInstall, RemovesByNameWithoutLeavingAFolderBehind) {
  ASSERT_TRUE(RunInstall("Test Reciter").written);
  // Removal matches the name regardless of case and returns the removed folder with a trailing
  // slash.
  EXPECT_EQ(RemoveInstalledRecitation(DataFolder(), "test RECITER"), (Recitations() / "test-reciter/").string());
  // The recitations folder itself remains, and it is empty.
  EXPECT_TRUE(Names(Recitations()).empty());
  try {
    // The recitation is already gone, so a second removal must throw.
    RemoveInstalledRecitation(DataFolder(), "Test Reciter");
    ADD_FAILURE() << "removed twice";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()),
              "no recitation named \"Test Reciter\" is installed; lumaqi-import --list shows those that are");
  }
  // With nothing installed, the list is a single line saying where it looked and how to install.
  EXPECT_EQ(InstalledRecitationLines(DataFolder()),
            std::vector<std::string>{"no recitation is installed in " + Recitations().string()
                                     + "; lumaqi-import --name NAME AUDIO_DIR installs one"});
}

// A full disk is named as such, not as the "Input/output error" of the
// standard library's copy.
TEST(StagedOutputCopy, AFullDiskIsSaidToBeFull) {
  TempFolder root;
  const fs::path source = root.Path() / "078001.wav";
  WriteTone(source, kVerseMs);
  try {
    // On /dev/full every write fails with ENOSPC, so the copy must fail while writing.
    TStagedOutput::CopyFileBytes(source, "/dev/full");
    ADD_FAILURE() << "copied onto a full device";
  } catch (const Exception& error) {
    EXPECT_EQ(std::string(error.what()), "cannot copy " + source.string() + " to /dev/full: No space left on device");
  }
}

// A backup copy of a folder carries the same name: the list shows both with
// their folders, and nothing is removed or replaced by a name that fits two.
TEST_F(UserInstall, ANameGivenToTwoFoldersIsListedAndRefusedNamingBoth) {
  ASSERT_TRUE(RunInstall("Test Reciter").written);
  // The copy carries the same description, so two folders now give the name "Test Reciter".
  fs::copy(Recitations() / "test-reciter", Recitations() / "test-reciter-copy", fs::copy_options::recursive);
  const std::vector<std::string> lines = InstalledRecitationLines(DataFolder());
  ASSERT_EQ(lines.size(), 2u);
  // A name shared by two folders is listed with its folder in parentheses on each line.
  EXPECT_TRUE(lines[0].ends_with("(" + (Recitations() / "test-reciter/").string() + ")")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("(" + (Recitations() / "test-reciter-copy/").string() + ")")) << lines[1];

  const std::string ambiguous = "the name \"Test Reciter\" is given to 2 recitations, in "
                                + (Recitations() / "test-reciter/").string() + " and "
                                + (Recitations() / "test-reciter-copy/").string()
                                + "; delete or rename the folder you no longer need";
  // Removing and installing under the ambiguous name must both throw the same message, naming both
  // folders.
  for (const auto& attempt : std::vector<std::function<void()>>{
           [&] { RemoveInstalledRecitation(DataFolder(), "Test Reciter"); },
           [&] { RunInstall("Test Reciter"); }}) {
    try {
      attempt();
      ADD_FAILURE() << "an ambiguous name was taken";
    } catch (const Exception& error) {
      EXPECT_EQ(std::string(error.what()), ambiguous);
    }
  }
  // Neither attempt removed or replaced either folder.
  EXPECT_EQ(Names(Recitations()), (std::set<std::string>{"test-reciter", "test-reciter-copy"}));
}

// A recitation whose description lost its name says why in the list, and
// installing it again under its name repairs it.
TEST_F(UserInstall, ListsANamelessRecitationWithTheReasonAndInstallsItAgain) {
  ASSERT_TRUE(RunInstall("Test Reciter").written);
  const fs::path description = Recitations() / "test-reciter" / kRecitationDescriptionFile;
  // The description is overwritten so that it has no name= line.
  std::ofstream(description) << "verses=571\n";
  EXPECT_EQ(InstalledRecitationLines(DataFolder()),
            std::vector<std::string>{"test-reciter: cannot be used: " + description.string() + " has no name= line"});

  // Installing again under the original name replaces the nameless folder and writes a full
  // description.
  const TImportResult result = RunInstall("Test Reciter");
  ASSERT_TRUE(result.written) << Joined(result.report.errors);
  EXPECT_EQ(Description("test-reciter").substr(0, 18), "name=Test Reciter\n");
  EXPECT_EQ(InstalledRecitationLines(DataFolder())[0].substr(0, 34), "Test Reciter: 571 files, imported ");
}

TEST_F(UserInstall, RefusesNamesAndInputsThatWouldLoseData) {
  // "A.B" is installed into the folder a-b, which later cases collide with.
  ASSERT_TRUE(RunInstall("A.B").written);
  const std::pair<std::function<TImportSettings()>, std::string> cases[] = {
      {[&] { return Install("..."); }, "the name \"...\" gives no folder name"},
      {[&] { return Install("\xd8\xb9\xd8\xa8\xd8\xaf"); }, "gives no folder name"},
      {[&] { return Install("two\nlines"); }, "must be one line of text"},
      {[&] { return Install(std::string(256, 'q')); },
       "is too long: its folder name would have 256 characters, and a folder name can have 255"},
      {[&] { return Install("A B"); }, "holds the recitation \"A.B\"; choose another name"},
      {[&] {
         TImportSettings settings = Install("A.B");
         // Audio inside the very folder the install would replace is refused.
         settings.audioFolder = Recitations() / "a-b" / "audio";
         return settings;
       },
       "which the import replaces"},
  };
  for (const auto& [settings, complaint] : cases) {
    try {
      TRecitationImport(settings()).Run();
      ADD_FAILURE() << complaint;
    } catch (const Exception& error) {
      EXPECT_NE(std::string(error.what()).find(complaint), std::string::npos) << error.what();
    }
  }
  // After every refusal, a-b alone remains and it still holds "A.B".
  EXPECT_EQ(Names(Recitations()), std::set<std::string>{"a-b"});
  EXPECT_EQ(Description("a-b").substr(0, 9), "name=A.B\n");
}

TEST_F(UserInstall, CheckFindsWhatIsWrongInAnInstalledRecitation) {
  ASSERT_TRUE(RunInstall("Test Reciter").written);
  const fs::path folder = Recitations() / "test-reciter";
  std::string table = ReadFileText(folder / "Segment.qtx");
  table.replace(0, table.find("\r\n"), "../../outside.wav;0;500");
  WriteFile((folder / "Segment.qtx").string(), Text(table));
  fs::remove(folder / "audio" / "114006.wav");
  EXPECT_EQ(CheckInstalled("test-reciter"),
            "Segment.qtx line 1: audio file ../../outside.wav leads outside the recitation's folder\n"
            "Segment.qtx line 571: audio file audio/114006.wav not found\n");

  // The literal is split after "\x7f" so the hex escape cannot swallow the E. The length of 10
  // keeps the embedded zero bytes in the string.
  WriteFile((folder / "Segment.qtx").string(), Text(std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)));
  EXPECT_EQ(CheckInstalled("test-reciter"),
            "Segment.qtx: not a text table: it holds control characters or binary data\n");

  // A one-line table, and then a missing Recitation.conf, are each reported.
  WriteFile((folder / "Segment.qtx").string(), Text("audio/001001.wav;0;500\r\n"));
  fs::remove(folder / "Recitation.conf");
  EXPECT_EQ(CheckInstalled("test-reciter"),
            "Recitation.conf: cannot be read: the file is missing\nSegment.qtx: 1 lines, expected 571\n");
  // A description without name= is reported as such, no longer as missing.
  std::ofstream(folder / "Recitation.conf") << "verses=571\n";
  EXPECT_EQ(CheckInstalled("test-reciter"),
            "Recitation.conf: has no name= line\nSegment.qtx: 1 lines, expected 571\n");
}

// The programs themselves, on the default content beside them: the user's data
// folder is a temporary one.
TEST(UserInstallProgram, InstallsListsChecksAndRemoves) {
  const char* bin = std::getenv("LUMAQI_BIN_DIR");
  if (!bin || !fs::exists(fs::path(bin) / "Lumaqi.uxiv")) GTEST_SKIP() << "the default content is not built";
  TempFolder root;
  fs::create_directory(root.Path() / "surahs");
  fs::create_directory(root.Path() / "timings");
  std::string chapters;
  for (int surah = 1; surah <= SurahCount; ++surah) {
    if (!IsCarriedSurah(surah)) continue;
    // A surah of N verses gets a file of N*100 - 10 ms, and verse v runs from v*100 - 90 to v*100
    // + 10 ms. For surah 1 (7 verses) the file is 690 ms and verse 7 ends at 710 ms. That makes
    // one clamped end per surah: 38 in all.
    WriteTone(root.Path() / "surahs" / (std::to_string(surah) + ".wav"), SurahVerseCount[surah - 1] * 100 - 10);  // the last verse ends 20 ms past it
    std::string stamps;
    for (int verse = 1; verse <= SurahVerseCount[surah - 1]; ++verse)
      stamps += std::string(stamps.empty() ? "" : ", ") + "{\"verse_key\": \"" + std::to_string(surah) + ":"
                + std::to_string(verse) + "\", \"timestamp_from\": " + std::to_string(verse * 100 - 90)
                + ", \"timestamp_to\": " + std::to_string(verse * 100 + 10) + ", \"segments\": []}";
    // Each carried surah is one audio_file entry keyed by chapter_id, holding its verse timestamps
    // with empty segment lists.
    chapters += std::string(chapters.empty() ? "" : ", ") + "{\"audio_file\": {\"chapter_id\": "
                + std::to_string(surah) + ", \"timestamps\": [" + stamps + "]}}";
  }
  WriteFile((root.Path() / "timings" / "all.json").string(), Text("{\"audio_files\": [" + chapters + "]}"));

  // The password variable is removed so the tool must find its own password. XDG_DATA_HOME sends
  // the user's data folder into the temporary root.
  const std::string env = "env -u LUMAQI_ARCHIVE_PASSWORD XDG_DATA_HOME='" + (root.Path() / "data").string() + "' ";
  const std::string tool = env + bin + "/lumaqi-import ";
  TCommandRun run = RunCommand(tool + "--name 'My Reciter' --timings '" + (root.Path() / "timings").string() + "' '"
                               + (root.Path() / "surahs").string() + "' 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string folder = (root.Path() / "data" / "Velmoran" / "Lumaqi" / "recitations" / "my-reciter").string();
  // There is one file per surah. No verse is timed because every segments list is empty, and each
  // surah's last verse is clamped.
  EXPECT_EQ(run.output, "  files used: 38, one per surah\n"
                        "  files ignored: 0\n"
                        "  verses timed: 0 of 571\n"
                        "  verses given one segment: 571 (1:1, 1:2, 1:3 and 568 more)\n"
                        "  ends clamped: 38 (1:7, 78:40, 79:46 and 35 more)\n"
                        "lumaqi-import: installed \"My Reciter\" in " + folder + "/\n");
  EXPECT_EQ(run.output.find(ReadArchivePassword(std::string(bin) + "/")), std::string::npos) << "the password is printed";

  run = RunCommand(tool + "--list 2>&1");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.substr(0, 30), "My Reciter: 38 files, imported");

  // The check names the recitation in lower case, so the lookup must ignore case.
  const std::string check = env + bin + "/lumaqi-check --recitation 'my reciter' 2>&1";
  run = RunCommand(check);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.substr(0, 14 + folder.size()), "lumaqi-check: " + folder) << run.output;

  run = RunCommand(tool + "--remove 'My Reciter' 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  run = RunCommand(check);
  // After removal the check cannot find the recitation and exits 1.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("no recitation named \"my reciter\" is installed"), std::string::npos) << run.output;
  // --list takes no operand, so giving one is a usage error: exit code 2.
  EXPECT_EQ(RunCommand(tool + "--list extra 2>&1").exitCode, 2);
}

}  // namespace
}  // namespace lumaqi::test
