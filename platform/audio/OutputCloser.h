#pragma once
// Closing an SDL audio device waits for its thread to drain and end, about a
// tenth of a second. An output that is no longer wanted is therefore closed on
// a thread of its own, so the UI thread goes on at once.
#include <memory>
#include <thread>

#include "platform/audio/AudioOutput.h"

namespace lumaqi {

class TOutputCloser {
 public:
  TOutputCloser() = default;
  TOutputCloser(const TOutputCloser&) = delete;
  TOutputCloser& operator=(const TOutputCloser&) = delete;
  // Waits for the close in progress.
  ~TOutputCloser();

  // Closes the output on a background thread; waits for the close before it, if any.
  void CloseLater(std::unique_ptr<TAudioOutput> output);

 private:
  std::thread thread_;
};

}  // namespace lumaqi
