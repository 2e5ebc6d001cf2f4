#pragma once
// Writes pictures as uncompressed 24-bit Windows bitmaps.
#include <QImage>
#include <QString>

namespace lumaqi {

// Rows are written bottom-up with 4-byte padding. The player's bitmap reader
// expects exactly this layout, so we write it ourselves instead of trusting a
// general image writer's choice of header or depth.
class TBmpWriter {
 public:
  static void Write(const QImage& picture, const QString& path);
};

}  // namespace lumaqi
