// Resuming where the user stopped: the player and lumaqi-shot --resume write
// the place at the end and start from it; a damaged file is set aside.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "screens/ResumeState.h"
#include "tests/screens_main/Headless.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

using test::Headless;

// The folder of the built programs comes from LUMAQI_BIN_DIR; when it is unset the programs are
// looked for in the current folder ".".
QString BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return QString::fromLocal8Bit(folder != nullptr ? folder : ".");
}

// The path the tests expect the programs to use for the saved place, under the temporary home's
// XDG_STATE_HOME folder, so no run touches a real user's state.
QString StateFile(const QTemporaryDir& home) { return home.filePath("XDG_STATE_HOME/Velmoran/Lumaqi/State.conf"); }

// The folder is made first because opening the file for writing fails when its parent folder is
// missing; a failed ASSERT here leaves only this helper, not the test.
void WriteState(const QTemporaryDir& home, const std::string& text) {
  ASSERT_TRUE(QDir().mkpath(home.filePath("XDG_STATE_HOME/Velmoran/Lumaqi")));
  QFile file(StateFile(home));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

// A missing or unreadable file reads as "", the same as an empty file, so the test that must tell
// them apart checks QFile::exists instead.
std::string ReadState(const QTemporaryDir& home) {
  QFile file(StateFile(home));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
}

// The status stays -1 until a run fills it; states holds one name/value map per line lumaqi-shot
// prints, and err keeps its error output to show when a check fails.
struct TShotRun {
  int status = -1;
  std::vector<std::map<std::string, std::string>> states;
  std::string err;
};

// The run gets up to 60 seconds; the exit code is taken whether or not the program finished in
// that time.
TShotRun RunShot(const QTemporaryDir& home, QStringList arguments) {
  QProcess shot;
  shot.setProcessEnvironment(Headless(home));
  shot.start(BinFolder() + "/lumaqi-shot", arguments);
  shot.waitForFinished(60000);
  TShotRun run{shot.exitCode(), {}, shot.readAllStandardError().toStdString()};
  std::istringstream lines(shot.readAllStandardOutput().toStdString());
  // Each output line is split by StateFields into its fields, so the number of maps equals the
  // number of lines printed.
  for (std::string line; std::getline(lines, line);) run.states.push_back(StateFields(line));
  return run;
}

TEST(ResumeProgramTest, LumaqiShotWithResumeEndsWhereTheNextOneStarts) {
  QTemporaryDir home;
  const QString picture = home.filePath("out.png");
  // Al-Ikhlas, one verse down, the translation page, single recitation.
  const TShotRun first = RunShot(home, {"--resume", picture, "Left", "Left", "Left", "Space", "Down", "Insert"});
  ASSERT_EQ(first.status, 0) << first.err;
  // Six steps give six printed states, and the last is the place left at the end.
  ASSERT_EQ(first.states.size(), 6u);
  const auto left = first.states.back();
  EXPECT_EQ(left.at("surah"), "112");
  EXPECT_EQ(left.at("page"), "compare");
  EXPECT_EQ(left.at("continuous"), "0");
  // The saved text is searched rather than compared whole because the file also holds the x and y
  // lines after these four.
  EXPECT_NE(ReadState(home).find("surah=112\nverse=2\npage=translation\ncontinuous=0\n"), std::string::npos)
      << ReadState(home);

  // The single step "wait:0" gives exactly one printed state, the place the second run starts
  // from.
  const TShotRun second = RunShot(home, {"--resume", picture, "wait:0"});
  ASSERT_EQ(second.status, 0) << second.err;
  ASSERT_EQ(second.states.size(), 1u);
  // The printed fields of both runs are compared, so the check holds whatever names the file uses
  // for the same page.
  for (const char* field : {"surah", "verse", "page", "continuous"}) {
    EXPECT_EQ(second.states[0].at(field), left.at(field)) << field;
  }
}

// The first run proves no file is created; the second proves an existing file is neither read (it
// starts at surah 1 on the quran page) nor rewritten (its bytes stay the same).
TEST(ResumeProgramTest, LumaqiShotWithoutResumeNeitherReadsNorWritesTheState) {
  QTemporaryDir home;
  const QString picture = home.filePath("out.png");
  ASSERT_EQ(RunShot(home, {picture, "Left"}).status, 0);
  EXPECT_FALSE(QFile::exists(StateFile(home)));

  const std::string saved = "surah=112\nverse=2\npage=translation\ncontinuous=0\nx=10\ny=10\n";
  WriteState(home, saved);
  const TShotRun run = RunShot(home, {picture, "wait:0"});
  ASSERT_EQ(run.states.size(), 1u);
  EXPECT_EQ(run.states[0].at("surah"), "1");
  EXPECT_EQ(run.states[0].at("page"), "quran");
  EXPECT_EQ(ReadState(home), saved);
}

// The player restores the place, brings a window left off every screen back
// onto the screen, and writes the place again when it is stopped.
TEST(ResumeProgramTest, ThePlayerRestoresThePlaceAndSavesItAtQuit) {
  QTemporaryDir home;
  // x=-5000 puts the window left of every screen, so the player must move it back before showing
  // it.
  WriteState(home, "surah=80\nverse=7\npage=translation\ncontinuous=0\nx=-5000\ny=3000\n");
  QProcess player;
  ASSERT_TRUE(test::StartPlayerUntilItsFontIsOut(player, home, BinFolder() + "/lumaqi"))
      << player.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
  ASSERT_TRUE(player.waitForFinished(10000));
  EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
  // The 800 x 572 window at the bottom-left corner of the screen.
  EXPECT_EQ(ReadState(home), "surah=80\nverse=7\npage=translation\ncontinuous=0\nx=0\ny=452\n");
}

TEST(ResumeStateTest, AFileThatCannotBeUsedIsIgnoredWithOneLine) {
  QTemporaryDir folder;
  const std::string good = "surah=78\nverse=40\npage=quran\ncontinuous=1\nx=-20\ny=30\n";
  struct TCase {
    const char* name;
    std::string text;
  };
  // Most cases add one line to good that names a field good already holds, so that line is what
  // the test expects to make the file unusable.
  const TCase cases[] = {
      {"not name=value", "surah=78\n\x1b[2Jgarbage\n"},
      {"a value missing", "surah=78\nverse=1\npage=quran\ncontinuous=1\nx=0\n"},
      {"a surah the content does not carry", good + "surah=2\n"},
      {"a verse beyond the surah", good + "verse=41\n"},
      {"verse 0", good + "verse=0\n"},
      {"not a number", good + "verse=12a\n"},
      {"a number too large for int", good + "x=99999999999\n"},
      {"a position past any desktop", good + "x=1000001\n"},
      {"a position past any desktop above it", good + "y=-1000001\n"},
      {"an unknown page", good + "page=tafseer\n"},
      {"continuous neither 0 nor 1", good + "continuous=2\n"},
      {"binary", std::string("\0\x01\x02\xff", 4)},
  };
  const std::string file = folder.filePath("State.conf").toStdString();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The file of the case before is removed so nothing left from it takes part in this one.
    QFile::remove(QString::fromStdString(file));
    QFile out(QString::fromStdString(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.text.data(), static_cast<qint64>(c.text.size()));
    out.close();
    std::ostringstream err;
    EXPECT_FALSE(TResumeState::Load(file, err).Place().has_value());
    // The message must begin at its very first character with the file's path.
    EXPECT_EQ(err.str().find("The saved place in " + file + " is ignored: "), 0u) << err.str();
    // The only newline is the last character, so the reason fits on one line.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    // The escape byte of the first case must not reach the terminal.
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
  }
  // A folder where the file should be cannot be read.
  QFile::remove(QString::fromStdString(file));
  // A folder with the file's name takes its place.
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(file)));
  std::ostringstream err;
  EXPECT_FALSE(TResumeState::Load(file, err).Place().has_value());
  EXPECT_NE(err.str().find("it is a folder, not a file"), std::string::npos) << err.str();
}

// The farthest position a file may hold is still taken; one further is not (above).
TEST(ResumeStateTest, APositionAtTheFarthestIsTaken) {
  QTemporaryDir folder;
  const QString file = folder.filePath("State.conf");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Both coordinates sit exactly at the bound, and the test before shows that 1000001 for x and
  // -1000001 for y are refused.
  out.write("surah=78\nverse=40\npage=quran\ncontinuous=1\nx=1000000\ny=-1000000\n");
  out.close();
  std::ostringstream err;
  const auto place = TResumeState::Load(file.toStdString(), err).Place();
  ASSERT_TRUE(place.has_value()) << err.str();
  EXPECT_EQ(place->Left, 1000000);
  EXPECT_EQ(place->Top, -1000000);
}

TEST(ResumeStateTest, NoFileIsNoPlaceAndNoMessage) {
  QTemporaryDir folder;
  std::ostringstream err;
  // A missing file is no place and prints nothing at all.
  EXPECT_FALSE(TResumeState::Load(folder.filePath("State.conf").toStdString(), err).Place().has_value());
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace lumaqi
