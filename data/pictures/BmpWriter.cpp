/*
 * Builds a whole 24-bit bitmap file in memory and then writes it with a single call. Write turns
 * the picture into 32-bit RGB and puts out the 14-byte file header and the 40-byte info header
 * through PutLe. It then adds the pixel rows from bottom to top, each padded to a multiple of four
 * bytes. A failure to open or fully write the file throws Exception with Qt's error text.
 */
#include "data/pictures/BmpWriter.h"

#include <QFile>
#include <vector>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsPerMetre = 3780;  // 96 dots per inch

// Appends the low `bytes` bytes of `value`, least significant first; for example 0x0102 with 4
// bytes gives 02 01 00 00, and higher bytes are cut off.
void PutLe(std::vector<unsigned char>& out, long value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void TBmpWriter::Write(const QImage& picture, const QString& path) {
  // After the conversion every scanline is an array of QRgb, which the pixel loop reads directly;
  // alpha is dropped.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width();
  const int height = rgb.height();
  // Three bytes per pixel, rounded up to a multiple of four: a width of 17 gives 51 bytes, stored
  // as 52.
  const int stride = (width * 3 + 3) & ~3;
  const long pixelBytes = static_cast<long>(stride) * height;

  std::vector<unsigned char> out;
  out.reserve(kFileHeaderSize + kInfoHeaderSize + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // Total file size; a 34 x 17 strip gives stride 104, so 104 * 17 + 54 = 1822.
  PutLe(out, kFileHeaderSize + kInfoHeaderSize + pixelBytes, 4);
  PutLe(out, 0, 4);
  // Pixels start right after both headers, as there is no colour table.
  PutLe(out, kFileHeaderSize + kInfoHeaderSize, 4);

  PutLe(out, kInfoHeaderSize, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);  // positive height: bottom-up rows
  PutLe(out, 1, 2);       // planes
  PutLe(out, 24, 2);      // bits per pixel
  PutLe(out, 0, 4);       // BI_RGB, no compression
  PutLe(out, pixelBytes, 4);
  PutLe(out, kPixelsPerMetre, 4);
  PutLe(out, kPixelsPerMetre, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);

  // The last scanline is written first because the header's positive height means bottom-up rows.
  for (int y = height - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      out.push_back(static_cast<unsigned char>(qBlue(line[x])));
      out.push_back(static_cast<unsigned char>(qGreen(line[x])));
      out.push_back(static_cast<unsigned char>(qRed(line[x])));
    }
    // Zero bytes pad each row up to the stride.
    for (int pad = width * 3; pad < stride; ++pad) out.push_back(0);
  }

  QFile file(path);
  const auto size = static_cast<qint64>(out.size());
  if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(out.data()), size) != size)
    throw Exception("Cannot write the bitmap " + path.toStdString() + ": " + file.errorString().toStdString());
}

}  // namespace lumaqi
