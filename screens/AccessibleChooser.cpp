/*
 * Gives the surah chooser one registered accessible cell per surah, so a screen reader can walk,
 * name and press them. Child index i is surah i + 1. Each cell asks the chooser form for its text,
 * screen rectangle, state and press action.
 */
#include "screens/AccessibleChooser.h"

#include "core/VerseIndex.h"
#include "platform/qt/QtText.h"

namespace lumaqi {

TAccessibleChooser::TAccessibleChooser(TFormSurah* chooser) : QAccessibleWidget(chooser, QAccessible::Dialog) {
  for (int surah = 1; surah <= SurahCount; ++surah) {
    // Registration hands each cell to Qt's registry under an Id, and the destructor deletes them
    // by that Id.
    cells_.push_back(QAccessible::registerAccessibleInterface(new TAccessibleSurahCell(*this, surah)));
  }
}

TAccessibleChooser::~TAccessibleChooser() {
  for (QAccessible::Id cell : cells_) QAccessible::deleteAccessibleInterface(cell);
}

int TAccessibleChooser::childCount() const { return static_cast<int>(cells_.size()); }

QAccessibleInterface* TAccessibleChooser::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return QAccessible::accessibleInterface(cells_[index]);
}

int TAccessibleChooser::indexOfChild(const QAccessibleInterface* child) const {
  for (int index = 0; index < childCount(); ++index)
    if (QAccessible::accessibleInterface(cells_[index]) == child) return index;
  return -1;
}

QAccessibleInterface* TAccessibleChooser::childAt(int x, int y) const {
  for (int index = 0; index < childCount(); ++index) {
    QAccessibleInterface* cell = child(index);
    // Cell rectangles are in screen coordinates, so the point is compared with those, and the
    // first hit wins.
    if (cell->rect().contains(x, y)) return cell;
  }
  return nullptr;
}

QString TAccessibleSurahCell::text(QAccessible::Text kind) const {
  if (kind != QAccessible::Name) return {};
  try {
    const std::string progress = TFormSurah::ProgressText(surah_);
    // The name is the cell's text, followed by a comma and the progress text only when that text
    // is not empty.
    return AnsiToQString(chooser_.Chooser().CellText(surah_) + (progress.empty() ? "" : ", " + progress));
  } catch (const std::exception&) {
    return QString::number(surah_);  // a names list too short to name this surah
  }
}

QRect TAccessibleSurahCell::rect() const {
  const TFormSurah& chooser = chooser_.Chooser();
  const TPoint at = chooser.CellOrigin(surah_);
  const QRect cell(at.x, at.y, chooser.CellWidth(), chooser.CellHeight());
  // The cell's origin is in the chooser's coordinates; mapToGlobal moves it to the screen and the
  // size is kept.
  return QRect(chooser.mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State TAccessibleSurahCell::state() const {
  QAccessible::State state;
  const bool carried = TFormSurah::IsSurahPresent(surah_);
  // A surah that is not present is announced as disabled and can take no focus; the chosen surah
  // reads as focused.
  state.disabled = !carried;
  state.focusable = carried;
  state.focused = carried && chooser_.Chooser().ChosenSurah() == surah_;
  return state;
}

void* TAccessibleSurahCell::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList TAccessibleSurahCell::actionNames() const {
  if (!TFormSurah::IsSurahPresent(surah_)) return {};
  return {pressAction()};
}

void TAccessibleSurahCell::doAction(const QString& action) {
  if (action == pressAction()) chooser_.Chooser().Choose(surah_);
}

}  // namespace lumaqi
