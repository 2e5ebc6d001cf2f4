/*
 * Picture helpers for the tests. EncodeJpeg compresses a single-colour picture into memory with
 * libjpeg. PaintRows and ReadRows turn bitmaps into rows of palette letters and back, one letter
 * per pixel, so expected pictures can be written as strings.
 */
#include "tests/platform_qt/TestPictures.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include <jpeglib.h>

namespace lumaqi::test {

namespace {

const std::map<char, TColor>& Palette() {
  // The palette is built once on first use and shared by both directions of the letter mapping.
  static const std::map<char, TColor> palette = {
      {'.', RGB(255, 255, 255)}, {'k', RGB(0, 0, 0)},     {'r', RGB(255, 0, 0)},   {'g', RGB(0, 255, 0)},
      {'b', RGB(0, 0, 255)},     {'y', RGB(255, 255, 0)}, {'c', RGB(0, 255, 255)}, {'m', RGB(255, 0, 255)},
      {'o', RGB(255, 128, 0)},   {'p', RGB(128, 0, 128)},
  };
  return palette;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(int width, int height, TColor color) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the output buffer and sets size when compression finishes; the bytes
  // are copied out and the buffer is freed with std::free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(width);
  info.image_height = JDIMENSION(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One row is filled once and written for every scanline, since every pixel has the same colour.
  std::vector<std::uint8_t> row(std::size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[std::size_t(x) * 3] = std::uint8_t(GetRValue(color));
    row[std::size_t(x) * 3 + 1] = std::uint8_t(GetGValue(color));
    row[std::size_t(x) * 3 + 2] = std::uint8_t(GetBValue(color));
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

// at throws std::out_of_range for a letter that is not in the palette.
TColor LetterColor(char letter) { return Palette().at(letter); }

void PaintRows(TBitmap& bitmap, const std::vector<std::string>& rows) {
  // The width is taken from the first row, and no rows gives a 0 x 0 bitmap.
  bitmap.SetSize(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x) bitmap.SetPixel(x, y, LetterColor(rows[std::size_t(y)][std::size_t(x)]));
}

std::vector<std::string> ReadRows(const TBitmap& bitmap) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      // A pixel whose colour is not in the palette reads as '?'.
      char letter = '?';
      for (const auto& [key, color] : Palette())
        if (color == bitmap.Pixel(x, y)) letter = key;
      row += letter;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace lumaqi::test
