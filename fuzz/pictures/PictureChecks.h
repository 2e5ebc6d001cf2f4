#pragma once
// What both picture fuzzers demand of a decoder: a picture that decodes
// replaces the bitmap with a non-empty one; one that does not raises
// lumaqi::Exception with a message and leaves the bitmap as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/base/Types.h"
#include "platform/qt/Bitmap.h"

namespace lumaqi::fuzz {

template <class Decode>
void CheckDecoder(const std::uint8_t* data, std::size_t size, Decode decode) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TBitmap bitmap(3, 2);
  bitmap.SetPixel(2, 1, 0x123456);
  try {
    decode(bitmap, bytes);
  } catch (const Exception& error) {
    if (error.what()[0] == 0) std::abort();
    if (bitmap.Width() != 3 || bitmap.Height() != 2 || bitmap.Pixel(2, 1) != 0x123456) std::abort();
    return;
  }
  if (bitmap.Empty()) std::abort();
  // Every row must be readable to its last pixel.
  (void)bitmap.Pixel(bitmap.Width() - 1, bitmap.Height() - 1);
}

}  // namespace lumaqi::fuzz
