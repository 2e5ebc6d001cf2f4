/*
 * Builds the text the viewer shows for one surah from QuranLines and the verse tables, with the
 * index of each verse's first word. ComposeSurahText checks the surah and resets both outputs,
 * then takes either the fixed Al-Faatihah layout or the general one that counts words verse by
 * verse. RecitedWordCount counts a verse's words the way the recitation timing numbers them.
 */
#include "core/SurahText.h"

#include <algorithm>
#include <array>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/Types.h"
#include "text/UnizeText.h"

namespace lumaqi {

namespace {

constexpr char16_t Blank = u' ';
constexpr char16_t LineBreak = u'\r';
constexpr int AtTawbah = 9;
constexpr int BasmalahWordCount = 4;

// Al-Faatihah has a fixed layout: what follows each verse's mark (a line break after
// verses 1, 4 and 6, nothing after the last), and fixed word offsets that hold for
// the carried text of its verses.
constexpr std::array<char16_t, 7> FaatihahSeparators = {LineBreak, Blank, Blank, LineBreak, Blank, LineBreak, 0};
constexpr std::array<std::int32_t, 7> FaatihahWordOffsets = {0, 5, 10, 13, 17, 22, 26};

void ComposeFaatihah(std::vector<std::int32_t>& wordOffsets, std::u16string& text) {
  // The seven table entries replace the seven zeros ComposeSurahText put in; nothing is counted.
  wordOffsets.assign(FaatihahWordOffsets.begin(), FaatihahWordOffsets.end());
  for (int verse = 1; verse <= 7; ++verse) {
    // Al-Faatihah's verses are QuranLines 0..6, so its first verse is the same line the other
    // surahs prepend as the basmalah.
    text += QuranLines[verse - 1];
    text += Blank;
    text += VerseNumberMark(verse);
    if (const char16_t separator = FaatihahSeparators[verse - 1]) text += separator;
  }
}

void ComposeOtherSurah(int surah, std::vector<std::int32_t>& wordOffsets, std::u16string& text) {
  const int count = SurahVerseCount[surah - 1];
  const int first = SurahFirstVerse[surah - 1];
  // Every other surah but 9 opens with QuranLines[0] on its own line, whose four words move verse
  // 1's first word to index 4; surah 9 keeps the 0 set by ComposeSurahText.
  if (surah != AtTawbah) {
    text += QuranLines[0];
    text += LineBreak;
    wordOffsets[0] = BasmalahWordCount;
  }
  std::vector<std::u16string> words;
  for (int verse = 1; verse <= count; ++verse) {
    // first is the verse index of the surah's first verse, so verse v sits at first + v - 1.
    std::u16string line = QuranLines[first + verse - 1];
    line += Blank;
    line += VerseNumberMark(verse);
    // The trailing blank divides this verse from the next in the joined text, so the last verse
    // ends with a blank too.
    line += Blank;
    // Only the count is used, and it includes the number mark: words is scratch.
    const int wordCount = SplitWords(words, line);
    // Each offset is the previous one plus that verse's count; if SplitWords counts 4 words in
    // verse 1 with its mark, verse 2 starts at 4 + 4 = 8. The last verse's count has no slot.
    if (verse < count) wordOffsets[verse] = wordOffsets[verse - 1] + wordCount;
    text += line;
  }
}

}  // namespace

void ComposeSurahText(int surah, std::vector<std::int32_t>& wordOffsets, std::u16string& text) {
  // A negative SurahFirstVerse is what marks a surah as not carried.
  if (surah < 1 || surah > SurahCount || SurahFirstVerse[surah - 1] < 0) {
    throw Exception("Surah " + std::to_string(surah) + " is not among the surahs this program carries");
  }
  text.clear();
  wordOffsets.assign(SurahVerseCount[surah - 1], 0);
  if (surah == 1) {
    ComposeFaatihah(wordOffsets, text);
  } else {
    ComposeOtherSurah(surah, wordOffsets, text);
  }
}

int RecitedWordCount(const std::u16string& verseText, int verseNumber) {
  std::vector<std::u16string> words;
  SplitWords(words, verseText + Blank + VerseNumberMark(verseNumber));
  return static_cast<int>(std::count_if(words.begin(), words.end(), [](const std::u16string& word) {
    // Only a one-character word is dropped; a longer word that begins with such a sign still
    // counts.
    return !(word.size() == 1 && word[0] >= UnnumberedSignFirst);
  }));
}

}  // namespace lumaqi
