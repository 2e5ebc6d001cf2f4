/*
 * Lays out two arrow buttons at the bar's ends and a thumb on the track between them, and turns
 * presses into Position changes. Every layout or value setter ends in UpdateThumb, which sizes the
 * thumb from Range and places it from Position through Placement, then repaints. Steps by the user
 * go through ChangePosition, which fires OnChange with the distance, while a thumb drag sets
 * Position from the thumb's pixel offset. One QTimer drives press-and-hold repeat for both arrows
 * and the track; forward_ and trackPress_ choose the direction and the step.
 */
#include "controls/SDScrollBar.h"

#include <algorithm>
#include <cmath>

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {

// StopRepeat restores the first delay, so each new press waits 200 ms before the 10 ms steps
// begin.
constexpr int kFirstRepeatMs = 200;
constexpr int kNextRepeatMs = 10;
// A proportional thumb is at least this long and leaves at least this much track.
constexpr int kMinThumb = 10;
// Offset of the arrows' disabled caption colour from the bar's Color.
constexpr int kDisabledText = -50;

// To the nearest integer, an exact half to the even neighbour.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// Half-open: a point on the right or bottom edge is outside.
bool Contains(const TRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// A negative amount shrinks the rectangle; the thumb's inside is painted this way so its outline
// stays visible.
TRect Inflated(const TRect& rect, int by) {
  return Rect(rect.left - by, rect.top - by, rect.right + by, rect.bottom + by);
}

void DrawLine(TCanvas& canvas, int x0, int y0, int x1, int y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

}  // namespace

TCustomSDScrollBar::TCustomSDScrollBar(QWidget* parent)
    : TCustomSDPanel(parent), first_(new TSDSpeedButton(this)), second_(new TSDSpeedButton(this)) {
  resize(18, 100);
  // Border, brightness and colour changes on the bar are passed on to the arrows' sides and
  // outline.
  Border().OnChange = [this] { SyncButtons(); };
  brightness_.OnChange = [this] { SyncButtons(); };
  colors_.OnChange = [this] { SyncButtons(); };
  for (TSDSpeedButton* arrow : {first_, second_}) {
    arrow->SetColor(ShiftBrightness(Color(), brightness_.Button()));
    // The arrow receives its own release, so the repeat is stopped here rather than in the bar's
    // MouseUp.
    arrow->OnMouseUp = [this](TMouseButton, TShiftState, int, int) { StopRepeat(); };
  }
  first_->OnMouseDown = [this](TMouseButton button, TShiftState, int, int) { ArrowPressed(button, false); };
  second_->OnMouseDown = [this](TMouseButton button, TShiftState, int, int) { ArrowPressed(button, true); };
  // A click steps once by SmallChange and fires nothing at the end of the range; holding the arrow
  // also starts the repeat through ArrowPressed.
  first_->OnClick = [this] {
    if (position_ > minValue_) ChangePosition(std::max(position_ - smallChange_, minValue_));
  };
  second_->OnClick = [this] {
    if (position_ < maxValue_) ChangePosition(std::min(position_ + smallChange_, maxValue_));
  };
  SetArrowCaptions();
  repeatTimer_.setInterval(kFirstRepeatMs);
  QObject::connect(&repeatTimer_, &QTimer::timeout, [this] { RepeatTimerTimer(); });
  // Lays out the arrows and computes the track and thumb before the first paint.
  Resize();
}

void TCustomSDScrollBar::SetPosition(int position) {
  // Unlike MoveTo, out-of-range values are dropped rather than clamped.
  if (position == position_ || position < minValue_ || position > maxValue_) return;
  position_ = position;
  UpdateThumb();
}

void TCustomSDScrollBar::SetMinValue(int value) {
  // MinValue must stay below MaxValue. Position is not moved into the new range.
  if (value == minValue_ || value >= maxValue_) return;
  minValue_ = value;
  UpdateThumb();
}

void TCustomSDScrollBar::SetMaxValue(int value) {
  if (value == maxValue_ || value <= minValue_) return;
  maxValue_ = value;
  UpdateThumb();
}

void TCustomSDScrollBar::SetRange(int range) {
  if (StoreIfChanged(range_, range)) UpdateThumb();
}

void TCustomSDScrollBar::SetFixBar(bool fixed) {
  if (StoreIfChanged(fixBar_, fixed)) UpdateThumb();
}

void TCustomSDScrollBar::SetButtonWidth(int width) {
  if (StoreIfChanged(buttonWidth_, width)) Resize();
}

void TCustomSDScrollBar::SetOrientation(TSDScrollBarStyle orientation) {
  if (!StoreIfChanged(orientation_, orientation)) return;
  // Swaps the sides so the long one runs along the new orientation: an 18 by 100 bar turned
  // horizontal becomes 100 by 18.
  if (Vertical() ? height() < width() : width() < height()) resize(height(), width());
  SetArrowCaptions();
  Resize();
}

void TCustomSDScrollBar::SetArrowCaptions() {
  first_->SetCaption(Vertical() ? "/\\" : "<~");
  second_->SetCaption(Vertical() ? "\\/" : "~>");
}

void TCustomSDScrollBar::Resize() {
  TCustomSDPanel::Resize();
  const int w = width(), h = height(), bw = buttonWidth_;
  if (Vertical()) {
    first_->SetBounds(0, 0, w, bw);
    second_->SetBounds(0, h - bw, w, bw);
    // The track overlaps each arrow by one pixel: a height of 100 with 16-pixel buttons gives 70.
    trackLength_ = h - 2 * bw + 2;
  } else {
    first_->SetBounds(0, 0, bw, h);
    second_->SetBounds(w - bw, 0, bw, h);
    trackLength_ = w - 2 * bw + 2;
  }
  UpdateThumb();
}

// Placement divides by MaxValue; a MaxValue of 0 or less (possible with a
// negative MinValue) places the thumb at the start instead of failing.
int TCustomSDScrollBar::Placement(int position, int length) const {
  if (maxValue_ <= 0) return 0;
  // Example: position 50 of 100 on a 70-pixel track with an 18-pixel thumb gives 0.5 × 52 = 26.
  return RoundHalfEven(double(position) / maxValue_ * (trackLength_ - length));
}

void TCustomSDScrollBar::PlaceThumb(int start, int length) {
  thumb_ = Vertical() ? Bounds(0, start, width(), length) : Bounds(start, 0, length, height());
}

void TCustomSDScrollBar::UpdateThumb() {
  int length = ShortSide();
  if (!fixBar_) {
    // Proportional thumb: Range 20 of MaxValue 100 on a 70-pixel track gives 14, raised to at
    // least kMinThumb and capped so kMinThumb of track remains beyond the buttons.
    const double share = maxValue_ > 0 ? double(range_) / maxValue_ : 0.0;
    length = std::max(RoundHalfEven(share * trackLength_), kMinThumb);
    length = std::min(length, LongSide() - 2 * buttonWidth_ - kMinThumb);
  }
  // The -1 starts the thumb on the first arrow's last pixel, matching the overlap counted in
  // trackLength_.
  PlaceThumb(Placement(position_, length) + buttonWidth_ - 1, length);
  Repaint();
}

// Every change the user makes goes through here; OnChange reports the
// distance, also when it is 0 (a repeat step at the end of the track).
void TCustomSDScrollBar::MoveTo(int position) {
  if (maxValue_ < minValue_) return;
  position = std::clamp(position, minValue_, maxValue_);
  if (position != position_) ChangePosition(position);
}

void TCustomSDScrollBar::ChangePosition(int position) {
  const int old = position_;
  position_ = position;
  UpdateThumb();
  // OnChange is optional; distance is new minus old and may be 0 when a repeat step lands where it
  // already was.
  if (OnChange) OnChange(this, position_ - old);
}

void TCustomSDScrollBar::SyncButtons() {
  TSDBorder& border = Border();
  TSDBorder& first = first_->Border();
  TSDBorder& second = second_->Border();
  if (Vertical()) {
    // The arrows take the sides that run along the bar; each also takes the end it sits at.
    first.SetLeft(border.Left());
    first.SetRight(border.Right());
    first.SetTop(border.Top());
    second.SetLeft(border.Left());
    second.SetRight(border.Right());
    second.SetBottom(border.Bottom());
  } else {
    first.SetTop(border.Top());
    first.SetBottom(border.Bottom());
    first.SetLeft(border.Left());
    second.SetTop(border.Top());
    second.SetBottom(border.Bottom());
    second.SetRight(border.Right());
  }
  first_->Brightness().SetBorderLine(brightness_.BorderLine());
  second_->Brightness().SetBorderLine(brightness_.BorderLine());
  Invalidate();
}

void TCustomSDScrollBar::ColorChanged() {
  const TColor color = Color();
  // Fixed colours are recomputed from the new Color and current offsets; each store that changes a
  // value fires colors_.OnChange and so SyncButtons.
  colors_.SetButton(ShiftBrightness(color, brightness_.Button()));
  colors_.SetBar(ShiftBrightness(color, brightness_.Bar()));
  colors_.SetBackground(ShiftBrightness(color, brightness_.Background()));
  colors_.SetBorderLine(ShiftBrightness(color, brightness_.BorderLine()));
  for (TSDSpeedButton* arrow : {first_, second_}) {
    if (brightness_.Enabled()) {
      arrow->SetColor(ShiftBrightness(color, brightness_.Button()));
      arrow->Brightness().SetBorderLine(brightness_.BorderLine());
    } else {
      arrow->SetColor(colors_.Button());
    }
    // The arrows' disabled caption is the bar's Color lowered by 50.
    arrow->Fonts().Disabled().SetColor(ShiftBrightness(color, kDisabledText));
    arrow->Invalidate();
  }
  Invalidate();
  TCustomSDPanel::ColorChanged();
}

// A bar disabled in the middle of a drag or a repeat gets no release, so
// both end here.
void TCustomSDScrollBar::EnabledChanged() {
  first_->SetEnabled(Enabled());
  second_->SetEnabled(Enabled());
  if (!Enabled()) {
    StopRepeat();
    repeatStarted_ = false;
    dragging_ = false;
  }
  Invalidate();
}

void TCustomSDScrollBar::Paint() {
  // The arrows are child widgets, so they are invalidated to repaint along with the bar.
  first_->Invalidate();
  second_->Invalidate();
  TCanvas& canvas = Canvas();
  const TCustomSDBackground* background = EnabledBg() ? FindSkinBackground(this) : nullptr;
  const bool shaded = brightness_.Enabled();
  const TColor fill = shaded ? ShiftBrightness(Color(), brightness_.Background()) : colors_.Background();
  const TColor line = shaded ? ShiftBrightness(Color(), brightness_.BorderLine()) : colors_.BorderLine();
  const TRect c = ClientRect();
  if (background != nullptr) {
    // With shading the background is lightened by the Background offset; without it the fixed
    // Background colour is applied at offset 0.
    PaintBackgroundUnder(*background, *this, canvas, c, shaded ? brightness_.Background() : 0,
                         shaded ? clNone : colors_.Background());
  } else {
    canvas.Brush = TBrush{fill, bsSolid};
    canvas.FillRect(c);
  }
  // The sides across the bar belong to the arrow buttons.
  canvas.Pen = TPen{line, 1, psSolid};
  const TSDBorder& border = Border();
  if (Vertical()) {
    if (border.Left()) DrawLine(canvas, c.left, c.top, c.left, c.bottom);
    if (border.Right()) DrawLine(canvas, c.right - 1, c.top, c.right - 1, c.bottom);
  } else {
    if (border.Top()) DrawLine(canvas, c.left, c.top, c.right, c.top);
    if (border.Bottom()) DrawLine(canvas, c.left, c.bottom - 1, c.right, c.bottom - 1);
  }
  // A disabled bar shows no thumb.
  if (Enabled()) PaintThumb(background, line);
}

void TCustomSDScrollBar::PaintThumb(const TCustomSDBackground* background, TColor line) {
  TCanvas& canvas = Canvas();
  const bool shaded = brightness_.Enabled();
  canvas.Pen = TPen{line, 1, psSolid};
  if (background == nullptr) {
    canvas.Brush = TBrush{shaded ? ShiftBrightness(Color(), brightness_.Bar()) : colors_.Bar(), bsSolid};
    canvas.Rectangle(thumb_);
    return;
  }
  // Over a background only the outline is drawn solid; the inside, shrunk by one pixel, is taken
  // from the background at the Bar shade.
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(thumb_);
  PaintBackgroundUnder(*background, *this, canvas, Inflated(thumb_, -1), shaded ? brightness_.Bar() : 0,
                       shaded ? clNone : colors_.Bar());
}

void TCustomSDScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const int at = Along(x, y);
  // grabOffset_ keeps the pointer's place within the thumb for MouseMove. The press returns
  // without reaching the panel's handler.
  if (button == mbLeft && Contains(thumb_, x, y)) {
    dragging_ = true;
    grabOffset_ = at - ThumbStart();
    return;
  }
  if (button == mbLeft) {
    // A release before the first timer tick leaves Click to move one page; later ticks page
    // repeatedly towards pressAt_.
    trackPress_ = true;
    pressAt_ = at;
    forward_ = at > ThumbStart();
    repeatTimer_.start();
  }
  TCustomSDPanel::MouseDown(button, shift, x, y);
}

// The thumb follows the pointer pixel by pixel; Position moves in whole steps.
void TCustomSDScrollBar::MouseMove(TShiftState shift, int x, int y) {
  if (dragging_) {
    const int start = Along(x, y) - grabOffset_;
    const int length = ThumbLength();
    const int span = trackLength_ - length;
    // The thumb moves only while it stays between the arrows, with two pixels of overlap allowed,
    // and while the track is longer than the thumb; otherwise it stays put.
    if (start + length - 2 <= LongSide() - buttonWidth_ && start >= buttonWidth_ && span > 0) {
      PlaceThumb(start, length);
      // The product is exact in integers; the quotient rounds like the placement.
      const long long product = (long long)(start - buttonWidth_) * maxValue_;
      const long long p = std::llrint(double(product) / span);
      const int position = int(std::clamp<long long>(p, minValue_, maxValue_));
      if (position != position_) {
        const int old = position_;
        position_ = position;
        // Fired directly rather than through ChangePosition so the thumb stays under the pointer
        // instead of snapping to its placement.
        if (OnChange) OnChange(this, position_ - old);
      }
      Repaint();
    }
  }
  TCustomSDPanel::MouseMove(shift, x, y);
}

void TCustomSDScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  repeatStarted_ = false;
  StopRepeat();
  if (dragging_) {
    // On release the thumb snaps to the placement of the final Position.
    UpdateThumb();
    dragging_ = false;
  }
  TCustomSDPanel::MouseUp(button, shift, x, y);
}

// A short click on the track moves one page towards the click; a release
// after a drag or after the repeat took over adds nothing.
void TCustomSDScrollBar::Click() {
  if (dragging_ || repeatStarted_) return;
  // Example: a press at 80 with the thumb starting at 41 pages forward, by LargeChange up to
  // MaxValue.
  const bool forward = pressAt_ > ThumbStart();
  const int position =
      forward ? std::min(position_ + largeChange_, maxValue_) : std::max(position_ - largeChange_, minValue_);
  if (position != position_) ChangePosition(position);
  TCustomSDPanel::Click();
}

void TCustomSDScrollBar::ArrowPressed(TMouseButton button, bool forward) {
  if (button != mbLeft) return;
  // Arrow repeats step by SmallChange and ignore pressAt_, running to the end of the range.
  trackPress_ = false;
  forward_ = forward;
  repeatTimer_.start();
}

void TCustomSDScrollBar::StopRepeat() {
  repeatTimer_.stop();
  repeatTimer_.setInterval(kFirstRepeatMs);
}

// A track press pages until the thumb reaches the pointer; an arrow steps
// until the end of the range.
void TCustomSDScrollBar::RepeatTimerTimer() {
  // Once the repeat has taken over a track press, the release's Click adds no extra page.
  if (trackPress_) repeatStarted_ = true;
  const int step = trackPress_ ? largeChange_ : smallChange_;
  const int length = ThumbLength();
  int position;
  bool stop;
  if (forward_) {
    position = std::min(position_ + step, maxValue_);
    // Example: press at 80, step 5, track 70, thumb 18: position 85 ends at 44 + 16 + 18 = 78,
    // position 90 at 47 + 34 = 81, so the repeat stops after reaching 90.
    stop = position == maxValue_ ||
           (trackPress_ && Placement(position, length) + buttonWidth_ + length > pressAt_);
  } else {
    position = std::max(position_ - step, minValue_);
    stop = position == minValue_ || (trackPress_ && Placement(position, length) + buttonWidth_ < pressAt_);
  }
  // The last step is still applied when the repeat stops, and OnChange fires even if Position did
  // not change.
  ChangePosition(position);
  if (stop)
    StopRepeat();
  else
    repeatTimer_.setInterval(kNextRepeatMs);
}

}  // namespace lumaqi
