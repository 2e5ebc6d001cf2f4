// One player per user: the lock decides which start runs, a later start asks
// the first to raise its window through the socket, and a second player
// started beside a running one ends with status 0 and leaves the first its font.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

#include "app/SingleInstance.h"
#include "tests/screens_main/Headless.h"

namespace lumaqi {
namespace {

bool ProcessEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(SingleInstanceTest, TheFirstHoldsTheLockAndALaterOneAsksItToRaise) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TSingleInstance first(folder.path().toStdString());
  ASSERT_TRUE(first.Claim());
  int raised = 0;
  first.OnRaise = [&raised] { ++raised; };

  TSingleInstance second(folder.path().toStdString());
  EXPECT_FALSE(second.Claim());
  EXPECT_TRUE(second.AskToRaise());
  EXPECT_TRUE(ProcessEventsUntil([&] { return raised == 1; }));
}

TEST(SingleInstanceTest, ALockGivenUpOrAFolderWithoutOneLetsTheNextStartRun) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::optional<TSingleInstance> first(std::in_place, folder.path().toStdString());
  ASSERT_TRUE(first->Claim());
  first.reset();
  TSingleInstance next(folder.path().toStdString());
  EXPECT_TRUE(next.Claim());
  EXPECT_TRUE(next.AskToRaise()) << "the next one listens on the socket the first removed";

  TSingleInstance nowhere(folder.filePath("missing").toStdString());
  EXPECT_TRUE(nowhere.Claim());
  EXPECT_FALSE(nowhere.AskToRaise());
}

TEST(SingleInstanceProgramTest, ASecondStartEndsWithStatus0AndTheFirstKeepsItsFont) {
  QTemporaryDir home;
  QProcess first;
  ASSERT_TRUE(test::StartPlayerUntilItsFontIsOut(first, home, test::BinFolder() + "/lumaqi"))
      << first.readAllStandardError().toStdString();
  const QString font = home.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/Quran.frs");

  QProcess second;
  second.setProcessEnvironment(test::Headless(home));
  second.start(test::BinFolder() + "/lumaqi", {});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_TRUE(QFile::exists(font));

  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  ASSERT_TRUE(first.waitForFinished(5000));
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_FALSE(QFile::exists(font));
}

}  // namespace
}  // namespace lumaqi
