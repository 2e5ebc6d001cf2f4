#include "platform/audio/Stretcher.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace lumaqi {

namespace {

// Frames put into SoundTouch at a time, and taken out at a time.
constexpr int kChunkFrames = 1024;
// Output buffers run through SoundTouch at a new play's speed before the play,
// enough for its buffers to reach the largest size a play needs.
constexpr int kWarmUpBuffers = 16;

float ToFloat(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(value * 32768.0f), -32768L, 32767L));
}

}  // namespace

double TStretcher::PlayableSpeed(double speed) { return std::isnan(speed) ? 1.0 : std::clamp(speed, kSlowest, kFastest); }

TStretcher::TStretcher(int sampleRate, int channels, int bufferFrames)
    : channels_(channels),
      bufferFrames_(bufferFrames),
      touch_(std::make_unique<soundtouch::SoundTouch>()),
      input_(static_cast<std::size_t>(kChunkFrames * channels)),
      output_(static_cast<std::size_t>(kChunkFrames * channels)),
      warmUpOutput_(static_cast<std::size_t>(bufferFrames * channels)) {
  touch_->setSampleRate(static_cast<unsigned>(sampleRate));
  touch_->setChannels(static_cast<unsigned>(channels));
  // Tuned for a voice, as SoundTouch's own tool does for speech: shorter
  // pieces than its defaults for music, so words stay clear and each piece of
  // output lies closer to its place in the file.
  touch_->setSetting(SETTING_SEQUENCE_MS, 40);
  touch_->setSetting(SETTING_SEEKWINDOW_MS, 15);
  touch_->setSetting(SETTING_OVERLAP_MS, 8);
}

TStretcher::~TStretcher() = default;

void TStretcher::Start(std::int64_t fromFrame, double speed) {
  speed_ = PlayableSpeed(speed);
  touch_->setTempo(speed_);
  WarmUp();
  Restart(fromFrame);
}

// The play from here on goes through a fresh SoundTouch pipeline, whose first
// output frame stands for fromFrame.
void TStretcher::Restart(std::int64_t fromFrame) {
  touch_->clear();
  fromFrame_ = fromFrame;
  fedFrame_ = fromFrame;
  handedOut_ = 0;
  padded_ = false;
}

// A play of silence, handed out the way the audio thread will ask for it.
void TStretcher::WarmUp() {
  Restart(0);
  // More than the buffers take at any speed.
  const auto endFrame = static_cast<std::int64_t>((kFastest + 1) * kWarmUpBuffers * bufferFrames_);
  for (int buffer = 0; buffer < kWarmUpBuffers; ++buffer) Fill(nullptr, endFrame, warmUpOutput_.data(), bufferFrames_);
}

std::int64_t TStretcher::OutputFrames(std::int64_t endFrame) const {
  if (endFrame <= fromFrame_) return 0;
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(endFrame - fromFrame_) / speed_));
}

std::int64_t TStretcher::Frame(std::int64_t endFrame) const {
  if (handedOut_ >= OutputFrames(endFrame)) return endFrame;
  return std::min(endFrame, fromFrame_ + static_cast<std::int64_t>(static_cast<double>(handedOut_) * speed_));
}

std::int64_t TStretcher::Fill(const std::int16_t* samples, std::int64_t endFrame, std::int16_t* out, std::int64_t frames) {
  // The end moved on after silence went in behind the old one: the pipeline
  // starts again where the output is, so no silence is heard in the middle.
  if (padded_ && samples != nullptr && endFrame > fedFrame_) Restart(Frame(endFrame));
  const std::int64_t count = std::clamp<std::int64_t>(OutputFrames(endFrame) - handedOut_, 0, frames);
  for (std::int64_t written = 0; written < count;) {
    if (touch_->numSamples() == 0) {
      Feed(samples, endFrame);
      continue;
    }
    const auto wanted = static_cast<unsigned>(std::min<std::int64_t>({touch_->numSamples(), count - written, kChunkFrames}));
    const unsigned got = touch_->receiveSamples(output_.data(), wanted);
    std::transform(output_.begin(), output_.begin() + got * channels_, out + written * channels_, ToSample);
    written += got;
  }
  handedOut_ += count;
  return count;
}

// The next chunk of the file before the end; silence past it (or without
// samples), which pushes the end of the file through SoundTouch's pipeline.
void TStretcher::Feed(const std::int16_t* samples, std::int64_t endFrame) {
  if (samples == nullptr || fedFrame_ >= endFrame) {
    std::fill(input_.begin(), input_.end(), 0.0f);
    padded_ = true;
    touch_->putSamples(input_.data(), kChunkFrames);
    return;
  }
  const std::int64_t frames = std::min<std::int64_t>(kChunkFrames, endFrame - fedFrame_);
  const std::int16_t* from = samples + fedFrame_ * channels_;
  std::transform(from, from + frames * channels_, input_.begin(), ToFloat);
  fedFrame_ += frames;
  touch_->putSamples(input_.data(), static_cast<unsigned>(frames));
}

}  // namespace lumaqi
