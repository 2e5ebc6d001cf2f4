#pragma once
// The whole Arabic text of one surah as the text viewer shows it.
#include <cstdint>
#include <string>
#include <vector>

namespace lumaqi {

// Fills text with the surah's verses from QuranLines, each followed by its verse
// number mark, and wordOffsets with the index of each verse's first word (words
// as SplitWords counts them). Every surah but 1 and 9 opens with the basmalah on a
// line of its own. A surah the program does not carry throws lumaqi::Exception.
void ComposeSurahText(int surah, std::vector<std::int32_t>& wordOffsets, std::u16string& text);

// Words a verse's recitation timing numbers: its words and its number mark,
// without the single signs at or above UnnumberedSignFirst.
int RecitedWordCount(const std::u16string& verseText, int verseNumber);

}  // namespace lumaqi
