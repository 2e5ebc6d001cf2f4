/*
 * Feeds an SDL device, opened in the decoded file's own rate and channel count, from SDL's audio
 * thread. Start pauses the device, sets the cursor, end frame and stretcher, then resumes it. Each
 * callback copies or stretches frames up to the end, scales them by the volume and pads the rest
 * with silence. Frame reports the cursor that Fill publishes after each buffer.
 */
#include "platform/audio/SdlOutput.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/SdlAudio.h"

namespace lumaqi {

namespace {

// About 46 ms at 22.05 kHz: the position moves in steps of this many frames.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

std::unique_ptr<TSdlOutput> TSdlOutput::Open(const TDecodedAudio& audio) {
  // Each true start is matched by StopSdlAudio in the destructor, even when the device then fails
  // to open.
  if (!StartSdlAudio()) return nullptr;
  // Constructed before the device exists so the callback has its object.
  std::unique_ptr<TSdlOutput> output(new TSdlOutput(audio, 0));
  SDL_AudioSpec wanted{};
  wanted.freq = audio.SampleRate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(audio.Channels());
  wanted.samples = kBufferFrames;
  wanted.callback = &TSdlOutput::Callback;
  wanted.userdata = output.get();
  // No changes allowed: SDL converts to whatever the card wants, so Fill
  // always copies the file's own samples.
  output->device_ = audio.Channels() <= 255 ? OpenSdlAudioDevice(wanted) : 0;
  if (output->device_ == 0) return nullptr;  // the destructor quits the subsystem again
  return output;
}

TSdlOutput::TSdlOutput(const TDecodedAudio& audio, SDL_AudioDeviceID device)
    : audio_(&audio), sampleRate_(audio.SampleRate()), channels_(audio.Channels()), device_(device) {}

TSdlOutput::~TSdlOutput() {
  if (device_ != 0) CloseSdlAudioDevice(device_);
  StopSdlAudio();
}

void TSdlOutput::Start(std::int64_t fromFrame, std::int64_t endFrame, double speed) {
  Sdl()->PauseAudioDevice(device_, 1);
  // A channel count the stretcher cannot take is copied at 1x, whatever the speed.
  stretching_ = speed != 1.0 && channels_ <= TStretcher::kMaxChannels;
  if (stretching_) {
    if (!stretcher_) stretcher_ = std::make_unique<TStretcher>(sampleRate_, channels_, kBufferFrames);
    stretcher_->Start(fromFrame, speed);
  }
  // These are set while the device is paused, so the callback never sees the new cursor with the
  // old end.
  cursor_.store(fromFrame);
  endFrame_.store(endFrame);
  Sdl()->PauseAudioDevice(device_, 0);
}

void TSdlOutput::MoveEnd(std::int64_t endFrame) { endFrame_.store(endFrame); }

void TSdlOutput::Halt() { Sdl()->PauseAudioDevice(device_, 1); }

bool TSdlOutput::Fits(const TDecodedAudio& audio) const {
  return audio.SampleRate() == sampleRate_ && audio.Channels() == channels_;
}

void TSdlOutput::Use(const TDecodedAudio& audio) {
  // Pausing first keeps Fill from running while audio_ changes, so it cannot read the old samples.
  Sdl()->PauseAudioDevice(device_, 1);
  audio_ = &audio;
  cursor_.store(0);
  endFrame_.store(0);
}

std::int64_t TSdlOutput::Frame() const { return cursor_.load(std::memory_order_acquire); }

void TSdlOutput::Callback(void* self, Uint8* stream, int length) { static_cast<TSdlOutput*>(self)->Fill(stream, length); }

// The next frames up to the end frame, then silence (zero for signed samples).
void TSdlOutput::Fill(Uint8* stream, int length) {
  // Example: stereo frames take 4 bytes, so a 4096-byte buffer asks for 1024 frames.
  const int frameBytes = channels_ * static_cast<int>(sizeof(std::int16_t));
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  const std::int64_t count = stretching_ ? StretchFrames(out, length / frameBytes) : CopyFrames(out, length / frameBytes);
  ScaleVolume(out, count);
  const std::size_t bytes = static_cast<std::size_t>(count * frameBytes);
  // With 300 stereo frames left, 1200 bytes are written and the other 2896 are zeroed.
  std::memset(stream + bytes, 0, static_cast<std::size_t>(length) - bytes);
}

void TSdlOutput::ScaleVolume(std::int16_t* out, std::int64_t frames) const {
  const float volume = volume_.load(std::memory_order_relaxed);
  if (volume >= 1.0f) return;
  for (std::int64_t i = 0; i < frames * channels_; ++i) out[i] = static_cast<std::int16_t>(static_cast<float>(out[i]) * volume);
}

std::int64_t TSdlOutput::CopyFrames(std::int16_t* out, std::int64_t frames) {
  const std::int64_t cursor = cursor_.load(std::memory_order_relaxed);
  // Clamped at zero, so an end moved behind the cursor writes nothing: end 4800 at cursor 5000
  // gives 0.
  const std::int64_t count = std::clamp<std::int64_t>(endFrame_.load(std::memory_order_relaxed) - cursor, 0, frames);
  std::copy_n(audio_->Samples() + cursor * channels_, count * channels_, out);
  cursor_.store(cursor + count, std::memory_order_release);
  return count;
}

std::int64_t TSdlOutput::StretchFrames(std::int16_t* out, std::int64_t frames) {
  const std::int64_t endFrame = endFrame_.load(std::memory_order_relaxed);
  const std::int64_t count = stretcher_->Fill(audio_->Samples(), endFrame, out, frames);
  // The stretcher maps the frames it has handed out back to file frames, capped at the end, so
  // positions stay in the file's frames at any speed.
  cursor_.store(stretcher_->Frame(endFrame), std::memory_order_release);
  return count;
}

}  // namespace lumaqi
