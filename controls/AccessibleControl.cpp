/*
 * Reports owner-drawn controls to assistive technology with a name, a description and, for
 * buttons, a checked state and a press action. ControlName chooses the name. text serves that name
 * as Name, and gives the hint as Description only where it adds something. TAccessibleButton marks
 * grouped speed buttons as checkable and sends the press action to PerformClick.
 */
#include "controls/AccessibleControl.h"

#include "controls/SDSpeedButton.h"
#include "controls/Symbols.h"
#include "platform/qt/QtText.h"

namespace lumaqi {

namespace {

// "&&" stands for "&"; a single "&" marks the accelerator and is not read.
std::string WithoutAccelerator(const std::string& caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A lone "&" at the very end has no character after it and is kept; "Save &As" gives "Save
    // As".
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

}  // namespace

QString ControlName(const TControl& control) {
  if (!control.accessibleName().isEmpty()) return control.accessibleName();
  const std::string& caption = control.Caption();
  if (!caption.empty() && !IsSymbolCaption(caption)) return AnsiToQString(WithoutAccelerator(caption));
  return AnsiToQString(control.Hint());
}

TAccessibleControl::TAccessibleControl(TControl* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

// widget() is the TControl passed to the constructor, so the downcast holds.
const TControl& TAccessibleControl::Control() const { return static_cast<const TControl&>(*widget()); }
TControl& TAccessibleControl::Control() { return static_cast<TControl&>(*widget()); }

QString TAccessibleControl::text(QAccessible::Text kind) const {
  switch (kind) {
    case QAccessible::Name: return ControlName(Control());
    case QAccessible::Description: {
      // The hint tells more about a control named by its caption.
      if (!Control().accessibleDescription().isEmpty()) return Control().accessibleDescription();
      const QString hint = AnsiToQString(Control().Hint());
      // With no caption and the hint "Play", the name is already "Play", so the description is
      // empty rather than said twice.
      return hint != ControlName(Control()) ? hint : QString();
    }
    default: return QAccessibleWidget::text(kind);
  }
}

TAccessibleButton::TAccessibleButton(TControl* button) : TAccessibleControl(button, QAccessible::Button) {}

QAccessible::State TAccessibleButton::state() const {
  QAccessible::State state = TAccessibleControl::state();
  const auto* toggle = dynamic_cast<const TSDSpeedButton*>(&Control());
  // Speed buttons outside a group (GroupIndex 0) and all other buttons keep the plain state.
  if (toggle == nullptr || toggle->GroupIndex() == 0) return state;
  state.checkable = true;
  state.checked = toggle->Down();
  return state;
}

QStringList TAccessibleButton::actionNames() const {
  QStringList names{pressAction()};
  names += QAccessibleWidget::actionNames();
  return names;
}

void TAccessibleButton::doAction(const QString& action) {
  if (action == pressAction()) {
    Control().PerformClick();
    return;
  }
  QAccessibleWidget::doAction(action);
}

}  // namespace lumaqi
