#pragma once
// The face of the dialogs' Latin text: Tahoma where it is installed, else the
// skin's Latin face, as the system would substitute it.
#include <string>

namespace lumaqi {

std::string DialogFontName();

}  // namespace lumaqi
