#pragma once
// What the skinned buttons share besides their captions: the per-look sets of
// fonts, brightness offsets and fixed colours, and the two body painters.
#include <QWidget>
#include <array>
#include <functional>

#include "controls/SDBackground.h"
#include "platform/base/SystemColors.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Font.h"
#include "platform/qt/Notify.h"

namespace lumaqi {

// The member of a look set that a button state selects (the property index).
enum TSDButtonLook { blNormal = 0, blDown = 1, blMouseOver = 2, blDisabled = 3, blFocus = 4 };

// Five fonts, one per look; assigning one copies it. Changing a font in place
// notifies as well, so a button repaints whichever way its fonts are set.
class TSDButtonFont {
 public:
  TSDButtonFont();
  TSDButtonFont(const TSDButtonFont&) = delete;
  TSDButtonFont& operator=(const TSDButtonFont&) = delete;

  TFont& Font(TSDButtonLook look) { return fonts_[look]; }
  const TFont& Font(TSDButtonLook look) const { return fonts_[look]; }
  void SetFont(TSDButtonLook look, const TFont& font) { fonts_[look].Assign(font); }

  TFont& Normal() { return fonts_[blNormal]; }
  TFont& Down() { return fonts_[blDown]; }
  TFont& MouseOver() { return fonts_[blMouseOver]; }
  TFont& Disabled() { return fonts_[blDisabled]; }
  TFont& Focus() { return fonts_[blFocus]; }

  // All five become copies of the font; one notification.
  void AssignAll(const TFont& font);
  // Font colours from a base colour: Normal and Down -160, MouseOver and
  // Focus -180, Disabled -16; one notification.
  void DeriveFontColors(TColor color);

  TNotifyEvent OnChange;

 private:
  template <class Step>
  void Batch(Step step);
  void FontChanged();

  std::array<TFont, 5> fonts_;
  bool batching_ = false;
};

// Signed lightness offsets from the button's Color, per look, and for the
// border lines. BorderLine and BorderLineDefault are plain stores.
class TSDButtonBrightness {
 public:
  int Value(TSDButtonLook look) const { return values_[look]; }
  void SetValue(TSDButtonLook look, int offset) { Store(values_[look], offset); }

  int Normal() const { return values_[blNormal]; }
  int Down() const { return values_[blDown]; }
  int MouseOver() const { return values_[blMouseOver]; }
  int Disabled() const { return values_[blDisabled]; }
  int Focus() const { return values_[blFocus]; }
  void SetNormal(int offset) { SetValue(blNormal, offset); }
  void SetDown(int offset) { SetValue(blDown, offset); }
  void SetMouseOver(int offset) { SetValue(blMouseOver, offset); }
  void SetDisabled(int offset) { SetValue(blDisabled, offset); }
  void SetFocus(int offset) { SetValue(blFocus, offset); }

  int NonClientArea() const { return nonClientArea_; }
  void SetNonClientArea(int offset) { Store(nonClientArea_, offset); }
  int BorderLine() const { return borderLine_; }
  void SetBorderLine(int offset) { borderLine_ = offset; }
  int BorderLineDefault() const { return borderLineDefault_; }
  void SetBorderLineDefault(int offset) { borderLineDefault_ = offset; }

  // When false the buttons take the fixed colours of their TSDButtonColor set.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { Store(enabled_, enabled); }

  TNotifyEvent OnChange;

 private:
  template <class T>
  void Store(T& field, T value) {
    if (StoreIfChanged(field, value)) Fire(OnChange);
  }

  std::array<int, 5> values_ = {0, -8, 16, 0, -8};
  int nonClientArea_ = 0;
  int borderLine_ = -100;
  int borderLineDefault_ = -125;
  bool enabled_ = true;
};

// Fixed colours per look, used while the brightness set is switched off.
// BorderLine and BorderLineDefault are plain stores.
class TSDButtonColor {
 public:
  TColor Value(TSDButtonLook look) const { return values_[look]; }
  void SetValue(TSDButtonLook look, TColor color) { Store(values_[look], color); }

  TColor Normal() const { return values_[blNormal]; }
  TColor Down() const { return values_[blDown]; }
  TColor MouseOver() const { return values_[blMouseOver]; }
  TColor Disabled() const { return values_[blDisabled]; }
  TColor Focus() const { return values_[blFocus]; }
  void SetNormal(TColor color) { SetValue(blNormal, color); }
  void SetDown(TColor color) { SetValue(blDown, color); }
  void SetMouseOver(TColor color) { SetValue(blMouseOver, color); }
  void SetDisabled(TColor color) { SetValue(blDisabled, color); }
  void SetFocus(TColor color) { SetValue(blFocus, color); }

  TColor NonClientArea() const { return nonClientArea_; }
  void SetNonClientArea(TColor color) { Store(nonClientArea_, color); }
  TColor BorderLine() const { return borderLine_; }
  void SetBorderLine(TColor color) { borderLine_ = color; }
  TColor BorderLineDefault() const { return borderLineDefault_; }
  void SetBorderLineDefault(TColor color) { borderLineDefault_ = color; }

  // All eight from one colour (Down -8, MouseOver +8, Focus -8, BorderLine
  // -100, BorderLineDefault -125, the rest the colour itself); one notification.
  void DeriveFromColor(TColor color);

  TNotifyEvent OnChange;

 private:
  void Store(TColor& field, TColor color) {
    if (StoreIfChanged(field, color)) Fire(OnChange);
  }

  std::array<TColor, 5> values_ = {clBtnFace, clBtnFace, clBtnFace, clBtnFace, clBtnFace};
  TColor nonClientArea_ = clBtnFace;
  TColor borderLine_ = clBlack;
  TColor borderLineDefault_ = clBlack;
};

// The offsets of the check box and radio button of the family.
class TSDButtonOptBrightness {
 public:
  int Background() const { return background_; }
  int Normal() const { return normal_; }
  int Disabled() const { return disabled_; }
  int Focus() const { return focus_; }
  void SetBackground(int offset) { Store(background_, offset); }
  void SetNormal(int offset) { Store(normal_, offset); }
  void SetDisabled(int offset) { Store(disabled_, offset); }
  void SetFocus(int offset) { Store(focus_, offset); }

  TNotifyEvent OnChange;

 private:
  void Store(int& field, int offset) {
    if (StoreIfChanged(field, offset)) Fire(OnChange);
  }

  int background_ = 0;
  int normal_ = 32;
  int disabled_ = 0;
  int focus_ = 64;
};

// The face colour of a look: Color shifted by the look's offset, or the
// look's fixed colour while the brightness set is switched off.
TColor LookFace(TColor color, TSDButtonLook look, const TSDButtonBrightness& brightness, const TSDButtonColor& colors);

// The body over the background behind the control at half strength: the
// background under the control (lightness moved by the NonClientArea offset,
// or tinted with the fixed NonClientArea colour while the brightness set is
// off), a copy with the body painted over it, the two blended 50:50.
void PaintBodyOverBackground(TCanvas& canvas, const TCustomSDBackground& background, const QWidget& control,
                             const TSDButtonBrightness& brightness, const TSDButtonColor& colors,
                             const std::function<void(TCanvas&)>& paintBody);

// A rectangular body: face filled, outline on the border's sides, and unless
// disabled two bevel rings inside, lit from the top-left (bottom-right when pressed).
void DrawFlatFrame(TCanvas& canvas, const TRect& rect, TColor face, TColor line, bool pressed, bool disabled,
                   const TSDBorder& border);

// A rounded body with corner ellipse size x size, outlined in the default
// line for a default button; unless disabled its bevel follows the outline,
// light on the upper-left half and dark on the lower-right (reversed when
// pressed). The focused flag does not change the drawing.
void DrawRoundFrame(TCanvas& canvas, const TRect& rect, TColor face, TColor line, TColor defaultLine, bool pressed,
                    bool focused, bool isDefault, bool disabled, int size);

}  // namespace lumaqi
