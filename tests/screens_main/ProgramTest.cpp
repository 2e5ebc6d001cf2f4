// The programs from outside: the player's --help and --version, its start-up
// failures without a display or with a platform that cannot start, both
// programs stopped by a signal, and lumaqi-shot's command line.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/screens_main/Headless.h"

namespace {

using lumaqi::test::Headless;
using lumaqi::test::StartPlayerUntilItsFontIsOut;

QString BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return QString::fromLocal8Bit(folder != nullptr ? folder : ".");
}

struct TResult {
  int status = -1;
  QString out;
  QString err;
};

// Runs a program with neither a display nor a chosen Qt platform, then with
// the variables given.
TResult RunWithoutDisplay(const QString& program, const QStringList& arguments,
                          const QStringList& variables = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  for (const QString& variable : variables) environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()), QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(PlayerProgramTest, WithoutADisplayItSaysHowToRunItAndEndsWithStatus1) {
  const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi", {});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.contains("No display found")) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("xvfb-run -s '-screen 0 1280x1024x24'"));
  EXPECT_TRUE(result.err.contains("lumaqi-shot out.png"));
}

TEST(PlayerProgramTest, HelpAndVersionPrintWithoutADisplayAndEndWithStatus0) {
  struct Case {
    const char* argument;
    const char* printed;
  };
  for (const Case& c : {Case{"--version", "Lumaqi Player " LUMAQI_VERSION "\n"}, Case{"--help", "  --version"},
                        Case{"-h", "Usage: lumaqi"}}) {
    SCOPED_TRACE(c.argument);
    const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi", {c.argument});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.contains(c.printed)) << result.out.toStdString();
    EXPECT_EQ(result.err.toStdString(), "");
  }
}

// Session variables naming a display nobody serves: Qt's platform cannot start.
TEST(PlayerProgramTest, APlatformThatCannotStartSaysWhatToTryAndEndsWithStatus1) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString runtimeFolder = "XDG_RUNTIME_DIR=" + runtime.path();
  for (const QStringList& variables :
       {QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=no-compositor", runtimeFolder},
        QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:97", runtimeFolder}}) {
    SCOPED_TRACE(variables.join(' ').toStdString());
    const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi", {}, variables);
    EXPECT_EQ(result.status, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("QT_QPA_PLATFORM=xcb")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("xvfb-run"));
  }
}

TEST(PlayerProgramTest, WithoutADisplayAnInstalledCopyNamesNoPictureProgram) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // The player and its data as an installation lays them out, without lumaqi-shot.
  for (const QString name : {"lumaqi", "Lumaqi.uxiv", "Lumaqi.conf"}) {
    ASSERT_TRUE(QFile::copy(BinFolder() + "/" + name, folder.filePath(name))) << name.toStdString();
  }
  const TResult result = RunWithoutDisplay(folder.filePath("lumaqi"), {});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.contains("xvfb-run -s '-screen 0 1280x1024x24'")) << result.err.toStdString();
  EXPECT_FALSE(result.err.contains("lumaqi-shot"));
}

TEST(PlayerProgramTest, AMissingArchiveIsReportedAndEndsWithStatus1) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString player = folder.filePath("lumaqi");
  ASSERT_TRUE(QFile::copy(BinFolder() + "/lumaqi", player));
  const TResult result = RunWithoutDisplay(player, {});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.contains("Lumaqi.uxiv")) << result.err.toStdString();
  EXPECT_FALSE(result.err.contains("No display found"));  // the data store comes first
}

// Waits for the process to print a line holding text, or to end.
bool WaitForLine(QProcess& process, const QString& text) {
  QString out;
  while (!out.contains(text)) {
    if (!process.waitForReadyRead(30000)) return false;
    out += QString::fromLocal8Bit(process.readAllStandardOutput());
  }
  return true;
}

bool Empty(const QString& folder) { return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

// kill, timeout, a service stop or Ctrl+C end the player as its Exit button
// does: at once, with status 0, and without the font file it extracted.
TEST(PlayerProgramTest, SigtermAndSigintEndItAsAQuitDoes) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    QTemporaryDir home;
    QProcess player;
    // Once the font is out the signal must wait for the main loop, which removes it again.
    ASSERT_TRUE(StartPlayerUntilItsFontIsOut(player, home, BinFolder() + "/lumaqi"))
        << player.readAllStandardError().toStdString();
    const QString font = home.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/Quran.frs");
    ::kill(static_cast<pid_t>(player.processId()), signal);
    ASSERT_TRUE(player.waitForFinished(1000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(font));
  }
}

// A recitation's description that is a pipe no one writes to: the player does
// not wait on it, and a stop request ends it as a quit does.
TEST(PlayerProgramTest, ADescriptionThatIsAPipeNeitherHoldsItUpNorSwallowsTheSignal) {
  QTemporaryDir home;
  ASSERT_TRUE(QDir(home.path()).mkpath("XDG_DATA_HOME/Velmoran/Lumaqi/recitations/piped"));
  const QString pipe = home.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/recitations/piped/Recitation.conf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QDir(home.path()).mkpath("XDG_CONFIG_HOME/Velmoran/Lumaqi"));
  QFile settings(home.filePath("XDG_CONFIG_HOME/Velmoran/Lumaqi/Lumaqi.conf"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("Recitation=Piped\n");
  settings.close();

  QProcess player;
  ASSERT_TRUE(StartPlayerUntilItsFontIsOut(player, home, BinFolder() + "/lumaqi"))
      << player.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(player.processId()), SIGTERM);
  ASSERT_TRUE(player.waitForFinished(5000)) << "the first stop request was not answered";
  EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
  EXPECT_FALSE(QFile::exists(home.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/Quran.frs")));
}

// Audio running (SDL once put its own handlers in the way) and a step waiting:
// the shot ends within a second, says why, and leaves no font folder behind.
TEST(ShotProgramTest, SigtermDuringARecitationStopsItAndLeavesNothing) {
  QTemporaryDir home;
  QProcess shot;
  shot.setProcessEnvironment(Headless(home));
  const QString picture = home.filePath("out.png");
  shot.start(BinFolder() + "/lumaqi-shot", {picture, "Enter", "wait:60000"});
  ASSERT_TRUE(WaitForLine(shot, "step=Enter")) << shot.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(shot.processId()), SIGTERM);
  ASSERT_TRUE(shot.waitForFinished(1000));
  EXPECT_EQ(shot.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(shot.exitCode(), 1);
  EXPECT_TRUE(QString::fromLocal8Bit(shot.readAllStandardError()).contains("lumaqi-shot: stopped"));
  EXPECT_TRUE(Empty(home.filePath("TMPDIR")));
  EXPECT_FALSE(QFile::exists(picture));
}

// It never falls back to the root folder for its font.
TEST(ShotProgramTest, ATemporaryFolderThatCannotBeMadeStopsIt) {
  QTemporaryDir home;
  QProcessEnvironment environment = Headless(home);
  environment.insert("TMPDIR", home.filePath("missing"));
  QProcess shot;
  shot.setProcessEnvironment(environment);
  const QString picture = home.filePath("out.png");
  shot.start(BinFolder() + "/lumaqi-shot", {picture});
  ASSERT_TRUE(shot.waitForFinished(60000));
  EXPECT_EQ(shot.exitCode(), 1);
  const QString error = QString::fromLocal8Bit(shot.readAllStandardError());
  EXPECT_TRUE(error.contains("cannot create a temporary folder for the font in " + home.filePath("missing")))
      << error.toStdString();
  EXPECT_FALSE(QFile::exists(picture));
}

TEST(ShotProgramTest, SavesTheMainWindowAndReportsEachStep) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("out.png");
  const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi-shot", {picture, "Left", "End"});
  ASSERT_EQ(result.status, 0) << result.err.toStdString();
  const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("step=Left surah=114 verse=565 page=quran start=0 ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("step=End surah=114 verse=570 ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(" modal=none ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(" lang=")) << lines[1].toStdString();
  // The first translation shown is the one in the interface language.
  const QString language = lines[1].section(" lang=", 1).section(' ', 0, 0);
  EXPECT_TRUE(lines[1].contains(" translation=" + language)) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(" zoom=100 hide=off hidden=0 sleep=off translit=0")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(" memorized=0 due=-")) << lines[1].toStdString();
  EXPECT_EQ(QImage(picture).size(), QSize(800, 572));
}

// The user's own recitations are installed under XDG_DATA_HOME, where this one is not.
TEST(ShotProgramTest, ARecitationThatIsNotInstalledIsReportedAndTheArchivesOwnRecited) {
  QTemporaryDir folder;
  const TResult result =
      RunWithoutDisplay(BinFolder() + "/lumaqi-shot", {"--recitation", "Qari Hilang", folder.filePath("out.png"), "Enter"},
                        {"XDG_DATA_HOME=" + folder.filePath("data"), "XDG_CONFIG_HOME=" + folder.filePath("config")});
  ASSERT_EQ(result.status, 0) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains("The recitation \"Qari Hilang\" cannot be used: it is not installed"))
      << result.err.toStdString();
  EXPECT_TRUE(result.out.contains(" playing=1 ")) << result.out.toStdString();
  EXPECT_TRUE(result.out.contains(" recitation=built-in")) << result.out.toStdString();
  EXPECT_FALSE(QFile::exists(folder.filePath("config/Velmoran/Lumaqi/Lumaqi.conf")));
}

// An-Naba' 78:1-5 marked on the translation page (a verse per Down) and its
// review answered Good: due again one day later. The user's file is read and
// written only with --progress.
TEST(ShotProgramTest, ProgressIsKeptOnlyWithItsOptionAndFallsDueOnTheScheduledDay) {
  QTemporaryDir folder;
  const QStringList home = {"XDG_DATA_HOME=" + folder.filePath("data"), "XDG_CONFIG_HOME=" + folder.filePath("config"),
                            "XDG_STATE_HOME=" + folder.filePath("state")};
  const QString shot = BinFolder() + "/lumaqi-shot";
  const QString picture = folder.filePath("out.png");
  const QString file = folder.filePath("data/Velmoran/Lumaqi/Progress.txt");
  const auto lastLine = [&](const QStringList& arguments) {
    const TResult result = RunWithoutDisplay(shot, arguments, home);
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? std::string() : lines.last().toStdString();
  };

  EXPECT_TRUE(lastLine({picture, "Right", "Space", "M"}).ends_with(" memorized=1 due=-"));
  EXPECT_FALSE(QFile::exists(file));

  const QStringList marking = {"--progress", "--date", "2026-12-17", picture, "Right", "Space", "M", "Down", "M",
                               "Down", "M", "Down", "M", "Down", "M", "F10", "1", "Esc"};
  EXPECT_TRUE(lastLine(marking).ends_with(" memorized=5 due=-"));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray saved = written.readAll();
  EXPECT_TRUE(saved.contains("memorized 78:1-5\n")) << saved.toStdString();

  const std::pair<const char*, const char*> days[] = {{"2026-12-17", "-"}, {"2026-12-18", "78"}, {"2026-12-30", "78"}};
  for (const auto& [day, due] : days) {
    SCOPED_TRACE(day);
    EXPECT_TRUE(lastLine({"--progress", "--date", day, picture, "wait:1"}).ends_with(std::string(" memorized=5 due=") + due));
  }
  lastLine({"--date", "2026-12-18", picture, "F10", "3", "Esc", "M"});  // without --progress: nothing is kept
  QFile again(file);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), saved);
}

TEST(ShotProgramTest, AStepItDoesNotKnowIsAUsageError) {
  QTemporaryDir folder;
  for (const QStringList& arguments : {QStringList{}, QStringList{folder.filePath("out.png"), "Ctrl+Q+"},
                                       QStringList{folder.filePath("out.png"), "click:1"},
                                       QStringList{"--folder"},
                                       QStringList{"--date", "2026-02-30", folder.filePath("out.png")}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi-shot", arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("usage: lumaqi-shot"));
  }
}

}  // namespace
