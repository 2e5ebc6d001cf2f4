// A damaged JPEG header can state a size of gigabytes in a few bytes; such a
// picture is refused before memory is taken for it.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/JpegImage.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

// A small picture whose frame header states the given size instead of its own.
std::vector<std::uint8_t> JpegStating(int width, int height) {
  std::vector<std::uint8_t> data = test::EncodeJpeg(16, 16, RGB(90, 120, 30));
  for (std::size_t at = 2; at + 9 < data.size(); ++at) {
    if (data[at] != 0xFF || data[at + 1] != 0xC0) continue;  // baseline frame header
    data[at + 5] = std::uint8_t(height >> 8);
    data[at + 6] = std::uint8_t(height);
    data[at + 7] = std::uint8_t(width >> 8);
    data[at + 8] = std::uint8_t(width);
    return data;
  }
  ADD_FAILURE() << "no frame header";
  return data;
}

TEST(JpegSizeLimitTest, HeadersStatingTooManyPixelsAreRefusedAndTheBitmapKept) {
  struct Case {
    int width, height;
    bool tooLarge;
  };
  // 16384 x 4096 is the most pixels allowed; that picture still fails, as its data ends early.
  for (const Case& c : {Case{65500, 65500, true}, Case{16384, 4097, true}, Case{16384, 4096, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TBitmap bitmap;
    test::PaintRows(bitmap, {"rg"});
    try {
      LoadJpeg(bitmap, JpegStating(c.width, c.height), "Window.jpg");
      ADD_FAILURE() << "the damaged picture was accepted";
    } catch (const Exception& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find("too large") != std::string::npos, c.tooLarge) << message;
    }
    EXPECT_EQ(test::ReadRows(bitmap), std::vector<std::string>({"rg"}));
  }
}

}  // namespace
}  // namespace lumaqi
