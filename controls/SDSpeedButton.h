#pragma once
// The skinned speed button: a windowed button that takes the focus only from
// Tab (never from a click), painted in five states from one Color plus brightness offsets, with a
// half-transparent body over the skin background behind it and a symbol or a
// glyph-and-text caption. Buttons of the same GroupIndex under one parent
// latch down one at a time. The click follows the release event. With the
// focus it takes the skin's focus look and a dotted outline inside its own,
// and Space or Enter click it.
#include "controls/SDCustomButton.h"

namespace lumaqi {

class TSDSpeedButton : public TSDCustomButton {
 public:
  explicit TSDSpeedButton(QWidget* parent = nullptr);

  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool allow);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group);
  // Only a button with a group can be down; a down button comes up by itself
  // only when AllowAllUp is set, else when another of its group goes down.
  bool Down() const { return down_; }
  void SetDown(bool down);

  TSDBorder& Border() { return border_; }
  // A flat button shows its hover look as soon as the pointer is over it.
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  // Corner ellipse of the rounded body; 0 draws a rectangle with Border's sides.
  int RoundRectSize() const { return roundRectSize_; }
  void SetRoundRectSize(int size);
  // The button paints every pixel either way; kept for the skin's sake.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void AcceleratorPressed() override;

 private:
  void FixStateForPaint();
  TSDButtonLook Look() const;
  // Inside the client area; the row just below it counts as inside.
  bool Inside(int x, int y) const { return x >= 0 && x < width() && y >= 0 && y <= height(); }
  bool UnderPointer(QPoint local) const;
  void TrackFlat(QPoint local);
  void AnnounceToGroup();
  void ReportDownChanged();
  void GroupButtonDown(int group, const TSDSpeedButton& announcer);
  void PaintBody(TCanvas& canvas, const TRect& rect, TColor face, TColor line) const;
  void PaintFocusMark(TCanvas& canvas, const TRect& rect, TColor line) const;

  bool allowAllUp_ = false;
  int groupIndex_ = 0;
  bool down_ = false;
  TSDBorder border_;
  bool flat_ = false;
  int roundRectSize_ = 0;
  bool transparent_ = true;

  bool dragging_ = false;  // left button pressed inside and not yet released
  bool tracking_ = false;  // the pointer was last found outside (flat tracking)
};

}  // namespace lumaqi
