/*
 * Stores a Position clamped to 0..Max and paints a one-pixel BorderColor frame, a BackColor inside
 * and, from the left, a Color fill whose width FilledWidth scales by Position over Max; each
 * setter repaints only when a value changes.
 */
#include "controls/SDProgressBar.h"

#include <algorithm>

namespace lumaqi {

TSDProgressBar::TSDProgressBar(QWidget* parent) : TGraphicControl(parent) {
  resize(100, 12);
  SetColor(clNavy);
}

void TSDProgressBar::SetProgress(std::int64_t position, std::int64_t max) {
  // With a negative Max the upper bound becomes 0, so Position is stored as 0.
  const std::int64_t kept = std::clamp<std::int64_t>(position, 0, std::max<std::int64_t>(max, 0));
  if (kept == position_ && max == max_) return;
  position_ = kept;
  max_ = max;
  Invalidate();
}

// Computed in 64 bits: byte counts of a whole recitation overflow an int times the width.
int TSDProgressBar::FilledWidth() const {
  const int inner = std::max(0, Width() - 2);
  if (max_ <= 0) return 0;
  // Example: a width of 102 gives an inner width of 100, and 12 of 38 gives 1200 / 38 = 31 pixels,
  // truncated.
  return static_cast<int>(position_ * inner / max_);
}

void TSDProgressBar::SetBackColor(TColor color) {
  if (StoreIfChanged(backColor_, color)) Invalidate();
}

void TSDProgressBar::SetBorderColor(TColor color) {
  if (StoreIfChanged(borderColor_, color)) Invalidate();
}

void TSDProgressBar::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsSolid;
  const auto fill = [&canvas](const TRect& rect, TColor color) {
    canvas.Brush.Color = color;
    canvas.FillRect(rect);
  };
  fill(Rect(0, 0, Width(), Height()), borderColor_);
  fill(Rect(1, 1, Width() - 1, Height() - 1), backColor_);
  const int filled = FilledWidth();
  if (filled > 0) fill(Rect(1, 1, 1 + filled, Height() - 1), Color());
}

}  // namespace lumaqi
