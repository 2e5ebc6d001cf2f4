#pragma once
// What assistive technologies (screen readers) see of the owner-drawn controls,
// which Qt would otherwise report as unnamed fillers: a role and a name, and
// for buttons their press action.
#include <QAccessibleWidget>
#include <QString>

#include "platform/qt/Control.h"

namespace lumaqi {

// The name a control is read by: its accessible name when one was given, else
// its caption when that is text (not a symbol code; "&" marks dropped), else its hint.
QString ControlName(const TControl& control);

// A control of a fixed role (pane, title bar, label, picture) read by ControlName.
class TAccessibleControl : public QAccessibleWidget {
 public:
  TAccessibleControl(TControl* control, QAccessible::Role role);

  QString text(QAccessible::Text kind) const override;

 protected:
  const TControl& Control() const;
  TControl& Control();
};

// The speed, push and image buttons: a push button whose default action
// presses it as a click does; its hint is its description. A speed button of a
// group is a switch, checked while it is down.
class TAccessibleButton : public TAccessibleControl {
 public:
  explicit TAccessibleButton(TControl* button);

  QAccessible::State state() const override;

  QStringList actionNames() const override;
  void doAction(const QString& action) override;
};

}  // namespace lumaqi
