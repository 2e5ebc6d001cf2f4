/*
 * Turns Qt widget events into TControl's virtual hooks, whose defaults fire the On... callbacks.
 * Mouse events keep only the left, right and middle buttons, carry a TShiftState built from
 * modifiers and held buttons, and pass client-pixel positions. A click is tracked through
 * clicking_, which a left press sets and the next left release clears, firing Click only if the
 * release lands inside. Setters react only when StoreIfChanged reports a change, and alClient
 * follows the parent's size through an event filter installed on the parent.
 */
#include "platform/qt/Control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/QtText.h"

namespace lumaqi {

namespace {

// Returns false for any other button, and every caller then drops the event.
bool ToMouseButton(Qt::MouseButton qtButton, TMouseButton& button) {
  switch (qtButton) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
  }
}

Qt::CursorShape ToQtCursor(TCursor cursor) {
  switch (cursor) {
    case crHandPoint: return Qt::PointingHandCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crCross: return Qt::CrossCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

QPoint PositionOf(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

// ssDouble is never set here; mouseDoubleClickEvent adds it.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift.flags |= ssShift;
  if (modifiers & Qt::ControlModifier) shift.flags |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift.flags |= ssAlt;
  if (buttons & Qt::LeftButton) shift.flags |= ssLeft;
  if (buttons & Qt::RightButton) shift.flags |= ssRight;
  if (buttons & Qt::MiddleButton) shift.flags |= ssMiddle;
  return shift;
}

// Mouse-button flags and ssDouble have no keyboard counterpart and are dropped.
Qt::KeyboardModifiers KeyboardModifiersOf(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
  if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
  if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
  return modifiers;
}

TControl::TControl(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);  // moves without a pressed button are reported too
  // A change to the font reaches FontChanged, which repaints by default.
  font_.OnChange = [this] { FontChanged(); };
}

void TControl::SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void TControl::SetHint(const std::string& hint) {
  // The ANSI text is converted and set as the tooltip only when the hint actually changes.
  if (StoreIfChanged(hint_, hint)) setToolTip(AnsiToQString(hint_));
}

void TControl::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  // crDefault removes the widget's own cursor, so Qt shows the parent's cursor instead.
  if (cursor == crDefault)
    unsetCursor();
  else
    setCursor(ToQtCursor(cursor));
}

void TControl::SetAlign(TAlign align) {
  // The value is stored even without a parent, but the filter is installed or removed only when a
  // parent exists at the time of the call.
  if (!StoreIfChanged(align_, align) || parentWidget() == nullptr) return;
  if (align_ == alClient) {
    // The filter lets the parent's resizes reach eventFilter, and FillParent covers the parent's
    // current size at once.
    parentWidget()->installEventFilter(this);
    FillParent();
  } else {
    parentWidget()->removeEventFilter(this);
  }
}

void TControl::FillParent() { setGeometry(parentWidget()->rect()); }

bool TControl::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on to the base class, so the parent still handles its own resize; the
  // control only follows it.
  if (align_ == alClient && watched == parentWidget() && event->type() == QEvent::Resize) FillParent();
  return QWidget::eventFilter(watched, event);
}

void TControl::SetColor(TColor color) {
  if (StoreIfChanged(color_, color)) ColorChanged();
}

void TControl::SetCaption(const std::string& caption) {
  if (StoreIfChanged(caption_, caption)) CaptionChanged();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(shift, x, y);
}

void TControl::Click() { Fire(OnClick); }
void TControl::DblClick() { Fire(OnDblClick); }
void TControl::MouseEnter() { Fire(OnMouseEnter); }
void TControl::MouseLeave() { Fire(OnMouseLeave); }
void TControl::Resize() { Fire(OnResize); }

void TControl::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ToMouseButton(event->button(), button)) return;
  // Only a left press arms a click.
  if (button == mbLeft) clicking_ = true;
  const QPoint at = PositionOf(event);
  MouseDown(button, ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

// A click comes before the release is reported, and only for a press that
// started inside and a release that ends inside.
void TControl::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ToMouseButton(event->button(), button)) return;
  const QPoint at = PositionOf(event);
  // clicking_ is cleared even when click events are off or the release lands outside, so a later
  // release cannot fire a stale click.
  if (button == mbLeft && clicking_) {
    clicking_ = false;
    if (clickEvents_ && rect().contains(at)) Click();
  }
  // MouseUp comes after any Click, and its shift state no longer holds the released button.
  MouseUp(button, ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ToMouseButton(event->button(), button)) return;
  // With double clicks off, the second press is handled exactly like a first one, including arming
  // a click.
  if (!doubleClicks_) {
    mousePressEvent(event);
    return;
  }
  // Arming here makes the release that follows a double click fire Click as well. A left double
  // click therefore gives Click, DblClick and then another Click.
  if (button == mbLeft) clicking_ = true;
  TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
  shift.flags |= ssDouble;
  // Only the left button fires DblClick, but MouseDown fires for every button, marked with
  // ssDouble.
  if (button == mbLeft) DblClick();
  const QPoint at = PositionOf(event);
  MouseDown(button, shift, at.x(), at.y());
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = PositionOf(event);
  MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TControl::enterEvent(QEnterEvent*) { MouseEnter(); }
void TControl::leaveEvent(QEvent*) { MouseLeave(); }

void TControl::resizeEvent(QResizeEvent*) { Resize(); }

void TControl::changeEvent(QEvent* event) {
  // Only enabled-state changes are acted on, before the base class sees the event.
  if (event->type() == QEvent::EnabledChange) EnabledChanged();
  QWidget::changeEvent(event);
}

void TControl::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  // The keypad modifier is ignored so that keypad Enter counts as a plain key.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (activates && plain && hasFocus() && (focusPolicy() & Qt::TabFocus) != 0) {
    // Auto-repeat is accepted without clicking, so holding Space down clicks once.
    if (!event->isAutoRepeat()) PerformClick();
    event->accept();
    return;
  }
  // Ignored keys travel on to the parent widget.
  event->ignore();
}

void TControl::focusInEvent(QFocusEvent* event) {
  // FocusChanged runs on both gaining and losing focus, before the base handling.
  FocusChanged();
  QWidget::focusInEvent(event);
}

void TControl::focusOutEvent(QFocusEvent* event) {
  FocusChanged();
  QWidget::focusOutEvent(event);
}

}  // namespace lumaqi
