/*
 * Exposes the viewer's readable text to assistive technologies through Qt's text interface. Every
 * text query rebuilds the text from the viewer, so offsets and counts follow the current text.
 * Selection, caret and character geometry are answered as empty. reported_ holds the text last
 * announced, starting with the text at construction; ReportTextChange compares against it and
 * sends an update only when the text differs.
 */
#include "text/AccessibleTextViewer.h"

#include "platform/qt/QtText.h"

namespace lumaqi {

TAccessibleTextViewer::TAccessibleTextViewer(TUnizeTextViewer* viewer)
    : TAccessibleControl(viewer, QAccessible::StaticText), reported_(ReadableText()) {}

QString TAccessibleTextViewer::ReadableText() const {
  return WideToQString(static_cast<const TUnizeTextViewer&>(Control()).ReadText());
}

void* TAccessibleTextViewer::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return TAccessibleControl::interface_cast(type);
}

QAccessible::State TAccessibleTextViewer::state() const {
  QAccessible::State state = TAccessibleControl::state();
  state.readOnly = true;
  state.multiLine = true;
  return state;
}

void TAccessibleTextViewer::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

QString TAccessibleTextViewer::text(int startOffset, int endOffset) const {
  const QString whole = ReadableText();
  // A negative start, a reversed range or a start past the end yields an empty string; an end past
  // the text is clipped by mid, so for "abc", text(1, 10) gives "bc".
  if (startOffset < 0 || endOffset < startOffset || startOffset > whole.size()) return {};
  return whole.mid(startOffset, endOffset - startOffset);
}

int TAccessibleTextViewer::characterCount() const { return static_cast<int>(ReadableText().size()); }

// The letters read are not the glyphs drawn, so no letter has a place of its own.
QRect TAccessibleTextViewer::characterRect(int) const { return {}; }
int TAccessibleTextViewer::offsetAtPoint(const QPoint&) const { return -1; }

// No attributes: the returned run is empty and sits at the offset asked for.
QString TAccessibleTextViewer::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

void TAccessibleTextViewer::ReportTextChange() {
  const QString now = ReadableText();
  if (now == reported_) return;
  // The event is built before reported_ is overwritten because it carries the old text as removed
  // and the new text as inserted, both at offset 0.
  QAccessibleTextUpdateEvent event(&Control(), 0, reported_, now);
  reported_ = now;
  QAccessible::updateAccessibility(&event);
}

// Once per verse: cheap enough to tell Qt also when no assistive technology listens.
void ReportReadableTextChange(TUnizeTextViewer& viewer) {
  // The cast gives null when the viewer's interface is not a TAccessibleTextViewer, and then
  // nothing is reported.
  if (auto* accessible = dynamic_cast<TAccessibleTextViewer*>(QAccessible::queryAccessibleInterface(&viewer))) {
    accessible->ReportTextChange();
  }
}

}  // namespace lumaqi
