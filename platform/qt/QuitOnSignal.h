#pragma once
// Ends the program as a normal quit when it is asked to stop from outside:
// SIGTERM (kill, timeout, a service stop, logout) or SIGINT (Ctrl+C). The
// handler only writes the signal's number into a pipe; the event loop reads it
// and quits, so every window is closed and cleans up after itself (the
// extracted font among it) as after the Exit button.
//
// A second signal of the same kind, while the quit is under way, ends the
// process at once as the system would.
#include <QSocketNotifier>
#include <memory>

namespace lumaqi {

class TQuitOnSignal {
 public:
  // Needs the application object; one at a time.
  TQuitOnSignal();
  ~TQuitOnSignal();  // puts back the system's own handling
  TQuitOnSignal(const TQuitOnSignal&) = delete;
  TQuitOnSignal& operator=(const TQuitOnSignal&) = delete;

  // The signal that made the program quit; 0 while none has come. A signal
  // that comes before the main loop runs makes the caller skip the loop.
  int Received() const { return received_; }

 private:
  void ReadSignal();

  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  int received_ = 0;
};

}  // namespace lumaqi
