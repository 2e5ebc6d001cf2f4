#pragma once
// The skinned panel: a container that shows the skin background behind it
// (lightened or darkened) or, without one, a flat face in its own colour,
// optionally with a tab at its top-left corner, border lines and a centred
// caption. The caption bar is the same panel on a borderless window:
// dragging it with the left button moves the whole window.
#include <QPoint>
#include <QPointer>

#include "controls/SDBackground.h"
#include "platform/qt/CustomControl.h"
#include "platform/qt/Notify.h"

namespace lumaqi {

// Lightness offsets of the panel's shades, applied to its Color. With Enabled
// off the panel takes the fixed colours of TSDPanelColor instead.
class TSDPanelBrightness {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { Store(enabled_, on); }
  int Normal() const { return normal_; }
  void SetNormal(int offset) { Store(normal_, offset); }
  int Disabled() const { return disabled_; }
  void SetDisabled(int offset) { Store(disabled_, offset); }
  int NonClientArea() const { return nonClientArea_; }
  void SetNonClientArea(int offset) { Store(nonClientArea_, offset); }
  // A plain store: the border lines follow at the next repaint.
  int BorderLine() const { return borderLine_; }
  void SetBorderLine(int offset) { borderLine_ = offset; }

  TNotifyEvent OnChange;

 private:
  template <class T>
  void Store(T& field, T value) {
    if (StoreIfChanged(field, value)) Fire(OnChange);
  }

  bool enabled_ = true;
  int normal_ = -8;
  int disabled_ = 0;
  int nonClientArea_ = 0;
  int borderLine_ = -100;
};

// The panel's fixed colours, used while its Brightness is not enabled.
class TSDPanelColor {
 public:
  TColor Normal() const { return normal_; }
  void SetNormal(TColor color) { Store(normal_, color); }
  TColor Disabled() const { return disabled_; }
  void SetDisabled(TColor color) { Store(disabled_, color); }
  TColor NonClientArea() const { return nonClientArea_; }
  void SetNonClientArea(TColor color) { Store(nonClientArea_, color); }
  TColor BorderLine() const { return borderLine_; }
  void SetBorderLine(TColor color) { Store(borderLine_, color); }

  TNotifyEvent OnChange;

 private:
  void Store(TColor& field, TColor color) {
    if (StoreIfChanged(field, color)) Fire(OnChange);
  }

  TColor normal_ = clBlack;
  TColor disabled_ = clBlack;
  TColor nonClientArea_ = clBlack;
  TColor borderLine_ = clBlack;
};

// Moves a widget with the pointer while the left button is held: a movable
// panel within its parent, or a caption bar's window where the window system
// does not move it itself.
class TDragMove {
 public:
  void Start(QWidget& target, QPoint pointer);
  void Follow(QPoint pointer);
  void Stop() { target_ = nullptr; }
  bool Active() const { return target_ != nullptr; }

 private:
  QPointer<QWidget> target_;
  QPoint grab_;
  QPoint origin_;
};

class TCustomSDPanel : public TCustomControl {
 public:
  explicit TCustomSDPanel(QWidget* parent = nullptr);

  TSDPanelBrightness& Brightness() { return brightness_; }
  TSDPanelColor& Colors() { return colors_; }
  TSDBorder& Border() { return border_; }
  void SetBorder(const TSDBorder& border);
  // Whether the face shows the skin background behind the panel when there is one.
  bool EnabledBg() const { return enabledBg_; }
  void SetEnabledBg(bool on);

  TNotifyEvent OnPaint;
  TNotifyEvent OnChange;

 protected:
  // A positive tab width is the tab's width; a negative one fits the tab to
  // the caption; 0 draws no tab.
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width);
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int height);
  // A movable panel is dragged within its parent by the left button.
  bool Moveable() const { return moveable_; }
  void SetMoveable(bool on) { moveable_ = on; }

  void Paint() override;
  void Resize() override;
  void ColorChanged() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void moveEvent(QMoveEvent* event) override;

  QPoint PointerOnScreen(int x, int y) const { return mapToGlobal(QPoint(x, y)); }
  TDragMove& Drag() { return drag_; }

 private:
  void Changed();
  int TabWidthInPixels();
  void PaintSkinFace(const TCustomSDBackground& background, int tabWidth);
  void PaintFlatFace(int tabWidth);
  void PaintBorderLines(int tabWidth);
  void PaintCaption(int tabWidth);

  TSDPanelBrightness brightness_;
  TSDPanelColor colors_;
  TSDBorder border_;
  int tabWidth_ = 0;
  int tabHeight_ = 20;
  bool moveable_ = false;
  bool enabledBg_ = true;
  TDragMove drag_;
};

class TSDPanel : public TCustomSDPanel {
 public:
  using TCustomSDPanel::TCustomSDPanel;
  using TCustomSDPanel::Moveable;
  using TCustomSDPanel::SetMoveable;
  using TCustomSDPanel::SetTabHeight;
  using TCustomSDPanel::SetTabWidth;
  using TCustomSDPanel::TabHeight;
  using TCustomSDPanel::TabWidth;
};

// The caption bar of a borderless window: a left press on it hands the window
// to the window system's move, or moves the window by hand where the window
// system refuses, until the button is released.
class TSDPanelCaption : public TCustomSDPanel {
 public:
  using TCustomSDPanel::TCustomSDPanel;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
};

}  // namespace lumaqi
