#include "controls/ButtonAccelerator.h"

#include <QKeySequence>

#include "platform/qt/QtText.h"

namespace lumaqi {

void UpdateAccelerator(QWidget& button, QPointer<QShortcut>& shortcut, std::string_view caption,
                       const std::function<void()>& pressed) {
  delete shortcut.data();
  const QKeySequence keys = QKeySequence::mnemonic(AnsiToQString(caption));
  if (keys.isEmpty()) return;
  shortcut = new QShortcut(keys, &button);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut.data(), &QShortcut::activated, &button, pressed);
}

}  // namespace lumaqi
