// lumaqi-import --available and --download against the stand-in: the list, the
// progress and the one-line failure, and a download killed half-way that
// installs nothing and is resumed by the same command.
#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>
#include <chrono>

#include "tests/download/DownloadFixture.h"
#include "tests/support/CommandRun.h"

namespace lumaqi::test {
namespace {

// A copy of lumaqi-import in a program folder with the test's archive beside it.
class ToolDownload : public Download {
 public:
  // The base fixture's set-up runs first; then the tool and the archive, named Lumaqi.uxiv, are
  // put side by side in the program folder.
  void SetUp() override {
    Download::SetUp();
    fs::copy_file(LUMAQI_IMPORT_PROGRAM, Program() / "lumaqi-import");
    fs::copy_file(Source(), Program() / "Lumaqi.uxiv");
  }

  // Data and cache go under the test's root, so installs and kept pieces stay there; DataFolder
  // and Parts depend on these two paths.
  std::vector<std::pair<QString, QString>> Environment(const std::string& base) const {
    return {{"XDG_DATA_HOME", QString::fromStdString((root.Path() / "data").string())},
            {"XDG_CACHE_HOME", QString::fromStdString((root.Path() / "cache").string())},
            {"LUMAQI_QURAN_API", QString::fromStdString(base)},
            {"LUMAQI_ARCHIVE_PASSWORD", QString::fromStdString(kPassword)}};
  }

  // Runs the tool to its end; its output and error output together.
  TCommandRun Tool(const std::string& arguments, const std::string& base = "") const {
    // Each value is single-quoted so a path with spaces reaches the tool as one word; "2>&1" puts
    // error output into the output the tests check.
    std::string command = "env";
    for (const auto& [name, value] : Environment(base.empty() ? standIn.Base() : base))
      command += " " + name.toStdString() + "='" + value.toStdString() + "'";
    return RunCommand(command + " '" + (Program() / "lumaqi-import").string() + "' " + arguments + " 2>&1");
  }

  std::string DataFolder() const { return (root.Path() / "data/Velmoran/Lumaqi").string() + "/"; }
  fs::path Parts() const { return root.Path() / "cache/Velmoran/Lumaqi/downloads/7"; }
  // True when the installed recitations folder is missing or empty; either one counts as nothing
  // installed.
  bool NothingInstalled() const {
    const fs::path installed = InstalledRecitationsFolder(DataFolder());
    return !fs::exists(installed) || Names(installed).empty();
  }
};

TEST_F(ToolDownload, ListsTheReciters) {
  const TCommandRun run = Tool("--available");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "7  Stand-in Reciter  (Murattal)  Hafs\n12  Second Reciter\n");

  // With the server stopped, the list kept in the cache still answers; once the cache is removed,
  // the same command has to fail.
  standIn.Stop();
  EXPECT_EQ(Tool("--available").output, run.output) << "answered from the list kept a day";
  fs::remove_all(root.Path() / "cache");
  const TCommandRun failed = Tool("--available");
  EXPECT_EQ(failed.exitCode, 1);
  // 48 is the length of the expected prefix, so the network error's wording after it can vary.
  EXPECT_EQ(failed.output.substr(0, 48), "lumaqi-import: cannot get the list of reciters: ");
  EXPECT_NE(failed.output.find("check the network connection"), std::string::npos) << failed.output;
}

TEST_F(ToolDownload, EndsAFailureWithOneLineAndInstallsNothing) {
  const TCommandRun unknown = Tool("--download 99");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.output.find("lumaqi-import: the server lists no reciter 99; lumaqi-import --available"),
            std::string::npos) << unknown.output;

  // With no "times", every request for surah 80's audio answers 503, so the retries run out.
  standIn.SetFaults(R"({"/audio/7/080.wav": {"kind": "status", "status": 503, "retry_after": 0}})");
  const TCommandRun busy = Tool("--download 7");
  EXPECT_EQ(busy.exitCode, 1);
  EXPECT_NE(busy.output.find("lumaqi-import: Stand-in Reciter: surah 80's audio: HTTP 503"), std::string::npos)
      << busy.output;
  EXPECT_NE(busy.output.find("(tried 4 times); nothing was installed"), std::string::npos) << busy.output;
  EXPECT_TRUE(NothingInstalled());
}

TEST_F(ToolDownload, AKilledDownloadInstallsNothingAndTheSameCommandResumesIt) {
  // Surah 90's file stops half-way and keeps the connection open.
  standIn.SetFaults(R"({"/audio/7/090.wav": {"kind": "stall", "seconds": 60, "times": 1}})");
  // Run as a QProcess rather than through Tool, so it can be ended part-way instead of waited on.
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : Environment(standIn.Base())) environment.insert(name, value);
  tool.setProcessEnvironment(environment);
  tool.start(QString::fromStdString((Program() / "lumaqi-import").string()), {"--download", "7", "--name", "Kept"});
  const auto whole = [&] {
    int count = 0;
    if (fs::exists(Parts() / "audio"))
      for (const auto& entry : fs::directory_iterator(Parts() / "audio")) count += entry.path().extension() == ".wav";
    return count;
  };
  // Polls every 100 ms, 600 times at most (60 s), until 37 whole .wav files exist: all but surah
  // 90, whose stall keeps its connection open.
  for (int waited = 0; whole() < 37 && waited < 600; ++waited) QThread::msleep(100);
  ASSERT_EQ(whole(), 37);
  // terminate asks the tool to end, as an interrupted user would; the test then needs it to exit
  // within 10 s.
  tool.terminate();
  ASSERT_TRUE(tool.waitForFinished(10000));
  EXPECT_TRUE(NothingInstalled());
  const std::int64_t half = static_cast<std::int64_t>(fs::file_size(standIn.Audio(90)) / 2);
  // The stall cuts surah 90 at half its size, so the kept .part holds exactly that many bytes.
  EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(Parts() / "audio" / "090.wav.part")), half);

  const TCommandRun resumed = Tool("--download 7 --name Kept");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.output;
  // The resumed run asks only for the bytes past the kept half and gets a 206. The earlier "- 200"
  // is the killed run's own request.
  EXPECT_EQ(standIn.Requests("/audio/7/090.wav"),
            (std::vector<std::string>{"- 200", "bytes=" + std::to_string(half) + "- 206"}));
  // A file finished before the kill is not fetched again.
  EXPECT_EQ(standIn.Requests("/audio/7/089.wav").size(), 1u);
  // Not a terminal: a few plain lines rather than one rewritten.
  EXPECT_EQ(resumed.output.find('\r'), std::string::npos);
  EXPECT_NE(resumed.output.find("lumaqi-import: downloading Stand-in Reciter as \"Kept\"\ndownloading 38 files\n"),
            std::string::npos) << resumed.output;
  EXPECT_NE(resumed.output.find("38/38 files, "), std::string::npos) << resumed.output;
  EXPECT_NE(resumed.output.find("lumaqi-import: installed \"Kept\" in "), std::string::npos) << resumed.output;
  // The pieces folder is removed once the install succeeds.
  EXPECT_FALSE(fs::exists(Parts()));
  // The recitation installed as "Kept" sits in a folder named "kept", and checking it against the
  // source content finds no problems.
  EXPECT_EQ(Joined(TContentCheck(root.Path() / "source", kPassword)
                       .RunRecitation(fs::path(InstalledRecitationsFolder(DataFolder())) / "kept")),
            "");
}

}  // namespace
}  // namespace lumaqi::test
