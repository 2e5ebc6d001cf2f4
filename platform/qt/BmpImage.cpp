/*
 * Decodes an uncompressed BMP held in memory into a 24-bit image. BmpReader::Read runs in a fixed
 * order: ReadHeader pulls the little-endian fields, and CheckHeader refuses anything unsupported,
 * too large or pointing outside the data. ReadPalette then loads the colours of 1-, 4- and 8-bit
 * pictures, and ReadPixels converts each row. Every refusal throws a lumaqi::Exception naming the
 * picture. LoadBmp hands the image to the bitmap only once decoding has finished, so a refused
 * picture leaves the bitmap unchanged.
 */
#include "platform/qt/BmpImage.h"

#include <array>
#include <cstdlib>

namespace lumaqi {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
// The most a side may measure, beside the cap on all pixels.
constexpr std::int64_t kMaxSide = 32767;

// The fields are 64-bit so that the offset, stride and size arithmetic in the checks cannot
// overflow.
struct BmpHeader {
  std::int64_t pixelOffset = 0;
  std::int64_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows stored top-down
  int bitsPerPixel = 0;
  std::int64_t compression = 0;
  std::int64_t coloursUsed = 0;
  int planes = 0;
};

class BmpReader {
 public:
  // Holds references, so data and name must outlive the reader, as they do for the temporary in
  // LoadBmp.
  BmpReader(const std::vector<std::uint8_t>& data, const std::string& name) : data_(data), name_(name) {}

  QImage Read() {
    ReadHeader();
    CheckHeader();
    if (header_.bitsPerPixel <= 8) ReadPalette();
    return ReadPixels();
  }

 private:
  [[noreturn]] void Refuse(const std::string& reason) const {
    throw Exception(name_ + " is not a supported BMP picture: " + reason + ".");
  }

  std::uint32_t U32(std::size_t at) const {
    return std::uint32_t(data_[at]) | std::uint32_t(data_[at + 1]) << 8 | std::uint32_t(data_[at + 2]) << 16 |
           std::uint32_t(data_[at + 3]) << 24;
  }
  std::uint16_t U16(std::size_t at) const { return std::uint16_t(data_[at] | data_[at + 1] << 8); }

  void ReadHeader() {
    // Both headers, 54 bytes, must be present; that covers every field read below, the last of
    // which ends at byte 49.
    if (data_.size() < kFileHeaderSize + kInfoHeaderSize) Refuse("the data is too short for its headers");
    if (data_[0] != 'B' || data_[1] != 'M') Refuse("it does not start with \"BM\"");
    header_.pixelOffset = U32(10);
    header_.headerSize = U32(14);
    // Read as signed 32 bits, so a top-down height such as 0xFFFFFFF6 becomes -10.
    header_.width = std::int32_t(U32(18));
    header_.height = std::int32_t(U32(22));
    header_.planes = U16(26);
    header_.bitsPerPixel = U16(28);
    header_.compression = U32(30);
    header_.coloursUsed = U32(46);
  }

  void CheckHeader() const {
    // Longer information headers are accepted: only their first 40 bytes are read, and the palette
    // starts after the whole header.
    if (header_.headerSize < kInfoHeaderSize) Refuse("the information header is of an old or unknown kind");
    if (std::int64_t(kFileHeaderSize) + header_.headerSize > std::int64_t(data_.size()))
      Refuse("the information header runs past the end of the data");
    if (header_.planes != 1) Refuse("the plane count is not 1");
    if (header_.compression != kUncompressed) Refuse("the pixels are compressed");
    const int bits = header_.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
      Refuse(std::to_string(bits) + " bits per pixel are not supported");
    if (header_.width <= 0 || header_.height == 0) Refuse("the picture has no pixels");
    // The size is checked before Stride() * height is computed below.
    if (TooLarge()) {
      Refuse("the picture is too large (" + std::to_string(header_.width) + " x " +
             std::to_string(std::abs(header_.height)) + " pixels)");
    }
    if (header_.pixelOffset < std::int64_t(kFileHeaderSize) + header_.headerSize)
      Refuse("the pixel data overlaps the headers");
    // This puts the last row inside the data, and with the earlier offset check the palette as
    // well, so no later read needs a bound of its own.
    if (header_.pixelOffset + Stride() * std::abs(header_.height) > std::int64_t(data_.size()))
      Refuse("the pixel data is shorter than the header says");
  }

  bool TooLarge() const {
    const std::int64_t height = std::abs(header_.height);
    // Each side is at most 32767, which keeps width * height below 2^30 before the comparison with
    // MaxPicturePixels.
    return header_.width > kMaxSide || height > kMaxSide || header_.width * height > MaxPicturePixels;
  }

  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits take (120 + 31) / 32 * 4 = 16
  // bytes, and 3 pixels at 1 bit take 4.
  std::int64_t Stride() const { return (header_.width * header_.bitsPerPixel + 31) / 32 * 4; }

  void ReadPalette() {
    const std::int64_t most = std::int64_t(1) << header_.bitsPerPixel;
    // A colour count of 0 means a full palette of 2^bits entries; a smaller count leaves the
    // higher indices without a colour.
    const std::int64_t count = header_.coloursUsed == 0 ? most : header_.coloursUsed;
    if (count > most) Refuse("the palette has more colours than the pixels can select");
    const std::int64_t start = std::int64_t(kFileHeaderSize) + header_.headerSize;
    if (start + count * 4 > header_.pixelOffset) Refuse("the palette runs into the pixel data");
    palette_.clear();
    for (std::int64_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = &data_[std::size_t(start + i * 4)];
      palette_.push_back({entry[0], entry[1], entry[2]});  // stored blue, green, red, unused
    }
  }

  QImage ReadPixels() const {
    const int width = int(header_.width);
    const int height = int(std::abs(header_.height));
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull()) Refuse("the picture is too large");
    for (int row = 0; row < height; ++row) {
      // A positive height stores the rows bottom-up, so image row 0 comes from the last stored
      // row; a negative height stores them top-down.
      const int stored = header_.height > 0 ? height - 1 - row : row;
      const std::uint8_t* from = &data_[std::size_t(header_.pixelOffset + Stride() * stored)];
      std::uint8_t* to = image.scanLine(row);
      for (int x = 0; x < width; ++x, to += 3) ReadPixel(from, x, to);
    }
    return image;
  }

  void ReadPixel(const std::uint8_t* row, int x, std::uint8_t* to) const {
    const int bits = header_.bitsPerPixel;
    if (bits >= 24) {
      // The first three bytes of a 24- or 32-bit pixel are already blue, green and red, in the
      // order the image stores them; the fourth byte of a 32-bit pixel is ignored.
      const std::uint8_t* from = row + x * (bits / 8);
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      return;
    }
    const int bit = x * bits;
    // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, byte 1 and shift
    // 8 - 4 - 4 = 0, the low nibble.
    const int shift = 8 - bits - bit % 8;
    const std::size_t index = (row[bit / 8] >> shift) & ((1 << bits) - 1);
    // This happens when the header declares fewer colours than the pixel bits can select.
    if (index >= palette_.size()) Refuse("a pixel selects a colour past the end of the palette");
    to[0] = palette_[index][0];
    to[1] = palette_[index][1];
    to[2] = palette_[index][2];
  }

  const std::vector<std::uint8_t>& data_;
  const std::string& name_;
  BmpHeader header_;
  std::vector<std::array<std::uint8_t, 3>> palette_;
};

}  // namespace

void LoadBmp(TBitmap& bitmap, const std::vector<std::uint8_t>& data, const std::string& name) {
  bitmap.SetImage(BmpReader(data, name).Read());
}

}  // namespace lumaqi
