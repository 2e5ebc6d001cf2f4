// The player's media interface, from another process on the same session bus
// (the test runs inside dbus-run-session): the name appears, PlayPause starts
// and pauses the recitation, Next moves the verse and recites from there, each
// change comes with PropertiesChanged, Quit ends the player, which starts
// again where it stopped; a second start while it runs asks it to raise its
// window and ends with status 0.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "app/MprisService.h"
#include "app/SingleInstance.h"
#include "tests/screens_main/Headless.h"
#include "tests/support/AppEnvironment.h"

namespace lumaqi {
namespace {

const testing::Environment* const kApp =
    testing::AddGlobalTestEnvironment(new test::TApplicationEnvironment<QCoreApplication>);

// Collects the player interface's PropertiesChanged signals.
class TChangeListener : public QObject {
  Q_OBJECT

 public:
  QVariantMap changed;

 public slots:
  void PropertiesChanged(const QString& interface, const QVariantMap& properties, const QStringList&) {
    if (interface != kMprisPlayerInterface) return;
    for (auto it = properties.begin(); it != properties.end(); ++it) changed.insert(it.key(), it.value());
  }
};

// A stand-in for a running player on the bus: counts the requests to raise its window.
class TRaiseCounter : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")

 public:
  int raised = 0;

 public slots:
  void Raise() { ++raised; }
};

bool EventsUntil(const std::function<bool()>& done, int ms = 15000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class MprisTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!Bus().isConnected()) GTEST_SKIP() << "no session bus: run inside dbus-run-session";
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(Bus().connect(kMprisServiceName, kMprisObjectPath, "org.freedesktop.DBus.Properties",
                              "PropertiesChanged", &listener_,
                              SLOT(PropertiesChanged(QString, QVariantMap, QStringList))));
  }

  void TearDown() override {
    for (QProcess* player : {&first_, &second_}) {
      player->kill();
      player->waitForFinished();
    }
  }

  static QDBusConnection Bus() { return QDBusConnection::sessionBus(); }

  // The player on this test's bus, with every per-user folder in home.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = test::Headless(home_);
    environment.insert("DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
  }

  bool StartPlayer(QProcess& player) {
    player.setProcessEnvironment(Environment());
    player.start(test::BinFolder() + "/lumaqi", {});
    return EventsUntil([] { return Bus().interface()->isServiceRegistered(kMprisServiceName).value(); }, 60000);
  }

  static QVariant Property(const char* name) {
    QDBusInterface properties(kMprisServiceName, kMprisObjectPath, "org.freedesktop.DBus.Properties", Bus());
    const QDBusReply<QDBusVariant> reply = properties.call("Get", QString(kMprisPlayerInterface), QString(name));
    return reply.isValid() ? reply.value().variant() : QVariant();
  }

  static void Call(const char* interface, const char* method) {
    QDBusInterface player(kMprisServiceName, kMprisObjectPath, interface, Bus());
    const QDBusMessage reply = player.call(method);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method << ": " << reply.errorMessage().toStdString();
  }

  static QString Title() {
    return qdbus_cast<QVariantMap>(Property("Metadata")).value("xesam:title").toString();
  }

  // Calls the method and waits for the announcement of the property's new value.
  void ExpectAnnounced(const char* method, const QString& property, const std::function<bool(const QVariant&)>& is) {
    SCOPED_TRACE(method);
    listener_.changed.clear();
    Call(kMprisPlayerInterface, method);
    EXPECT_TRUE(EventsUntil([&] { return listener_.changed.contains(property) && is(listener_.changed[property]); }))
        << property.toStdString() << " was not announced";
  }

  static bool Status(const QVariant& value, const char* status) { return value.toString() == status; }
  static bool TitleEndsWith(const QVariant& value, const char* verse) {
    return qdbus_cast<QVariantMap>(value).value("xesam:title").toString().endsWith(verse);
  }

  QTemporaryDir home_;
  QProcess first_;
  QProcess second_;
  TChangeListener listener_;
};

TEST_F(MprisTest, PlayPauseNextAndQuitDriveThePlayerWhichResumesWhereItStopped) {
  ASSERT_TRUE(StartPlayer(first_)) << first_.readAllStandardError().toStdString();
  EXPECT_EQ(Property("PlaybackStatus").toString(), "Stopped");
  EXPECT_TRUE(Title().endsWith(" 1:1")) << Title().toStdString();
  EXPECT_TRUE(Property("CanPlay").toBool());

  ExpectAnnounced("PlayPause", "PlaybackStatus", [](const QVariant& v) { return Status(v, "Playing"); });
  ExpectAnnounced("PlayPause", "PlaybackStatus", [](const QVariant& v) { return Status(v, "Paused"); });
  ExpectAnnounced("Next", "Metadata", [](const QVariant& v) { return TitleEndsWith(v, " 1:2"); });
  EXPECT_EQ(Property("PlaybackStatus").toString(), "Stopped") << "a paused recitation is not taken on";
  ExpectAnnounced("Play", "PlaybackStatus", [](const QVariant& v) { return Status(v, "Playing"); });
  ExpectAnnounced("Next", "Metadata", [](const QVariant& v) { return TitleEndsWith(v, " 1:3"); });
  EXPECT_EQ(Property("PlaybackStatus").toString(), "Playing") << "a running recitation goes on from the new verse";
  ExpectAnnounced("Previous", "Metadata", [](const QVariant& v) { return TitleEndsWith(v, " 1:2"); });
  ExpectAnnounced("Next", "Metadata", [](const QVariant& v) { return TitleEndsWith(v, " 1:3"); });
  ExpectAnnounced("Stop", "PlaybackStatus", [](const QVariant& v) { return Status(v, "Stopped"); });

  Call("org.mpris.MediaPlayer2", "Quit");
  ASSERT_TRUE(first_.waitForFinished(10000));
  EXPECT_EQ(first_.exitCode(), 0) << first_.readAllStandardError().toStdString();

  ASSERT_TRUE(StartPlayer(first_)) << first_.readAllStandardError().toStdString();
  EXPECT_TRUE(Title().endsWith(" 1:3")) << Title().toStdString();
}

// Audio that cannot be opened makes the player show a message; the calls that
// asked to play are answered at once all the same, however many come.
TEST_F(MprisTest, CallsAreAnsweredAtOnceWhenTheAudioCannotBeOpened) {
  const QDir data(home_.filePath("XDG_DATA_HOME/Velmoran/Lumaqi/recitations/silent"));
  ASSERT_TRUE(data.mkpath("."));
  QFile description(data.filePath("Recitation.conf"));
  ASSERT_TRUE(description.open(QIODevice::WriteOnly));
  description.write("name=Silent\n");
  description.close();
  QFile table(data.filePath("Segment.qtx"));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  for (int verse = 0; verse < 571; ++verse) table.write("audio/missing.wav;0;500;0;0;0;500\r\n");
  table.close();
  ASSERT_TRUE(QDir(home_.path()).mkpath("XDG_CONFIG_HOME/Velmoran/Lumaqi"));
  QFile settings(home_.filePath("XDG_CONFIG_HOME/Velmoran/Lumaqi/Lumaqi.conf"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("Recitation=Silent\n");
  settings.close();

  ASSERT_TRUE(StartPlayer(first_)) << first_.readAllStandardError().toStdString();
  QDBusInterface player(kMprisServiceName, kMprisObjectPath, kMprisPlayerInterface, Bus());
  player.setTimeout(5000);
  for (int call = 1; call <= 3; ++call) {
    const QDBusMessage reply = player.call("PlayPause");
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << "call " << call << ": " << reply.errorMessage().toStdString();
  }
  EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(MprisTest, ASecondStartOnTheBusEndsWithStatus0AndLeavesTheFirstRunning) {
  ASSERT_TRUE(StartPlayer(first_)) << first_.readAllStandardError().toStdString();
  second_.setProcessEnvironment(Environment());
  second_.start(test::BinFolder() + "/lumaqi", {});
  ASSERT_TRUE(second_.waitForFinished(30000));
  EXPECT_EQ(second_.exitCode(), 0) << second_.readAllStandardError().toStdString();
  EXPECT_EQ(first_.state(), QProcess::Running);
}

// The second start asks the player on the bus to raise its window, and only
// there: the lock's socket is asked only when no player is on the bus.
TEST_F(MprisTest, ASecondStartAsksThePlayerOnTheBusToRaiseItsWindow) {
  const QProcessEnvironment environment = Environment();
  TSingleInstance first(environment.value("XDG_RUNTIME_DIR").toStdString());
  ASSERT_TRUE(first.Claim());
  int raisedThroughTheSocket = 0;
  first.OnRaise = [&] { ++raisedThroughTheSocket; };
  TRaiseCounter player;
  ASSERT_TRUE(Bus().registerObject(kMprisObjectPath, &player, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(Bus().registerService(kMprisServiceName));

  second_.setProcessEnvironment(environment);
  second_.start(test::BinFolder() + "/lumaqi", {});
  EXPECT_TRUE(EventsUntil([&] { return second_.state() == QProcess::NotRunning; }, 30000));
  Bus().unregisterService(kMprisServiceName);
  Bus().unregisterObject(kMprisObjectPath);
  EXPECT_EQ(second_.exitCode(), 0) << second_.readAllStandardError().toStdString();
  EXPECT_EQ(player.raised, 1);
  EXPECT_EQ(raisedThroughTheSocket, 0);
}

}  // namespace
}  // namespace lumaqi

#include "MprisTest.moc"
