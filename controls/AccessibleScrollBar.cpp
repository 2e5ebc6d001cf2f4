/*
 * Exposes the skinned scroll bar to assistive technology as a value. interface_cast hands out this
 * object for ValueInterface, and the value calls read Position, MinValue, MaxValue and SmallChange
 * from the bar.
 */
#include "controls/AccessibleScrollBar.h"

namespace lumaqi {

TAccessibleScrollBar::TAccessibleScrollBar(TCustomSDScrollBar* bar) : TAccessibleControl(bar, QAccessible::ScrollBar) {}

const TCustomSDScrollBar& TAccessibleScrollBar::Bar() const { return static_cast<const TCustomSDScrollBar&>(Control()); }
TCustomSDScrollBar& TAccessibleScrollBar::Bar() { return static_cast<TCustomSDScrollBar&>(Control()); }

void* TAccessibleScrollBar::interface_cast(QAccessible::InterfaceType type) {
  // Other interface types fall back to the widget's own.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return TAccessibleControl::interface_cast(type);
}

QString TAccessibleScrollBar::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return QString::number(Bar().Position());
  return TAccessibleControl::text(kind);
}

QVariant TAccessibleScrollBar::currentValue() const { return Bar().Position(); }

void TAccessibleScrollBar::setCurrentValue(const QVariant& value) {
  // A disabled bar ignores the request; a value that is not a number reaches MoveTo as 0.
  if (Bar().isEnabled()) Bar().MoveTo(value.toInt());
}

QVariant TAccessibleScrollBar::maximumValue() const { return Bar().MaxValue(); }
QVariant TAccessibleScrollBar::minimumValue() const { return Bar().MinValue(); }
QVariant TAccessibleScrollBar::minimumStepSize() const { return Bar().SmallChange(); }

}  // namespace lumaqi
