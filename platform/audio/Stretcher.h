#pragma once
// Plays decoded audio faster or slower with its pitch kept, through SoundTouch.
//
// A play at speed s from frame F hands out one output frame for every s frames
// of the file, so output frame n stands for file frame F + n * s: positions
// stay in the file's own frames. The play from F to an end E lasts
// ceil((E - F) / s) output frames, whatever SoundTouch still holds.
//
// Threads: Start runs on the UI thread while the output is paused; Fill runs
// on the audio thread. Start fills SoundTouch's buffers once at the play's
// speed, so Fill finds them large enough and allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace lumaqi {

class TStretcher {
 public:
  // The speeds played: a requested one is brought within them, 1 for no number.
  static constexpr double kSlowest = 0.5;
  static constexpr double kFastest = 2.0;
  static double PlayableSpeed(double speed);
  // SoundTouch's limit; audio with more channels plays as recorded.
  static constexpr int kMaxChannels = 16;

  // bufferFrames: the most frames one Fill is asked for.
  TStretcher(int sampleRate, int channels, int bufferFrames);
  ~TStretcher();
  TStretcher(const TStretcher&) = delete;
  TStretcher& operator=(const TStretcher&) = delete;

  // Prepares a play from fromFrame at a PlayableSpeed.
  void Start(std::int64_t fromFrame, double speed);
  // Writes the next stretched frames of samples before endFrame into out, at
  // most `frames`; returns how many (fewer once the play reaches its end).
  std::int64_t Fill(const std::int16_t* samples, std::int64_t endFrame, std::int16_t* out, std::int64_t frames);
  // The file frame the frames handed out so far have reached; endFrame once
  // the play is over.
  std::int64_t Frame(std::int64_t endFrame) const;

 private:
  std::int64_t OutputFrames(std::int64_t endFrame) const;
  void Restart(std::int64_t fromFrame);
  void Feed(const std::int16_t* samples, std::int64_t endFrame);
  void WarmUp();

  int channels_;
  int bufferFrames_;
  std::unique_ptr<soundtouch::SoundTouch> touch_;
  double speed_ = 1.0;
  std::int64_t fromFrame_ = 0;
  std::int64_t fedFrame_ = 0;        // the next file frame to put into SoundTouch
  std::int64_t handedOut_ = 0;       // output frames handed out since fromFrame_
  bool padded_ = false;              // silence went in after the end
  std::vector<float> input_;         // one chunk on its way into SoundTouch
  std::vector<float> output_;        // one chunk on its way out
  std::vector<std::int16_t> warmUpOutput_;
};

}  // namespace lumaqi
