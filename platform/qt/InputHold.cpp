/*
 * An event filter on the application object drops user-input events while a hold lives, and a
 * static count of holds answers Active. A close request or an Esc press is consumed and exits the
 * event loop with code 0 instead.
 */
#include "platform/qt/InputHold.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <array>

namespace lumaqi {

namespace {

constexpr std::array kUserInput = {
    QEvent::KeyPress,        QEvent::KeyRelease,    QEvent::ShortcutOverride,    QEvent::Shortcut,
    QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove,
    QEvent::Wheel,           QEvent::ContextMenu,   QEvent::TouchBegin,          QEvent::TouchUpdate,
    QEvent::TouchEnd,        QEvent::TouchCancel,   QEvent::TabletPress,         QEvent::TabletMove,
    QEvent::TabletRelease,   QEvent::InputMethod,   QEvent::DragEnter,           QEvent::DragMove,
    QEvent::Drop,
};

bool IsUserInput(const QEvent& event) {
  return std::find(kUserInput.begin(), kUserInput.end(), event.type()) != kUserInput.end();
}

bool AsksToQuit(const QEvent& event) {
  if (event.type() == QEvent::Close) return true;
  // A KeyPress event is a QKeyEvent, so the cast can read its key.
  return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

}  // namespace

TInputHold::TInputHold() {
  ++holds_;
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TInputHold::~TInputHold() {
  --holds_;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

// A close request is refused here: the window closes with the rest once the
// program quits.
bool TInputHold::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (AsksToQuit(*event)) {
    event->ignore();
    QCoreApplication::exit(0);
    return true;
  }
  // Returning true swallows the event; anything not in the list, such as paints and timers, passes
  // on.
  return IsUserInput(*event);
}

}  // namespace lumaqi
