#pragma once
// The media device the recitation player drives: one audio file at a time,
// positions in milliseconds, play between two positions, and an event after a
// play has finished. TMediaPlayer is the real device; tests drive the player
// with a fake whose clock they advance. Both keep the command protocol of
// TCustomMediaDevice.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/qt/Notify.h"

namespace lumaqi {

enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

// Shown once by the main window when SilentOutput() is true.
inline constexpr const char* kSilentOutputMessage = "No audio output was found; the recitation runs silently.";

class IMediaDevice {
 public:
  virtual ~IMediaDevice() = default;

  // Positions are always milliseconds; kept so callers can say so.
  virtual void SetTimeFormatMilliseconds() = 0;

  // The file the device has open or opens next.
  virtual const std::string& FileName() const = 0;
  virtual void SetFileName(const std::string& fileName) = 0;

  // Closes any open file, then opens FileName(); throws an Exception naming the file.
  virtual void Open() = 0;
  virtual void Close() = 0;

  // Remembered for the next Play only.
  virtual void SetStartPos(std::int32_t ms) = 0;
  virtual void SetEndPos(std::int32_t ms) = 0;

  // From the start to the end position when they were set since the last play,
  // otherwise on from the current position to the end of the file. Every play
  // is answered by one OnNotify.
  virtual void Play() = 0;
  // Moves the end of the play in progress, so that a recording goes on
  // without a gap; nothing when the device is not playing.
  virtual void MovePlayEnd(std::int32_t ms) = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;

  virtual std::int32_t Position() const = 0;
  virtual TMPModes Mode() const = 0;

  // A request that the next command (play, pause, stop) raises OnNotify when done.
  virtual bool Notify() const = 0;
  virtual void SetNotify(bool notify) = 0;

  // True when there is no audio output and plays run on a silent clock.
  virtual bool SilentOutput() const = 0;

  // Playback speed with the pitch kept, 1 as recorded (0.5 to 2). Positions
  // stay in the file's own milliseconds at every speed. Takes effect at the next Play.
  virtual void SetSpeed(double speed) = 0;
  virtual double Speed() const = 0;
  // Loudness from 1 (as recorded) down to 0 (silent); takes effect at once.
  virtual void SetVolume(double volume) = 0;
  virtual double Volume() const = 0;

  // Raised on the UI thread, as a queued event, once after a play ends, is
  // stopped or is interrupted, and after a command that asked for it.
  TNotifyEvent OnNotify;
};

// The command protocol of a device, whatever makes its sound: the file name and
// the positions remembered for the next play, the mode that Pause and Stop
// leave, and one notification per play and per command that asked for one.
class TCustomMediaDevice : public IMediaDevice {
 public:
  void SetTimeFormatMilliseconds() override {}
  const std::string& FileName() const override { return fileName_; }
  void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
  void SetStartPos(std::int32_t ms) override { startPos_ = ms; }
  void SetEndPos(std::int32_t ms) override { endPos_ = ms; }
  void Pause() override;
  void Stop() override;
  TMPModes Mode() const override { return mode_; }
  bool Notify() const override { return notify_; }
  void SetNotify(bool notify) override { notify_ = notify; }
  void SetSpeed(double speed) override { speed_ = speed; }
  double Speed() const override { return speed_; }
  void SetVolume(double volume) override { volume_ = volume; }
  double Volume() const override { return volume_; }

 protected:
  // The positions set since the last play, for the play that starts now.
  struct TPlayRange {
    std::optional<std::int32_t> start;
    std::optional<std::int32_t> end;
  };

  // Takes the positions for a new play and forgets them; the play's own
  // notification answers a pending request.
  TPlayRange TakePlayRange();
  // Halts a running play and answers it (every play gets one notification);
  // the caller sets the new mode. True when it answered.
  bool EndPlay();

  // Stops the sound of the running play where it is.
  virtual void HaltOutput() = 0;
  // Raises OnNotify later, as a queued event.
  virtual void PostNotify() = 0;

  std::string fileName_;
  TMPModes mode_ = TMPModes::mpNotReady;
  double speed_ = 1.0;
  double volume_ = 1.0;

 private:
  void AnswerCommand(bool answered);

  std::optional<std::int32_t> startPos_;
  std::optional<std::int32_t> endPos_;
  bool notify_ = false;  // the next command asked to be answered
};

}  // namespace lumaqi
