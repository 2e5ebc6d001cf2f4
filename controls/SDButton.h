#pragma once
// The skinned push button: it takes the keyboard focus, is pressed with the
// mouse, Space, Enter while it is the active default, or Esc when it is the
// cancel button, and hands its ModalResult to the modal dialog it sits on.
// Its whole face is drawn from Color and the look sets; a Color or Font
// change derives every look colour and font again.
#include <QPointer>

#include "controls/SDCustomButton.h"

namespace lumaqi {

class TSDButton : public TSDCustomButton {
 public:
  explicit TSDButton(QWidget* parent = nullptr);
  ~TSDButton() override;

  // The default button is pressed by Enter while no other push button has the focus.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  // The cancel button is pressed by Esc.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }
  // Not 0: a click closes the modal dialog the button sits on with this result.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

  // Corner ellipse of the body; 0 draws a rectangle.
  int SDRoundRectSize() const { return roundRectSize_; }
  void SetSDRoundRectSize(int size);

  // The one push button of the window that Enter presses now.
  bool ActiveDefault() const { return activeDefault_; }

 protected:
  void Paint() override;
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void ColorChanged() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void LooksChanged() override;
  void AcceleratorPressed() override;

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TColor ParentColor() const;
  void FocusMovedTo(const QWidget* focused);
  bool CanFocus() const;
  bool HandleDialogKey(const QKeyEvent& event);
  void SetPressed(bool pressed);
  TSDButtonLook Look(bool focused) const;
  TSDButtonState GlyphIndex() const;
  void PaintBody(TCanvas& canvas, const TRect& rect, TColor face, TColor line, TColor defaultLine) const;

  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
  int roundRectSize_ = 0;

  bool activeDefault_ = false;
  // The platform button's selected look: the left button held inside, or Space held.
  bool pressed_ = false;
  bool mouseHeld_ = false;
  QPointer<QWidget> keyWindow_;  // the window whose unhandled keys the button watches
  QMetaObject::Connection focusFollower_;
};

}  // namespace lumaqi
