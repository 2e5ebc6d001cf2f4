/*
 * Implements the notifying look sets of the skinned buttons and the painters that draw their
 * bodies. TSDButtonFont routes each font's change to one OnChange, and batches bulk changes into a
 * single notification. LookFace picks a look's face colour. PaintBodyOverBackground blends a
 * painted body with the background behind the control. DrawFlatFrame and DrawRoundFrame paint
 * rectangular and rounded bodies with a two-ring bevel.
 */
#include "controls/ButtonLooks.h"

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {

// Both painters draw this many rings, each inset one more pixel.
constexpr int kBevelRings = 2;
constexpr int kBodyBlendPercent = 50;

// Ring i (1 or 2) of the bevel: the lit and the shaded shade of the face.
TColor LitShade(TColor face, int ring) { return ShiftBrightness(face, 20 - 4 * ring); }
// Ring 1 gives +16 lit and -12 dark, ring 2 +12 and -16, so the lit edge fades inward while the
// dark edge deepens.
TColor DarkShade(TColor face, int ring) { return ShiftBrightness(face, -8 - 4 * ring); }

TRect Inset(const TRect& rect, int by) { return Rect(rect.left + by, rect.top + by, rect.right - by, rect.bottom - by); }

// Flags in the order left, top, right, bottom.
TSDBorder Sides(bool first, bool second, bool third, bool fourth) {
  TSDBorder sides;
  sides.SetLeft(first);
  sides.SetTop(second);
  sides.SetRight(third);
  sides.SetBottom(fourth);
  return sides;
}

}  // namespace

TSDButtonFont::TSDButtonFont() {
  // The handlers hold this, so a copied set would notify the original; that is why copying is
  // deleted.
  for (TFont& font : fonts_) font.OnChange = [this] { FontChanged(); };
}

void TSDButtonFont::FontChanged() {
  if (!batching_) Fire(OnChange);
}

template <class Step>
void TSDButtonFont::Batch(Step step) {
  // Per-font notifications are held back during the step, and one OnChange fires after it even if
  // nothing changed.
  batching_ = true;
  step();
  batching_ = false;
  Fire(OnChange);
}

void TSDButtonFont::AssignAll(const TFont& font) {
  Batch([&] {
    for (TFont& each : fonts_) each.Assign(font);
  });
}

void TSDButtonFont::DeriveFontColors(TColor color) {
  Batch([&] {
    fonts_[blNormal].SetColor(ShiftBrightness(color, -160));
    fonts_[blDown].SetColor(ShiftBrightness(color, -160));
    fonts_[blMouseOver].SetColor(ShiftBrightness(color, -180));
    fonts_[blFocus].SetColor(ShiftBrightness(color, -180));
    fonts_[blDisabled].SetColor(ShiftBrightness(color, -16));
  });
}

void TSDButtonColor::DeriveFromColor(TColor color) {
  // Fields are written directly, bypassing Store, so OnChange fires exactly once, even when
  // nothing changed.
  values_[blNormal] = color;
  values_[blDown] = ShiftBrightness(color, -8);
  values_[blMouseOver] = ShiftBrightness(color, 8);
  values_[blDisabled] = color;
  values_[blFocus] = ShiftBrightness(color, -8);
  nonClientArea_ = color;
  borderLine_ = ShiftBrightness(color, -100);
  borderLineDefault_ = ShiftBrightness(color, -125);
  Fire(OnChange);
}

TColor LookFace(TColor color, TSDButtonLook look, const TSDButtonBrightness& brightness, const TSDButtonColor& colors) {
  // Grey with MouseOver offset 16 gives grey 16 lighter; with brightness off, the fixed MouseOver
  // colour is used and color is ignored.
  return brightness.Enabled() ? ShiftBrightness(color, brightness.Value(look)) : colors.Value(look);
}

void PaintBodyOverBackground(TCanvas& canvas, const TCustomSDBackground& background, const QWidget& control,
                             const TSDButtonBrightness& brightness, const TSDButtonColor& colors,
                             const std::function<void(TCanvas&)>& paintBody) {
  const TRect rect = Rect(0, 0, control.width(), control.height());
  // The part of the background lying behind the control, so the body blends with what is under it.
  const TRect source = MapRectFromControl(background, control, rect);
  TBitmap under(rect.Width(), rect.Height());
  if (brightness.Enabled())
    PaintBackgroundPart(background, under.Canvas(), rect, source, brightness.NonClientArea());
  else
    PaintBackgroundPart(background, under.Canvas(), rect, source, 0, colors.NonClientArea());
  TBitmap body;
  // The body goes onto a copy so the blend mixes it with the untouched background.
  body.Assign(under);
  paintBody(body.Canvas());
  BlendBitmaps(under, body, kBodyBlendPercent);
  canvas.Draw(0, 0, under);
}

void DrawFlatFrame(TCanvas& canvas, const TRect& rect, TColor face, TColor line, bool pressed, bool disabled,
                   const TSDBorder& border) {
  canvas.Pen.Color = line;
  canvas.Brush = {face, bsSolid};
  canvas.FillRect(rect);
  // The outline comes first; the bevel rings sit inside it.
  border.DrawBorder(canvas, rect, line);
  if (disabled) return;
  // Only sides the border draws get bevel: upper-left sides take the lit shade and lower-right the
  // dark, swapped when pressed.
  const TSDBorder upperLeft = Sides(border.Left(), border.Top(), false, false);
  const TSDBorder lowerRight = Sides(false, false, border.Right(), border.Bottom());
  for (int ring = 1; ring <= kBevelRings; ++ring)
    upperLeft.DrawBorder(canvas, Inset(rect, ring), pressed ? DarkShade(face, ring) : LitShade(face, ring));
  for (int ring = 1; ring <= kBevelRings; ++ring)
    lowerRight.DrawBorder(canvas, Inset(rect, ring), pressed ? LitShade(face, ring) : DarkShade(face, ring));
}

void DrawRoundFrame(TCanvas& canvas, const TRect& rect, TColor face, TColor line, TColor defaultLine, bool pressed,
                    bool /*focused*/, bool isDefault, bool disabled, int size) {
  canvas.Pen.Color = isDefault ? defaultLine : line;
  canvas.Brush = {face, bsSolid};
  canvas.RoundRect(rect, size, size);
  if (disabled) return;
  const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // A clear brush so the inset rounded rectangles add outlines only.
  canvas.Brush.Style = bsClear;
  // Each half of the bevel is the inset outlines clipped to one triangle.
  const auto bevel = [&](const std::vector<TPoint>& triangle, bool lit) {
    canvas.SetClipPolygon(triangle);
    for (int ring = 1; ring <= kBevelRings; ++ring) {
      canvas.Pen.Color = lit ? LitShade(face, ring) : DarkShade(face, ring);
      canvas.RoundRect(Inset(rect, ring), size, size);
    }
  };
  // The two triangles split the frame along its top-right to bottom-left diagonal.
  bevel({{l + 1, t + 1}, {r - 1, t + 1}, {l + 1, b - 1}}, !pressed);
  bevel({{r - 1, t + 1}, {l + 1, b - 1}, {r - 1, b - 1}}, pressed);
  // Without this, later drawing on the canvas would stay confined to the last triangle.
  canvas.ClearClip();
}

}  // namespace lumaqi
