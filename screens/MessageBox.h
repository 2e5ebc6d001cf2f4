#pragma once
// The program's message box. Errors that an action or the building of a
// screen raises, and the start-up messages, are shown through it with the
// application title as its caption. Tests and the headless driver install a
// sink instead, so that no box waits for a click.
#include <functional>
#include <string>

#include "platform/base/ErrorMessage.h"

namespace lumaqi {

inline constexpr const char* ApplicationTitle = "Lumaqi Player";

using TMessageSink = std::function<void(const std::string& text)>;

// Hands the text to the installed sink, else shows it in a modal box; without
// an application object it goes to stderr. A message that comes while a box is
// open waits for it to close (and is dropped when it is on show or waiting
// already), so boxes never pile up inside each other.
void ShowMessageBox(const std::string& text);
// Information that is no error, in the skinned notice window; to the sink or
// stderr as ShowMessageBox.
void ShowNotice(const std::string& text);
// Installs a sink (an empty one brings the box back) and answers the one before.
TMessageSink SetMessageSink(TMessageSink sink);

// Runs the action; an error it raises is shown (as MessageOf words it) and the action stops there,
// keeping what it did before. No exception leaves an event handler this way.
// True when the action ran to its end.
bool RunAction(const std::function<void()>& action);

}  // namespace lumaqi
