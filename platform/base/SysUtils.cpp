/*
 * Turns text into 32-bit integers and compares names without regard to case. StrToInt runs
 * ParseInteger, which strips blanks and a sign, chooses hexadecimal or decimal by the prefix, and
 * leaves digit accumulation and the overflow limit to ParseMagnitude and DigitValue. SameText and
 * WideSameText compare item by item through FoldCase; the 8-bit one first maps each byte to its
 * UTF-16 character through the ANSI code page.
 */
#include "platform/base/SysUtils.h"

#include <algorithm>
#include <optional>

#include "platform/base/CodePage.h"

namespace lumaqi {

namespace {

// Letters count in either case, and any value not below the base fails, so in base 10 'a' gives
// nothing rather than 10.
std::optional<int> DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (value < 0 || value >= base) return std::nullopt;
  return value;
}

// Accumulates digits into a magnitude; fails on a non-digit or when the magnitude
// passes the limit.
std::optional<std::uint64_t> ParseMagnitude(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    const auto digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    magnitude = magnitude * base + *digit;
    // Checked after every digit, so before a multiply the magnitude is at most the limit, and
    // limit * base + base - 1 still fits 64 bits for the 32-bit limits used here.
    if (magnitude > limit) return std::nullopt;
  }
  return magnitude;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(text.front() == '$' ? 1 : 2);
    const auto magnitude = ParseMagnitude(text, 16, 0xFFFFFFFFu);
    if (!magnitude) return std::nullopt;
    const auto wrapped = static_cast<std::uint32_t>(*magnitude);
    // The negation is done on the unsigned value so that it wraps: "-$10" gives 0 - 16 =
    // 0xFFFFFFF0, which is -16 as a signed value.
    return static_cast<std::int32_t>(negative ? 0u - wrapped : wrapped);
  }
  // A negative decimal may reach 2147483648 so that "-2147483648" parses; a positive one stops at
  // 2147483647.
  const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  const auto magnitude = ParseMagnitude(text, 10, limit);
  if (!magnitude) return std::nullopt;
  return static_cast<std::int32_t>(negative ? 0 - static_cast<std::int64_t>(*magnitude)
                                            : static_cast<std::int64_t>(*magnitude));
}

// Capitals move to lower case by adding 0x20 in ASCII and Latin-1 (0xC9 becomes 0xE9); four
// capitals outside those ranges are paired by hand, and every other character comes back
// unchanged.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  // Latin-1 capitals, except the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  switch (c) {
    case 0x0152: return 0x0153;  // OE
    case 0x0160: return 0x0161;  // S caron
    case 0x017D: return 0x017E;  // Z caron
    case 0x0178: return 0x00FF;  // Y diaeresis
    default: return c;
  }
}

}  // namespace

std::string ZeroPadded(int n, int digits) {
  // The digits come from the magnitude, widened first so that even the most negative int can be
  // negated: ZeroPadded(-7, 3) gives "-007".
  std::string number = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  if (static_cast<int>(number.size()) < digits) number.insert(0, digits - number.size(), '0');
  return n < 0 ? "-" + number : number;
}

std::int32_t StrToInt(const std::string& s) {
  const auto value = ParseInteger(s);
  if (!value) throw EConvertError("'" + s + "' is not a valid integer value");
  return *value;
}

bool WideSameText(std::u16string_view a, std::u16string_view b) {
  // The four-iterator std::equal makes texts of different lengths unequal before any character is
  // folded.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// Byte by byte through the code page: the skin and language lookups compare
// thousands of names at start-up, and converting each whole name cost more.
bool SameText(std::string_view a, std::string_view b) {
  const TCodePage& page = AnsiCodePage();
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&page](char x, char y) {
    // Identical bytes skip the code-page lookup; other bytes are compared by the folded UTF-16
    // characters they stand for.
    return x == y || FoldCase(page[static_cast<unsigned char>(x)]) == FoldCase(page[static_cast<unsigned char>(y)]);
  });
}

}  // namespace lumaqi
