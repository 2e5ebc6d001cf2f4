#include "controls/SDImageButton.h"

#include <QCursor>
#include <QMouseEvent>

#include "platform/qt/SoundPlayer.h"

namespace lumaqi {

namespace {

constexpr int kDefaultFrames = 8;

bool ShowsHand(TSDImageButton::TState state) {
  using S = TSDImageButton;
  return state == S::Pressed || state == S::Hot || state == S::LatchedPressed || state == S::LatchedHot;
}

}  // namespace

// The parent always paints under the button, so the see-through pixels of a
// transparent strip show the parent rather than stale screen contents.
TSDImageButton::TSDImageButton(QWidget* parent) : TGraphicControl(parent) {
  resize(80, 30);
  setFocusPolicy(Qt::TabFocus);
}

void TSDImageButton::SetGlyphNumber(int frames) {
  if (!StoreIfChanged(glyphNumber_, frames > 1 ? frames : kDefaultFrames)) return;
  if (glyph_.Width() > 0) resize(glyph_.Width() / glyphNumber_, height());
  Invalidate();
}

void TSDImageButton::SetGlyph(const TBitmap& strip) {
  glyph_.Assign(strip);
  const int h = glyph_.Height() > 0 ? glyph_.Height() : height();
  const int w = glyph_.Width() > 0 ? glyph_.Width() / glyphNumber_ : width();
  resize(w, h);
  // The strip's bottom-left pixel names the colour that counts as empty.
  if (!glyph_.Empty()) transparentColor_ = glyph_.Pixel(0, glyph_.Height() - 1);
  Invalidate();
}

void TSDImageButton::SetTransparent(bool on) {
  if (StoreIfChanged(transparent_, on)) Invalidate();
}

void TSDImageButton::SetTransparentColor(TColor color) {
  if (StoreIfChanged(transparentColor_, color)) Invalidate();
}

void TSDImageButton::SetAllowAllUp(bool on) {
  if (StoreIfChanged(allowAllUp_, on)) TellGroup();
}

// A button that leaves its group cannot stay latched.
void TSDImageButton::SetGroupIndex(int group) {
  if (!StoreIfChanged(groupIndex_, group)) return;
  if (groupIndex_ == 0 && down_) {
    down_ = false;
    SetState(SettledState());
  }
  TellGroup();
}

// A latched button of a group without AllowAllUp is released only by another
// button of its group going down.
void TSDImageButton::SetDown(bool down) {
  if (groupIndex_ == 0) down = false;
  if (down == down_ || (down_ && !allowAllUp_)) return;
  down_ = down;
  SetState(SettledState());
  if (down_) TellGroup();
}

int TSDImageButton::FrameOf(TState state) const {
  const int n = glyphNumber_;
  if (state < n) return state;
  switch (state) {
    case Latched:
    case LatchedPressed: return 1;
    case LatchedHot: return n == 5 || n == 6 ? int(Latched) : 1;
    case LatchedDisabled: return n >= 4 ? int(Disabled) : 0;
    default: return 0;
  }
}

// The state when no press is going on. A disabled button keeps its disabled
// look whatever latches or releases it.
TSDImageButton::TState TSDImageButton::SettledState() const {
  if (!Enabled()) return down_ ? LatchedDisabled : Disabled;
  if (down_) return inside_ && allowAllUp_ ? LatchedHot : Latched;
  if (inside_) return Hot;
  if (hasFocus()) return glyphNumber_ > Hot ? Hot : Pressed;
  return Up;
}

void TSDImageButton::FocusChanged() {
  if (!pressing_) SetState(SettledState());
}

void TSDImageButton::SetState(TState state) {
  if (!StoreIfChanged(state_, state)) return;
  if (changeCursor_) SetCursor(ShowsHand(state_) ? crHandPoint : crDefault);
  Invalidate();
}

// The pointer counts as on the button when no other control covers the point
// and, with MouseMask, the current frame has a non-empty pixel there.
bool TSDImageButton::HitTest(int x, int y) const {
  if (!rect().contains(x, y)) return false;
  const QWidget* top = window();
  if (top != this && top->childAt(mapTo(top, QPoint(x, y))) != this) return false;
  if (!mouseMask_) return true;
  const int sx = FrameOf(state_) * width() + x;
  if (sx >= glyph_.Width() || y >= glyph_.Height()) return false;
  return ColorToRGB(glyph_.Pixel(sx, y)) != ColorToRGB(transparentColor_);
}

bool TSDImageButton::PointerHits() const {
  const QPoint at = mapFromGlobal(QCursor::pos());
  return HitTest(at.x(), at.y());
}

void TSDImageButton::PointerEntered() {
  if (groupIndex_ == 0 || allowAllUp_ || !down_) {
    PlaySoundAsync(soundOnEnter_);
    SetState(down_ ? LatchedHot : Hot);
  }
  Fire(OnMouseEnter);
  inside_ = true;
}

void TSDImageButton::PointerLeft() {
  SetState(down_ ? Latched : Up);
  inside_ = false;
  Fire(OnMouseLeave);
}

void TSDImageButton::MouseEnter() {
  if (Enabled() && !mouseMask_) PointerEntered();
}

// With MouseMask the moves decide, but a pointer that leaves the rectangle
// straight from a painted pixel sends no further move: the leave then counts.
void TSDImageButton::MouseLeave() {
  if (Enabled() && (!mouseMask_ || inside_)) PointerLeft();
}

void TSDImageButton::MouseMove(TShiftState shift, int x, int y) {
  if (mouseMask_ && Enabled()) {
    const bool hit = HitTest(x, y);
    if (hit && !inside_) {
      inside_ = true;
      PointerEntered();
    } else if (!hit && inside_) {
      PointerLeft();
    }
  }
  TGraphicControl::MouseMove(shift, x, y);
}

void TSDImageButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled() || !HitTest(x, y)) return;
  pressing_ = true;
  if (state_ == Hot) SetState(Pressed);
  if (state_ == LatchedHot) SetState(LatchedPressed);
  PlaySoundAsync(soundOnClick_);
}

void TSDImageButton::mouseReleaseEvent(QMouseEvent* event) {
  releaseAt_ = event->position().toPoint();
  TGraphicControl::mouseReleaseEvent(event);
}

void TSDImageButton::Click() {
  if (HitTest(releaseAt_.x(), releaseAt_.y()) && (!down_ || allowAllUp_)) TGraphicControl::Click();
}

void TSDImageButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (!pressing_) return;
  const bool ok = HitTest(x, y) && !(down_ && !allowAllUp_);
  pressing_ = false;
  if (groupIndex_ != 0) {
    if (ok) SetDown(!down_);
  } else if (ok) {
    SetState(Hot);
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSDImageButton::EnabledChanged() {
  if (!Enabled()) {
    pressing_ = false;
    SetState(state_ >= Latched ? LatchedDisabled : Disabled);
    return;
  }
  inside_ = PointerHits();
  if (state_ == Disabled || state_ == LatchedDisabled) SetState(SettledState());
}

void TSDImageButton::TellGroup() {
  if (groupIndex_ == 0 || parentWidget() == nullptr) return;
  for (QObject* child : parentWidget()->children()) {
    auto* button = dynamic_cast<TSDImageButton*>(child);
    if (button != nullptr && button != this) button->HearFromGroup(*this);
  }
}

// Another button of the group went down or changed its group settings. A
// button released this way shows Up even under the pointer (Hot comes back
// with the next entry); a disabled one keeps its disabled look.
void TSDImageButton::HearFromGroup(const TSDImageButton& sender) {
  if (sender.groupIndex_ != groupIndex_) return;
  if (sender.down_ && down_) {
    down_ = false;
    SetState(Enabled() ? Up : Disabled);
    Repaint();
  }
  allowAllUp_ = sender.allowAllUp_;
}

void TSDImageButton::Paint() {
  TCanvas& canvas = Canvas();
  if (glyph_.Height() <= 0) {
    canvas.Brush = TBrush{clWhite, bsSolid};
    canvas.FillRect(ClientRect());
    return;
  }
  const int w = width(), h = height();
  const int sourceX = FrameOf(state_) * w;
  if (!transparent_) {
    canvas.BitBlt(0, 0, w, h, glyph_, sourceX, 0);
    return;
  }
  TBitmap frame(w, h);
  frame.Canvas().BitBlt(0, 0, w, h, glyph_, sourceX, 0);
  canvas.DrawTransparent(0, 0, frame, transparentColor_);
}

}  // namespace lumaqi
