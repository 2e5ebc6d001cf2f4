#pragma once
// A 24-bit picture: rows from top to bottom, each a run of pixels stored as
// blue, green, red bytes. Rows are padded to a multiple of four bytes, so step
// from row to row with BytesPerLine() or ScanLine(), never with 3 * Width().
#include <QImage>
#include <cstdint>

#include "platform/base/Types.h"
#include "platform/qt/Canvas.h"

namespace lumaqi {

// A damaged picture header states any size in a few bytes, and the decoder and
// the bitmap would take memory for all of it before the data runs out. Pictures
// of more pixels than this (far more than any window shows) are refused before
// anything is allocated.
constexpr std::int64_t MaxPicturePixels = std::int64_t(1) << 26;

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // In pixels; a bitmap for a scaled screen holds more device pixels (below).
  int Width() const { return InPixels(image_.width()); }
  int Height() const { return InPixels(image_.height()); }
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  TRect BoundsRect() const { return Rect(0, 0, Width(), Height()); }

  // Keeps the pixels that stay inside; new area is white. Negative sizes count as 0.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  // The bitmap behind a control on a screen of pixelRatio device pixels per
  // pixel: its canvas still draws in pixels, but text and shapes are made of
  // device pixels, so they stay sharp on a scaled screen, and pictures drawn on
  // it are scaled smoothly. At 1 it is SetSize. Pixel access (ScanLine, Pixel)
  // is for unscaled bitmaps only; a scaled one is drawn on the screen as a whole.
  void SetScreenSize(int width, int height, double pixelRatio);

  std::uint8_t* ScanLine(int y) { return image_.scanLine(y); }
  const std::uint8_t* ScanLine(int y) const { return image_.constScanLine(y); }
  int BytesPerLine() const { return int(image_.bytesPerLine()); }

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  TCanvas& Canvas() { return canvas_; }

  // Copies size and pixels of the other bitmap.
  void Assign(const TBitmap& other);
  // Takes the picture over in 24-bit form (decoders hand their result here).
  void SetImage(const QImage& image);

  const QImage& Image() const { return image_; }

 private:
  int InPixels(int devicePixels) const;

  QImage image_;
  TCanvas canvas_{&image_};
};

}  // namespace lumaqi
