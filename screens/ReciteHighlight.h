#pragma once
// The recitation highlight over a text viewer, shared by both pages. Recited
// word numbers count a verse's words from its first word in the viewer's Words,
// leaving out the single unnumbered signs of the Arabic font (NthWord from
// UnnumberedSignFirst); verseFirstWord is that first word's index in Words.
#include "core/UGlobal.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

// The index in Words of recited word `number` of the verse; -1 when the
// verse's words run out first or the number is negative.
int RecitedWordIndex(const TUnizeTextViewer& viewer, int verseFirstWord, int number);

// Brings recited words first..last of the verse into view. When the first
// lies above the page, or either lies below it, the row of the first becomes
// the top row as far as the paging clamp allows; words already on the page
// leave the view alone. A first word past the text scrolls nothing; a last
// word past it counts as the text's last word. True when the view scrolled.
bool EnsureRecitedWordsVisible(TUnizeTextViewer& viewer, int verseFirstWord, int first, int last);

// Clears every mark of the viewer without repainting, marks the words of
// segment k (none when k is not an index of segments, so k = -1 only removes
// the highlight) and invalidates the viewer. Word numbers past the verse's
// words are left out.
void MarkRecitedSegment(TUnizeTextViewer& viewer, int verseFirstWord, const TAyatReciteSegment& segments, int k);

// Segment k of the segments, or nullptr when k is not one of their indices.
const ReciteSegment* SegmentAt(const TAyatReciteSegment& segments, int k);

}  // namespace lumaqi
