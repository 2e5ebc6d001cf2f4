#pragma once
// What assistive technologies see of the skinned scroll bar: a scroll bar with
// its position as a value between MinValue and MaxValue; a value set from
// there moves the bar as the user does (its change event fires).
#include <QAccessibleValueInterface>

#include "controls/AccessibleControl.h"
#include "controls/SDScrollBar.h"

namespace lumaqi {

class TAccessibleScrollBar : public TAccessibleControl, public QAccessibleValueInterface {
 public:
  explicit TAccessibleScrollBar(TCustomSDScrollBar* bar);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  const TCustomSDScrollBar& Bar() const;
  TCustomSDScrollBar& Bar();
};

}  // namespace lumaqi
