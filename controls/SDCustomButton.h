#pragma once
// What the speed button and the push button have in common: the look sets,
// the background switch, and the caption, which is either a symbol code or a
// glyph picture beside the text.
#include <QPointer>

#include "controls/ButtonAccelerator.h"
#include "controls/ButtonGlyph.h"
#include "controls/ButtonLooks.h"
#include "controls/SDBackground.h"
#include "platform/qt/CustomControl.h"

namespace lumaqi {

class TSDCustomButton : public TCustomControl {
 public:
  TSDButtonBrightness& Brightness() { return brightness_; }
  TSDButtonColor& Colors() { return colors_; }
  TSDButtonFont& Fonts() { return fonts_; }

  // When false the skin background behind the button is ignored.
  bool EnabledBg() const { return enabledBg_; }
  void SetEnabledBg(bool enabled);

  const TBitmap& Glyph() const { return glyph_.Glyph(); }
  // A whole new picture; a strip sets NumGlyphs from its width.
  void SetGlyph(const TBitmap& picture) { glyph_.SetGlyph(picture); }
  // A picture loaded in place keeps NumGlyphs.
  void LoadGlyph(const TBitmap& picture) { glyph_.LoadGlyph(picture); }
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int count) { glyph_.SetNumGlyphs(count); }
  TSDButtonLayout Layout() const { return layout_; }
  void SetLayout(TSDButtonLayout layout);
  // -1 centres; smaller values are ignored.
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);

  TSDButtonState State() const { return state_; }

 protected:
  explicit TSDCustomButton(QWidget* parent);

  // Repaints after a look set changed.
  virtual void LooksChanged() { Invalidate(); }
  // Alt with the caption's accelerator was typed.
  virtual void AcceleratorPressed() = 0;
  void CaptionChanged() override;

  void HookLookSets();
  // The skin background to paint over, or nullptr to paint opaquely.
  const TCustomSDBackground* SkinBackground() const;
  // Pen and brush as new, since a symbol may have widened the pen last time.
  void ResetCanvas();
  // A symbol code is drawn moved by symbolShift; any other caption as glyph
  // and text moved by glyphShift, with the glyph image of glyphState.
  void PaintCaption(TCanvas& canvas, const TRect& rect, int symbolShift, int glyphShift, TSDButtonState glyphState);

  TSDButtonBrightness brightness_;
  TSDButtonColor colors_;
  TSDButtonFont fonts_;
  TButtonGlyph glyph_;
  TSDButtonState state_ = bsUp;

 private:
  bool enabledBg_ = true;
  TSDButtonLayout layout_ = lyGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  QPointer<QShortcut> accelerator_;
};

}  // namespace lumaqi
