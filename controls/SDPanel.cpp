/*
 * Implements a panel whose top edge can carry a tab with a slanted right side. Paint draws the
 * face (over the skin background or flat), then the border lines, then the centred caption, and
 * fires OnPaint last. Changes to the border, brightness and colour sets invalidate the panel and
 * fire OnChange. A movable panel drags itself with TDragMove, and the caption bar moves its whole
 * window, by the system where it can.
 */
#include "controls/SDPanel.h"

#include <QWindow>
#include <cmath>

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {

// The slanted edge of a tab runs over this many pixels to the right.
constexpr int kTabSlant = 8;
// A tab fitted to its caption is this much wider than the text.
constexpr int kTabTextPadding = 16;

// The rectangle is moved by dx, dy.
TRect Shifted(const TRect& rect, int dx, int dy) {
  return Rect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

void DrawLine(TCanvas& canvas, int x0, int y0, int x1, int y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

}  // namespace

void TDragMove::Start(QWidget& target, QPoint pointer) {
  target_ = &target;
  grab_ = pointer;
  // The pointer is recorded in screen coordinates together with the target's position at the
  // press.
  origin_ = target.pos();
}

void TDragMove::Follow(QPoint pointer) {
  // Example: origin (100,50), grab (300,200), pointer (310,195) moves the target to (110,45).
  if (target_) target_->move(origin_ + pointer - grab_);
}

TCustomSDPanel::TCustomSDPanel(QWidget* parent) : TCustomControl(parent) {
  border_.OnChange = [this] { Changed(); };
  brightness_.OnChange = [this] { Changed(); };
  colors_.OnChange = [this] { Changed(); };
}

void TCustomSDPanel::Changed() {
  Invalidate();
  Fire(OnChange);
}

void TCustomSDPanel::SetBorder(const TSDBorder& border) {
  border_.SetLeft(border.Left());
  border_.SetRight(border.Right());
  border_.SetTop(border.Top());
  border_.SetBottom(border.Bottom());
  // Invalidate is called once after the four sides have been copied.
  Invalidate();
}

void TCustomSDPanel::SetEnabledBg(bool on) {
  enabledBg_ = on;
  Invalidate();
}

void TCustomSDPanel::SetTabWidth(int width) {
  if (StoreIfChanged(tabWidth_, width)) Invalidate();
}

void TCustomSDPanel::SetTabHeight(int height) {
  if (StoreIfChanged(tabHeight_, height)) Invalidate();
}

// The background under a panel changes with its size and place.
void TCustomSDPanel::Resize() {
  TCustomControl::Resize();
  Invalidate();
}

// A move changes which part of the skin background lies under the panel.
void TCustomSDPanel::moveEvent(QMoveEvent*) { Invalidate(); }

void TCustomSDPanel::ColorChanged() {
  const TColor color = Color();
  // Each fixed colour is Color shifted by its brightness offset; the base ColorChanged runs last.
  colors_.SetNormal(ShiftBrightness(color, brightness_.Normal()));
  colors_.SetDisabled(ShiftBrightness(color, brightness_.Disabled()));
  colors_.SetNonClientArea(ShiftBrightness(color, brightness_.NonClientArea()));
  colors_.SetBorderLine(ShiftBrightness(color, brightness_.BorderLine()));
  TCustomControl::ColorChanged();
}

// A movable panel is held by the window system as by its caption: the press
// and the moves that follow drag it and reach no mouse events.
void TCustomSDPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (moveable_ && button == mbLeft) {
    // A press on a movable panel starts the drag and does not reach the base MouseDown.
    drag_.Start(*this, PointerOnScreen(x, y));
    return;
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomSDPanel::MouseMove(TShiftState shift, int x, int y) {
  if (drag_.Active()) {
    drag_.Follow(PointerOnScreen(x, y));
    return;
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomSDPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Only the left release ends the drag; other buttons go to the base.
  if (drag_.Active() && button == mbLeft) {
    drag_.Stop();
    return;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

int TCustomSDPanel::TabWidthInPixels() {
  // A negative width fits the tab to its caption (text 40 px wide gives 56); 0 means no tab.
  if (tabWidth_ >= 0) return tabWidth_;
  return Canvas().TextWidth(Caption()) + kTabTextPadding;
}

void TCustomSDPanel::Paint() {
  const int tabWidth = TabWidthInPixels();
  const TCustomSDBackground* background = enabledBg_ ? FindSkinBackground(this) : nullptr;
  if (background != nullptr)
    PaintSkinFace(*background, tabWidth);
  else
    PaintFlatFace(tabWidth);
  PaintBorderLines(tabWidth);
  PaintCaption(tabWidth);
  // OnPaint fires after the panel's own drawing, so handlers draw on top of it.
  Fire(OnPaint);
}

// The background under the panel, the tab and the body in the Normal offset,
// the strip beside the tab and above its slanted edge in NonClientArea.
void TCustomSDPanel::PaintSkinFace(const TCustomSDBackground& background, int w) {
  TCanvas& canvas = Canvas();
  const TRect c = ClientRect();
  // source is the client rectangle in background coordinates; each destination is shifted by its
  // origin to pick the matching background part.
  const TRect source = MapRectFromControl(background, *this, c);
  const auto part = [&](const TRect& dest, int offset) {
    PaintBackgroundPart(background, canvas, dest, Shifted(dest, source.left, source.top), offset);
  };
  if (w == 0) {
    part(c, brightness_.Normal());
    return;
  }
  const int L = c.left, T = c.top, R = c.right, B = c.bottom, h = tabHeight_;
  // The tab and its slant band get Normal; the strip beside them, and a column-by-column triangle
  // above the slant, get NonClientArea.
  part(Rect(L, T, L + w + kTabSlant, T + h), brightness_.Normal());
  part(Rect(L + w + kTabSlant, T, R, T + h), brightness_.NonClientArea());
  for (int k = 0; k < kTabSlant; ++k) {
    // Column k is covered down to round(h*(k+1)/8); with h = 16 the depths are 2, 4, up to 16.
    const int depth = int(std::nearbyint(double(h) * (k + 1) / kTabSlant));
    part(Rect(L + w + k, T, L + w + k + 1, T + depth), brightness_.NonClientArea());
  }
  part(Rect(L, T + h, R, B), brightness_.Normal());
}

void TCustomSDPanel::PaintFlatFace(int w) {
  TCanvas& canvas = Canvas();
  const bool shaded = brightness_.Enabled();
  const TColor color = Color();
  TColor face, beside;
  if (shaded) {
    // A disabled panel uses the Disabled offset for its face.
    face = ShiftBrightness(color, Enabled() ? brightness_.Normal() : brightness_.Disabled());
    beside = ShiftBrightness(color, brightness_.NonClientArea());
  } else {
    face = Enabled() ? colors_.Normal() : colors_.Disabled();
    beside = colors_.NonClientArea();
  }
  canvas.Pen = TPen{face, 1, psSolid};
  canvas.Brush = TBrush{face, bsSolid};
  const TRect c = ClientRect();
  if (w == 0) {
    canvas.FillRect(c);
    return;
  }
  const int L = c.left, T = c.top, R = c.right, B = c.bottom, h = tabHeight_;
  // Tab and body are drawn as one outline; the second polygon then covers the area right of the
  // slant above the body in the beside colour.
  canvas.Polygon({{L, T}, {L + w, T}, {L + w + kTabSlant, T + h}, {R, T + h}, {R, B}, {L, B}});
  canvas.Pen = TPen{beside, 1, psSolid};
  canvas.Brush = TBrush{beside, bsSolid};
  canvas.Polygon({{L + w, T}, {L + w + kTabSlant, T + h}, {R, T + h}, {R, T}});
}

void TCustomSDPanel::PaintBorderLines(int w) {
  TCanvas& canvas = Canvas();
  const TColor line =
      brightness_.Enabled() ? ShiftBrightness(Color(), brightness_.BorderLine()) : colors_.BorderLine();
  canvas.Pen = TPen{line, 1, psSolid};
  const TRect c = ClientRect();
  const int L = c.left, T = c.top, R = c.right, B = c.bottom;
  // With a tab, the side lines start below it.
  const int bodyTop = w == 0 ? T : T + tabHeight_;
  if (border_.Top()) {
    if (w == 0)
      DrawLine(canvas, L, T, R, T);
    else
      canvas.Polyline({{L, T}, {L + w, T}, {L + w + kTabSlant, bodyTop}, {R, bodyTop}});
  }
  // The right and bottom lines use R-1 and B-1 so they fall inside the client rectangle.
  if (border_.Right()) DrawLine(canvas, R - 1, bodyTop, R - 1, B);
  if (border_.Bottom()) DrawLine(canvas, L, B - 1, R, B - 1);
  if (border_.Left()) DrawLine(canvas, L, T, L, B);
}

void TCustomSDPanel::PaintCaption(int w) {
  if (Caption().empty()) return;
  TCanvas& canvas = Canvas();
  // The caption is centred in the tab between x = kTabSlant and w, or in the whole panel when
  // there is no tab.
  const TRect box = w == 0 ? ClientRect() : Rect(kTabSlant, 0, w, tabHeight_);
  const TSize text = canvas.TextExtent(Caption());
  canvas.Brush.Style = bsClear;
  canvas.TextOut(box.left + (box.Width() - text.cx) / 2, box.top + (box.Height() - text.cy) / 2, Caption());
}

// The system move needs a window system that offers it; the offscreen
// platform and some X11 window managers do not, and then the bar moves the
// window itself while the button is held.
void TSDPanelCaption::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomSDPanel::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  QWidget& owner = *window();
  QWindow* handle = owner.windowHandle();
  // startSystemMove returns true when the window system takes over the move.
  if (handle != nullptr && handle->startSystemMove()) return;
  // The fallback drags the top-level window itself from the pointer's screen position.
  Drag().Start(owner, PointerOnScreen(x, y));
}

}  // namespace lumaqi
