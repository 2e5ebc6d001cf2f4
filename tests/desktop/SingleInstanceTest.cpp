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

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include "app/SingleInstance.h"
#include "platform/base/Folders.h"
#include "tests/screens_main/Headless.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi {
namespace {

bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

// A killed player leaves its socket behind; the next one to hold the lock listens in its place.
TEST(SingleInstanceTest, ASocketLeftByAKilledPlayerIsReplaced) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray path = QFile::encodeName(folder.filePath("lumaqi.socket"));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
  const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ::close(left);  // the file stays, with no one listening on it
  ASSERT_TRUE(QFile::exists(folder.filePath("lumaqi.socket")));

  TSingleInstance next(folder.path().toStdString());
  ASSERT_TRUE(next.Claim());
  int raised = 0;
  next.OnRaise = [&raised] { ++raised; };
  EXPECT_TRUE(TSingleInstance(folder.path().toStdString()).AskToRaise());
  EXPECT_TRUE(ProcessEventsUntil([&] { return raised == 1; }));
}

// The program's second start reaches the one holding the lock: a stand-in
// for the first player here, which counts the requests to raise its window.
TEST(SingleInstanceProgramTest, ASecondStartAsksTheFirstToRaiseItsWindow) {
  QTemporaryDir home;
  const QProcessEnvironment environment = test::Headless(home);
  TSingleInstance first(environment.value("XDG_RUNTIME_DIR").toStdString());
  ASSERT_TRUE(first.Claim());
  int raised = 0;
  first.OnRaise = [&raised] { ++raised; };

  QProcess second;
  second.setProcessEnvironment(environment);
  second.start(test::BinFolder() + "/lumaqi", {});
  EXPECT_TRUE(ProcessEventsUntil([&] { return second.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_EQ(raised, 1);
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
