#pragma once
// The media device of the main window: plays one decoded audio file through
// the sound card, or on a silent clock when there is none.
//
// Create and use it on the UI thread. Open decodes the file on a worker thread
// and runs the event loop meanwhile, so a long file leaves the window alive;
// the caller keeps input and its own timers from re-entering it then. A play's
// end is noticed by a short timer on that thread, which also raises OnNotify;
// the audio thread never calls into the program. The sound card's device stays open from one file to
// the next while their format is the same; another format gets a new device
// and the old one is closed in the background.
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/MediaDevice.h"
#include "platform/audio/OutputCloser.h"

namespace lumaqi {

class TMediaPlayer : public TCustomMediaDevice {
 public:
  TMediaPlayer();
  ~TMediaPlayer() override;
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  void Open() override;
  void Close() override;
  void Play() override;
  void MovePlayEnd(std::int32_t ms) override;
  std::int32_t Position() const override;
  bool SilentOutput() const override { return silentOutput_; }
  void SetVolume(double volume) override;

  // Memory held by the open file's decoded samples.
  std::size_t DecodedBytes() const { return audio_ ? audio_->Bytes() : 0; }

 protected:
  void HaltOutput() override;
  void PostNotify() override;

 private:
  void ReleaseAudio();
  void PointOutputAt(const TDecodedAudio& audio);
  std::int64_t ClampedFrame(std::int64_t ms) const;
  void CheckPlayEnd();

  bool silentOutput_ = false;
  std::int64_t playEnd_ = 0;
  // Declared first so that it goes last, after the output it may be closing.
  TOutputCloser closer_;
  // The output reads the audio, so it is declared after it and goes first.
  std::unique_ptr<TDecodedAudio> audio_;
  std::unique_ptr<TAudioOutput> output_;
  // Watches a running play for its end; also the context of posted notifications,
  // which are dropped with it when the player goes.
  QTimer endWatch_;
};

}  // namespace lumaqi
