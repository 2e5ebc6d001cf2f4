#pragma once
// Where each surah's verses lie among the verses the program carries: Al-Faatihah
// as indices 0..6, then surahs 78..114 in order, 571 verses in all.
#include <array>
#include <cstdint>
#include <string>

namespace lumaqi {

constexpr int SurahCount = 114;
constexpr int CarriedVerseCount = 571;

// Verses of each surah in the Kufan (Hafs) numbering, entry s-1 for surah s.
inline constexpr std::array<std::int32_t, SurahCount> SurahVerseCount = {
    7,   286, 200, 176, 120, 165, 206, 75,  129, 109, 123, 111, 43,  52,  99,  128, 111, 110, 98,  135,
    112, 78,  118, 64,  77,  227, 93,  88,  69,  60,  34,  30,  73,  54,  45,  83,  182, 88,  75,  85,
    54,  53,  89,  59,  37,  35,  38,  29,  18,  45,  60,  49,  62,  55,  78,  96,  29,  22,  24,  13,
    14,  11,  11,  18,  12,  12,  30,  52,  52,  44,  28,  28,  20,  56,  40,  31,  50,  40,  46,  42,
    29,  19,  36,  25,  22,  17,  19,  26,  30,  20,  15,  21,  11,  8,   8,   19,  5,   8,   8,   11,
    11,  8,   3,   9,   5,   4,   7,   3,   6,   3,   5,   4,   5,   6};

constexpr bool IsCarriedSurah(int surah) { return surah == 1 || (surah >= 78 && surah <= SurahCount); }

// Verse index of the first verse of each surah, entry s-1 for surah s; -1 for a
// surah the program does not carry.
inline constexpr std::array<std::int32_t, SurahCount> SurahFirstVerse = [] {
  std::array<std::int32_t, SurahCount> first{};
  std::int32_t next = 0;
  for (int surah = 1; surah <= SurahCount; ++surah) {
    first[surah - 1] = IsCarriedSurah(surah) ? next : -1;
    if (IsCarriedSurah(surah)) next += SurahVerseCount[surah - 1];
  }
  return first;
}();

// The surah 1..114 of a verse index 0..570; other indices throw lumaqi::Exception.
int SurahOfVerse(int verseIndex);

// The number, from 1, of a verse within its surah.
int VerseInSurah(int verseIndex);

// The ornamented number of verse n (n >= 1) in the Arabic font's private-use area:
// U+E17D, the digits from last to first as U+E17E + digit, then U+E17C, so that it
// reads correctly when drawn right to left.
std::u16string VerseNumberMark(int n);

}  // namespace lumaqi
