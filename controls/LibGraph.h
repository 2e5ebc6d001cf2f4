#pragma once
// Colour and bitmap helpers of the skinned controls. Every skinned shade is a
// base colour with its lightness moved in a 0..240-hue HLS model; pictures are
// decoded, copied, tiled, brightened and blended here.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/qt/Bitmap.h"
#include "platform/qt/Canvas.h"

namespace lumaqi {

int ClampByte(int value);
// Channel value 0..1 of a hue on the 0..240 scale between the two model bounds.
double HueToValue(double m1, double m2, double hue);
void HLSToRGB(std::uint8_t h, std::uint8_t l, std::uint8_t s, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
TColor HLSToColor(std::uint8_t h, std::uint8_t l, std::uint8_t s);
void RGBToHLS(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t& h, std::uint8_t& l, std::uint8_t& s);
void ColorToHLS(TColor color, std::uint8_t& h, std::uint8_t& l, std::uint8_t& s);
// The colour with its lightness moved by delta (negative darkens), clamped to
// 0..255. The round trip is not exact: a delta of 0 may change a channel by one.
TColor ShiftBrightness(TColor color, int delta);

// Decodes a JPEG file held in memory into the bitmap; bad data raises
// lumaqi::Exception naming the picture and leaves the bitmap unchanged.
void LoadJpegBitmap(TBitmap& bitmap, const std::vector<std::uint8_t>& data, const std::string& name);

bool RectInside(const TRect& inner, const TRect& outer);
// Size only: position is not compared.
bool RectFits(const TRect& inner, const TRect& outer);

// Fills the box in one colour and leaves the canvas's brush as it was.
void FillBox(TCanvas& canvas, const TRect& box, TColor color);

// Draws at the canvas' (0, 0) the source rectangle of an endless plane tiled
// with the bitmap.
void TileBitmap(TCanvas& canvas, const TRect& source, const TBitmap& bitmap);
// Draws the source part of the bitmap into dest: stretched, or with tile set
// and dest larger than source in a direction, repeated at natural size and cut
// at dest's edges. Empty rectangles or bitmaps draw nothing.
void DrawBitmapRect(TCanvas& canvas, const TRect& dest, const TBitmap& bitmap, const TRect& source, bool tile);

// Every pixel's lightness moved by delta and held within 0..240, so a
// brightened picture never turns white.
void ShiftBitmapBrightness(TBitmap& bitmap, int delta);
// Each byte becomes (other * (100 - percent) + own * percent) div 100: percent
// is the weight the bitmap keeps. Only the area both bitmaps cover is blended.
void BlendBitmaps(TBitmap& bitmap, const TBitmap& other, int percent);

}  // namespace lumaqi
