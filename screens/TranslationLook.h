#pragma once
// How a column shows a translation beyond the skin's translation variant: the
// font, its size in percent of the skin's and the reading direction its
// description names (an Urdu translation reads right to left, larger, in a font
// with its letters); no more rows to a page than fit the column; and the skin's
// reading settings for long text when the skin has them:
//   <prefix>.DefBold=0|1           weight (absent: bold)
//   <prefix>.DefAlignment=Justify|Start   rows justified or set from the line's start (absent: justified)
//   <prefix>.DefRowSpacing=N       pixels between rows (absent: 0)
#include <string>

namespace lumaqi {

class TUnizeTextViewer;

// Applies both to a viewer the skin's translation variant has just set up, and
// breaks its rows again. EConvertError for a malformed skin number.
void ApplyTranslationLook(TUnizeTextViewer& viewer, const std::string& prefix);

}  // namespace lumaqi
