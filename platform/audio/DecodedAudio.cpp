#include "platform/audio/DecodedAudio.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/audio/SndfileLibrary.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr sf_count_t kBlockFrames = 16384;
// A header may claim any length; trust it for the first reservation only up to
// an hour of stereo at 48 kHz.
constexpr sf_count_t kMaxReservedSamples = sf_count_t{3600} * 48000 * 2;
constexpr const char* kTooLong = "longer than 3 hours, the longest audio the player takes";
constexpr const char* kNoAudio = "holds no audio";
constexpr const char* kStopped = "its decoding was stopped";

// An audio file open for decoding: the descriptor is the program's, so it is
// closed once, after libsndfile is done with it.
class TSoundFile {
 public:
  TSoundFile() = default;
  ~TSoundFile() {
    if (file_ != nullptr) sndfile_->Close(file_);
    if (fd_ >= 0) ::close(fd_);
  }
  TSoundFile(const TSoundFile&) = delete;
  TSoundFile& operator=(const TSoundFile&) = delete;

  // The reason the file cannot be decoded, or "" once it is open. The file is
  // opened without waiting, so a FIFO or a device named as audio cannot hang
  // the caller, and refused unless it is a regular file.
  std::string Open(const std::string& fileName) {
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return std::strerror(errno);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    sndfile_ = Sndfile();
    if (sndfile_ == nullptr) return SndfileMissing;
    file_ = sndfile_->OpenFd(fd_, SFM_READ, &info_, SF_FALSE);
    if (file_ == nullptr) return sndfile_->ErrorText(nullptr);
    if (info_.channels < 1 || info_.samplerate < 1000) return "unsupported channel count or sample rate";
    if (info_.frames != SF_COUNT_MAX && info_.frames > MaxFrames()) return kTooLong;  // MAX: length unknown
    return "";
  }

  const SF_INFO& Info() const { return info_; }
  // Up to `frames` frames into `block`; 0 at the end or on an error.
  sf_count_t ReadFrames(float* block, sf_count_t frames) const { return sndfile_->ReadFloatFrames(file_, block, frames); }
  // The decoder's reason when reading stopped on an error, else "".
  std::string ReadError() const {
    return sndfile_->Error(file_) == SF_ERR_NO_ERROR ? std::string() : sndfile_->ErrorText(file_);
  }
  // The most frames decoded at the file's rate.
  sf_count_t MaxFrames() const { return MaxAudioMs * info_.samplerate / 1000; }

 private:
  int fd_ = -1;
  const TSndfileLibrary* sndfile_ = nullptr;
  SNDFILE* file_ = nullptr;
  SF_INFO info_{};
};

[[noreturn]] void FailToOpen(const std::string& fileName, const std::string& reason) {
  throw Exception("Cannot open the audio file " + fileName + ": " + reason);
}

// libsndfile scales every format to -1..1 as floats; 16-bit PCM comes back exactly.
std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::clamp(std::lrint(value * 32768.0f), -32768L, 32767L));
}

}  // namespace

TDecodedAudio TDecodedAudio::Load(const std::string& fileName, std::stop_token stop) {
  TSoundFile file;
  if (const std::string reason = file.Open(fileName); !reason.empty()) FailToOpen(fileName, reason);
  const SF_INFO& info = file.Info();

  TDecodedAudio audio;
  audio.sampleRate_ = info.samplerate;
  audio.channels_ = info.channels;
  audio.samples_.reserve(static_cast<std::size_t>(std::clamp<sf_count_t>(info.frames * info.channels, 0, kMaxReservedSamples)));
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
  // A length the header does not tell is bounded while decoding.
  for (sf_count_t decoded = 0;;) {
    const sf_count_t frames = file.ReadFrames(block.data(), kBlockFrames);
    if (frames <= 0) break;
    if (stop.stop_requested()) FailToOpen(fileName, kStopped);
    decoded += frames;
    if (decoded > file.MaxFrames()) FailToOpen(fileName, kTooLong);
    std::transform(block.begin(), block.begin() + frames * info.channels, std::back_inserter(audio.samples_), ToSample);
  }
  if (const std::string error = file.ReadError(); !error.empty()) FailToOpen(fileName, error);
  // Nothing to play, and the output would copy from no samples at all.
  if (audio.samples_.empty()) FailToOpen(fileName, kNoAudio);
  audio.samples_.shrink_to_fit();
  return audio;
}

std::int64_t TDecodedAudio::FrameOf(std::int64_t ms) const { return (ms * sampleRate_ + 999) / 1000; }

std::int64_t TDecodedAudio::MsOf(std::int64_t frame) const { return frame * 1000 / sampleRate_; }

std::int64_t DecodedLengthMs(const std::string& fileName) {
  TSoundFile file;
  if (const std::string reason = file.Open(fileName); !reason.empty()) throw Exception(reason);
  const SF_INFO& info = file.Info();
  std::vector<float> block(static_cast<std::size_t>(kBlockFrames * info.channels));
  sf_count_t frames = 0;
  for (sf_count_t got; (got = file.ReadFrames(block.data(), kBlockFrames)) > 0;) {
    frames += got;
    if (frames > file.MaxFrames()) throw Exception(kTooLong);
  }
  // A file that does not give its length (SF_COUNT_MAX) cannot be told from one cut short.
  if (info.frames == SF_COUNT_MAX)
    throw Exception("decodes " + std::to_string(frames)
                    + " frames, but does not give its length, so it may be cut short");
  if (frames != info.frames)
    throw Exception("decodes " + std::to_string(frames) + " of its " + std::to_string(info.frames) + " frames");
  if (frames == 0) throw Exception(kNoAudio);
  return frames * 1000 / info.samplerate;
}

}  // namespace lumaqi
