#include "platform/audio/MediaPlayer.h"

#include <algorithm>

#include "platform/audio/SdlOutput.h"
#include "platform/audio/SilentClock.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

// How often a running play is checked for its end: the notification comes at
// most this late, and an idle UI thread is woken this often while playing.
constexpr int kEndWatchMs = 20;

}  // namespace

TMediaPlayer::TMediaPlayer() {
  endWatch_.setInterval(kEndWatchMs);
  QObject::connect(&endWatch_, &QTimer::timeout, [this] { CheckPlayEnd(); });
}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::Open() {
  Close();
  audio_ = std::make_unique<TDecodedAudio>(TDecodedAudio::Load(fileName_));
  output_ = TSdlOutput::Open(*audio_);
  silentOutput_ = output_ == nullptr;
  if (silentOutput_) output_ = std::make_unique<TSilentClock>(audio_->SampleRate());
  mode_ = TMPModes::mpStopped;
}

void TMediaPlayer::Close() {
  EndPlay();
  mode_ = TMPModes::mpNotReady;
  output_.reset();
  audio_.reset();
}

void TMediaPlayer::Play() {
  if (!audio_) throw Exception("Cannot play: the audio file " + fileName_ + " is not open.");
  EndPlay();  // a new play interrupts the one before
  playEnd_ = endPos_ ? ClampedFrame(*endPos_) : audio_->Frames();
  const std::int64_t from = std::min(startPos_ ? ClampedFrame(*startPos_) : output_->Frame(), playEnd_);
  startPos_.reset();
  endPos_.reset();
  notify_ = false;  // the play's own notification answers the request
  output_->Start(from, playEnd_);
  mode_ = TMPModes::mpPlaying;
  endWatch_.start();
}

void TMediaPlayer::Pause() {
  const bool answered = EndPlay();
  if (mode_ == TMPModes::mpPlaying) mode_ = TMPModes::mpPaused;
  AnswerCommand(answered);
}

void TMediaPlayer::Stop() {
  const bool answered = EndPlay();
  if (mode_ == TMPModes::mpPlaying || mode_ == TMPModes::mpPaused) mode_ = TMPModes::mpStopped;
  AnswerCommand(answered);
}

std::int32_t TMediaPlayer::Position() const {
  if (!audio_) return 0;
  return static_cast<std::int32_t>(audio_->MsOf(output_->Frame()));
}

std::int64_t TMediaPlayer::ClampedFrame(std::int64_t ms) const {
  return std::clamp<std::int64_t>(audio_->FrameOf(std::max<std::int64_t>(ms, 0)), 0, audio_->Frames());
}

// Stops the output of a running play and answers the play (every play gets
// one notification); the caller sets the new mode. True when it answered.
bool TMediaPlayer::EndPlay() {
  if (mode_ != TMPModes::mpPlaying) return false;
  endWatch_.stop();
  output_->Halt();
  PostNotify();
  return true;
}

void TMediaPlayer::CheckPlayEnd() {
  if (mode_ != TMPModes::mpPlaying || output_->Frame() < playEnd_) return;
  EndPlay();
  mode_ = TMPModes::mpStopped;
}

// A command that asked for a notification gets one, unless the notification
// of the play it interrupted has just answered it.
void TMediaPlayer::AnswerCommand(bool answered) {
  if (notify_ && !answered) PostNotify();
  notify_ = false;
}

void TMediaPlayer::PostNotify() {
  QMetaObject::invokeMethod(&endWatch_, [this] { Fire(OnNotify); }, Qt::QueuedConnection);
}

}  // namespace lumaqi
