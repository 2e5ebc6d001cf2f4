/*
 * Classifies single words of the Arabic font's signs for row breaking. The mark and pause tests
 * drop a trailing carriage return first; the quarter-sign test compares the word as given.
 */
#include "text/QuranSigns.h"

#include <algorithm>

namespace lumaqi {

namespace {

std::u16string_view WithoutLineEnd(std::u16string_view word) {
  if (!word.empty() && word.back() == u'\r') word.remove_suffix(1);
  return word;
}

bool IsMarkDigit(char16_t c) { return c >= VerseMarkDigitZero && c <= VerseMarkDigitZero + 9; }

}  // namespace

bool IsVerseNumberMark(std::u16string_view word) {
  word = WithoutLineEnd(word);
  // A mark needs both ornaments and at least one digit between them.
  if (word.size() < 3 || word.front() != VerseMarkRight || word.back() != VerseMarkLeft) return false;
  const std::u16string_view digits = word.substr(1, word.size() - 2);
  // Every middle character must lie in the ten mark digits starting at VerseMarkDigitZero.
  return std::all_of(digits.begin(), digits.end(), IsMarkDigit);
}

bool IsPauseSign(std::u16string_view word) {
  word = WithoutLineEnd(word);
  if (word.size() != 1) return false;
  const char16_t sign = word.front();
  // The sajdah sign lies outside the pause range, with the quarter sign between them, so it is
  // tested on its own.
  return (sign >= PauseSignFirst && sign <= PauseSignLast) || sign == SajdahSign;
}

bool KeepsToWordBefore(std::u16string_view word) { return IsVerseNumberMark(word) || IsPauseSign(word); }

// A quarter sign that ends a line has no word after it to keep to.
bool KeepsToWordAfter(std::u16string_view word) { return word.size() == 1 && word.front() == QuarterSign; }

}  // namespace lumaqi
