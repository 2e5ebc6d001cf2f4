#pragma once
// What a user is told about an error that stopped an action.
#include <exception>
#include <string>

namespace lumaqi {

// The program's own errors (lumaqi::Exception) say what failed, as they are. A
// library's (an index check, a failed allocation) never reaches the user as it
// is, but as a sentence of the program's; its own text goes to stderr.
std::string MessageOf(const std::exception& error);

}  // namespace lumaqi
