#pragma once
// Repeating part of a recitation: the words the user selected, from the start
// of the segment that holds the first to the end of the segment that holds the
// last, over one verse or several verses of one surah.
#include <optional>
#include <utility>
#include <vector>

#include "screens/Recitation.h"
#include "screens/TextHiding.h"

namespace lumaqi {

// A recited word: its verse index and its number in the verse, as the segment table counts.
struct TRecitedWord {
  int Verse = 0;
  int Number = 0;
};

// The audio of the words first..last (first not after last, in one surah), one
// piece per verse. Throws lumaqi::Exception with a message for the user when
// the recitation has no timing for a verse, or no word timing for the part of
// a verse that the selection cuts.
std::vector<TSpanPiece> SpanPieces(TRecitedWord first, TRecitedWord last);

// The first and last recited word of the viewer's selection, numbered through
// the viewer's index of its words; nothing when the selection holds no recited
// word (only signs and verse-number marks) or there is none.
std::optional<std::pair<TRecitedWord, TRecitedWord>> SelectedRecitedWords(const TUnizeTextViewer& viewer,
                                                                          const THideVeil& words);

}  // namespace lumaqi
