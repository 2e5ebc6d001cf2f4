/*
 * Binds a caption's "&" accelerator to a window-wide shortcut, and escapes "&" in text that must
 * be shown literally.
 */
#include "controls/ButtonAccelerator.h"

#include <QKeySequence>

#include "platform/qt/QtText.h"

namespace lumaqi {

void UpdateAccelerator(QWidget& button, QPointer<QShortcut>& shortcut, std::string_view caption,
                       const std::function<void()>& pressed) {
  // Deleting first leaves no shortcut when the new caption has no accelerator; a null QPointer
  // deletes nothing.
  delete shortcut.data();
  const QKeySequence keys = QKeySequence::mnemonic(AnsiToQString(caption));
  if (keys.isEmpty()) return;
  shortcut = new QShortcut(keys, &button);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut.data(), &QShortcut::activated, &button, pressed);
}

std::string CaptionShownAsItIs(std::string_view text) {
  std::string caption;
  for (const char c : text) caption += c == '&' ? "&&" : std::string(1, c);
  return caption;
}

}  // namespace lumaqi
