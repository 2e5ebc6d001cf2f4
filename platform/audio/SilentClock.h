#pragma once
// The output of a machine without sound: frames are "handed out" at the
// file's sample rate times the play's speed by the wall clock, so positions,
// the highlight and the end of a play behave as they would with sound.
#include <chrono>
#include <cstdint>

#include "platform/audio/AudioOutput.h"

namespace lumaqi {

class TSilentClock : public TAudioOutput {
 public:
  explicit TSilentClock(int sampleRate) : sampleRate_(sampleRate) {}

  void Start(std::int64_t fromFrame, std::int64_t endFrame, double speed) override;
  void MoveEnd(std::int64_t endFrame) override;
  void Halt() override;
  // The clock makes no sound to scale.
  void SetVolume(float) override {}
  std::int64_t Frame() const override;
  bool Fits(const TDecodedAudio& audio) const override;
  void Use(const TDecodedAudio& audio) override;

 private:
  using TClock = std::chrono::steady_clock;

  int sampleRate_;
  bool running_ = false;
  std::int64_t fromFrame_ = 0;  // the frame when running, else where it halted
  std::int64_t endFrame_ = 0;
  double speed_ = 1.0;
  TClock::time_point started_;
};

}  // namespace lumaqi
