#include "platform/qt/SoundPlayer.h"

#include <SDL.h>

#include "platform/audio/SdlAudio.h"

namespace lumaqi {

namespace {

// How often a playing sound's queue is looked at to see whether it has run out.
constexpr std::chrono::milliseconds kDrainCheck{10};

// SDL_LoadWAV's buffer, freed however Start leaves.
struct WaveData {
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  ~WaveData() {
    if (samples != nullptr) Sdl()->FreeWAV(samples);
  }
  bool Load(const std::string& fileName) {
    return Sdl()->LoadWAV_RW(Sdl()->RWFromFile(fileName.c_str(), "rb"), 1, &spec, &samples, &length) != nullptr;
  }
};

// A power of two of at most 20 ms, at least 128 frames: SDL_LoadWAV asks for
// 4096, which at 8 kHz makes a device close wait half a second.
Uint16 BufferFrames(int frequency) {
  Uint16 frames = 128;
  while (frames * 2 <= frequency / 50) frames *= 2;
  return frames;
}

}  // namespace

TSoundPlayer::TSoundPlayer() : worker_([this] { Run(); }) {}

TSoundPlayer::~TSoundPlayer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  if (device_ != 0) CloseSdlAudioDevice(device_);
  if (audioReady_) StopSdlAudio();
}

TSoundPlayer& TSoundPlayer::Shared() {
  static TSoundPlayer player;
  return player;
}

void TSoundPlayer::Play(const std::string& fileName) {
  {
    std::lock_guard lock(mutex_);
    pending_ = fileName;
  }
  wake_.notify_one();
}

void TSoundPlayer::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !busy_ && !sounding_; });
}

int TSoundPlayer::StartedCount() const {
  std::lock_guard lock(mutex_);
  return started_;
}

// Waits for a request; while a sound plays, it also looks every few
// milliseconds whether the sound has ended, to give the device back.
void TSoundPlayer::Run() {
  std::unique_lock lock(mutex_);
  const auto requested = [this] { return stopping_ || pending_; };
  for (;;) {
    if (!sounding_) {
      wake_.wait(lock, requested);
    } else if (!wake_.wait_for(lock, kDrainCheck, requested)) {
      lock.unlock();
      const bool closed = CloseOutputWhenDrained();
      lock.lock();
      if (closed) {
        sounding_ = false;
        idle_.notify_all();
      }
      continue;
    }
    if (stopping_) return;
    const std::string fileName = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    Start(fileName);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

// The first sound opens the audio subsystem; when that fails there is no
// output and every later sound is dropped without trying again.
bool TSoundPlayer::OpenOutput() {
  if (!audioTried_) {
    audioTried_ = true;
    audioReady_ = StartSdlAudio();
  }
  return audioReady_;
}

void TSoundPlayer::Start(const std::string& fileName) {
  if (fileName.empty() || !OpenOutput()) return;
  WaveData wave;
  if (!wave.Load(fileName)) return;
  // A device still open for the sound before serves this one unless the format differs.
  SDL_AudioSpec& spec = wave.spec;
  if (device_ != 0 && (spec.freq != deviceFrequency_ || spec.format != deviceFormat_ || spec.channels != deviceChannels_)) {
    CloseSdlAudioDevice(device_);
    device_ = 0;
  }
  if (device_ == 0) {
    spec.samples = BufferFrames(spec.freq);
    device_ = OpenSdlAudioDevice(spec);
    if (device_ == 0) return;
    deviceFrequency_ = spec.freq;
    deviceFormat_ = spec.format;
    deviceChannels_ = spec.channels;
    bufferTime_ = std::chrono::milliseconds(spec.samples * 1000 / spec.freq + 1);
  }
  Sdl()->ClearQueuedAudio(device_);
  const bool queued = Sdl()->QueueAudio(device_, wave.samples, wave.length) == 0;
  if (queued) Sdl()->PauseAudioDevice(device_, 0);
  std::lock_guard lock(mutex_);
  sounding_ = true;  // even when queueing failed, so the device is closed again
  if (queued) ++started_;
}

// Once the queue is empty the last samples are still in the device's buffer;
// they get the time of one buffer before the device closes.
bool TSoundPlayer::CloseOutputWhenDrained() {
  if (device_ != 0 && Sdl()->GetQueuedAudioSize(device_) > 0) return false;
  if (device_ != 0) {
    std::this_thread::sleep_for(bufferTime_);
    CloseSdlAudioDevice(device_);
    device_ = 0;
  }
  return true;
}

void PlaySoundAsync(const std::string& fileName) {
  if (!fileName.empty()) TSoundPlayer::Shared().Play(fileName);
}

}  // namespace lumaqi
