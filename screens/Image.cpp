/*
 * Keeps its own copy of the picture and paints it at the top-left corner. It refits its size when
 * a new picture comes or AutoSize changes.
 */
#include "screens/Image.h"

namespace lumaqi {

void TImage::SetPicture(const TBitmap& picture) {
  picture_.Assign(picture);
  FitPicture();
  Invalidate();
}

void TImage::SetAutoSize(bool on) {
  if (StoreIfChanged(autoSize_, on)) FitPicture();
}

void TImage::FitPicture() {
  // An empty picture leaves the control's size as it is.
  if (autoSize_ && !picture_.Empty()) resize(picture_.Width(), picture_.Height());
}

void TImage::Paint() {
  if (!picture_.Empty()) Canvas().Draw(0, 0, picture_);
}

}  // namespace lumaqi
