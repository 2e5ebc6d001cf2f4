/*
 * Splits a text into list items at any of a set of delimiter characters, finds a UTF-16 part with
 * a 1-based result, and fills the first mark in a text. TCharSet turns the delimiter string into a
 * 256-entry bit table, so each character of the text is tested in constant time.
 */
#include "core/LibStr.h"

#include <bitset>

namespace lumaqi {

namespace {

class TCharSet {
 public:
  explicit TCharSet(std::string_view members) {
    // The cast to unsigned char keeps bytes above 127 at indices 128 to 255 instead of making them
    // negative.
    for (char c : members) FMembers.set(static_cast<unsigned char>(c));
  }
  bool Contains(char c) const { return FMembers.test(static_cast<unsigned char>(c)); }

 private:
  std::bitset<256> FMembers;
};

}  // namespace

int SplitString(const std::string& text, std::string_view delimiters, TStringList& list) {
  return SplitString(text, delimiters, list, false, {});
}

int SplitString(const std::string& text, std::string_view delimiters, TStringList& list, bool keepDelimiters,
                std::string_view droppedDelimiters) {
  const TCharSet cutAt(delimiters);
  const TCharSet dropped(droppedDelimiters);
  // The old items are dropped even when the text yields no piece.
  list.Clear();
  std::string piece;
  for (char c : text) {
    if (!cutAt.Contains(c)) {
      piece += c;
      continue;
    }
    // Example: "a,,b" cut at "," and keeping delimiters gives "a", ",", ",", "b". Pieces are never
    // empty, but every kept delimiter is added.
    if (!piece.empty()) list.Add(std::move(piece));
    piece.clear();
    if (keepDelimiters && !dropped.Contains(c)) list.Add(std::string(1, c));
  }
  if (!piece.empty()) list.Add(std::move(piece));
  return list.Count();
}

int WidePos(std::u16string_view part, std::u16string_view text) {
  const auto found = text.find(part);
  // The index is made 1-based, so a find at index 0 gives 1. An empty part is found at index 0, so
  // it gives 1.
  return found == text.npos ? 0 : static_cast<int>(found) + 1;
}

std::string FillMark(std::string text, std::string_view mark, std::string_view value) {
  // Only the first mark is replaced, and value is not searched again. An empty mark matches at the
  // start, so value goes in front of the text.
  if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

}  // namespace lumaqi
