#pragma once
// The media device of the main window: plays one decoded audio file through
// the sound card, or on a silent clock when there is none.
//
// Create and use it on the UI thread. A play's end is noticed by a short
// timer on that thread, which also raises OnNotify; the audio thread never
// calls into the program.
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/MediaDevice.h"

namespace lumaqi {

class TMediaPlayer : public IMediaDevice {
 public:
  TMediaPlayer();
  ~TMediaPlayer() override;
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  void SetTimeFormatMilliseconds() override {}
  const std::string& FileName() const override { return fileName_; }
  void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
  void Open() override;
  void Close() override;
  void SetStartPos(std::int32_t ms) override { startPos_ = ms; }
  void SetEndPos(std::int32_t ms) override { endPos_ = ms; }
  void Play() override;
  void Pause() override;
  void Stop() override;
  std::int32_t Position() const override;
  TMPModes Mode() const override { return mode_; }
  bool Notify() const override { return notify_; }
  void SetNotify(bool notify) override { notify_ = notify; }
  bool SilentOutput() const override { return silentOutput_; }

  // Memory held by the open file's decoded samples.
  std::size_t DecodedBytes() const { return audio_ ? audio_->Bytes() : 0; }

 private:
  std::int64_t ClampedFrame(std::int64_t ms) const;
  bool EndPlay();
  void CheckPlayEnd();
  void AnswerCommand(bool answered);
  void PostNotify();

  std::string fileName_;
  std::optional<std::int32_t> startPos_;
  std::optional<std::int32_t> endPos_;
  TMPModes mode_ = TMPModes::mpNotReady;
  bool notify_ = false;  // the next command asked to be answered
  bool silentOutput_ = false;
  std::int64_t playEnd_ = 0;
  // The output reads the audio, so it is declared after it and goes first.
  std::unique_ptr<TDecodedAudio> audio_;
  std::unique_ptr<TAudioOutput> output_;
  // Watches a running play for its end; also the context of posted notifications,
  // which are dropped with it when the player goes.
  QTimer endWatch_;
};

}  // namespace lumaqi
