#include "platform/audio/MediaPlayer.h"

#include <algorithm>

#include "platform/audio/BackgroundDecode.h"
#include "platform/audio/SdlOutput.h"
#include "platform/audio/SilentClock.h"
#include "platform/audio/Stretcher.h"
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

// The output is kept: a file that fails leaves it halted for the next one.
void TMediaPlayer::Open() {
  ReleaseAudio();
  audio_ = std::make_unique<TDecodedAudio>(DecodeInBackground(fileName_));
  PointOutputAt(*audio_);
  mode_ = TMPModes::mpStopped;
}

void TMediaPlayer::Close() {
  ReleaseAudio();
  output_.reset();
}

// The old samples go before new ones are decoded, so two files are never held
// at once; the halted output reads nothing until it is pointed elsewhere.
void TMediaPlayer::ReleaseAudio() {
  EndPlay();
  mode_ = TMPModes::mpNotReady;
  audio_.reset();
}

// Closing a sound card's device blocks for a tenth of a second, so one that
// fits the new file plays it too, and one that does not is closed in the
// background once its successor is open.
void TMediaPlayer::PointOutputAt(const TDecodedAudio& audio) {
  if (output_ && output_->Fits(audio)) {
    output_->Use(audio);
    return;
  }
  std::unique_ptr<TAudioOutput> old = std::move(output_);
  output_ = TSdlOutput::Open(audio);
  silentOutput_ = output_ == nullptr;
  if (silentOutput_) output_ = std::make_unique<TSilentClock>(audio.SampleRate());
  output_->SetVolume(static_cast<float>(volume_));
  closer_.CloseLater(std::move(old));
}

void TMediaPlayer::SetVolume(double volume) {
  TCustomMediaDevice::SetVolume(volume);
  if (output_) output_->SetVolume(static_cast<float>(volume));
}

void TMediaPlayer::Play() {
  if (!audio_) throw Exception("Cannot play: the audio file " + fileName_ + " is not open.");
  EndPlay();  // a new play interrupts the one before
  const TPlayRange range = TakePlayRange();
  playEnd_ = range.end ? ClampedFrame(*range.end) : audio_->Frames();
  const std::int64_t from = std::min(range.start ? ClampedFrame(*range.start) : output_->Frame(), playEnd_);
  output_->Start(from, playEnd_, TStretcher::PlayableSpeed(speed_));
  mode_ = TMPModes::mpPlaying;
  endWatch_.start();
}

void TMediaPlayer::MovePlayEnd(std::int32_t ms) {
  if (mode_ != TMPModes::mpPlaying) return;
  playEnd_ = ClampedFrame(ms);
  output_->MoveEnd(playEnd_);
}

std::int32_t TMediaPlayer::Position() const {
  if (!audio_) return 0;
  return static_cast<std::int32_t>(audio_->MsOf(output_->Frame()));
}

std::int64_t TMediaPlayer::ClampedFrame(std::int64_t ms) const {
  return std::clamp<std::int64_t>(audio_->FrameOf(std::max<std::int64_t>(ms, 0)), 0, audio_->Frames());
}

void TMediaPlayer::HaltOutput() {
  endWatch_.stop();
  output_->Halt();
}

void TMediaPlayer::CheckPlayEnd() {
  if (mode_ != TMPModes::mpPlaying || output_->Frame() < playEnd_) return;
  EndPlay();
  mode_ = TMPModes::mpStopped;
}

void TMediaPlayer::PostNotify() {
  QMetaObject::invokeMethod(&endWatch_, [this] { Fire(OnNotify); }, Qt::QueuedConnection);
}

}  // namespace lumaqi
