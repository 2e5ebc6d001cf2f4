/*
 * Answers the start-up checks: the kernel version through QueryKernelVersion, and the primary
 * screen's size in device pixels and its colour depth from Qt.
 */
#include "app/QtSystemInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace lumaqi {

bool TQtSystemInfo::QueryVersion(TVersionInfo& info) { return QueryKernelVersion(info); }

bool TQtSystemInfo::QueryDisplay(TDisplayInfo& info) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return false;
  const double ratio = screen->devicePixelRatio();
  // Logical size times the pixel ratio, e.g. 1280 at ratio 2 gives 2560.
  info.width = int(std::lround(screen->geometry().width() * ratio));
  info.height = int(std::lround(screen->geometry().height() * ratio));
  info.bitsPerPixel = screen->depth();
  return true;
}

}  // namespace lumaqi
