#include <gtest/gtest.h>

#include <QPainter>

#include "platform/qt/Bitmap.h"
#include "platform/qt/PictureMemory.h"
#include "tests/platform_qt/TestPictures.h"

namespace lumaqi {
namespace {

// Small and large pictures, with odd widths whose rows need padding: each is
// laid out as Qt lays out its own images, and painting and copying work on it.
TEST(PictureMemoryTest, PicturesAreLaidOutAndUsedAsQtsOwn) {
  const std::pair<QSize, QImage::Format> cases[] = {
      {{3, 2}, QImage::Format_BGR888},       {{701, 400}, QImage::Format_BGR888},
      {{1201, 600}, QImage::Format_BGR888},  {{709, 280}, QImage::Format_RGB32},
      {{2500, 1500}, QImage::Format_RGB32},
  };
  for (const auto& [size, format] : cases) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    QImage picture = MakePictureImage(size, format);
    const QImage reference(size, format);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.format(), format);
    EXPECT_EQ(picture.size(), size);
    EXPECT_EQ(picture.bytesPerLine(), reference.bytesPerLine());

    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(QPoint(0, 0), size), Qt::blue);
    QImage copy = picture;
    copy.setPixelColor(size.width() - 1, size.height() - 1, Qt::red);
    EXPECT_EQ(picture.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::blue));
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::blue));
  }
  EXPECT_TRUE(MakePictureImage(QSize(0, 5), QImage::Format_BGR888).isNull());
}

// A bitmap as large as a window keeps its pixels through a resize, as a small one does.
TEST(PictureMemoryTest, AWindowSizedBitmapKeepsItsPixelsThroughAResize) {
  TBitmap bitmap(800, 572);
  bitmap.SetPixel(799, 571, RGB(10, 20, 30));
  bitmap.SetSize(801, 572);
  EXPECT_EQ(bitmap.Pixel(799, 571), RGB(10, 20, 30));
  EXPECT_EQ(bitmap.Pixel(800, 571), clWhite);
  TBitmap copy;
  copy.Assign(bitmap);
  bitmap.SetPixel(799, 571, clBlue);
  EXPECT_EQ(copy.Pixel(799, 571), RGB(10, 20, 30));
}

}  // namespace
}  // namespace lumaqi
