/*
 * Switches the application-wide cursor between the wait cursor and the default, through Qt's
 * override-cursor stack.
 */
#include "screens/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace lumaqi {

void SetBusyCursor() {
  if (QGuiApplication::overrideCursor() != nullptr) {
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    return;
  }
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// Pops every level, including any pushed elsewhere, so one call always gives the default back.
void SetDefaultCursor() {
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

}  // namespace lumaqi
