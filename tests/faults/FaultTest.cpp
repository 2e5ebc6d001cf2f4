// The programs on a copy of the default program folder broken one way each:
// every fault ends in a message that says what is wrong, never in a crash, and
// no run leaves a file anywhere but in the user data folder.
//
// Start-up faults run the player itself (lumaqi) without a display, so that it
// reports them on stderr and ends with status 1. Faults met while the windows are built or a
// recitation plays run lumaqi-shot, which prints each message it would show as
// "message: ..." and goes on.
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/controls_misc/WaveFile.h"
#include "tests/faults/ProgramFolder.h"

namespace lumaqi::test {
namespace {

namespace fs = std::filesystem;

struct TRun {
  int status = -1;  // -1: the program crashed or did not end
  std::string out;  // lumaqi-shot's state lines, one per step
  std::string err;
};

// A fault: how the folder is broken, how the program is run, what it must say.
struct TFault {
  const char* name;
  std::function<void(const TProgramFolder&)> breakFolder;
  bool startup;  // the player itself; else lumaqi-shot with these steps
  std::vector<const char*> steps;
  int status;
  std::vector<const char*> says;  // parts of stderr, in any order
  // Set for the run (an empty value too); "{root}" stands for the folder that holds the run's folders.
  std::map<std::string, std::string> environment = {};
  // For a step (from 0), fields its state line must show, as "verse=1 playing=1".
  std::map<std::size_t, const char*> states = {};
};

TRun RunProgram(const TProgramFolder& folder, const TFault& fault) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without a display the player reports start-up failures on stderr instead
  // of in a box that waits for a click; lumaqi-shot draws offscreen.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  if (fault.startup) {
    environment.remove("QT_QPA_PLATFORM");
  } else {
    environment.insert("QT_QPA_PLATFORM", "offscreen");
  }
  environment.insert("XDG_DATA_HOME", folder.QPath("data"));
  environment.insert("HOME", folder.QPath("home"));
  environment.insert("TMPDIR", folder.QPath("tmp"));
  environment.insert("XDG_RUNTIME_DIR", folder.QPath("runtime"));
  environment.remove("LUMAQI_ARCHIVE_PASSWORD");  // the password comes from Lumaqi.conf
  for (const auto& [name, value] : fault.environment) {
    environment.insert(QString::fromStdString(name), QString::fromStdString(value).replace("{root}", folder.Root()));
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  if (fault.startup) {
    process.start(QString::fromStdString((folder.Program() / "lumaqi").string()), {});
  } else {
    QStringList arguments = {"--folder", QString::fromStdString(folder.Program().string()), folder.QPath("home") + "/shot.png"};
    for (const char* step : fault.steps) arguments << step;
    process.start(QString::fromStdString(BinFolder() + "/lumaqi-shot"), arguments);
  }
  if (!process.waitForFinished(120000)) process.kill();
  process.waitForFinished();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// The files a run may leave: its font file, inside the user data folder, and the shot's picture.
void ExpectNothingLeftOutside(const TProgramFolder& folder, const std::vector<std::string>& programBefore) {
  EXPECT_EQ(Listing(folder.QPath("program")), programBefore);
  for (const std::string& file : Listing(folder.QPath("data")))
    EXPECT_EQ(file.rfind("Velmoran/Lumaqi/", 0), 0u) << file;
  EXPECT_EQ(Listing(folder.QPath("tmp")), std::vector<std::string>{});
  for (const std::string& file : Listing(folder.QPath("home")))
    EXPECT_EQ(file.rfind("shot.png ", 0), 0u) << file;
}

// Every field of `fields` ("verse=1 playing=1") is a word of the step's state line.
void ExpectState(const std::string& out, std::size_t step, const std::string& fields) {
  std::istringstream lines(out);
  std::string line;
  for (std::size_t i = 0; i <= step; ++i) ASSERT_TRUE(std::getline(lines, line)) << "no state line for step " << step;
  const std::string words = " " + line + " ";
  std::istringstream wanted(fields);
  for (std::string field; wanted >> field;)
    EXPECT_NE(words.find(" " + field + " "), std::string::npos) << field << " in\n" << line;
}

// A segment table whose first verse (the formula) has the given line, the rest kept.
std::function<void(const TProgramFolder&)> WithFirstSegmentLine(const std::string& line) {
  return [line](const TProgramFolder& folder) {
    const TBytes table = folder.Entry("Segment.qtx");
    const std::string text(table.begin(), table.end());
    folder.ChangeEntries({{"Segment.qtx", Bytes(line + "\r\n" + text.substr(text.find('\n') + 1))}});
  };
}

// A skin whose key has the value, the rest kept.
std::function<void(const TProgramFolder&)> WithSkinValue(const std::string& key, const std::string& value) {
  return [key, value](const TProgramFolder& folder) {
    const TBytes skin = folder.Entry("Skin.qtx");
    folder.ChangeEntries({{"Skin.qtx", Bytes(key + "=" + value + "\r\n" + std::string(skin.begin(), skin.end()))}});
  };
}

// The first verse's line, naming a 20 ms wave file written into the program's audio folder.
std::function<void(const TProgramFolder&)> WithShortFirstVerse(const std::string& line) {
  return [line](const TProgramFolder& folder) {
    test::WriteWave(folder.Program() / "audio" / "short.wav");
    WithFirstSegmentLine(line)(folder);
  };
}

std::vector<TFault> Faults() {
  const auto removeArchive = [](const TProgramFolder& folder) { fs::remove(folder.Program() / "Lumaqi.uxiv"); };
  const auto wrongPassword = [](const TProgramFolder& folder) {
    folder.WriteFile("Lumaqi.conf", "ArchivePassword=notthepassword\n");
  };
  const auto truncateArchive = [](const TProgramFolder& folder) {
    const fs::path archive = folder.Program() / "Lumaqi.uxiv";
    fs::resize_file(archive, fs::file_size(archive) / 2);
  };
  const auto removeBackground = [](const TProgramFolder& folder) {
    folder.ChangeEntries({{"Background.jpg", std::nullopt}});
  };
  const auto corruptBackground = [](const TProgramFolder& folder) {
    TBytes jpeg = folder.Entry("Background.jpg");
    jpeg.resize(jpeg.size() / 3);
    folder.ChangeEntries({{"Background.jpg", jpeg}});
  };
  // Opening a FIFO for reading waits for a writer: the player once hung there for good.
  const auto audioFifo = [](const TProgramFolder& folder) {
    ASSERT_EQ(::mkfifo((folder.Program() / "audio/fifo.mp3").c_str(), 0600), 0);
    WithFirstSegmentLine("audio/fifo.mp3;0;1000;0;0;0;1000")(folder);
  };
  const auto unwritableDataFolder = [](const TProgramFolder& folder) {
    folder.WriteFile("../not-a-folder", "a file where the data folder's parent should be");
  };
  const auto folderInsteadOf = [](const char* name) {
    return [name](const TProgramFolder& folder) {
      fs::remove(folder.Program() / name);
      fs::create_directory(folder.Program() / name);
    };
  };
  const auto removeSettings = [](const TProgramFolder& folder) { fs::remove(folder.Program() / "Lumaqi.conf"); };
  const auto settingsWithoutPassword = [](const TProgramFolder& folder) {
    folder.WriteFile("Lumaqi.conf", "VerseRepeat=2\n");
  };
  // The last verse of the Arabic text left out: the lines are UTF-16 LE, joined by CR LF.
  const auto shortQuranList = [](const TProgramFolder& folder) {
    const TBytes quran = folder.Entry("Quran.qtx");
    const TBytes lineBreak = {'\r', 0, '\n', 0};
    folder.ChangeEntries({{"Quran.qtx", TBytes(quran.begin(), std::find_end(quran.begin(), quran.end(),
                                                                              lineBreak.begin(), lineBreak.end()))}});
  };
  return {
      {"NoArchive", removeArchive, true, {}, 1, {"Lumaqi.uxiv", "the file is missing"}},
      {"WrongPassword", wrongPassword, true, {}, 1, {"Lumaqi.uxiv", "not a valid archive or wrong password"}},
      {"TruncatedArchive", truncateArchive, true, {}, 1, {"Lumaqi.uxiv", "not a valid archive or wrong password"}},
      {"ArchiveIsAFolder", folderInsteadOf("Lumaqi.uxiv"), true, {}, 1,
       {"Cannot open the archive ", "Lumaqi.uxiv: it is a folder, not a file"}},
      {"NoSettingsFile", removeSettings, true, {}, 1,
       {"no archive password is set: the settings file ", "Lumaqi.conf is missing", "LUMAQI_ARCHIVE_PASSWORD"}},
      {"SettingsWithoutPassword", settingsWithoutPassword, true, {}, 1,
       {"Lumaqi.conf has no ArchivePassword line", "LUMAQI_ARCHIVE_PASSWORD"}},
      {"SettingsFileUnreadable", folderInsteadOf("Lumaqi.conf"), true, {}, 1,
       {"Cannot read the settings file ", "Lumaqi.conf: it is a folder, not a file"}},
      // Loading gets as far as the missing display: the password came from Lumaqi.conf.
      {"EmptyPasswordVariableCountsAsUnset", [](const TProgramFolder&) {}, true, {}, 1, {"No display found"},
       {{"LUMAQI_ARCHIVE_PASSWORD", ""}}},
      {"QuranListOneLineShort", shortQuranList, true, {}, 1,
       {"Quran.qtx in the archive ", "has 570 lines; it must have 571"}},
      {"StartUpSkinValueNotANumber", WithSkinValue("Main.Color", "teal"), true, {}, 1,
       {"'teal' is not a valid integer value"}},
      {"UserDataFolderNotWritable", unwritableDataFolder, true, {}, 1, {"not-a-folder"},
       {{"XDG_DATA_HOME", "{root}/not-a-folder/data"}}},
      {"MissingPicture", removeBackground, false, {"Right"}, 0, {"message: ", "Background.jpg"}},
      {"CorruptJpeg", corruptBackground, false, {"Right"}, 0,
       {"message: The picture Background.jpg could not be decoded"}},
      {"ButtonSkinValueNotANumber", WithSkinValue("Main.BtnAbout.Left", "12px"), false, {"Right"}, 0,
       {"message: '12px' is not a valid integer value"}},
      {"SegmentLineNamesAMissingFile", WithFirstSegmentLine("audio/no-such-file.mp3;0;1000;0;0;0;1000"), false,
       {"Enter", "wait:700"}, 0, {"message: ", "no-such-file.mp3"}},
      {"AudioFileIsAFifo", audioFifo, false, {"Enter", "wait:300"}, 0,
       {"message: ", "audio/fifo.mp3: not a regular file"}},
      // The verse ends a day after its 20 ms file: the file's end ends the verse and the
      // recitation goes on with the next one, until Enter stops it.
      {"AudioShorterThanItsVerse", WithShortFirstVerse("audio/short.wav;0;86400000;0;0;0;1000"), false,
       {"Enter", "wait:1200", "Enter"}, 0, {}, {},
       {{0, "verse=0 playing=1"}, {1, "verse=1 playing=1"}, {2, "verse=1 playing=0"}}},
      {"NoAudioOutput", [](const TProgramFolder&) {}, false, {"Enter", "wait:700", "Enter"}, 0,
       {"message: No audio output was found"}, {{"SDL_AUDIODRIVER", "no-such-driver"}}},
  };
}

void PrintTo(const TFault& fault, std::ostream* out) { *out << fault.name; }

class FaultTest : public testing::TestWithParam<TFault> {};

TEST_P(FaultTest, EndsWithAClearMessageAndLeavesNoFileBehind) {
  if (!fs::exists(fs::path(BinFolder()) / "Lumaqi.uxiv")) GTEST_SKIP() << "no default content: build the data";
  TProgramFolder folder;
  const TFault& fault = GetParam();
  fault.breakFolder(folder);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const std::vector<std::string> programBefore = Listing(folder.QPath("program"));

  const TRun run = RunProgram(folder, fault);

  EXPECT_EQ(run.status, fault.status) << run.err;
  for (const char* part : fault.says) EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
  EXPECT_EQ(run.err.find("ERROR: AddressSanitizer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;
  for (const auto& [step, fields] : fault.states) ExpectState(run.out, step, fields);
  ExpectNothingLeftOutside(folder, programBefore);
}

INSTANTIATE_TEST_SUITE_P(Programs, FaultTest, testing::ValuesIn(Faults()),
                         [](const testing::TestParamInfo<TFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumaqi::test
