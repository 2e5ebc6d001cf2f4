#pragma once
// The accelerator of a button caption: Alt with the character after "&"
// presses the button while its window is active.
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

namespace lumaqi {

// Replaces the button's shortcut with one for the caption's accelerator (none
// without one); pressed runs when it is typed.
void UpdateAccelerator(QWidget& button, QPointer<QShortcut>& shortcut, std::string_view caption,
                       const std::function<void()>& pressed);

// A caption that shows each "&" of the text instead of taking it for the mark
// of an accelerator: names of recitations and reciters are shown as they are.
std::string CaptionShownAsItIs(std::string_view text);

}  // namespace lumaqi
