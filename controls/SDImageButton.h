#pragma once
// A windowless button drawn from one picture: a strip of equally wide frames,
// one per visual state. It can latch down in a group (at most one button of a
// group is down), can limit its sensitive area to the non-transparent pixels
// of its picture, shows the hand cursor while hot or pressed and can play a
// sound when the pointer enters it or a button is pressed on it. It takes the
// focus from Tab and then shows its hot frame (its pressed frame when the strip
// has no hot one); Space or Enter click it.
#include <cstdint>
#include <string>

#include "platform/qt/Bitmap.h"
#include "platform/qt/GraphicControl.h"

namespace lumaqi {

class TSDImageButton : public TGraphicControl {
 public:
  // The visual states; each names the frame of the strip it shows.
  enum TState : std::uint8_t { Up, Pressed, Hot, Disabled, Latched, LatchedPressed, LatchedHot, LatchedDisabled };

  explicit TSDImageButton(QWidget* parent = nullptr);

  int GlyphNumber() const { return glyphNumber_; }
  void SetGlyphNumber(int frames);
  // The strip itself, for loading pixels in place: size and transparent
  // colour then stay as they were.
  TBitmap& Glyph() { return glyph_; }
  const TBitmap& Glyph() const { return glyph_; }
  // Copies the strip and takes the button's size and transparent colour from it.
  void SetGlyph(const TBitmap& strip);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor color);
  bool MouseMask() const { return mouseMask_; }
  void SetMouseMask(bool on) { mouseMask_ = on; }
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool on);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group);
  bool Down() const { return down_; }
  void SetDown(bool down);
  bool ChangeCursor() const { return changeCursor_; }
  void SetChangeCursor(bool on) { changeCursor_ = on; }
  const std::string& SoundOnClick() const { return soundOnClick_; }
  void SetSoundOnClick(const std::string& fileName) { soundOnClick_ = fileName; }
  const std::string& SoundOnEnter() const { return soundOnEnter_; }
  void SetSoundOnEnter(const std::string& fileName) { soundOnEnter_ = fileName; }

  TState State() const { return state_; }
  // The frame of the strip a state shows with the current number of frames.
  int FrameOf(TState state) const;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void EnabledChanged() override;
  void FocusChanged() override;

  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TState SettledState() const;
  void SetState(TState state);
  bool HitTest(int x, int y) const;
  bool PointerHits() const;
  void PointerEntered();
  void PointerLeft();
  void TellGroup();
  void HearFromGroup(const TSDImageButton& sender);

  TBitmap glyph_;
  int glyphNumber_ = 8;
  bool transparent_ = false;
  TColor transparentColor_ = 0;
  bool mouseMask_ = false;
  bool allowAllUp_ = false;
  int groupIndex_ = 0;
  bool down_ = false;
  bool changeCursor_ = true;
  std::string soundOnClick_;
  std::string soundOnEnter_;

  TState state_ = Up;
  bool inside_ = false;
  bool pressing_ = false;
  QPoint releaseAt_;  // where the release that the click follows happened
};

}  // namespace lumaqi
