/*
 * Checks TInputHold. While a hold exists, key and mouse presses sent to a widget are dropped, and
 * once it is gone they arrive again. An Esc or close request during a hold ends the running event
 * loop with code 0 and is refused, so the window stays visible.
 */
#include "platform/qt/InputHold.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace lumaqi {
namespace {

// Counts the input that reaches it.
class TInputCounter : public QWidget {
 public:
  // Counts key and mouse presses that reach the widget.
  int received = 0;

 protected:
  void keyPressEvent(QKeyEvent* /*event*/) override { ++received; }
  void mousePressEvent(QMouseEvent* /*event*/) override { ++received; }
};

std::unique_ptr<QEvent> KeyPress(Qt::Key key) { return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier); }

std::unique_ptr<QEvent> MousePress() {
  return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                                       Qt::LeftButton, Qt::NoModifier);
}

TEST(InputHoldTest, InputWhileHeldIsDroppedAndComesThroughAgainAfter) {
  TInputCounter widget;
  {
    // The hold lives only in this block; its end must let input through again.
    const TInputHold hold;
    QCoreApplication::sendEvent(&widget, KeyPress(Qt::Key_A).get());
    QCoreApplication::sendEvent(&widget, MousePress().get());
    EXPECT_EQ(widget.received, 0);
  }
  QCoreApplication::sendEvent(&widget, KeyPress(Qt::Key_A).get());
  QCoreApplication::sendEvent(&widget, MousePress().get());
  EXPECT_EQ(widget.received, 2);
}

// The wait's own loop ends with the program, and the window stays open until
// the program closes it.
TEST(InputHoldTest, EscOrACloseRequestQuitsTheProgram) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<QEvent>()> make;
  } cases[] = {
      {"Esc", [] { return KeyPress(Qt::Key_Escape); }},
      {"close", [] { return std::make_unique<QCloseEvent>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.show();
    const TInputHold hold;
    QEventLoop wait;
    std::optional<bool> accepted;
    // A zero-delay timer sends the event from inside wait.exec(), so the hold acts while that loop
    // runs. A new event is made per case so acceptance is read fresh.
    QTimer::singleShot(0, [&] {
      const std::unique_ptr<QEvent> event = c.make();
      QCoreApplication::sendEvent(&window, event.get());
      accepted = event->isAccepted();
    });
    // A guard exits with code 1 if nothing else ends the loop within 5 seconds; the test expects
    // 0.
    QTimer::singleShot(5000, [&wait] { wait.exit(1); });
    EXPECT_EQ(wait.exec(), 0);
    EXPECT_EQ(accepted, false);
    EXPECT_TRUE(window.isVisible());
    // The next loop of this process runs again as a new main loop would.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
}

}  // namespace
}  // namespace lumaqi
