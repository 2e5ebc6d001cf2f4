/*
 * Implements the skinned push button: mouse, Space and focus events set state_, pressed_ and
 * mouseHeld_, and Paint turns them into a look, a face colour and a glyph image. Each button
 * follows the application's focus changes to set activeDefault_, and Enter or Esc reach
 * HandleDialogKey either through keyPressEvent or through an event filter on the button's
 * top-level window. Click first closes a modal QDialog with modalResult_, then runs the base
 * click. ColorChanged unhooks the look sets, derives them from Color, then hooks them again so
 * that LooksChanged runs once at the end.
 */
#include "controls/SDButton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {


// Both the main Return key and the keypad Enter key count.
bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

TSDButton::TSDButton(QWidget* parent) : TSDCustomButton(parent) {
  resize(75, 25);
  // StrongFocus lets the button take the focus from both Tab and a click.
  setFocusPolicy(Qt::StrongFocus);
  SetColor(clBtnFace);
  // Every push button of a window follows the focus to know whether Enter is its key.
  focusFollower_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // A null now, which is the focus leaving the application, keeps the current activeDefault_. A
    // focus move in another window is ignored.
    if (now != nullptr && now->window() == window()) FocusMovedTo(now);
  });
}

// A focused button hands the focus on while it is destroyed; by then it must
// no longer follow the focus.
TSDButton::~TSDButton() { QObject::disconnect(focusFollower_); }

// Repaint rather than Invalidate, so a changed look set shows at once with the glyph in the new
// face colour.
void TSDButton::LooksChanged() {
  glyph_.SetFaceColor(Color());
  Repaint();
}

void TSDButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  // Re-evaluates against the window's current focus, so a new Default takes effect before the next
  // focus move. A null focusWidget fails the cast in FocusMovedTo and leaves active equal to
  // default_.
  FocusMovedTo(window()->focusWidget());
}

void TSDButton::FocusMovedTo(const QWidget* focused) {
  bool active = default_;
  // Example with OK set as default and a Cancel button: focus on Cancel makes only Cancel active;
  // focus on a line edit fails the cast, so OK keeps default_ = true and is active.
  if (const auto* button = dynamic_cast<const TSDButton*>(focused)) active = button == this;
  if (StoreIfChanged(activeDefault_, active)) Invalidate();
}

void TSDButton::SetSDRoundRectSize(int size) {
  if (StoreIfChanged(roundRectSize_, size)) Invalidate();
}

// Expects a non-null parent; ColorChanged checks for one before calling.
TColor TSDButton::ParentColor() const {
  const QWidget* parent = parentWidget();
  if (const auto* control = dynamic_cast<const TControl*>(parent)) return control->Color();
  // A plain Qt parent has no Color, so its palette background is converted to a TColor.
  const QColor color = parent->palette().color(parent->backgroundRole());
  return RGB(color.red(), color.green(), color.blue());
}

// The whole look follows Color: the fixed colours, the font colours, and the
// area outside the body takes the parent's colour.
void TSDButton::ColorChanged() {
  // The handlers are cleared so that deriving the sets does not reach LooksChanged through them.
  // HookLookSets puts them back.
  colors_.OnChange = nullptr;
  fonts_.OnChange = nullptr;
  colors_.DeriveFromColor(Color());
  fonts_.DeriveFontColors(Color());
  // Without a parent the non-client colour stays as DeriveFromColor left it.
  if (parentWidget() != nullptr) colors_.SetNonClientArea(ParentColor());
  HookLookSets();
  LooksChanged();
}

void TSDButton::FontChanged() { fonts_.AssignAll(Font()); }

void TSDButton::AcceleratorPressed() {
  // A disabled, hidden or NoFocus button ignores its accelerator.
  if (CanFocus()) Click();
}

void TSDButton::EnabledChanged() {
  glyph_.SetFaceColor(Color());
  glyph_.MakeStateImage(isEnabled() ? bsUp : bsDisabled);
  state_ = isEnabled() ? bsUp : bsDisabled;
  // Clearing the held mouse and the Space press keeps a button that is enabled again from starting
  // out pushed in.
  mouseHeld_ = false;
  pressed_ = false;
  Invalidate();
}

void TSDButton::Click() {
  auto* dialog = qobject_cast<QDialog*>(window());
  // The dialog gets the result before the base click runs. A result of 0, a window that is not a
  // QDialog, or a non-modal dialog skips this step.
  if (modalResult_ != 0 && dialog != nullptr && dialog->isModal()) dialog->done(modalResult_);
  TSDCustomButton::Click();
}

void TSDButton::SetPressed(bool pressed) {
  // Repaint happens only when StoreIfChanged reports a change.
  if (StoreIfChanged(pressed_, pressed)) Repaint();
}

// Any mouse button shows the Down look; only the left one pushes the button in.
void TSDButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TSDCustomButton::MouseDown(button, shift, x, y);
  // A right click sets bsDown but leaves pressed_ false, so the caption is not shifted.
  state_ = bsDown;
  if (button == mbLeft) {
    mouseHeld_ = true;
    pressed_ = true;
  }
  Repaint();
}

void TSDButton::MouseMove(TShiftState shift, int x, int y) {
  TSDCustomButton::MouseMove(shift, x, y);
  // While the left button is held, dragging out of the rectangle shows the button raised, and
  // dragging back in shows it pushed in again.
  if (mouseHeld_) SetPressed(rect().contains(x, y));
}

void TSDButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TSDCustomButton::MouseUp(button, shift, x, y);
  // The state drops to bsUp even if the pointer is still over the button; bsMouseOver returns only
  // with the next MouseEnter.
  state_ = bsUp;
  if (button == mbLeft) {
    mouseHeld_ = false;
    pressed_ = false;
  }
  Repaint();
}

void TSDButton::MouseEnter() {
  TSDCustomButton::MouseEnter();
  state_ = bsMouseOver;
  Repaint();
}

void TSDButton::MouseLeave() {
  TSDCustomButton::MouseLeave();
  state_ = bsUp;
  Repaint();
}

bool TSDButton::CanFocus() const { return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus; }

bool TSDButton::HandleDialogKey(const QKeyEvent& event) {
  // KeypadModifier is masked out so that keypad Enter counts; Shift+Enter or Ctrl+Esc return
  // false.
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  // Enter belongs only to the button that is the active default, and Esc only to a cancel button.
  const bool mine = (IsEnterKey(event.key()) && activeDefault_) || (event.key() == Qt::Key_Escape && cancel_);
  if (!mine || !CanFocus()) return false;
  Click();
  return true;
}

void TSDButton::keyPressEvent(QKeyEvent* event) {
  // Space only pushes the button in, and the click follows on release. Auto-repeats do not press
  // again, and Space with a modifier falls through to the base.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    if (!event->isAutoRepeat()) SetPressed(true);
    return;
  }
  if (HandleDialogKey(*event)) return;
  TSDCustomButton::keyPressEvent(event);
}

void TSDButton::keyReleaseEvent(QKeyEvent* event) {
  // The release clicks only for a non-repeated Space while pressed_ is set and the mouse is not
  // holding the button.
  if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !pressed_ || mouseHeld_) {
    TSDCustomButton::keyReleaseEvent(event);
    return;
  }
  SetPressed(false);
  Click();
}

// Enter and Esc that no control of the window took reach the window; the
// default and the cancel button watch for them there.
void TSDButton::showEvent(QShowEvent* event) {
  TSDCustomButton::showEvent(event);
  QWidget* top = window();
  // A top-level button does not filter itself. When the button moves to another window, the filter
  // moves with it; keyWindow_ is a QPointer and becomes null if the window is destroyed.
  if (top != this && keyWindow_ != top) {
    if (keyWindow_ != nullptr) keyWindow_->removeEventFilter(this);
    top->installEventFilter(this);
    keyWindow_ = top;
  }
  // activeDefault_ is set correctly when the button first appears.
  FocusMovedTo(top->focusWidget());
}

bool TSDButton::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the key. With several buttons filtering one window, the first whose
  // HandleDialogKey accepts the key takes it.
  if (watched == keyWindow_ && event->type() == QEvent::KeyPress && HandleDialogKey(*static_cast<QKeyEvent*>(event)))
    return true;
  return TSDCustomButton::eventFilter(watched, event);
}

TSDButtonLook TSDButton::Look(bool focused) const {
  switch (state_) {
    case bsDown: return blDown;
    case bsMouseOver: return blMouseOver;
    case bsDisabled: return blDisabled;
    // The focus only changes the look while the button is up.
    default: return focused ? blFocus : blNormal;
  }
}

// Which image of the glyph strip a state shows.
TSDButtonState TSDButton::GlyphIndex() const {
  switch (state_) {
    // With 4 images, Down shows the bsDown image and MouseOver shows it too. With 3 images, Down
    // shows the up image and MouseOver shows the bsDown image. With 1 or 2 images, both show the
    // up image.
    case bsDown: return glyph_.NumGlyphs() == 4 ? bsDown : bsUp;
    case bsMouseOver: return glyph_.NumGlyphs() >= 3 ? bsDown : bsUp;
    case bsDisabled: return bsDisabled;
    default: return bsUp;
  }
}

void TSDButton::PaintBody(TCanvas& canvas, const TRect& rect, TColor face, TColor line, TColor defaultLine) const {
  DrawRoundFrame(canvas, rect, face, line, defaultLine, pressed_, hasFocus(), activeDefault_, !isEnabled(),
                 roundRectSize_);
}

void TSDButton::Paint() {
  TCanvas& canvas = Canvas();
  ResetCanvas();
  // A disabled button always paints as bsDisabled, whatever the mouse left in state_.
  if (!isEnabled()) state_ = bsDisabled;
  const TRect rect = ClientRect();
  const TSDButtonLook look = Look(hasFocus());
  const bool shifted = brightness_.Enabled();
  const TColor face = LookFace(Color(), look, brightness_, colors_);
  // With brightness enabled, the border lines are offsets of the face colour; otherwise they are
  // the fixed colours of colors_.
  const TColor line = shifted ? ShiftBrightness(face, brightness_.BorderLine()) : colors_.BorderLine();
  const TColor defaultLine =
      shifted ? ShiftBrightness(face, brightness_.BorderLineDefault()) : colors_.BorderLineDefault();
  canvas.Font.Assign(fonts_.Font(look));

  if (const TCustomSDBackground* background = SkinBackground()) {
    PaintBodyOverBackground(canvas, *background, *this, brightness_, colors_,
                            [&](TCanvas& body) { PaintBody(body, rect, face, line, defaultLine); });
    // The outline is drawn again with a clear brush over the composed body.
    canvas.Pen.Color = activeDefault_ ? defaultLine : line;
    canvas.Brush.Style = bsClear;
    canvas.RoundRect(rect, roundRectSize_, roundRectSize_);
  } else {
    // The rectangle is filled first with NonClientArea, which ColorChanged sets from the parent's
    // colour, so the corners outside the round body match the parent.
    canvas.Brush = {colors_.NonClientArea(), bsSolid};
    canvas.FillRect(rect);
    PaintBody(canvas, rect, face, line, defaultLine);
  }
  // A pressed button moves its symbol or glyph and text 1 pixel right and 1 pixel down.
  const int shift = pressed_ ? 1 : 0;
  PaintCaption(canvas, rect, shift, shift, GlyphIndex());
}

}  // namespace lumaqi
