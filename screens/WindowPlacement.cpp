/*
 * Keeps windows usable by giving them a minimum size and by pulling their frame into a screen's
 * free area. KeepOnScreen uses the screen under the frame's centre, or else the primary screen.
 * MoveOntoNearestScreen first moves the window to the asked corner, then uses the screen whose
 * full geometry lies closest to that centre. Both end in MoveIntoArea, which only clamps the
 * top-left corner and never resizes.
 */
#include "screens/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace lumaqi {

namespace {

// Wholly inside the area when it fits, else with its top-left corner at the area's.
void MoveIntoArea(QWidget& window, const QRect& area) {
  const QRect frame = window.frameGeometry();
  // The inner min keeps the right edge inside; the outer max wins when the frame is wider than the
  // area. Example: area left 0, width 1920, frame left 1800, width 400 gives min(1800, 1520) =
  // 1520. A frame 2000 wide gives min(1800, -80) = -80, then max(0, -80) = 0.
  const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height()));
  window.move(x, y);
}

// The squared distance from the point to the nearest point of the area; 0 inside.
long long DistanceSquared(const QRect& area, const QPoint& point) {
  // QRect::right() is left + width - 1, so a point on the last column gives 0. Example: area
  // 0..1919 and x = 2000 give dx = 81.
  const long long dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
  const long long dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

void SetMinimumWindowSize(QWidget& window) { window.setMinimumSize(MinimumWindowWidth, MinimumWindowHeight); }

void KeepOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // With no screen at all the window is left where it is.
  if (screen == nullptr) return;
  MoveIntoArea(window, screen->availableGeometry());
}

void MoveOntoNearestScreen(QWidget& window, const QPoint& topLeft) {
  // The move comes first so that frameGeometry() below reports the new position.
  window.move(topLeft);
  const QPoint centre = window.frameGeometry().center();
  const QScreen* nearest = nullptr;
  long long nearestDistance = std::numeric_limits<long long>::max();
  for (const QScreen* screen : QGuiApplication::screens()) {
    const long long distance = DistanceSquared(screen->geometry(), centre);
    // Strict less-than means a tie keeps the screen listed earlier.
    if (distance < nearestDistance) {
      nearest = screen;
      nearestDistance = distance;
    }
  }
  // With no screens the window stays at topLeft.
  if (nearest != nullptr) MoveIntoArea(window, nearest->availableGeometry());
}

}  // namespace lumaqi
