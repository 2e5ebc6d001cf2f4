#pragma once
// The short caption codes that both skinned buttons draw as small vector
// symbols instead of text: arrows, bars, dots, a tick, a cross, a plus, a minus.
#include <string_view>

#include "platform/base/Types.h"
#include "platform/qt/Canvas.h"

namespace lumaqi {

enum TArrowDirection { adLeft, adRight, adUp, adDown };

// A filled arrow head in the pen colour with its bounding box's top-left
// corner at 'at': (s + 1) x (2s + 1) pixels pointing left or right,
// (2s + 1) x (s + 1) pointing up or down. Pen width and brush colour are kept.
void PaintArrowTriangle(TCanvas& canvas, TArrowDirection direction, TPoint at, int s);

// Three filled circles of diameter d in the pen colour, side by side with one
// pixel between them, the first in the square at 'at'.
void DrawDots(TCanvas& canvas, TPoint at, int d);

// Draws the symbol when the whole caption is one of the codes ("<-", "/\",
// "||", "..." ...), centred on rect and moved by (dx, dy), in the pen colour;
// returns false and draws nothing for any other caption. s is the arrow size.
// The pen width a symbol sets is left as it is.
bool DrawSymbol(TCanvas& canvas, const TRect& rect, int s, int dx, int dy, std::string_view caption);
// Whether the whole caption is one of the codes, drawn as a symbol rather than read as text.
bool IsSymbolCaption(std::string_view caption);

}  // namespace lumaqi
