#include "platform/audio/MediaDevice.h"

#include <utility>

namespace lumaqi {

void TCustomMediaDevice::Pause() {
  const bool answered = EndPlay();
  if (mode_ == TMPModes::mpPlaying) mode_ = TMPModes::mpPaused;
  AnswerCommand(answered);
}

void TCustomMediaDevice::Stop() {
  const bool answered = EndPlay();
  if (mode_ == TMPModes::mpPlaying || mode_ == TMPModes::mpPaused) mode_ = TMPModes::mpStopped;
  AnswerCommand(answered);
}

TCustomMediaDevice::TPlayRange TCustomMediaDevice::TakePlayRange() {
  notify_ = false;
  return {std::exchange(startPos_, std::nullopt), std::exchange(endPos_, std::nullopt)};
}

bool TCustomMediaDevice::EndPlay() {
  if (mode_ != TMPModes::mpPlaying) return false;
  HaltOutput();
  PostNotify();
  return true;
}

// A command that asked for a notification gets one, unless the notification
// of the play it interrupted has just answered it.
void TCustomMediaDevice::AnswerCommand(bool answered) {
  if (notify_ && !answered) PostNotify();
  notify_ = false;
}

}  // namespace lumaqi
