/*
 * Makes outside text printable. CharacterAt decodes one well-formed UTF-8 character at a time and
 * ShownCharacter escapes the controls among them. A byte that starts no valid character is written
 * as \xHH and skipped alone. IsPlainText is a separate byte scan that accepts tab, line feed and
 * carriage return but no other control byte.
 */
#include "platform/base/ShownText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace lumaqi {

namespace {

std::string Escaped(const char* form, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, form, value);
  return text;
}

// The length of the UTF-8 character at the start of text and its code point,
// or 0 when the bytes there are not one (overlong forms and surrogates included).
std::size_t CharacterAt(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // kSmallest is indexed by length. E0 80 80 decodes to 0, which is below 0x800, so this overlong
  // form is rejected; surrogates and code points above U+10FFFF are rejected too.
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string ShownCharacter(std::string_view character, char32_t code) {
  switch (code) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  if (code < 0x20 || code == 0x7F) return Escaped("\\x%02x", static_cast<unsigned>(code));
  // The C1 controls: some terminals take U+009B as the start of an escape sequence.
  if (code >= 0x80 && code <= 0x9F) return Escaped("\\u%04x", static_cast<unsigned>(code));
  return std::string(character);
}

}  // namespace

bool IsPlainText(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
  });
}

std::string ShownText(std::string_view text, std::size_t longest) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = CharacterAt(text.substr(at), code);
    // The cut falls before a whole character. With longest 120 and a three-byte character at 118,
    // 121 exceeds 120, so the text ends with "..." there. An invalid byte counts as one.
    if (at + std::max<std::size_t>(length, 1) > longest) return shown + "...";
    if (length == 0) {
      shown += Escaped("\\x%02x", static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    shown += ShownCharacter(text.substr(at, length), code);
    at += length;
  }
  return shown;
}

}  // namespace lumaqi
