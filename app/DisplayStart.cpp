#include "app/DisplayStart.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/base/Folders.h"

namespace lumaqi {

namespace {

QtMessageHandler previousHandler = nullptr;

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

void ReportVirtualDisplay() {
  std::cerr << "Run the player in a virtual display:  xvfb-run -s '-screen 0 1280x1024x24' " << GetAppFolder()
            << "lumaqi\n";
}

// Qt has already said why the platform failed; this says what to do about it.
void ReportPlatformFailure() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::cerr << "The display could not be opened"
            << (EnvironmentSet("QT_QPA_PLATFORM") ? std::string(" with QT_QPA_PLATFORM=") + platform : std::string())
            << ".\n"
            << "On an X11 display try:                QT_QPA_PLATFORM=xcb " << GetAppFolder() << "lumaqi\n";
  ReportVirtualDisplay();
}

// Qt aborts after a fatal message; nothing of the program exists yet to be
// cleaned up, so the process ends here with a plain failure status.
void HandleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousHandler != nullptr) previousHandler(type, context, message);
  if (type != QtFatalMsg) return;
  ReportPlatformFailure();
  std::cerr.flush();
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

bool DisplayAvailable() {
  return EnvironmentSet("QT_QPA_PLATFORM") || EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

// An installed copy has no lumaqi-shot beside it, so that hint comes only with a build.
void ReportNoDisplay() {
  std::cerr << "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n";
  ReportVirtualDisplay();
  const std::string shot = GetAppFolder() + "lumaqi-shot";
  if (FileExists(shot)) std::cerr << "Or take a picture of it:              " << shot << " out.png\n";
}

TPlatformStartGuard::TPlatformStartGuard() : previous_(qInstallMessageHandler(HandleStartMessage)) {
  previousHandler = previous_;
}

TPlatformStartGuard::~TPlatformStartGuard() {
  qInstallMessageHandler(previous_);
  previousHandler = nullptr;
}

}  // namespace lumaqi
