/*
 * Creates the QApplication under a QT_SCALE_FACTOR made from the user's zoom and the desktop's own
 * factor. If the main window's design size would not fit the primary screen at that zoom, it
 * creates the application again at a fitting zoom. DesktopScaleFactor captures the environment's
 * value once, before any qputenv. SetScaleFactorFor then writes the product, or puts back the
 * original. zoomInEffect records the zoom of the live application object and returns to ZoomNone
 * when the wrapper is destroyed.
 */
#include "screens/Zoom.h"

#include <QScreen>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/ZoomSetting.h"
#include "screens/FAppMain.h"
#include "screens/MessageBox.h"

namespace lumaqi {

namespace {

int zoomInEffect = ZoomNone;

// QT_SCALE_FACTOR as the user's environment set it, before the zoom was put in.
const std::optional<std::string>& DesktopScaleFactor() {
  // This function-local static is computed on the first call only, so later calls still see the
  // user's value after qputenv changes it.
  static const std::optional<std::string> factor = []() -> std::optional<std::string> {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }();
  return factor;
}

// At 100% the environment stays as the user gave it, so nothing changes there.
void SetScaleFactorFor(int zoom) {
  const std::optional<std::string>& desktop = DesktopScaleFactor();
  if (zoom != ZoomNone) {
    // Example: a desktop factor of "1.5" and zoom 150 give 1.5 * 150 / 100 = 2.25.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ZoomScaleFactor(zoom)));
  } else if (desktop) {
    qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(*desktop));
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
}

// The zoom at which the main window's design size fits the primary screen's work area.
int ZoomFittingScreen(int asked) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the asked zoom is kept.
  if (screen == nullptr) return asked;
  const QRect area = screen->availableGeometry();
  return FittingZoom(asked, asked, MainDesignWidth, MainDesignHeight, area.width(), area.height());
}

}  // namespace

TZoomedApplication::TZoomedApplication(int argc, char** argv, int askedZoom) : arguments_(argv, argv + argc) {
  // This must run before Start's qputenv, or the zoomed value would be remembered as the
  // desktop's.
  DesktopScaleFactor();  // remembered before the zoom changes it
  Start(askedZoom);
  const int fitting = ZoomFittingScreen(askedZoom);
  if (fitting == askedZoom) return;
  std::cerr << "Zoom " << askedZoom << "% would make the window larger than the screen; it opens at " << fitting
            << "%.\n";
  // Qt reads QT_SCALE_FACTOR when the object is constructed and allows one application object at a
  // time, so the first one is destroyed before the second is made.
  app_.reset();
  Start(fitting);
}

TZoomedApplication::~TZoomedApplication() { zoomInEffect = ZoomNone; }

void TZoomedApplication::Start(int zoom) {
  SetScaleFactorFor(zoom);
  argv_.clear();
  // argv_ points into the strings of arguments_. Qt may reorder or drop argv_ entries, but
  // arguments_ stays whole for the next start.
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  // QApplication takes argc by reference and lowers argc_ when it removes its own options.
  argc_ = static_cast<int>(arguments_.size());
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
  zoomInEffect = zoom;
}

int ZoomInEffect() { return zoomInEffect; }

double ZoomScaleFactor(int zoom) {
  double desktop = 1.0;
  if (const std::optional<std::string>& text = DesktopScaleFactor()) {
    bool ok = false;
    const double value = QByteArray::fromStdString(*text).toDouble(&ok);
    // A value that is not a number, zero or negative leaves the factor at 1.0.
    if (ok && value > 0) desktop = value;
  }
  // The double is multiplied first, so there is no integer division; zoom 125 with no desktop
  // factor gives 1.25.
  return desktop * zoom / ZoomNone;
}

void ChangeUserZoom(TZoomChange change) {
  const int saved = ReadUserZoom();
  // Only the saved value changes; the running windows keep ZoomInEffect until the next start.
  const int zoom = change == TZoomChange::In    ? NextZoomStep(saved)
                   : change == TZoomChange::Out ? PriorZoomStep(saved)
                                                : ZoomNone;
  SaveUserZoom(zoom);
  ShowNotice(FillMark(LanguageText("Main", "Zoom Next Start"), "%1", std::to_string(zoom) + "%"));
}

}  // namespace lumaqi
