#pragma once
// Windows BMP pictures from memory: uncompressed 1-, 4- and 8-bit palettised
// and 24- and 32-bit pictures, stored bottom-up or top-down.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/Bitmap.h"

namespace lumaqi {

// The bitmap takes the picture's size and pixels. Anything else, or a header
// that does not agree with the data, raises lumaqi::Exception
// ("<name> is not a supported BMP picture: <reason>") and leaves the bitmap as it was.
void LoadBmp(TBitmap& bitmap, const std::vector<std::uint8_t>& data, const std::string& name);

}  // namespace lumaqi
