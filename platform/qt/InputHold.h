#pragma once
// Holds the user's input back while the UI thread waits on work that keeps the
// event loop running, such as a long audio file decoding: keys, clicks and the
// wheel are dropped, as on a busy window, so nothing the user does starts in
// the middle of what waits. Quitting still works: Esc or a window's close
// request quits the program as the quit signal does, which also ends the wait.
#include <QObject>

namespace lumaqi {

class TInputHold : public QObject {
 public:
  // Holds nothing without an application object.
  TInputHold();
  ~TInputHold() override;
  TInputHold(const TInputHold&) = delete;
  TInputHold& operator=(const TInputHold&) = delete;

  // True while a hold is in place: what drives the window in place of the
  // user waits as well.
  static bool Active() { return holds_ > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static inline int holds_ = 0;
};

}  // namespace lumaqi
