#pragma once
// A drawing surface with the pixel rules the controls are written against:
// lines leave out their end point, rectangles exclude their right and bottom
// edges, shapes are not antialiased, block copies can AND the source into the
// destination. It draws on a bitmap or, during a paint, on a widget.
//
// Where Qt's rasteriser decides the pixels, results can differ from the
// classic Windows drawing by a pixel at the rim: rounded rectangles, ellipses
// and polygon interiors, and lines wider than one pixel (drawn with round caps,
// so they include their end point). Dashed pen styles are drawn solid.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QRegion>

#include "platform/base/SystemColors.h"
#include "platform/base/Types.h"
#include "platform/qt/Font.h"

class QImage;
class QPainter;
class QPaintDevice;
class QString;

namespace lumaqi {

class TBitmap;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
// Raster operation of a block copy: plain copy, or source AND destination.
enum TCopyMode { cmSrcCopy, cmSrcAnd };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

class TCanvas {
 public:
  TCanvas() = default;
  explicit TCanvas(QPaintDevice* device) : device_(device) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The surface drawn on; nullptr draws nowhere.
  void SetDevice(QPaintDevice* device) { device_ = device; }

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TCopyMode CopyMode = cmSrcCopy;

  TPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  // A line from the pen position to (x, y) without its end point; the pen moves there.
  void LineTo(int x, int y);
  void Polyline(const std::vector<TPoint>& points);

  // Outline in the pen, interior in the brush; the rectangle covers left..right-1.
  // Without a pen the fill is one pixel narrower and shorter, as on Windows.
  void Rectangle(const TRect& rect);
  void FillRect(const TRect& rect);
  void RoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight);
  void Ellipse(const TRect& rect);
  // Filled with the even-odd rule, then outlined with the pen.
  void Polygon(const std::vector<TPoint>& points);

  // Clipping replaces any earlier clip; drawing stays inside the region.
  void SetClipRect(const TRect& rect);
  void SetClipPolygon(const std::vector<TPoint>& points);  // winding fill
  void SetClipEllipse(const TRect& rect);
  void ClearClip() { clip_.reset(); }
  bool HasClip() const { return clip_.has_value(); }

  void Draw(int x, int y, const TBitmap& source);
  // Pixels of the key colour are left out, so what lies below shows through.
  void DrawTransparent(int x, int y, const TBitmap& source, TColor key);
  void BitBlt(int x, int y, int width, int height, const TBitmap& source, int sourceX, int sourceY,
              TCopyMode mode = cmSrcCopy);
  // Nearest-neighbour stretch of the source rectangle into the destination.
  void StretchBlt(const TRect& dest, const TBitmap& source, const TRect& sourceRect, TCopyMode mode = cmSrcCopy);
  // StretchBlt with the canvas' CopyMode.
  void CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect);

  // Height is the font's ascent plus descent whatever the string holds.
  TSize TextExtent(std::u16string_view text) const;
  TSize TextExtent(std::string_view ansiText) const;
  int TextWidth(std::u16string_view text) const { return TextExtent(text).cx; }
  int TextWidth(std::string_view ansiText) const { return TextExtent(ansiText).cx; }
  int TextHeight(std::u16string_view text) const { return TextExtent(text).cy; }
  int TextHeight(std::string_view ansiText) const { return TextExtent(ansiText).cy; }
  // The font's line height, the height of every extent. Unlike a text's extent it
  // shapes nothing, so it costs no search of fallback fonts for a letter the
  // font lacks.
  int LineHeight() const;
  // One line with its top-left corner at (x, y) in the font's colour; a solid
  // brush fills the text's extent first, a clear brush leaves the background.
  void TextOut(int x, int y, std::u16string_view text);
  void TextOut(int x, int y, std::string_view ansiText);

 private:
  void WithPainter(const std::function<void(QPainter&)>& draw);
  void FillPixels(const TRect& rect, TColor color);
  void DrawThinLine(TPoint from, TPoint to);
  void DrawWideLine(TPoint from, TPoint to);
  void AndBlock(const TRect& dest, const QImage& scaledSource);
  TSize MeasureText(const QString& text) const;
  void DrawText(int x, int y, const QString& text);
  QImage* TargetImage() const;
  // Drawing on a screen (or a bitmap for one) of more than one device pixel per pixel.
  bool Scaled() const;

  QPaintDevice* device_ = nullptr;
  TPoint penPos_;
  std::optional<QRegion> clip_;
};

}  // namespace lumaqi
