#pragma once
// Starting on a display: whether there is one to try, and what to tell the
// user when there is none or when Qt's platform cannot start on it.
#include <QtGlobal>

namespace lumaqi {

// A platform chosen by hand (offscreen, vnc, ...) counts as a display.
bool DisplayAvailable();
// Says on stderr how to run the player without a display.
void ReportNoDisplay();

// While it lives, a platform that fails to start ends the program with status 1
// and a message naming what to try, where Qt would abort. It covers only the
// construction of the application object: later fatal errors stay Qt's.
class TPlatformStartGuard {
 public:
  TPlatformStartGuard();
  ~TPlatformStartGuard();
  TPlatformStartGuard(const TPlatformStartGuard&) = delete;
  TPlatformStartGuard& operator=(const TPlatformStartGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace lumaqi
