#include "platform/qt/SoundPlayer.h"

#include <SDL.h>

#include "platform/audio/SdlAudio.h"

namespace lumaqi {

namespace {

// SDL_LoadWAV's buffer, freed however Start leaves.
struct WaveData {
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  ~WaveData() {
    if (samples != nullptr) SDL_FreeWAV(samples);
  }
  bool Load(const std::string& fileName) { return SDL_LoadWAV(fileName.c_str(), &spec, &samples, &length) != nullptr; }
};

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
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

int TSoundPlayer::StartedCount() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void TSoundPlayer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || pending_; });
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
  // The device is kept for the next sound unless that one has another format.
  const SDL_AudioSpec& spec = wave.spec;
  if (device_ != 0 && (spec.freq != deviceFrequency_ || spec.format != deviceFormat_ || spec.channels != deviceChannels_)) {
    CloseSdlAudioDevice(device_);
    device_ = 0;
  }
  if (device_ == 0) {
    device_ = OpenSdlAudioDevice(spec);
    if (device_ == 0) return;
    deviceFrequency_ = spec.freq;
    deviceFormat_ = spec.format;
    deviceChannels_ = spec.channels;
  }
  SDL_ClearQueuedAudio(device_);
  if (SDL_QueueAudio(device_, wave.samples, wave.length) != 0) return;
  SDL_PauseAudioDevice(device_, 0);
  std::lock_guard lock(mutex_);
  ++started_;
}

void PlaySoundAsync(const std::string& fileName) {
  if (!fileName.empty()) TSoundPlayer::Shared().Play(fileName);
}

}  // namespace lumaqi
