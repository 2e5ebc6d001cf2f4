#include "text/QtUnizeCanvas.h"

namespace lumaqi {

void TQtUnizeCanvas::TextOut(int x, int y, const std::u16string& s) {
  const TBrushStyle kept = canvas_.Brush.Style;
  canvas_.Brush.Style = bsClear;
  canvas_.TextOut(x, y, std::u16string_view(s));
  canvas_.Brush.Style = kept;
}

}  // namespace lumaqi
