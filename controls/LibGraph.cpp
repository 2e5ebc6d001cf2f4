/*
 * Converts colours between RGB and an HLS model whose hue runs 0..240, and copies, tiles,
 * brightens and blends bitmaps for the skinned controls. DrawBitmapRect is the entry for rectangle
 * copies. A source inside the bitmap goes straight to DrawBitmapPart, which stretches it or
 * repeats it. Any other source is first laid out on a temporary bitmap by TileBitmap. RepeatPiece
 * is the one tiling loop both paths share. ShiftBitmapBrightness walks the scan lines three bytes
 * per pixel and sends each pixel through a per-call cache of converted colours.
 */
#include "controls/LibGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/SystemColors.h"
#include "platform/qt/JpegImage.h"

namespace lumaqi {

namespace {

// Nearest integer with ties to even; a byte keeps the low 8 bits.
std::uint8_t NearestByte(double value) { return std::uint8_t(std::int64_t(std::nearbyint(value)) & 0xFF); }

// Division rounded toward negative infinity rather than toward zero: FloorDiv(-5, 4) gives a
// quotient of -1 and a remainder of -1, the signs differ, so the result is -2.
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Copies piece of the bitmap unscaled at origin + (c * width, r * height) for
// every column c in 0..columns and row r in 0..rows, cut to area.
void RepeatPiece(TCanvas& canvas, const TRect& area, TPoint origin, int columns, int rows, const TBitmap& bitmap,
                 const TRect& piece) {
  const int w = piece.Width(), h = piece.Height();
  // Both loops are inclusive, so columns + 1 by rows + 1 pieces are tried, which covers a
  // remainder narrower than a piece.
  for (int c = 0; c <= columns; ++c) {
    for (int r = 0; r <= rows; ++r) {
      const int x = origin.x + c * w, y = origin.y + r * h;
      // The piece's rectangle intersected with area; a piece lying wholly outside gives a
      // non-positive width or height and is skipped.
      const TRect cut = Rect(std::max(x, area.left), std::max(y, area.top), std::min(x + w, area.right),
                             std::min(y + h, area.bottom));
      if (cut.Width() <= 0 || cut.Height() <= 0) continue;
      // The source is offset by how far the cut starts inside the piece, so a piece clipped on its
      // left or top still lines up with its neighbours.
      canvas.BitBlt(cut.left, cut.top, cut.Width(), cut.Height(), bitmap, piece.left + cut.left - x,
                    piece.top + cut.top - y);
    }
  }
}

void DrawBitmapPart(TCanvas& canvas, const TRect& dest, const TBitmap& bitmap, const TRect& source, bool tile) {
  // Stretching also happens when dest is no larger than source in either direction, which squeezes
  // it. Otherwise, with a dest 25 wide and a source 10 wide, there are 2 columns, pieces start at
  // 0, 10 and 20, and the last is cut to 5.
  if (RectFits(dest, source) || !tile) {
    canvas.StretchBlt(dest, bitmap, source);
    return;
  }
  RepeatPiece(canvas, dest, {dest.left, dest.top}, dest.Width() / source.Width(), dest.Height() / source.Height(),
              bitmap, source);
}

}  // namespace

int ClampByte(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

double HueToValue(double m1, double m2, double hue) {
  // Wraps the hue once, enough for the ±80 offsets HLSToRGB adds to a hue of 0..240.
  if (hue > 239)
    hue -= 240;
  else if (hue < 0)
    hue += 240;
  // A rise over 0..40, a plateau at m2 up to 120, a fall over 120..160, then m1.
  if (hue < 40) return m1 + (m2 - m1) * hue / 40;
  if (hue < 120) return m2;
  if (hue < 160) return m1 + (m2 - m1) * (160 - hue) / 40;
  return m1;
}

void HLSToRGB(std::uint8_t h, std::uint8_t l, std::uint8_t s, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
  // Hues above 240 are capped.
  const double hue = std::min<int>(h, 240);
  const double light = l / 255.0, sat = s / 255.0;
  const double m2 = light <= 0.5 ? light * (1 + sat) : light + sat - light * sat;
  const double m1 = 2 * light - m2;
  double red = light, green = light, blue = light;
  // A saturation of 0 gives a grey with every channel at the lightness. Otherwise red and blue sit
  // a third of the hue circle (80) either side of green.
  if (sat != 0) {
    red = HueToValue(m1, m2, hue + 80);
    green = HueToValue(m1, m2, hue);
    blue = HueToValue(m1, m2, hue - 80);
  }
  // For h 0, l 128, s 255: m2 is 1 and m1 is 1/255, so red is 255 while green and blue are each 1.
  r = NearestByte(red * 255);
  g = NearestByte(green * 255);
  b = NearestByte(blue * 255);
}

TColor HLSToColor(std::uint8_t h, std::uint8_t l, std::uint8_t s) {
  std::uint8_t r, g, b;
  HLSToRGB(h, l, s, r, g, b);
  return RGB(r, g, b);
}

void RGBToHLS(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t& h8, std::uint8_t& l8,
              std::uint8_t& s8) {
  const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
  double most = r > g ? r : g;
  double least = r > g ? g : r;
  if (most < b) most = b;
  if (least > b) least = b;
  const double l = (most + least) / 2;
  // A grey (most equal to least) keeps hue 240 and saturation 0.
  double h = 240, s = 0;
  if (most != least) {
    const double d = most - least;
    s = l <= 0.5 ? d / (most + least) : d / (2 - most - least);
    if (r == most)
      h = (g - b) / d;
    else if (g == most)
      h = 2 + (b - r) / d;
    else
      h = 4 + (r - g) / d;
    // Each sector spans 40 units: pure red gives 0, green 80 and blue 160. Its lightness 127.5
    // rounds to even, giving 128, which converts back as (255, 1, 1).
    h *= 40;
    if (h < 0) h += 240;
  }
  h8 = NearestByte(h);
  l8 = NearestByte(l * 255);
  s8 = NearestByte(s * 255);
}

void ColorToHLS(TColor color, std::uint8_t& h, std::uint8_t& l, std::uint8_t& s) {
  const TColor rgb = ColorToRGB(color);
  RGBToHLS(std::uint8_t(GetRValue(rgb)), std::uint8_t(GetGValue(rgb)), std::uint8_t(GetBValue(rgb)), h, l, s);
}

TColor ShiftBrightness(TColor color, int delta) {
  std::uint8_t h, l, s;
  ColorToHLS(color, h, l, s);
  // Lightness is clamped to 0..255 here; the bitmap shift holds it within 0..240 instead.
  return HLSToColor(h, std::uint8_t(ClampByte(l + delta)), s);
}

void LoadJpegBitmap(TBitmap& bitmap, const std::vector<std::uint8_t>& data, const std::string& name) {
  LoadJpeg(bitmap, data, name);
}

bool RectInside(const TRect& inner, const TRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

bool RectFits(const TRect& inner, const TRect& outer) {
  return inner.Width() <= outer.Width() && inner.Height() <= outer.Height();
}

// Tiles start at whole multiples of the bitmap's size; the multiples are found
// by rounding down, so a source left or above the origin is covered too.
void FillBox(TCanvas& canvas, const TRect& box, TColor color) {
  // The brush is copied and restored after the fill, so the caller's brush survives.
  const TBrush brush = canvas.Brush;
  canvas.Brush = TBrush{color, bsSolid};
  canvas.FillRect(box);
  canvas.Brush = brush;
}

void TileBitmap(TCanvas& canvas, const TRect& source, const TBitmap& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  // A zero-sized bitmap or source draws nothing, which also keeps the divisions below off zero.
  if (w <= 0 || h <= 0 || source.Width() <= 0 || source.Height() <= 0) return;
  // x0 is the largest multiple of w not right of source.left. For left -5 and w 4 it is -8, so the
  // first tile starts at canvas x -3. With right 3 there are (3 + 8) / 4 = 2 columns, cut to 0..1,
  // 1..5 and 5..8.
  const int x0 = FloorDiv(source.left, w) * w;
  const int y0 = FloorDiv(source.top, h) * h;
  RepeatPiece(canvas, Rect(0, 0, source.Width(), source.Height()), {x0 - source.left, y0 - source.top},
              (source.right - x0) / w, (source.bottom - y0) / h, bitmap, bitmap.BoundsRect());
}

void DrawBitmapRect(TCanvas& canvas, const TRect& dest, const TBitmap& bitmap, const TRect& source, bool tile) {
  if (dest.Width() <= 0 || dest.Height() <= 0 || source.Width() <= 0 || source.Height() <= 0 || bitmap.Empty())
    return;
  // Edges count as inside, so a source equal to the bitmap's bounds takes the direct path.
  if (RectInside(source, bitmap.BoundsRect())) {
    DrawBitmapPart(canvas, dest, bitmap, source, tile);
    return;
  }
  // A source reaching outside the bitmap is first filled by repetition on a bitmap of its own
  // size, and that whole bitmap becomes the source.
  TBitmap plane(source.Width(), source.Height());
  TileBitmap(plane.Canvas(), source, bitmap);
  DrawBitmapPart(canvas, dest, plane, plane.BoundsRect(), tile);
}

// The three bytes of a pixel go through the model in memory order, blue as the
// first channel: lightness and saturation do not depend on the order, and the
// hue goes back the way it came.
namespace {

// Pictures repeat their colours, and the conversion through HLS costs far more
// than a look-up, so each call remembers the colours it has shifted.
class TShiftedColors {
 public:
  explicit TShiftedColors(int delta) : delta_(delta), slots_(SlotCount, Empty) {}

  // The slot holds the source colour in its high 32 bits and the result in its low 24. A different
  // colour hashing to the same slot simply overwrites it.
  void Shift(std::uint8_t* pixel) {
    const std::uint32_t from = std::uint32_t(pixel[0]) | std::uint32_t(pixel[1]) << 8 | std::uint32_t(pixel[2]) << 16;
    // Multiplicative hashing: the 32-bit product wraps, and its top SlotBits bits pick one of the
    // 4096 slots.
    std::uint64_t& slot = slots_[(from * 2654435761u) >> (32 - SlotBits)];
    if (slot != Empty && std::uint32_t(slot >> 32) == from) {
      pixel[0] = std::uint8_t(slot);
      pixel[1] = std::uint8_t(slot >> 8);
      pixel[2] = std::uint8_t(slot >> 16);
      return;
    }
    std::uint8_t h, l, s;
    RGBToHLS(pixel[0], pixel[1], pixel[2], h, l, s);
    // The cap is 240, not 255, which keeps brightened pixels off pure white.
    l = std::uint8_t(std::clamp(l + delta_, 0, 240));
    HLSToRGB(h, l, s, pixel[0], pixel[1], pixel[2]);
    const std::uint32_t to = std::uint32_t(pixel[0]) | std::uint32_t(pixel[1]) << 8 | std::uint32_t(pixel[2]) << 16;
    slot = std::uint64_t(from) << 32 | to;
  }

 private:
  static constexpr int SlotBits = 12;
  static constexpr std::size_t SlotCount = std::size_t(1) << SlotBits;
  static constexpr std::uint64_t Empty = ~std::uint64_t(0);  // no colour has ones in its top byte
  int delta_;
  std::vector<std::uint64_t> slots_;
};

}  // namespace

void ShiftBitmapBrightness(TBitmap& bitmap, int delta) {
  TShiftedColors colors(delta);
  for (int y = 0; y < bitmap.Height(); ++y) {
    // Each scan line is read as three bytes per pixel.
    std::uint8_t* p = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, p += 3) colors.Shift(p);
  }
}

void BlendBitmaps(TBitmap& bitmap, const TBitmap& other, int percent) {
  const int rows = std::min(bitmap.Height(), other.Height());
  // Only the overlapping columns and rows are touched.
  const int bytes = std::min(bitmap.Width(), other.Width()) * 3;
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* own = bitmap.ScanLine(y);
    const std::uint8_t* theirs = other.ScanLine(y);
    // With percent 80, own 200 and theirs 100 give (2000 + 16000) / 100 = 180. The division
    // truncates. ClampByte matters only when percent lies outside 0..100.
    for (int i = 0; i < bytes; ++i) own[i] = std::uint8_t(ClampByte((theirs[i] * (100 - percent) + own[i] * percent) / 100));
  }
}

}  // namespace lumaqi
