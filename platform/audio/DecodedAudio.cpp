#include "platform/audio/DecodedAudio.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

using TSoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

constexpr sf_count_t kBlockFrames = 16384;
// A header may claim any length; trust it for the first reservation only up to
// an hour of stereo at 48 kHz.
constexpr sf_count_t kMaxReservedSamples = sf_count_t{3600} * 48000 * 2;

[[noreturn]] void FailToOpen(const std::string& fileName, const std::string& reason) {
  throw Exception("Cannot open the audio file " + fileName + ": " + reason);
}

// libsndfile scales every format to -1..1 as floats; 16-bit PCM comes back exactly.
std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(value * 32768.0f), -32768L, 32767L));
}

}  // namespace

TDecodedAudio TDecodedAudio::Load(const std::string& fileName) {
  SF_INFO info{};
  TSoundFile file(sf_open(fileName.c_str(), SFM_READ, &info), sf_close);
  if (!file) FailToOpen(fileName, sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate < 1000) FailToOpen(fileName, "unsupported channel count or sample rate");

  TDecodedAudio audio;
  audio.sampleRate_ = info.samplerate;
  audio.channels_ = info.channels;
  audio.samples_.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(info.frames * info.channels, 0, kMaxReservedSamples)));
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
  for (;;) {
    const sf_count_t frames = sf_readf_float(file.get(), block.data(), kBlockFrames);
    if (frames <= 0) break;
    std::transform(block.begin(), block.begin() + frames * info.channels, std::back_inserter(audio.samples_), ToSample);
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) FailToOpen(fileName, sf_strerror(file.get()));
  audio.samples_.shrink_to_fit();
  return audio;
}

std::int64_t TDecodedAudio::FrameOf(std::int64_t ms) const { return (ms * sampleRate_ + 999) / 1000; }

std::int64_t TDecodedAudio::MsOf(std::int64_t frame) const { return frame * 1000 / sampleRate_; }

std::int64_t DecodedLengthMs(const std::string& fileName) {
  SF_INFO info{};
  TSoundFile file(sf_open(fileName.c_str(), SFM_READ, &info), sf_close);
  if (!file) throw Exception(sf_strerror(nullptr));
  if (info.samplerate <= 0 || info.channels <= 0) throw Exception("no sample rate or channels");
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
  sf_count_t frames = 0;
  for (sf_count_t got; (got = sf_readf_float(file.get(), block.data(), kBlockFrames)) > 0;) frames += got;
  if (frames != info.frames)
    throw Exception("decodes " + std::to_string(frames) + " of its " + std::to_string(info.frames) + " frames");
  return frames * 1000 / info.samplerate;
}

}  // namespace lumaqi
