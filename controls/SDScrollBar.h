#pragma once
// The skinned scroll bar: two arrow buttons at its ends, a track between them
// and a thumb on the track, drawn over the skin background behind it. It
// holds a Position between MinValue and MaxValue and reports every change the
// user makes through OnChange with the distance moved: arrow steps, page
// steps on the track, press-and-hold repeat (200 ms, then every 10 ms) and
// dragging the thumb.
#include <QTimer>
#include <functional>

#include "controls/SDPanel.h"
#include "controls/SDSpeedButton.h"

namespace lumaqi {

enum TSDScrollBarStyle { osVertical, osHorizontal };

class TCustomSDScrollBar;
// Distance is the new Position minus the old one.
using TSDScrollBarChange = std::function<void(TCustomSDScrollBar* sender, int distance)>;

// Fixed colours, used while the brightness set is not enabled.
class TSDScrollBarColor {
 public:
  TColor Button() const { return button_; }
  void SetButton(TColor color) { Store(button_, color); }
  TColor Bar() const { return bar_; }
  void SetBar(TColor color) { Store(bar_, color); }
  TColor Background() const { return background_; }
  void SetBackground(TColor color) { Store(background_, color); }
  TColor BorderLine() const { return borderLine_; }
  void SetBorderLine(TColor color) { Store(borderLine_, color); }

  TNotifyEvent OnChange;

 private:
  void Store(TColor& field, TColor color) {
    if (StoreIfChanged(field, color)) Fire(OnChange);
  }

  TColor button_ = clBlack;
  TColor bar_ = clBlack;
  TColor background_ = clBlack;
  TColor borderLine_ = clBlack;
};

// Lightness offsets of the bar's shades from its Color.
class TSDScrollBarBrightness {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { Store(enabled_, on); }
  int Button() const { return button_; }
  void SetButton(int offset) { Store(button_, offset); }
  int Bar() const { return bar_; }
  void SetBar(int offset) { Store(bar_, offset); }
  int Background() const { return background_; }
  void SetBackground(int offset) { Store(background_, offset); }
  int BorderLine() const { return borderLine_; }
  void SetBorderLine(int offset) { Store(borderLine_, offset); }

  TNotifyEvent OnChange;

 private:
  template <class T>
  void Store(T& field, T value) {
    if (StoreIfChanged(field, value)) Fire(OnChange);
  }

  bool enabled_ = true;
  int button_ = 0;
  int bar_ = -16;
  int background_ = 0;
  int borderLine_ = -100;
};

class TCustomSDScrollBar : public TCustomSDPanel {
 public:
  explicit TCustomSDScrollBar(QWidget* parent = nullptr);

  // The bar's own shading sets; they hide the panel's.
  TSDScrollBarBrightness& Brightness() { return brightness_; }
  TSDScrollBarColor& Colors() { return colors_; }

  int Position() const { return position_; }
  // Values outside MinValue..MaxValue are ignored. Never fires OnChange.
  void SetPosition(int position);
  // Moves the bar as the user does: clamped to MinValue..MaxValue, and
  // reported through OnChange when the position changed.
  void MoveTo(int position);
  int MinValue() const { return minValue_; }
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value);
  // The visible amount: the thumb's length relative to MaxValue.
  int Range() const { return range_; }
  void SetRange(int range);
  // A fixed bar is a square thumb as long as the bar is wide.
  bool FixBar() const { return fixBar_; }
  void SetFixBar(bool fixed);
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int width);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int step) { smallChange_ = step; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int step) { largeChange_ = step; }
  TSDScrollBarStyle Orientation() const { return orientation_; }
  void SetOrientation(TSDScrollBarStyle orientation);

  // The thumb in client coordinates, and the length of the track it runs on.
  TRect Thumb() const { return thumb_; }
  int TrackLength() const { return trackLength_; }
  TSDSpeedButton& FirstButton() { return *first_; }
  TSDSpeedButton& SecondButton() { return *second_; }
  // Runs between a press on the track or an arrow and its release.
  const QTimer& RepeatTimer() const { return repeatTimer_; }

  TSDScrollBarChange OnChange;

 protected:
  void Paint() override;
  void Resize() override;
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void ColorChanged() override;
  void EnabledChanged() override;
  // One step of the press-and-hold repeat.
  void RepeatTimerTimer();

 private:
  bool Vertical() const { return orientation_ == osVertical; }
  int LongSide() const { return Vertical() ? height() : width(); }
  int ShortSide() const { return Vertical() ? width() : height(); }
  int Along(int x, int y) const { return Vertical() ? y : x; }
  int ThumbStart() const { return Vertical() ? thumb_.top : thumb_.left; }
  int ThumbLength() const { return Vertical() ? thumb_.Height() : thumb_.Width(); }
  void PlaceThumb(int start, int length);
  // Offset of a position's thumb from the start of the track.
  int Placement(int position, int length) const;
  void UpdateThumb();
  void ChangePosition(int position);
  void SyncButtons();
  void SetArrowCaptions();
  void ArrowPressed(TMouseButton button, bool forward);
  void StopRepeat();
  void PaintThumb(const TCustomSDBackground* background, TColor line);

  TSDScrollBarBrightness brightness_;
  TSDScrollBarColor colors_;
  int position_ = 0;
  int minValue_ = 0;
  int maxValue_ = 100;
  int range_ = 20;
  bool fixBar_ = true;
  int buttonWidth_ = 16;
  int smallChange_ = 1;
  int largeChange_ = 5;
  TSDScrollBarStyle orientation_ = osVertical;

  TSDSpeedButton* first_;
  TSDSpeedButton* second_;
  TRect thumb_ = Bounds(0, 16, 16, 16);
  int trackLength_ = 0;

  bool dragging_ = false;
  int grabOffset_ = 0;  // pointer minus thumb start at the press
  bool trackPress_ = false;
  int pressAt_ = 0;  // where along the bar the track was pressed
  bool forward_ = false;
  bool repeatStarted_ = false;
  QTimer repeatTimer_;
};

class TSDScrollBar : public TCustomSDScrollBar {
 public:
  using TCustomSDScrollBar::TCustomSDScrollBar;
};

}  // namespace lumaqi
