/*
 * Converts text among 8-bit bytes read through a 256-entry code page, UTF-8 and UTF-16. The
 * conversions to and from UTF-8 pass through UTF-16: Utf8ToWide and AnsiToWide decode, while
 * WideToUtf8 and a reverse lookup in the page encode. The page in use is one process-wide copy. It
 * starts as Windows-1252 and SetAnsiCodePage overwrites it, and the ANSI conversions read it at
 * the time of each call.
 */
#include "platform/base/CodePage.h"

#include <algorithm>

namespace lumaqi {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Bytes 80..9F of Windows-1252; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> k1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

TCodePage Make1252() {
  TCodePage page{};
  // Identity first, so bytes below 0x80 and from 0xA0 up map to the same code point; the next loop
  // overwrites only 0x80..0x9F.
  for (unsigned b = 0; b < 256; ++b) page[b] = char16_t(b);
  for (unsigned b = 0; b < 32; ++b) page[0x80 + b] = k1252High[b];
  return page;
}

TCodePage& CurrentCodePage() {
  // A modifiable copy of the 1252 table, made on the first call. SetAnsiCodePage assigns over it,
  // so the reference AnsiCodePage returns sees the change.
  static TCodePage page = CodePage1252();
  return page;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The allowed range of the second byte after a lead byte; later bytes are any continuation.
// Excluding overlong forms, surrogates and code points above U+10FFFF here is what makes
// every accepted sequence well formed.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuation(second);
  }
}

// 0 marks a byte that cannot start a sequence: a continuation byte (80..BF), C0 and C1 (they could
// only start overlong forms), and F5..FF.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += char16_t(cp);
    return;
  }
  cp -= 0x10000;
  // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give 0xD83D and its low ten
  // bits, 0x200, give 0xDE00.
  out += char16_t(0xD800 + (cp >> 10));
  out += char16_t(0xDC00 + (cp & 0x3FF));
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

const TCodePage& CodePage1252() {
  static const TCodePage page = Make1252();
  return page;
}

const TCodePage& AnsiCodePage() { return CurrentCodePage(); }

void SetAnsiCodePage(const TCodePage& codePage) { CurrentCodePage() = codePage; }

std::u16string AnsiToWide(std::string_view text) {
  const TCodePage& page = AnsiCodePage();
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += page[static_cast<unsigned char>(c)];
  return out;
}

std::u16string Utf8ToWide(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead: 0xFF >> (length + 1) is 0x1F for two bytes, 0x0F for
    // three and 0x07 for four. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    int taken = 1;
    while (taken < length && i + taken < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + taken]);
      const bool fits = taken == 1 ? SecondByteFits(lead, next) : IsContinuation(next);
      if (!fits) break;
      cp = (cp << 6) | (next & 0x3F);
      ++taken;
    }
    if (taken == length) {
      AppendUtf16(out, cp);
    } else {
      // The sequence was cut short by a byte that does not fit or by the end of the text. The
      // bytes taken so far become one U+FFFD, and the byte that did not fit is read again as a new
      // lead. Example: E2 82 41 yields U+FFFD, then 'A'.
      out += kReplacement;
    }
    i += taken;
  }
  return out;
}

std::string WideToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // A high surrogate followed by a low one combines into one code point above U+FFFF, which
      // takes four bytes; the low unit is then skipped.
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string AnsiToUtf8(std::string_view text) { return WideToUtf8(AnsiToWide(text)); }

std::string Utf8ToAnsi(std::string_view text) {
  const TCodePage& page = AnsiCodePage();
  std::string out;
  for (const char16_t unit : Utf8ToWide(text)) {
    const auto found = std::find(page.begin(), page.end(), unit);
    // When a page lists a unit twice, the first byte with that entry wins. Each UTF-16 unit is
    // looked up on its own, so the two halves of a surrogate pair are looked up separately.
    out += found == page.end() ? '?' : static_cast<char>(found - page.begin());
  }
  return out;
}

}  // namespace lumaqi
