#pragma once
// The longest the event loop went without turning: the gaps of a 1 ms timer
// since the watch started or was last Reset.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace lumaqi::bench {

class TLoopWatch {
 public:
  TLoopWatch() {
    clock_.start();
    QObject::connect(&beat_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    beat_.setTimerType(Qt::PreciseTimer);
    beat_.start(1);
  }
  void Reset() {
    last_ = clock_.nsecsElapsed();
    longest_ = 0;
  }
  double LongestMs() const { return static_cast<double>(longest_) / 1e6; }

 private:
  QElapsedTimer clock_;
  QTimer beat_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

}  // namespace lumaqi::bench
