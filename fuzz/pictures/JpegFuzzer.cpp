// Arbitrary bytes as a JPEG picture from the archive.
#include <cstdint>

#include "controls/LibGraph.h"
#include "fuzz/pictures/PictureChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumaqi::fuzz::CheckDecoder(data, size, [](lumaqi::TBitmap& bitmap, const std::vector<std::uint8_t>& bytes) {
    lumaqi::LoadJpegBitmap(bitmap, bytes, "Fuzz.jpg");
  });
  return 0;
}
