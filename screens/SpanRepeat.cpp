/*
 * Turns a selection into audio pieces. SelectedRecitedWords narrows the viewer's selected word
 * indices to the first and last word that THideVeil places in a verse. SpanPieces then walks every
 * verse from the first to the last. Each verse keeps its whole span from VerseSpanOf, and only the
 * first and last verse are cut at segment boundaries from VerseSegmentsOf. Every failure throws an
 * Exception whose message names the verse as surah:verse.
 */
#include "screens/SpanRepeat.h"

#include <algorithm>
#include <string>

#include "core/VerseIndex.h"
#include "text/UnizeTextViewer.h"
#include "platform/base/Types.h"

namespace lumaqi {

namespace {

// Builds the surah:verse reference, such as "2:255", for the messages.
std::string Reference(int verse) { return std::to_string(SurahOfVerse(verse)) + ":" + std::to_string(VerseInSurah(verse)); }

[[noreturn]] void NoWordTiming(int verse) {
  throw Exception("The recitation has no word timing for verse " + Reference(verse) +
                  ", so part of it cannot be repeated. Select whole verses, or choose a recitation with word timing.");
}

// A single segment over the whole verse times no word of it: a cut inside it cannot be found.
void CheckCut(const TAyatReciteSegment& segments, int verse, int firstNumber, int lastNumber) {
  // An empty segment table gives no word to cut at.
  if (segments.empty()) NoWordTiming(verse);
  // A lone segment passes only when the selection starts at its first word and ends at its last;
  // any cut strictly inside it fails.
  if (segments.size() == 1 && (firstNumber > segments[0].FirstWord || lastNumber < segments[0].LastWord))
    NoWordTiming(verse);
}

// The first segment that reaches the word, and the last that begins at or before it.
std::int32_t StartOf(const TAyatReciteSegment& segments, int verse, int number) {
  // With segments over words 0..2 and 3..5, word 4 gives the second segment, so the piece starts
  // at that segment's StartPos.
  const auto at = std::find_if(segments.begin(), segments.end(), [number](const ReciteSegment& s) { return s.LastWord >= number; });
  if (at == segments.end()) NoWordTiming(verse);
  return at->StartPos;
}

std::int32_t EndOf(const TAyatReciteSegment& segments, int verse, int number) {
  // Searches backwards for the last segment beginning at or before the word: word 4 again gives
  // the 3..5 segment and its EndPos.
  const auto at = std::find_if(segments.rbegin(), segments.rend(), [number](const ReciteSegment& s) { return s.FirstWord <= number; });
  if (at == segments.rend()) NoWordTiming(verse);
  return at->EndPos;
}

}  // namespace

std::vector<TSpanPiece> SpanPieces(TRecitedWord first, TRecitedWord last) {
  std::vector<TSpanPiece> pieces;
  // Middle verses are never cut, so they need no segment table.
  for (int verse = first.Verse; verse <= last.Verse; ++verse) {
    const auto span = VerseSpanOf(verse);
    if (!span) throw Exception("The recitation has no timing for verse " + Reference(verse) + ".");
    TSpanPiece piece{verse, span->first, span->second};
    const bool cutsStart = verse == first.Verse;
    const bool cutsEnd = verse == last.Verse;
    if (cutsStart || cutsEnd) {
      const TAyatReciteSegment segments = VerseSegmentsOf(verse);
      // The side that is not cut gets bounds CheckCut cannot reject: 0 at the start, and the
      // table's last word at the end.
      const int firstNumber = cutsStart ? first.Number : 0;
      const int lastNumber = cutsEnd ? last.Number : segments.empty() ? 0 : segments.back().LastWord;
      CheckCut(segments, verse, firstNumber, lastNumber);
      if (cutsStart) piece.Start = StartOf(segments, verse, firstNumber);
      if (cutsEnd) piece.End = EndOf(segments, verse, lastNumber);
    }
    pieces.push_back(piece);
  }
  return pieces;
}

std::optional<std::pair<TRecitedWord, TRecitedWord>> SelectedRecitedWords(const TUnizeTextViewer& viewer,
                                                                          const THideVeil& words) {
  int first = 0;
  int last = 0;
  // Signs, marks and the heading have no place, so both ends move inwards past them.
  if (!viewer.SelectedWords(first, last)) return std::nullopt;
  while (first <= last && !words.PlaceOf(first)) ++first;
  while (last >= first && !words.PlaceOf(last)) --last;
  // The ends crossed: the selection held no recited word.
  if (first > last) return std::nullopt;
  const auto [firstVerse, firstNumber] = *words.PlaceOf(first);
  const auto [lastVerse, lastNumber] = *words.PlaceOf(last);
  return std::pair{TRecitedWord{firstVerse, firstNumber}, TRecitedWord{lastVerse, lastNumber}};
}

}  // namespace lumaqi
