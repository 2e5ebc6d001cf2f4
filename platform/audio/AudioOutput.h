#pragma once
// Where the frames of a decoded file go while it plays: the sound card, or a
// silent clock that only counts them in real time.
#include <cstdint>

namespace lumaqi {

class TDecodedAudio;

class TAudioOutput {
 public:
  virtual ~TAudioOutput() = default;
  // Hands out frames fromFrame .. endFrame-1 from now on, then silence; at a
  // speed other than 1 they take 1/speed of their time, with the pitch kept.
  virtual void Start(std::int64_t fromFrame, std::int64_t endFrame, double speed) = 0;
  // Moves the end of a running play; frames already handed out stay handed out.
  virtual void MoveEnd(std::int64_t endFrame) = 0;
  // Stops handing out frames; Frame() keeps its value.
  virtual void Halt() = 0;
  // Scales what is handed out from now on: 1 as recorded, 0 silent.
  virtual void SetVolume(float volume) = 0;
  // The frame after the last one handed to the output, in the file's frames at every speed.
  virtual std::int64_t Frame() const = 0;

  // True when the output can play the audio as it is opened: same rate and
  // channels. Switching files is then only a matter of pointing it elsewhere.
  virtual bool Fits(const TDecodedAudio& audio) const = 0;
  // Points a halted output at other audio that Fits, back at its first frame.
  virtual void Use(const TDecodedAudio& audio) = 0;
};

}  // namespace lumaqi
