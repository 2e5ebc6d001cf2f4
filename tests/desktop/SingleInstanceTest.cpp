// One player per user: the lock decides which start runs, a later start asks
// the first to raise its window through the socket, and a second player
// started beside a running one ends with status 0 and leaves the first its font.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>

#include "app/SingleInstance.h"
#include "platform/base/Folders.h"
#include "tests/screens_main/Headless.h"
#include "tests/support/ScopedEnvironment.h"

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

// Only a runtime folder the user can write in holds the lock; else the state
// folder does, as when the variable is unset.
TEST(SingleInstanceTest, AnUnusableRuntimeFolderGivesWayToTheStateFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const std::string runtime = home.filePath("runtime").toStdString();
  const std::string state = home.filePath("state").toStdString();
  QDir(home.path()).mkdir("runtime");
  QFile file(home.filePath("a-file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string stateFolder = state + "/Velmoran/Lumaqi/";
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {runtime, runtime},
      {std::nullopt, stateFolder},
      {"relative/runtime", stateFolder},
      {home.filePath("missing").toStdString(), stateFolder},
      {home.filePath("a-file").toStdString(), stateFolder},
  };
  for (const auto& [variable, folder] : cases) {
    const test::TScopedEnvironment environment({{"XDG_RUNTIME_DIR", variable}, {"XDG_STATE_HOME", state}});
    EXPECT_EQ(IncludeTrailingPathDelimiter(TSingleInstance::DefaultFolder()), IncludeTrailingPathDelimiter(folder))
        << variable.value_or("unset");
  }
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

// A runtime folder whose socket path is too long for an address: the lock still
// holds, and a second start off the bus says it could not reach the first.
TEST(SingleInstanceProgramTest, ASecondStartThatCannotReachTheFirstSaysSo) {
  QTemporaryDir home;
  QProcessEnvironment environment = test::Headless(home);
  const QString deep = home.filePath("XDG_RUNTIME_DIR/" + QString(60, 'r') + "/" + QString(60, 'u'));
  ASSERT_TRUE(QDir().mkpath(deep));
  QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  environment.insert("XDG_RUNTIME_DIR", deep);
  QProcess first;
  first.setProcessEnvironment(environment);
  first.start(test::BinFolder() + "/lumaqi", {});
  const QString font = home.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/Quran.frs");
  while (!QFile::exists(font) && !first.waitForFinished(20)) continue;
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

  QProcess second;
  second.setProcessEnvironment(environment);
  second.start(test::BinFolder() + "/lumaqi", {});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_EQ(second.readAllStandardError().toStdString(),
            "Lumaqi Player runs already, but it could not be reached to show its window.\n");
  EXPECT_EQ(first.state(), QProcess::Running);

  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  ASSERT_TRUE(first.waitForFinished(5000));
  EXPECT_FALSE(QFile::exists(font));
}

}  // namespace
}  // namespace lumaqi
