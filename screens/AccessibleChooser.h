#pragma once
// What assistive technologies see of the surah chooser, whose grid is painted,
// not built of controls: a dialog with one list item per surah, named by its
// cell's text ("078.  An-Naba'"), the highlighted one focused, the surahs the
// program does not carry disabled; pressing a carried one chooses it.
#include <QAccessibleWidget>
#include <vector>

#include "screens/FSurah.h"

namespace lumaqi {

class TAccessibleChooser : public QAccessibleWidget {
 public:
  explicit TAccessibleChooser(TFormSurah* chooser);
  ~TAccessibleChooser() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  TFormSurah& Chooser() const { return static_cast<TFormSurah&>(*widget()); }

 private:
  // Registered with Qt, which owns them; given back when the chooser goes.
  std::vector<QAccessible::Id> cells_;
};

class TAccessibleSurahCell : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TAccessibleSurahCell(TAccessibleChooser& chooser, int surah) : chooser_(chooser), surah_(surah) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return chooser_.window(); }
  QAccessibleInterface* parent() const override { return &chooser_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TAccessibleChooser& chooser_;
  int surah_;
};

}  // namespace lumaqi
