#pragma once
// Text from outside the program (file names, values read from files, names a
// user gave) as it may go to a terminal or into a message: control characters
// are shown escaped ("\n", "\x1b", "\u009b") and bytes that are not UTF-8 as
// "\xHH", so that no such text can forge a line of output, move the cursor or
// recolour the terminal; letters of any script stay as they are. Text longer
// than `longest` bytes is cut at a character and "..." marks the cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumaqi {

// Long enough for any name or value a user means; a 100 kB value is not one.
inline constexpr std::size_t kShownTextLength = 120;

std::string ShownText(std::string_view text, std::size_t longest = kShownTextLength);

// True when the bytes can be a text file: no NUL or other control byte but tab,
// line feed and carriage return. Random or binary data always has some.
bool IsPlainText(std::string_view bytes);

// The same as ShownText for a whole line the program composed around outside text: escaped, never cut.
inline std::string ShownLine(std::string_view line) { return ShownText(line, std::string_view::npos); }

}  // namespace lumaqi
