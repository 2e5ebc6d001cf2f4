#pragma once
// Strict integer conversion, zero-padded numbers and case-insensitive text comparison.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

namespace lumaqi {

// A text that is not a valid integer.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Leading blanks, an optional sign, then decimal digits or hexadecimal digits after
// "$", "0x" or "0X"; nothing may follow. Decimal values must fit 32 signed bits.
// Hexadecimal values take up to 32 bits and wrap, so "$FFFFFFFF" is -1 (colour
// values are written that way); a sign before them negates the wrapped value
// ("-$10" is -16). Anything else throws EConvertError
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& s);

// n in decimal with at least `digits` digits, zero-padded on the left ("007"
// for 7 and 3); a negative number keeps its sign in front of the digits.
std::string ZeroPadded(int n, int digits);

// Equal when equal after case folding of the letters of the ANSI code page
// (ASCII, Latin-1 and the Latin letters of Windows-1252).
bool SameText(std::string_view a, std::string_view b);
bool WideSameText(std::u16string_view a, std::u16string_view b);

}  // namespace lumaqi
