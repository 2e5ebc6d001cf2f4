#pragma once
// The Arabic text in real letters: the words of a text the viewers show (in the
// font's private-use code points) traced back to their verse and recited word,
// and the Unicode words at that place, with the verse reference "(QS 78:1)"
// that copying puts after them.
#include <cstdint>
#include <string>
#include <vector>

namespace lumaqi {

// A word's verse (an index 0..570) and its number among the words the
// recitation timing counts; Recited is -1 for a pause sign.
struct TWordOrigin {
  int Verse = -1;
  int Recited = -1;
};

// Word w of `words`, a text of whole verses: `offsets` holds the first word of
// each verse and firstVerse is the verse index of the first of them. Words
// before the first offset are the opening formula, the first verse of
// Al-Faatihah shown as a heading.
TWordOrigin OriginOfWord(const std::vector<std::u16string>& words, const std::vector<std::int32_t>& offsets,
                         int firstVerse, int w);

// The Unicode word at the origin; empty for a sign, a verse-number mark or an
// archive without the Unicode text.
std::u16string UnicodeWord(TWordOrigin origin);
// The verse's Unicode text; empty without it.
std::u16string UnicodeVerse(int verse);

// The verse's Unicode text and its reference, as a screen reader reads the
// verse; the reference alone without the Unicode text.
std::u16string ReadableVerse(int verse);

// "(QS 78:1)", or "(QS 78:1-3)" for verses first..last of one surah.
std::u16string VerseReference(int firstVerse, int lastVerse);

// Words first..last of `words` (as for OriginOfWord) in Unicode, each run of
// one surah followed by the reference of its verses; runs are put on lines of
// their own. Empty when none of the words has a Unicode form.
std::u16string UnicodeWordsWithReference(const std::vector<std::u16string>& words,
                                         const std::vector<std::int32_t>& offsets, int firstVerse, int first,
                                         int last);

}  // namespace lumaqi
