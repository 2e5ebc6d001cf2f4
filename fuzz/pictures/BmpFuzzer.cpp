// Arbitrary bytes as a BMP picture (button glyphs and number strips).
#include <cstdint>

#include "fuzz/pictures/PictureChecks.h"
#include "platform/qt/BmpImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumaqi::fuzz::CheckDecoder(data, size, [](lumaqi::TBitmap& bitmap, const std::vector<std::uint8_t>& bytes) {
    lumaqi::LoadBmp(bitmap, bytes, "Fuzz.bmp");
  });
  return 0;
}
