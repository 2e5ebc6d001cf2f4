/*
 * Counts frames by the steady clock instead of a sound card. Start records the range, speed and
 * start time, Frame derives the position from the elapsed time, and Halt freezes it in fromFrame_.
 */
#include "platform/audio/SilentClock.h"

#include <algorithm>

#include "platform/audio/DecodedAudio.h"

namespace lumaqi {

void TSilentClock::Start(std::int64_t fromFrame, std::int64_t endFrame, double speed) {
  fromFrame_ = fromFrame;
  endFrame_ = endFrame;
  speed_ = speed;
  started_ = TClock::now();
  running_ = true;
}

// A play that already reached its end stays there: time past it was silence.
void TSilentClock::MoveEnd(std::int64_t endFrame) {
  if (running_) Start(Frame(), endFrame, speed_);
}

void TSilentClock::Halt() {
  fromFrame_ = Frame();
  running_ = false;
}

std::int64_t TSilentClock::Frame() const {
  if (!running_) return fromFrame_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - started_).count();
  // Example: 500000 µs at 22050 Hz and speed 2 gives 22050 frames past the start, capped at the
  // end frame.
  return std::min(endFrame_, fromFrame_ + static_cast<std::int64_t>(static_cast<double>(elapsed) * sampleRate_ * speed_ / 1e6));
}

bool TSilentClock::Fits(const TDecodedAudio& audio) const { return audio.SampleRate() == sampleRate_; }

void TSilentClock::Use(const TDecodedAudio&) {
  Halt();
  fromFrame_ = 0;
  endFrame_ = 0;
}

}  // namespace lumaqi
