#include "screens/Accessibility.h"

#include <QAccessible>

#include "controls/AccessibleControl.h"
#include "controls/AccessibleScrollBar.h"
#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "controls/SDProgressBar.h"
#include "controls/SDScrollBar.h"
#include "controls/SDSpeedButton.h"
#include "screens/AccessibleChooser.h"
#include "screens/FAppMain.h"
#include "screens/FCompare.h"
#include "screens/FSurah.h"
#include "screens/Image.h"
#include "screens/ReviewWeek.h"
#include "text/AccessibleTextViewer.h"

namespace lumaqi {

namespace {

// The most particular kind first: a scroll bar is a panel, a caption bar too.
QAccessibleInterface* ControlInterface(TControl* control) {
  if (dynamic_cast<TSDCustomButton*>(control) != nullptr || dynamic_cast<TSDImageButton*>(control) != nullptr) {
    return new TAccessibleButton(control);
  }
  if (auto* bar = dynamic_cast<TCustomSDScrollBar*>(control)) return new TAccessibleScrollBar(bar);
  if (auto* viewer = dynamic_cast<TUnizeTextViewer*>(control)) return new TAccessibleTextViewer(viewer);
  if (dynamic_cast<TLabel*>(control) != nullptr) return new TAccessibleControl(control, QAccessible::StaticText);
  // Read by its caption: the files and megabytes so far.
  if (dynamic_cast<TSDProgressBar*>(control) != nullptr) return new TAccessibleControl(control, QAccessible::ProgressBar);
  if (dynamic_cast<TImage*>(control) != nullptr) return new TAccessibleControl(control, QAccessible::Graphic);
  if (dynamic_cast<TSDPanelCaption*>(control) != nullptr) return new TAccessibleControl(control, QAccessible::TitleBar);
  if (dynamic_cast<TReviewWeek*>(control) != nullptr) return new TAccessibleControl(control, QAccessible::Chart);
  // Backgrounds, boards, panels and the Arabic page hold other controls.
  return new TAccessibleControl(control, QAccessible::Pane);
}

QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (auto* control = dynamic_cast<TControl*>(object)) return ControlInterface(control);
  if (auto* chooser = dynamic_cast<TFormSurah*>(object)) return new TAccessibleChooser(chooser);
  if (auto* page = dynamic_cast<TFormCompare*>(object)) return new QAccessibleWidget(page, QAccessible::Pane);
  // Named by its title, which follows the surah and verse.
  if (auto* window = dynamic_cast<TFormAppMain*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(ProgramInterface); }

}  // namespace lumaqi
