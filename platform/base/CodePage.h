#pragma once
// Conversions between 8-bit text in the ANSI code page, UTF-8 and UTF-16.
#include <array>
#include <string>
#include <string_view>

namespace lumaqi {

// The UTF-16 code unit of each of the 256 byte values of an 8-bit code page.
using TCodePage = std::array<char16_t, 256>;

// Windows-1252; its five undefined bytes (81, 8D, 8F, 90, 9D) map to their own code points.
const TCodePage& CodePage1252();

// The code page 8-bit text is read in; Windows-1252 until changed.
const TCodePage& AnsiCodePage();
void SetAnsiCodePage(const TCodePage& codePage);

std::u16string AnsiToWide(std::string_view text);

// Malformed UTF-8 yields one U+FFFD per maximal ill-formed subsequence, as
// Unicode recommends, so a broken byte never swallows the text after it.
std::u16string Utf8ToWide(std::string_view text);

// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view text);
std::string AnsiToUtf8(std::string_view text);
// Characters the ANSI code page lacks become "?".
std::string Utf8ToAnsi(std::string_view text);

}  // namespace lumaqi
