#include "screens/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace lumaqi {

void SetMinimumWindowSize(QWidget& window) { window.setMinimumSize(MinimumWindowWidth, MinimumWindowHeight); }

void KeepOnScreen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height()));
  window.move(x, y);
}

}  // namespace lumaqi
