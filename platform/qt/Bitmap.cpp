/*
 * Backs TBitmap with a 24-bit BGR QImage and reports sizes in logical pixels. A scaled screen
 * bitmap holds device pixels, and InPixels divides them back by the image's device pixel ratio.
 * SetSize keeps the pixels that overlap, SetScreenSize reallocates, and the pixel accessors
 * convert between the stored blue, green and red bytes and TColor.
 */
#include "platform/qt/Bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/base/SystemColors.h"

namespace lumaqi {

TBitmap::TBitmap() : image_(0, 0, QImage::Format_BGR888) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height()) return;
  QImage resized(width, height, QImage::Format_BGR888);
  // A size Qt cannot allocate leaves an empty bitmap instead of a null image.
  if (resized.isNull()) {
    image_ = QImage(0, 0, QImage::Format_BGR888);
    return;
  }
  resized.fill(Qt::white);
  const int keepRows = std::min(height, Height());
  const int keepBytes = std::min(width, Width()) * 3;
  // Only the top-left overlap is copied, row by row, because the two images have different
  // strides; the rest stays white.
  for (int y = 0; y < keepRows; ++y) std::copy_n(image_.constScanLine(y), keepBytes, resized.scanLine(y));
  image_ = resized;
}

void TBitmap::SetScreenSize(int width, int height, double pixelRatio) {
  // A new ratio throws the old image away, so the size comparison below cannot match a bitmap made
  // for another ratio.
  if (pixelRatio != image_.devicePixelRatio()) image_ = QImage(0, 0, QImage::Format_BGR888);
  if (pixelRatio == 1) {
    SetSize(width, height);
    return;
  }
  // The device size is rounded up: 101 pixels at 1.5 give ceil(151.5) = 152 device pixels.
  const QSize pixels(static_cast<int>(std::ceil(std::max(width, 0) * pixelRatio)),
                     static_cast<int>(std::ceil(std::max(height, 0) * pixelRatio)));
  if (pixels == image_.size()) return;
  QImage sized(pixels, QImage::Format_BGR888);
  if (sized.isNull()) return;
  sized.fill(Qt::white);
  sized.setDevicePixelRatio(pixelRatio);
  image_ = sized;
}

int TBitmap::InPixels(int devicePixels) const {
  const double ratio = image_.devicePixelRatio();
  // Rounded to the nearest whole pixel: 152 device pixels at 1.5 give back 101.
  return ratio == 1 ? devicePixels : static_cast<int>(std::lround(devicePixels / ratio));
}

TColor TBitmap::Pixel(int x, int y) const {
  const std::uint8_t* p = ScanLine(y) + x * 3;
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  // System colours become their shade before they are stored; the caller keeps x and y inside the
  // bitmap.
  const TColor rgb = ColorToRGB(color);
  std::uint8_t* p = ScanLine(y) + x * 3;
  p[0] = std::uint8_t(GetBValue(rgb));
  p[1] = std::uint8_t(GetGValue(rgb));
  p[2] = std::uint8_t(GetRValue(rgb));
}

void TBitmap::Assign(const TBitmap& other) {
  // copy() gives this bitmap pixels of its own instead of sharing the other image's data.
  if (&other != this) image_ = other.image_.copy();
}

void TBitmap::SetImage(const QImage& image) {
  image_ = image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
}

}  // namespace lumaqi
