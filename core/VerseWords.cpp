/*
 * Traces a word shown in the viewer back to its verse and its position among the recited words,
 * then looks up the matching Unicode Uthmani word and adds references of the form "(QS s:v)".
 * OriginOfWord does the mapping, UnicodeWord splits the verse's Unicode text and picks out the
 * recited word, and UnicodeWordsWithReference collects consecutive words into runs, one per surah,
 * each ending with its reference.
 */
#include "core/VerseWords.h"

#include <algorithm>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "text/UnizeText.h"

namespace lumaqi {

namespace {

// A word that is a single code unit at or above UnnumberedSignFirst is a sign, and signs are not
// counted among the recited words.
bool IsUncountedSign(const std::u16string& word) { return word.size() == 1 && word[0] >= UnnumberedSignFirst; }

// Each char is widened on its own, which is correct only for ASCII; the references built here are
// ASCII.
std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A run of Unicode words of one surah, from verse first to verse last.
struct TRun {
  int firstVerse = -1;
  int lastVerse = -1;
  std::u16string text;
};

void AppendRun(std::u16string& out, const TRun& run) {
  if (run.text.empty()) return;
  // Runs after the first start on a new line.
  if (!out.empty()) out += u'\n';
  out += run.text + u' ' + VerseReference(run.firstVerse, run.lastVerse);
}

}  // namespace

TWordOrigin OriginOfWord(const std::vector<std::u16string>& words, const std::vector<std::int32_t>& offsets,
                         int firstVerse, int w) {
  // An out-of-range word, or a text with no verse offsets, gives the default origin {-1, -1}.
  if (w < 0 || w >= static_cast<int>(words.size()) || offsets.empty()) return {};
  // Words of the opening formula map to verse 0, and their position is the word index itself: w 2
  // gives {0, 2}.
  if (w < offsets.front()) return {0, w};
  // With offsets {4, 10, 15} and w 12, upper_bound points at 15 (position 2), so the word lies in
  // the second verse of the text (position 1).
  const auto next = std::upper_bound(offsets.begin(), offsets.end(), w);
  const int verseInText = static_cast<int>(next - offsets.begin()) - 1;
  if (IsUncountedSign(words[w])) return {firstVerse + verseInText, -1};
  const int start = offsets[verseInText];
  // Only the non-sign words from the start of the verse up to w are counted: with the verse
  // starting at 10, w 12 and word 11 a sign, Recited is 1.
  const int recited = static_cast<int>(std::count_if(words.begin() + start, words.begin() + w,
                                                     [](const std::u16string& word) { return !IsUncountedSign(word); }));
  return {firstVerse + verseInText, recited};
}

std::u16string UnicodeWord(TWordOrigin origin) {
  if (origin.Recited < 0) return {};
  std::vector<std::u16string> words;
  SplitWords(words, UnicodeVerse(origin.Verse));
  // A recited position beyond the Unicode verse's word count gives an empty word.
  return origin.Recited < static_cast<int>(words.size()) ? words[origin.Recited] : std::u16string();
}

std::u16string UnicodeVerse(int verse) {
  // When the archive has no Unicode text, UthmaniLines is empty and every verse gives an empty
  // result.
  if (verse < 0 || verse >= UthmaniLines.Count()) return {};
  return UthmaniLines[verse];
}

std::u16string ReadableVerse(int verse) {
  const std::u16string text = UnicodeVerse(verse);
  return text.empty() ? VerseReference(verse, verse) : text + u' ' + VerseReference(verse, verse);
}

std::u16string VerseReference(int firstVerse, int lastVerse) {
  // SurahOfVerse throws for an index outside 0..570. The last verse adds only its verse number, on
  // the assumption that it is in the same surah as the first.
  std::string reference = "(QS " + std::to_string(SurahOfVerse(firstVerse)) + ":" +
                          std::to_string(VerseInSurah(firstVerse));
  if (lastVerse != firstVerse) reference += "-" + std::to_string(VerseInSurah(lastVerse));
  return Utf16(reference + ")");
}

std::u16string UnicodeWordsWithReference(const std::vector<std::u16string>& words,
                                         const std::vector<std::int32_t>& offsets, int firstVerse, int first,
                                         int last) {
  std::u16string out;
  TRun run;
  for (int w = first; w <= last; ++w) {
    const TWordOrigin origin = OriginOfWord(words, offsets, firstVerse, w);
    const std::u16string word = UnicodeWord(origin);
    // Words without a Unicode form are skipped and do not end a run.
    if (word.empty()) continue;
    // A change of surah closes the current run, so words from 78:40 and 79:1 end up on two lines,
    // each with its own reference.
    if (!run.text.empty() && SurahOfVerse(origin.Verse) != SurahOfVerse(run.firstVerse)) {
      AppendRun(out, run);
      run = {};
    }
    if (run.text.empty()) {
      run.firstVerse = origin.Verse;
    } else {
      run.text += u' ';
    }
    run.text += word;
    run.lastVerse = origin.Verse;
  }
  // The last run is written out here, because the loop writes a run only when the surah changes.
  AppendRun(out, run);
  return out;
}

}  // namespace lumaqi
