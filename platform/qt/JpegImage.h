#pragma once
// JPEG pictures from memory, decoded with libjpeg into 24-bit bitmaps.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/Bitmap.h"

namespace lumaqi {

// The bitmap takes the picture's size and pixels. Data that does not decode
// cleanly (not a JPEG, damaged, cut short) raises lumaqi::Exception ("The
// picture <name> could not be decoded: <reason>.") and leaves the bitmap as it was.
void LoadJpeg(TBitmap& bitmap, const std::vector<std::uint8_t>& data, const std::string& name);

}  // namespace lumaqi
