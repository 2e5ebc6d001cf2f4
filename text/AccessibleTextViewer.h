#pragma once
// What assistive technologies see of a text viewer: a text named by its
// accessible name whose text (Qt's text interface) is what the viewer reads
// out (ReadableText): the real Arabic letters of the verse for the Arabic
// viewers, the caption for the others. Read-only, without a caret.
#include <QAccessibleTextInterface>

#include "controls/AccessibleControl.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

class TAccessibleTextViewer : public TAccessibleControl, public QAccessibleTextInterface {
 public:
  explicit TAccessibleTextViewer(TUnizeTextViewer* viewer);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  using TAccessibleControl::text;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // Tells assistive technologies when the readable text differs from what they were last told.
  void ReportTextChange();

 private:
  QString ReadableText() const;

  QString reported_;
};

// ReportTextChange on the viewer's interface.
void ReportReadableTextChange(TUnizeTextViewer& viewer);

}  // namespace lumaqi
