#pragma once
// An audio file decoded in full when it is opened: interleaved 16-bit samples
// at the file's own rate and channel count, which is also the format the
// output is asked for, so playing copies samples and converts nothing.
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace lumaqi {

// The longest audio file decoded: a recited verse or surah takes far less, and
// three hours of stereo at 48 kHz already take 2 GB once decoded.
constexpr std::int64_t MaxAudioMs = std::int64_t{3} * 60 * 60 * 1000;

class TDecodedAudio {
 public:
  // Decodes WAV, MP3, Ogg, FLAC and whatever else libsndfile reads. Throws an
  // Exception with the file name and the reason: the decoder's, or a file that
  // is not a regular file (a FIFO would block), lasts longer than MaxAudioMs
  // or holds no frames. A stop request ends the decode at its next block with
  // an Exception as well.
  static TDecodedAudio Load(const std::string& fileName, std::stop_token stop = {});

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  const std::int16_t* Samples() const { return samples_.data(); }
  std::size_t Bytes() const { return samples_.size() * sizeof(std::int16_t); }

  // Milliseconds and frames: a position in ms is the first frame at or after
  // it, and a frame reports the ms it lies in, so both round-trip exactly and
  // a play that reached frame FrameOf(ms) reports at least ms.
  std::int64_t FrameOf(std::int64_t ms) const;
  std::int64_t MsOf(std::int64_t frame) const;

 private:
  int sampleRate_ = 0;
  int channels_ = 1;
  std::vector<std::int16_t> samples_;
};

// Length in milliseconds of an audio file that libsndfile decodes to its end,
// without keeping the samples. A file can open cleanly and still break further
// in, so every frame is decoded. Throws an Exception with the reason alone (no
// file name) for every file Load refuses.
std::int64_t DecodedLengthMs(const std::string& fileName);

}  // namespace lumaqi
