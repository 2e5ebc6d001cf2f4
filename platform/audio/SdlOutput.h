#pragma once
// Plays a decoded file through an SDL audio device opened in the file's own
// format: at 1x by copying its samples, at other speeds through a stretcher.
//
// Threads: SDL calls Fill on its audio thread. Fill only reads the samples,
// which do not change while the device is open, and the atomics below; it
// never waits for the UI thread and allocates nothing. The UI thread moves the
// cursor and points the output at other samples only while the device is
// paused: SDL_PauseAudioDevice takes SDL's mixer lock for an instant, so once
// it returns the callback is not running and will not run until the device is
// resumed. The end frame alone may move during a play: Fill reads it once per
// buffer. The UI thread holds no lock of its own that the callback could wait on.
// The stretcher, too, is made and prepared for a play only while the device
// is paused.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/Stretcher.h"

namespace lumaqi {

class TSdlOutput : public TAudioOutput {
 public:
  // Null when SDL has no audio output; the audio must outlive the output or
  // its next Use.
  static std::unique_ptr<TSdlOutput> Open(const TDecodedAudio& audio);
  ~TSdlOutput() override;
  TSdlOutput(const TSdlOutput&) = delete;
  TSdlOutput& operator=(const TSdlOutput&) = delete;

  void Start(std::int64_t fromFrame, std::int64_t endFrame, double speed) override;
  void MoveEnd(std::int64_t endFrame) override;
  void Halt() override;
  void SetVolume(float volume) override { volume_.store(volume, std::memory_order_relaxed); }
  std::int64_t Frame() const override;
  bool Fits(const TDecodedAudio& audio) const override;
  void Use(const TDecodedAudio& audio) override;

 private:
  TSdlOutput(const TDecodedAudio& audio, SDL_AudioDeviceID device);
  static void Callback(void* self, Uint8* stream, int length);
  void Fill(Uint8* stream, int length);
  std::int64_t CopyFrames(std::int16_t* out, std::int64_t frames);
  std::int64_t StretchFrames(std::int16_t* out, std::int64_t frames);
  void ScaleVolume(std::int16_t* out, std::int64_t frames) const;

  const TDecodedAudio* audio_;
  int sampleRate_;
  int channels_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<std::int64_t> cursor_{0};
  std::atomic<std::int64_t> endFrame_{0};
  std::atomic<float> volume_{1.0f};
  // Made at the first play at another speed than 1; used by the play when set.
  std::unique_ptr<TStretcher> stretcher_;
  bool stretching_ = false;
};

}  // namespace lumaqi
