/*
 * Keeps one colour per tajweed rule and turns the words of a shown text into per-character
 * colours. LoadColours reads the colours from the skin into an array indexed by rule number.
 * WordColours finds each word's verse and recited number through OriginOfWord and parses that
 * verse's Tajweed line. It takes each cluster's rule colour only when the clusters match the
 * word's characters one to one.
 */
#include "screens/TajweedLook.h"

#include <iostream>

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseWords.h"
#include "text/UnizeText.h"

namespace lumaqi {

std::string TTajweedLook::ColourKey(TTajweedRule rule) { return std::string("Tajweed.") + TajweedRuleName(rule); }

// The array has one slot more than there are rules; slot 0 is never loaded and keeps the text's
// colour.
TTajweedLook::TTajweedLook() { colours_.fill(TUnizeText::NoCharColor); }

void TTajweedLook::LoadColours() {
  // Refilling first stops a reload with a missing key from keeping the colour of an earlier skin.
  colours_.fill(TUnizeText::NoCharColor);
  for (int number = 1; number <= TajweedRuleCount; ++number) {
    const TTajweedRule rule = TajweedRuleAt(number);
    try {
      colours_[number] = SkinInteger("Tajweed", TajweedRuleName(rule));
    } catch (const EConvertError&) {
      // Left in the text's colour; lumaqi-check names the key.
    }
  }
}

std::vector<TTajweedWord> TTajweedLook::VerseWords(int verse) const {
  // A verse outside the lines gets no words, so its words are drawn uncoloured.
  if (verse < 0 || verse >= TajweedLines.Count()) return {};
  try {
    return ParseTajweedLine(TajweedLines[verse]);
  } catch (const Exception& error) {
    std::cerr << "Tajweed.qtx: verse " << verse << ": " << error.what() << "; drawn without colours.\n";
    return {};
  }
}

std::map<int, std::vector<TColor>> TTajweedLook::WordColours(const std::vector<std::u16string>& words,
                                                            const std::vector<std::int32_t>& offsets,
                                                            int firstVerse) const {
  std::map<int, std::vector<TColor>> result;
  if (!On || TajweedLines.Count() == 0) return result;
  // Consecutive words of one verse reuse a single parse; -1 forces the parse for the first word.
  int parsedVerse = -1;
  std::vector<TTajweedWord> verseWords;
  for (int w = 0; w < static_cast<int>(words.size()); ++w) {
    const TWordOrigin origin = OriginOfWord(words, offsets, firstVerse, w);
    if (origin.Recited < 0) continue;
    if (origin.Verse != parsedVerse) {
      verseWords = VerseWords(origin.Verse);
      parsedVerse = origin.Verse;
    }
    // A parsed line with fewer words than the recited number leaves that word uncoloured.
    if (origin.Recited >= static_cast<int>(verseWords.size())) continue;
    const std::vector<TTajweedRule>& clusters = verseWords[origin.Recited].Clusters;
    // A different count of clusters would shift colours onto the wrong characters, so the word is
    // skipped.
    if (clusters.size() != words[w].size()) continue;
    // A word without a rule is listed too: recited, it is underlined like the others.
    std::vector<TColor>& colours = result[w];
    for (TTajweedRule rule : clusters) colours.push_back(Colour(rule));
  }
  return result;
}

}  // namespace lumaqi
