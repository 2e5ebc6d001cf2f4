/*
 * Draws and drives a speed button: a press shows it held, a release inside clicks it, and a
 * nonzero GroupIndex makes it latch, with the other buttons of that group under the same parent
 * released through AnnounceToGroup and GroupButtonDown. state_ holds the look of the moment and
 * down_ the latch; FixStateForPaint reconciles state_ with the enabled flag before each paint.
 * Flat buttons follow the pointer themselves through TrackFlat to show and drop their hover look.
 * Painting fills from the skin background when there is one, or a flat non-client colour, then
 * draws the body, caption and focus mark.
 */
#include "controls/SDSpeedButton.h"

#include <QAccessible>
#include <QCursor>

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {

// Outline offset while the brightness set is switched off.
constexpr int kFixedBorderLine = -100;

}  // namespace

TSDSpeedButton::TSDSpeedButton(QWidget* parent) : TSDCustomButton(parent) {
  resize(22, 23);
  SetClickEvents(false);  // the click follows the release, see MouseUp
  setFocusPolicy(Qt::TabFocus);
  border_.OnChange = [this] { Invalidate(); };
  SetColor(clBtnFace);
}

void TSDSpeedButton::SetAllowAllUp(bool allow) {
  // GroupButtonDown copies the announcer's AllowAllUp, so a change here spreads to the whole
  // group.
  if (StoreIfChanged(allowAllUp_, allow)) AnnounceToGroup();
}

void TSDSpeedButton::SetGroupIndex(int group) {
  if (StoreIfChanged(groupIndex_, group)) AnnounceToGroup();
}

void TSDSpeedButton::SetDown(bool down) {
  // An ungrouped button never latches. A latched one without AllowAllUp cannot be released here;
  // only another group member going down releases it.
  if (groupIndex_ == 0) down = false;
  if (down == down_ || (down_ && !allowAllUp_)) return;
  down_ = down;
  state_ = down ? bsExclusive : bsUp;
  Invalidate();
  ReportDownChanged();
  // Only going down is announced, so the other latched member is released.
  if (down) AnnounceToGroup();
}

// Screen readers read a grouped button as a switch and learn of each change.
void TSDSpeedButton::ReportDownChanged() {
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

void TSDSpeedButton::AnnounceToGroup() {
  if (groupIndex_ == 0 || parentWidget() == nullptr) return;
  // Every sibling is asked, this button included; GroupButtonDown filters by group and skips the
  // announcer.
  for (QObject* child : parentWidget()->children()) {
    if (auto* button = dynamic_cast<TSDSpeedButton*>(child)) button->GroupButtonDown(groupIndex_, *this);
  }
}

void TSDSpeedButton::GroupButtonDown(int group, const TSDSpeedButton& announcer) {
  if (group != groupIndex_ || &announcer == this) return;
  // Releases only when the announcer is down; either way it adopts the announcer's AllowAllUp.
  if (announcer.down_ && down_) {
    down_ = false;
    state_ = bsUp;
    Invalidate();
    ReportDownChanged();
  }
  allowAllUp_ = announcer.allowAllUp_;
}

void TSDSpeedButton::SetFlat(bool flat) {
  if (StoreIfChanged(flat_, flat)) Invalidate();
}

void TSDSpeedButton::SetRoundRectSize(int size) {
  if (StoreIfChanged(roundRectSize_, size)) Invalidate();
}

void TSDSpeedButton::SetTransparent(bool transparent) {
  if (StoreIfChanged(transparent_, transparent)) Invalidate();
}

void TSDSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TSDCustomButton::MouseDown(button, shift, x, y);
  if (button != mbLeft || !isEnabled()) return;
  // A latched button keeps its exclusive look while pressed.
  if (!down_) {
    state_ = bsDown;
    Repaint();
  }
  dragging_ = true;
}

void TSDSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TSDCustomButton::MouseMove(shift, x, y);
  if (!dragging_) {
    if (!tracking_) TrackFlat({x, y});
    return;
  }
  // While held, the look follows the pointer: held inside, up outside, and latched stays
  // exclusive.
  const TSDButtonState state = down_ ? bsExclusive : Inside(x, y) ? bsDown : bsUp;
  if (StoreIfChanged(state_, state)) Repaint();
}

void TSDSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TSDCustomButton::MouseUp(button, shift, x, y);
  if (button != mbLeft || !dragging_) return;
  dragging_ = false;
  const bool inside = Inside(x, y);
  if (groupIndex_ == 0) {
    state_ = bsUp;
    tracking_ = false;
    if (inside) Repaint();
  } else if (inside) {
    // SetDown may refuse the release when AllowAllUp is off, leaving the button latched.
    SetDown(!down_);
    if (down_) Repaint();
  } else {
    // Released outside: a latched button returns to its exclusive look.
    if (down_) state_ = bsExclusive;
    Repaint();
  }
  if (inside) Click();
  // The hover look is re-checked after the press, since the pointer may have left meanwhile.
  TrackFlat({x, y});
}

void TSDSpeedButton::DblClick() {
  // Only a latched button passes a double click on.
  if (down_) TSDCustomButton::DblClick();
}

void TSDSpeedButton::MouseEnter() {
  TSDCustomButton::MouseEnter();
  state_ = bsMouseOver;
  Repaint();
}

void TSDSpeedButton::MouseLeave() {
  TSDCustomButton::MouseLeave();
  state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  Repaint();
}

bool TSDSpeedButton::UnderPointer(QPoint local) const {
  if (!rect().contains(local)) return false;
  const QWidget* top = window();
  // The point must also hit this button as the topmost child, so an overlapping sibling hides it.
  return top == this || top->childAt(mapTo(top, local)) == this;
}

// A flat button follows the pointer itself, so its hover look also comes and
// goes while the platform reports no crossing (after a press, when enabled).
void TSDSpeedButton::TrackFlat(QPoint local) {
  if (!flat_ || !isEnabled()) return;
  // tracking_ is set while the pointer is off the button; MouseMove checks again only while it is
  // clear.
  tracking_ = !UnderPointer(local);
  if (tracking_)
    MouseLeave();
  else
    MouseEnter();
}

void TSDSpeedButton::ColorChanged() {
  glyph_.SetFaceColor(Color());
  Invalidate();
}

void TSDSpeedButton::AcceleratorPressed() {
  if (isEnabled() && isVisible()) Click();
}

void TSDSpeedButton::EnabledChanged() {
  glyph_.SetFaceColor(Color());
  glyph_.MakeStateImage(isEnabled() ? bsUp : bsDisabled);
  // The cursor's screen position is mapped to local coordinates to decide the hover look at once.
  TrackFlat(mapFromGlobal(QCursor::pos()));
  Invalidate();
}

void TSDSpeedButton::FixStateForPaint() {
  // Disabling also drops a press in progress, since no release will reach the button.
  if (!isEnabled()) {
    state_ = bsDisabled;
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    // On re-enabling, a latched grouped button returns to exclusive, any other to up.
    state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  }
}

TSDButtonLook TSDSpeedButton::Look() const {
  switch (state_) {
    case bsDown:
    case bsExclusive: return blDown;
    case bsMouseOver: return blMouseOver;
    case bsDisabled: return blDisabled;
    default: return hasFocus() ? blFocus : blNormal;
  }
}

// A latched button keeps the bevel of a held one, also under the pointer, so a
// toggle shows at a glance that it is on.
void TSDSpeedButton::PaintBody(TCanvas& canvas, const TRect& rect, TColor face, TColor line) const {
  const bool pressed = state_ == bsDown || down_, disabled = state_ == bsDisabled;
  if (roundRectSize_ != 0)
    DrawRoundFrame(canvas, rect, face, line, line, pressed, false, false, disabled, roundRectSize_);
  else
    DrawFlatFrame(canvas, rect, face, line, pressed, disabled, border_);
}

void TSDSpeedButton::Paint() {
  TCanvas& canvas = Canvas();
  ResetCanvas();
  FixStateForPaint();
  const TRect rect = ClientRect();
  const TSDButtonLook look = Look();
  const bool shifted = brightness_.Enabled();
  const TColor face = LookFace(Color(), look, brightness_, colors_);
  // With shading off, the outline uses a fixed offset from the face.
  const TColor line = ShiftBrightness(face, shifted ? brightness_.BorderLine() : kFixedBorderLine);
  canvas.Font.Assign(fonts_.Font(look));

  // The body is blended over the skin background, then the outline is redrawn on top so it is not
  // lightened with the body.
  if (const TCustomSDBackground* background = SkinBackground()) {
    PaintBodyOverBackground(canvas, *background, *this, brightness_, colors_,
                            [&](TCanvas& body) { PaintBody(body, rect, face, line); });
    // The outline at full strength.
    canvas.Pen.Color = line;
    canvas.Brush.Style = bsClear;
    if (roundRectSize_ != 0)
      canvas.RoundRect(rect, roundRectSize_, roundRectSize_);
    else
      border_.DrawBorder(canvas, rect, line);
  } else {
    // Without a background, the whole rectangle gets the non-client colour before the body is
    // drawn over it.
    canvas.Brush = {shifted ? ShiftBrightness(Color(), brightness_.NonClientArea()) : colors_.NonClientArea(), bsSolid};
    canvas.FillRect(rect);
    PaintBody(canvas, rect, face, line);
  }
  const bool held = state_ == bsDown || state_ == bsExclusive;
  PaintCaption(canvas, rect, held || down_ ? 1 : 0, held ? 1 : 0, state_);
  if (hasFocus()) PaintFocusMark(canvas, rect, line);
}

// A dotted outline two pixels inside the button's own, in its outline colour.
void TSDSpeedButton::PaintFocusMark(TCanvas& canvas, const TRect& rect, TColor line) const {
  constexpr int kInset = 2;
  const TRect mark = Rect(rect.left + kInset, rect.top + kInset, rect.right - kInset, rect.bottom - kInset);
  canvas.Pen = TPen{line, 1, psDot};
  canvas.Brush.Style = bsClear;
  if (roundRectSize_ != 0)
    canvas.RoundRect(mark, roundRectSize_, roundRectSize_);
  else
    canvas.Rectangle(mark);
}

}  // namespace lumaqi
