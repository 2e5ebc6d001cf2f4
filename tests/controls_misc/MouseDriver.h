#pragma once
// Mouse input sent straight to a control, as the window system delivers it
// (a held button keeps sending to the control it was pressed on), and
// screenshots of what a widget and its children paint.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include "platform/base/Types.h"

namespace lumaqi::test {

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

inline void Enter(QWidget& widget, QPoint at = {1, 1}) {
  QEnterEvent event{QPointF(at), QPointF(at), QPointF(widget.mapToGlobal(at))};
  QApplication::sendEvent(&widget, &event);
}

inline void Leave(QWidget& widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(&widget, &event);
}

inline void Move(QWidget& widget, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
  SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonPress, at, button, button);
}

inline void Release(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

inline void Click(QWidget& widget, QPoint at) {
  Press(widget, at);
  Release(widget, at);
}

inline QImage Shot(QWidget& widget) { return widget.grab().toImage(); }

inline TColor PixelAt(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

}  // namespace lumaqi::test
