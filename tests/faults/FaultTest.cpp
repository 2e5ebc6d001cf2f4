// The programs on a copy of the default program folder broken one way each:
// every fault ends in a message that says what is wrong, never in a crash, and
// no run leaves a file anywhere but in the user data folder.
//
// Start-up faults run the player itself (lumaqi) without a display, so that it
// reports them on stderr and ends with status 1. Faults met while the windows are built or a
// recitation plays run lumaqi-shot, which prints each message it would show as
// "message: ..." and goes on.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "archive/Uxiv.h"
#include "archive/UxivWriter.h"
#include "platform/base/Settings.h"
#include "tests/controls_misc/WaveFile.h"

namespace lumaqi {
namespace {

namespace fs = std::filesystem;

using TBytes = std::vector<std::uint8_t>;

std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return folder != nullptr ? folder : ".";
}

TBytes Bytes(const std::string& text) { return TBytes(text.begin(), text.end()); }

// Every file below the folder with its size, as "relative/path size" lines.
std::vector<std::string> Listing(const QString& folder) {
  std::vector<std::string> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    files.push_back(QDir(folder).relativeFilePath(it.filePath()).toStdString() + " " +
                    std::to_string(it.fileInfo().size()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A program folder of its own: the default content (archive, settings, audio)
// copied, the player linked in, and separate folders for the user's data, the
// rest of the user's home and temporary files.
class TProgramFolder {
 public:
  TProgramFolder() : root_(QDir::currentPath() + "/fault-XXXXXX") {
    for (const char* sub : {"program", "data", "home", "tmp", "runtime"}) QDir(root_.path()).mkpath(sub);
    QFile::setPermissions(QPath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const fs::path bin = BinFolder();
    fs::copy(bin / "Lumaqi.uxiv", Program() / "Lumaqi.uxiv");
    fs::copy(bin / "Lumaqi.conf", Program() / "Lumaqi.conf");
    fs::copy(bin / "audio", Program() / "audio", fs::copy_options::recursive);
    std::error_code linkFailed;  // another file system: copy instead
    fs::create_hard_link(bin / "lumaqi", Program() / "lumaqi", linkFailed);
    if (linkFailed) fs::copy(bin / "lumaqi", Program() / "lumaqi");
    password_ = ReadArchivePassword(Program().string() + "/");
  }

  fs::path Program() const { return Path("program"); }
  QString Root() const { return root_.path(); }
  fs::path Path(const char* sub) const { return fs::path(root_.path().toStdString()) / sub; }
  QString QPath(const char* sub) const { return QString::fromStdString(Path(sub).string()); }
  const std::string& Password() const { return password_; }

  // Packs the archive again with the entries changed: a value replaces or adds
  // an entry, no value removes it.
  void ChangeEntries(const std::map<std::string, std::optional<TBytes>>& changes) const {
    const std::string archive = (Program() / "Lumaqi.uxiv").string();
    TUxiv reader;
    ASSERT_TRUE(reader.Open(archive, password_));
    TUxivWriter writer(password_);
    writer.SetTitle(reader.Header().Title);
    std::map<std::string, std::optional<TBytes>> pending = changes;
    for (const std::string& name : reader.EntryNames()) {
      TBytes data;
      reader.ReadEntry(data, name);
      const auto change = pending.find(name);
      if (change == pending.end()) {
        writer.AddEntry(name, std::move(data));
        continue;
      }
      if (change->second) writer.AddEntry(name, *change->second);
      pending.erase(change);
    }
    for (const auto& [name, data] : pending) {
      ASSERT_TRUE(data.has_value()) << name << " is not in the archive";
      writer.AddEntry(name, *data);
    }
    writer.SaveToFile(archive);
  }

  // The entry as the default content has it.
  TBytes Entry(const std::string& name) const {
    TUxiv reader;
    TBytes data;
    if (reader.Open((Program() / "Lumaqi.uxiv").string(), password_)) reader.ReadEntry(data, name);
    return data;
  }

  void WriteFile(const std::string& relativeName, const std::string& text) const {
    QFile file(QString::fromStdString((Program() / relativeName).string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), qint64(text.size()));
  }

 private:
  QTemporaryDir root_;
  std::string password_;
};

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
  // Set for the run ("" removes the variable); "{root}" stands for the folder that holds the run's folders.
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
    if (value.empty()) {
      environment.remove(QString::fromStdString(name));
    } else {
      environment.insert(QString::fromStdString(name), QString::fromStdString(value).replace("{root}", folder.Root()));
    }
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
  return {
      {"NoArchive", removeArchive, true, {}, 1, {"Lumaqi.uxiv", "the file is missing"}},
      {"WrongPassword", wrongPassword, true, {}, 1, {"Lumaqi.uxiv", "not a valid archive or wrong password"}},
      {"TruncatedArchive", truncateArchive, true, {}, 1, {"Lumaqi.uxiv", "not a valid archive or wrong password"}},
      {"StartUpSkinValueNotANumber", WithSkinValue("Main.Color", "teal"), true, {}, 1,
       {"'teal' is not a valid integer value"}},
      {"UserDataFolderNotWritable", unwritableDataFolder, true, {}, 1, {"not-a-folder"},
       {{"XDG_DATA_HOME", "{root}/not-a-folder/data"}}},
      {"MissingPicture", removeBackground, false, {"Right"}, 0, {"message: ", "Background.jpg"}},
      {"CorruptJpeg", corruptBackground, false, {"Right"}, 0, {"message: ", "could not be decoded"}},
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
}  // namespace lumaqi
