/*
 * Turns a carried verse index into its surah:verse label, such as "78:1".
 */
#include "tools/lumaqi-import/ImportProblem.h"

#include "core/VerseIndex.h"

namespace lumaqi {

std::string VerseLabel(int verseIndex) {
  return std::to_string(SurahOfVerse(verseIndex)) + ":" + std::to_string(VerseInSurah(verseIndex));
}

}  // namespace lumaqi
