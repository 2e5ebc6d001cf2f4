#pragma once
// The common base of the program's controls: a Qt widget with the property and
// event conventions of the skinned controls. Properties have Set... setters
// that store and repaint only when the value changes; events are On...
// callbacks; mouse events carry (button, shift state, x, y) in client pixels.
#include <QWidget>
#include <functional>
#include <string>

#include "platform/base/SystemColors.h"
#include "platform/base/Types.h"
#include "platform/qt/Font.h"
#include "platform/qt/Notify.h"

namespace lumaqi {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };

struct TShiftState {
  unsigned flags = 0;
  bool Contains(TShiftFlag flag) const { return (flags & flag) != 0; }
  friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

enum TCursor { crDefault, crArrow, crHandPoint, crIBeam, crCross, crSizeAll };

// alClient keeps the control covering its parent's client area.
enum TAlign { alNone, alClient };

using TMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;

class TControl : public QWidget {
 public:
  explicit TControl(QWidget* parent = nullptr);

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  TRect ClientRect() const { return Rect(0, 0, width(), height()); }

  bool Visible() const { return !isHidden(); }
  void SetVisible(bool visible) { setVisible(visible); }
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // A click made without the mouse: Space or Enter on a control that has the
  // focus from Tab, or the press action of an assistive technology. Nothing
  // while the control is disabled.
  void PerformClick() {
    if (isEnabled()) Click();
  }

  // Invalidate repaints when the event loop comes round; Repaint at once.
  void Invalidate() { update(); }
  void Repaint() { repaint(); }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 protected:
  // Whether a left press and release inside the control make a click, and
  // whether a double click is reported as one (else it is a second press).
  void SetClickEvents(bool on) { clickEvents_ = on; }
  void SetDoubleClicks(bool on) { doubleClicks_ = on; }

  // The default of each fires its event; controls override them and call the
  // base where the event belongs in their order of steps.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void Resize();
  virtual void ColorChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void CaptionChanged() { Invalidate(); }
  virtual void EnabledChanged() { Invalidate(); }
  virtual void FocusChanged() { Invalidate(); }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A control reached by Tab clicks on Space and Enter without modifiers; every
  // other key goes on to its window, which keeps its own keyboard map.
  void keyPressEvent(QKeyEvent* event) override;
  // Both call FocusChanged.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillParent();

  std::string hint_;
  std::string caption_;
  TCursor cursor_ = crDefault;
  TAlign align_ = alNone;
  TColor color_ = clWindow;
  TFont font_;
  bool clickEvents_ = true;
  bool doubleClicks_ = true;
  bool clicking_ = false;  // a left press started inside and is not released yet
};

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// The Shift, Ctrl and Alt of a shift state.
Qt::KeyboardModifiers KeyboardModifiersOf(TShiftState shift);

}  // namespace lumaqi
