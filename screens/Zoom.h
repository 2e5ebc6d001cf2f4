#pragma once
// The zoom of the whole window. Qt scales every window by the factor in
// QT_SCALE_FACTOR, read once when the application object is made; the user's
// zoom multiplies the desktop's own factor there, so one path serves both. The
// controls then draw text and shapes at the screen's resolution and scale
// pictures smoothly. A changed zoom therefore applies from the next start.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

namespace lumaqi {

class TZoomedApplication {
 public:
  // Makes the application object at the asked zoom (percent). When the main
  // window would not fit the primary screen's work area there, it is made again
  // at the largest step that fits, which stderr names.
  TZoomedApplication(int argc, char** argv, int askedZoom);
  ~TZoomedApplication();
  TZoomedApplication(const TZoomedApplication&) = delete;
  TZoomedApplication& operator=(const TZoomedApplication&) = delete;

  QApplication& Application() { return *app_; }
  // The arguments without the options Qt took.
  int Argc() const { return argc_; }
  char** Argv() { return argv_.data(); }

 private:
  void Start(int zoom);

  // Qt keeps the argument count and list for the object's lifetime and takes
  // its own options out of them, so each start gets a fresh copy.
  std::vector<std::string> arguments_;
  std::vector<char*> argv_;
  int argc_ = 0;
  std::unique_ptr<QApplication> app_;
};

// The zoom the windows are drawn at, in percent (100 before any application object).
int ZoomInEffect();

// The scale factor Qt is given for a zoom: the desktop's own QT_SCALE_FACTOR
// (1 when unset or not a positive number) times the zoom.
double ZoomScaleFactor(int zoom);

// Ctrl+Plus, Ctrl+Minus and Ctrl+0: the user's saved zoom one step up, one
// step down, or back to 100, with a message that it applies from the next start.
enum class TZoomChange { In, Out, Reset };
void ChangeUserZoom(TZoomChange change);

}  // namespace lumaqi
