/*
 * Forwards the layout engine's drawing to a TCanvas, saving the brush and pen state each call
 * changes and restoring it afterwards so later canvas drawing is unaffected.
 */
#include "text/QtUnizeCanvas.h"

namespace lumaqi {

void TQtUnizeCanvas::TextOut(int x, int y, const std::u16string& s) {
  const TBrushStyle kept = canvas_.Brush.Style;
  canvas_.Brush.Style = bsClear;
  canvas_.TextOut(x, y, std::u16string_view(s));
  canvas_.Brush.Style = kept;
}

void TQtUnizeCanvas::FillBar(const TRect& r, TColor c) {
  const TBrush keptBrush = canvas_.Brush;
  const TPen keptPen = canvas_.Pen;
  canvas_.Brush = {c, bsSolid};
  canvas_.Pen.Style = psClear;
  // Corner radii equal to the height round both ends fully.
  canvas_.RoundRect(r, r.Height(), r.Height());
  canvas_.Brush = keptBrush;
  canvas_.Pen = keptPen;
}

}  // namespace lumaqi
