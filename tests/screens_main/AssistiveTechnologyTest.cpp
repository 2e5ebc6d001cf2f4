// What a screen reader hears from the player. The test runs on an X display of
// its own whose accessibility bus is switched on (xvfb-run and
// tests/support/with-accessibility-bus), as on a desktop with a screen reader:
// Qt reports there, and a listener of the test's own on that bus asks for
// text changes as a screen reader does.
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/UGlobal.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "platform/qt/QtText.h"
#include "screens/Accessibility.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"

namespace lumaqi {
namespace {

constexpr const char* kListenerConnection = "lumaqi-screen-reader";

// Asks the accessibility registry for the text changes of every application
// and keeps the texts they insert.
class TScreenReader : public QObject {
  Q_OBJECT

 public:
  ~TScreenReader() override { QDBusConnection::disconnectFromBus(kListenerConnection); }

  // An empty text when listening works, else what went wrong.
  QString Listen() {
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    if (!address.isValid()) return "no accessibility bus: " + address.error().message();
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), kListenerConnection);
    if (!bus.isConnected()) return "the accessibility bus cannot be reached: " + bus.lastError().message();
    if (!bus.connect({}, {}, "org.a11y.atspi.Event.Object", "TextChanged", this, SLOT(TextChanged(QDBusMessage)))) {
      return "text changes cannot be received: " + bus.lastError().message();
    }
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry", "RegisterEvent")
                                            << QString("object:text-changed"));
    if (reply.type() != QDBusMessage::ReplyMessage) return "the registry refused: " + reply.errorMessage();
    return {};
  }

  QStringList inserted;

 public slots:
  // (detail, start, length, text, ...): a change is a "delete" of the old text, then an "insert".
  void TextChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.value(0).toString() != "insert") return;
    inserted << qvariant_cast<QDBusVariant>(arguments.value(3)).variant().toString();
  }
};

std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr ? folder : ".");
}

TEST(AssistiveTechnologyTest, ANewRecitedVerseIsReadToTheScreenReader) {
  InstallAccessibility();
  ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
      << "Qt reports to no assistive technology here: run under xvfb-run and tests/support/with-accessibility-bus";
  TScreenReader reader;
  const QString problem = reader.Listen();
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

  QTemporaryDir userData;
  InitializeDataStore(BinFolder(), IncludeTrailingPathDelimiter(userData.path().toStdString()),
                      ReadArchivePassword(BinFolder()));
  std::vector<std::string> messages;
  SetMessageSink([&](const std::string& text) { messages.push_back(text); });
  auto windows = std::make_unique<TAppWindows>();
  TFormAppMain& main = windows->FormAppMain();
  main.show();
  main.btnPlayClick();
  EXPECT_TRUE(QTest::qWaitFor([] { return CurrentVerse > 0; }, 20000));
  main.StopIfPlaying();
  EXPECT_FALSE(main.IsPlaying());
  // Al-Faatihah's second verse, in Unicode with its reference, as the viewer reads it.
  const QString second = WideToQString(UthmaniLines[1]) + " (QS 1:2)";
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.inserted.contains(second); }, 5000))
      << "heard: " << reader.inserted.join(" | ").toStdString();

  windows.reset();
  SetMessageSink({});
  FinalizeDataStore();
  EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
}  // namespace lumaqi

#include "AssistiveTechnologyTest.moc"
