#pragma once
// The signs of the Arabic font that stand as words of their own but belong to
// a neighbouring word. A verse-number mark closes its verse and a pause sign
// tells how to stop after its word: at the start of a row either would read as
// belonging to the words that follow it. The quarter sign opens a passage and
// belongs to the word after it.
#include <string_view>

namespace lumaqi {

// The verse-number mark of verse n: its right ornament, the digits of n
// (each digit d as VerseMarkDigitZero + d, stored last digit first) and its
// left ornament.
constexpr char16_t VerseMarkRight = 0xE17D;
constexpr char16_t VerseMarkLeft = 0xE17C;
constexpr char16_t VerseMarkDigitZero = 0xE17E;

// The small high pause signs (sala, qala, compulsory stop, no stop, jeem,
// the paired dots, saktah) and the sajdah sign that follows its word.
constexpr char16_t PauseSignFirst = 0xE21B;
constexpr char16_t PauseSignLast = 0xE221;
constexpr char16_t SajdahSign = 0xE223;
// The quarter sign (rub el-hizb) that opens a passage before its first word.
constexpr char16_t QuarterSign = 0xE222;

// A word is looked at without the carriage return that may end its line.
bool IsVerseNumberMark(std::u16string_view word);
bool IsPauseSign(std::u16string_view word);
// Whether a row may not begin with this word when a word comes before it.
bool KeepsToWordBefore(std::u16string_view word);
// Whether a row may not end with this word when a word follows it.
bool KeepsToWordAfter(std::u16string_view word);

}  // namespace lumaqi
