/*
 * Converts a carried verse index into a surah number and a verse number using SurahFirstVerse, and
 * builds the ornamented number mark for a verse. Both SurahOfVerse and VerseInSurah reject indices
 * outside 0..570.
 */
#include "core/VerseIndex.h"

#include "platform/base/Types.h"
#include "text/QuranSigns.h"
#include "text/UnizeText.h"

namespace lumaqi {

namespace {

void RequireVerseIndex(int verseIndex) {
  if (verseIndex < 0 || verseIndex >= CarriedVerseCount) {
    throw Exception("Verse index " + std::to_string(verseIndex) + " is outside the carried verses 0.." +
                    std::to_string(CarriedVerseCount - 1));
  }
}

}  // namespace

int SurahOfVerse(int verseIndex) {
  RequireVerseIndex(verseIndex);
  // Finds the first carried surah that starts after the index and returns the surah before it.
  // Index 7 skips surah 78 (first 7) and stops at 79 (first 47), giving 78; index 3 stops at 78,
  // giving 1. Index 570 finds no later surah and returns 114.
  for (int surah = 1; surah <= SurahCount; ++surah) {
    const std::int32_t first = SurahFirstVerse[surah - 1];
    if (first < 0 || first <= verseIndex) continue;
    // Surahs 2..77 are absent, so whatever lies before surah 78 is Al-Faatihah.
    return surah == 78 ? 1 : surah - 1;
  }
  return SurahCount;
}

int VerseInSurah(int verseIndex) { return verseIndex - SurahFirstVerse[SurahOfVerse(verseIndex) - 1] + 1; }

std::u16string VerseNumberMark(int n) {
  if (n < 1) throw Exception("Verse number " + std::to_string(n) + " is not 1 or more");
  std::u16string digits;
  for (char digit : std::to_string(n)) digits += char16_t(VerseMarkDigitZero + (digit - '0'));
  // The digits are reversed so that drawing from right to left shows them in reading order.
  return VerseMarkRight + ReverseWide(digits) + VerseMarkLeft;
}

}  // namespace lumaqi
