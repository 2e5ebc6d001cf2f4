#pragma once
// Cutting texts into pieces and finding one text in another.
#include <string>
#include <string_view>

#include "platform/base/StringList.h"

namespace lumaqi {

// Clears the list and adds every non-empty piece of the text between characters of
// the delimiter set (each character of the string is a member); returns the count.
// Runs of delimiters yield no empty items and the delimiters are dropped.
int SplitString(const std::string& text, std::string_view delimiters, TStringList& list);

// The general form: with keepDelimiters set, each delimiter that is not in
// droppedDelimiters is also added, as an item of its own at its place.
int SplitString(const std::string& text, std::string_view delimiters, TStringList& list, bool keepDelimiters,
                std::string_view droppedDelimiters);

// The 1-based position of the first occurrence of part in text, code units compared
// exactly; 0 when there is none. An empty part is found at 1, even in an empty text.
// The text with its first mark ("%1") replaced by value; unchanged without the mark.
std::string FillMark(std::string text, std::string_view mark, std::string_view value);

int WidePos(std::u16string_view part, std::u16string_view text);

}  // namespace lumaqi
