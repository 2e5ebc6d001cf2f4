// The programs from outside: the player's start-up failures without a display,
// and lumaqi-shot's command line.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

QString BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return QString::fromLocal8Bit(folder != nullptr ? folder : ".");
}

struct TResult {
  int status = -1;
  QString out;
  QString err;
};

// Runs a program with neither a display nor a chosen Qt platform.
TResult RunWithoutDisplay(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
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

TEST(ShotProgramTest, SavesTheMainWindowAndReportsEachStep) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("out.png");
  const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi-shot", {picture, "Left", "End"});
  ASSERT_EQ(result.status, 0) << result.err.toStdString();
  const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("step=Left surah=114 verse=565 page=quran start=0 ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("step=End surah=114 verse=570 ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(" modal=none"));
  EXPECT_EQ(QImage(picture).size(), QSize(800, 572));
}

TEST(ShotProgramTest, AStepItDoesNotKnowIsAUsageError) {
  QTemporaryDir folder;
  for (const QStringList& arguments : {QStringList{}, QStringList{folder.filePath("out.png"), "Ctrl+Q+"},
                                       QStringList{folder.filePath("out.png"), "click:1"},
                                       QStringList{"--folder"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const TResult result = RunWithoutDisplay(BinFolder() + "/lumaqi-shot", arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("usage: lumaqi-shot"));
  }
}

}  // namespace
