#pragma once
// JPEG pictures from memory, decoded with libjpeg into 24-bit bitmaps.
#include <cstdint>
#include <vector>

#include "platform/qt/Bitmap.h"

namespace lumaqi {

// The bitmap takes the picture's size and pixels. Data that does not decode
// cleanly (not a JPEG, damaged, cut short) raises lumaqi::Exception with the
// decoder's reason and leaves the bitmap as it was.
void LoadJpeg(TBitmap& bitmap, const std::vector<std::uint8_t>& data);

}  // namespace lumaqi
