#pragma once
// How a column shows a translation beyond the skin's translation variant: the
// font, its size in percent of the skin's and the reading direction its
// description names (an Urdu translation reads right to left, larger, in a font
// with its letters); no more rows to a page than fit the column; and the skin's
// reading settings for long text when the skin has them:
//   <prefix>.DefBold=0|1           weight (absent: bold)
//   <prefix>.DefAlignment=Justify|Start   rows justified or set from the line's start (absent: justified)
//   <prefix>.DefRowSpacing=N       pixels between rows (absent: 0)
// and of the column's scroll bar:
//   <prefix>.BrgBar=N              brightness of the thumb over its track (absent: the bar's own)
#include <string>

namespace lumaqi {

class TUnizeTextViewer;
class TSDScrollBar;

// Applies both to a viewer the skin's translation variant has just set up, and
// breaks its rows again. EConvertError for a malformed skin number.
void ApplyTranslationLook(TUnizeTextViewer& viewer, const std::string& prefix);
// A thumb that stands out from its track, after SkinScrollBar.
void ApplyScrollBarThumb(TSDScrollBar& bar, const std::string& prefix);

}  // namespace lumaqi
