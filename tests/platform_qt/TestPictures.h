#pragma once
// Small pictures made in the tests: JPEG files encoded with libjpeg and
// bitmaps drawn from rows of colour letters.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/Bitmap.h"

namespace lumaqi::test {

// A JPEG file of one colour.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, TColor color);

// One letter per pixel, looked up in a fixed palette: '.' white, 'k' black,
// 'r' red, 'g' green, 'b' blue, 'y' yellow, 'c' cyan, 'm' magenta, 'o' orange, 'p' purple.
void PaintRows(TBitmap& bitmap, const std::vector<std::string>& rows);
// The inverse: a bitmap read back as letters ('?' for a colour outside the palette).
std::vector<std::string> ReadRows(const TBitmap& bitmap);
TColor LetterColor(char letter);

}  // namespace lumaqi::test
