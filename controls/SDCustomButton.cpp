/*
 * Holds what the push and speed buttons share: each of the three look sets calls LooksChanged on
 * change, and a glyph change refreshes the glyph's face colour and invalidates. Caption changes
 * rebuild the accelerator shortcut, and PaintCaption draws either a symbol code or the glyph with
 * its text.
 */
#include "controls/SDCustomButton.h"

#include "controls/Symbols.h"

namespace lumaqi {

namespace {

constexpr int kSymbolSize = 3;

}  // namespace

TSDCustomButton::TSDCustomButton(QWidget* parent) : TCustomControl(parent) {
  HookLookSets();
  glyph_.OnChange = [this] {
    glyph_.SetFaceColor(Color());
    Invalidate();
  };
}

void TSDCustomButton::HookLookSets() {
  // One handler is shared by all three sets, so any change takes the same path through the virtual
  // LooksChanged.
  const TNotifyEvent changed = [this] { LooksChanged(); };
  brightness_.OnChange = changed;
  colors_.OnChange = changed;
  fonts_.OnChange = changed;
}

void TSDCustomButton::SetEnabledBg(bool enabled) {
  enabledBg_ = enabled;
  Invalidate();
}

void TSDCustomButton::SetLayout(TSDButtonLayout layout) {
  if (StoreIfChanged(layout_, layout)) Invalidate();
}

void TSDCustomButton::SetMargin(int margin) {
  // A margin below -1 is ignored and the old value stays.
  if (margin >= -1 && StoreIfChanged(margin_, margin)) Invalidate();
}

void TSDCustomButton::SetSpacing(int spacing) {
  if (StoreIfChanged(spacing_, spacing)) Invalidate();
}

void TSDCustomButton::CaptionChanged() {
  // The shortcut is rebuilt from each new caption, and an accelerator press is sent to the
  // subclass.
  UpdateAccelerator(*this, accelerator_, Caption(), [this] { AcceleratorPressed(); });
  Invalidate();
}

const TCustomSDBackground* TSDCustomButton::SkinBackground() const {
  return enabledBg_ ? FindSkinBackground(this) : nullptr;
}

void TSDCustomButton::ResetCanvas() {
  Canvas().Pen = TPen{};
  Canvas().Brush = TBrush{};
}

void TSDCustomButton::PaintCaption(TCanvas& canvas, const TRect& rect, int symbolShift, int glyphShift,
                                   TSDButtonState glyphState) {
  canvas.Brush.Style = bsClear;
  canvas.Pen.Color = canvas.Font.Color();
  // When the caption is a symbol code, DrawSymbol draws it and the glyph and text are skipped.
  if (DrawSymbol(canvas, rect, kSymbolSize, symbolShift, symbolShift, Caption())) return;
  // Right-to-left layout mirrors the glyph's placement.
  glyph_.Draw(canvas, rect, {glyphShift, glyphShift}, Caption(), layout_, margin_, spacing_, glyphState, true,
              layoutDirection() == Qt::RightToLeft);
}

}  // namespace lumaqi
