#pragma once
// Counts the time a recitation runs and adds it to the day's record of the
// user's progress each time it stops or pauses.
#include <QElapsedTimer>

namespace lumaqi {

class TListeningTime {
 public:
  TListeningTime() = default;
  // A recitation still running when the window goes counts as well.
  ~TListeningTime() { SetRunning(false); }
  TListeningTime(const TListeningTime&) = delete;
  TListeningTime& operator=(const TListeningTime&) = delete;

  // Called whenever the recitation starts, resumes, pauses or stops.
  void SetRunning(bool running);

 private:
  QElapsedTimer running_;
  // What is left of a second from the spans counted so far.
  qint64 leftoverMs_ = 0;
};

}  // namespace lumaqi
