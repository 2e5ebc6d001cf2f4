#pragma once
// The options the player answers itself, before any display is opened:
// --help and --version print and end the program. Every other argument is
// left to Qt (-platform, -geometry, ...).
#include <optional>
#include <ostream>

namespace lumaqi {

// The exit status when an argument was answered; nothing when the player is to start.
std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out);

}  // namespace lumaqi
