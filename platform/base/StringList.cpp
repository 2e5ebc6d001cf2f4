/*
 * Splits text into lines and looks up name=value lines, for narrow and UTF-16 strings alike,
 * through one template instantiated for both. The wide list decodes its bytes by their byte-order
 * mark (UTF-16 in either byte order, or UTF-8), or else through the current ANSI code page. The
 * narrow list takes the bytes unconverted.
 */
#include "platform/base/StringList.h"

#include <algorithm>

#include "platform/base/CodePage.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr char16_t kLineSeparator = 0x2028;

template <class Char>
bool IsLineBreak(Char c) {
  // U+2028 ends a line only in UTF-16 text. Without the size check, Char(0x2028) for char would be
  // '(' and would split narrow lines there.
  return c == Char('\r') || c == Char('\n') || (sizeof(Char) > 1 && c == Char(kLineSeparator));
}

bool SameName(std::string_view a, std::string_view b) { return SameText(a, b); }
bool SameName(std::u16string_view a, std::u16string_view b) { return WideSameText(a, b); }

std::u16string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
  // An odd trailing byte cannot form a code unit and is dropped.
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned first = bytes[i];
    const unsigned second = bytes[i + 1];
    text += char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

std::string_view AsChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::u16string DecodeMarkedText(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), true);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return Utf8ToWide(AsChars(bytes.subspan(3)));
  return AnsiToWide(AsChars(bytes));
}

}  // namespace

template <class String>
const String& TBasicStringList<String>::Strings(int index) const {
  if (index < 0 || index >= Count()) {
    if (FName.empty()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    // index + 1 turns the zero-based index into the line number a user counts.
    throw Exception(FName + " has no line " + std::to_string(index + 1) + " (it has " + std::to_string(Count()) +
                    " lines)");
  }
  return FItems[static_cast<std::size_t>(index)];
}

template <class String>
String TBasicStringList<String>::Values(std::basic_string_view<typename String::value_type> name) const {
  using Char = typename String::value_type;
  for (const String& item : FItems) {
    // Names of another length cannot match; most items are passed over here.
    if (item.size() <= name.size() || item[name.size()] != Char('=')) continue;
    const auto equals = item.find(Char('='));
    // The first '=' must sit right after the name, so an item with an earlier '=' never matches.
    // The first matching item wins.
    if (equals != name.size()) continue;
    if (SameName(std::basic_string_view<Char>(item).substr(0, equals), name)) {
      return item.substr(equals + 1);
    }
  }
  return String();
}

template <class String>
void TBasicStringList<String>::SetText(std::basic_string_view<typename String::value_type> text) {
  using Char = typename String::value_type;
  FItems.clear();
  const auto nul = text.find(Char(0));
  if (nul != text.npos) text = text.substr(0, nul);
  std::size_t start = 0;
  // A final line break yields no empty last item: "a\n" is one line, while "a\n\nb" is three lines
  // with an empty middle one.
  while (start < text.size()) {
    std::size_t stop = start;
    while (stop < text.size() && !IsLineBreak(text[stop])) ++stop;
    FItems.emplace_back(text.substr(start, stop - start));
    // CR LF counts as one break, and a lone CR or LF is one too. So "a\r\nb" gives two items, and
    // "a\n\rb" gives three.
    if (stop < text.size() && text[stop] == Char('\r') && stop + 1 < text.size() && text[stop + 1] == Char('\n')) {
      ++stop;
    }
    start = stop + 1;
  }
}

// Explicit instantiation, since the member templates are defined only in this file.
template class TBasicStringList<std::string>;
template class TBasicStringList<std::u16string>;

void TStringList::LoadFromBytes(std::span<const std::uint8_t> bytes) { SetText(AsChars(bytes)); }

void TWideStringList::LoadFromBytes(std::span<const std::uint8_t> bytes) { SetText(DecodeMarkedText(bytes)); }

}  // namespace lumaqi

