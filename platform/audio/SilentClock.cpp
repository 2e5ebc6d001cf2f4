#include "platform/audio/SilentClock.h"

#include <algorithm>

namespace lumaqi {

void TSilentClock::Start(std::int64_t fromFrame, std::int64_t endFrame) {
  fromFrame_ = fromFrame;
  endFrame_ = endFrame;
  started_ = TClock::now();
  running_ = true;
}

void TSilentClock::Halt() {
  fromFrame_ = Frame();
  running_ = false;
}

std::int64_t TSilentClock::Frame() const {
  if (!running_) return fromFrame_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - started_).count();
  return std::min(endFrame_, fromFrame_ + elapsed * sampleRate_ / 1'000'000);
}

}  // namespace lumaqi
