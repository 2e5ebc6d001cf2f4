/*
 * Implements TCanvas on top of QPainter while keeping its own pixel rules: end points and right
 * and bottom edges are left out, and nothing is antialiased. Every drawing call goes through
 * WithPainter, which opens a new painter on the current device for that call alone, so pen, brush,
 * font, clip and pen position are kept on the canvas and applied each time. Rectangles, straight
 * lines and thin slanted lines are reduced to pixel fills or point lists worked out here, while
 * rounded shapes, wide lines and polygon interiors are left to Qt's rasteriser. Block copies all
 * end in StretchBlt, which ANDs bytes itself through AndBlock when the target is a QImage.
 */
#include "platform/qt/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <cstdlib>

#include "platform/qt/Bitmap.h"
#include "platform/qt/QtText.h"

namespace lumaqi {

namespace {

// The font's leading is not counted, so every extent gets the same height whatever characters the
// text holds.
int LineHeightOf(const QFontMetrics& metrics) { return metrics.ascent() + metrics.descent(); }

// The colour goes through ColorToRGB before its channels are read, so a TColor that is not a plain
// RGB value is resolved first.
QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// TRect keeps edges with right and bottom exclusive, QRect keeps a size: Rect(2, 3, 5, 7) becomes
// a 3x4 QRect covering x 2..4 and y 3..6.
QRect ToQRect(const TRect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

// Inverted rectangles count as empty too, so callers return before handing Qt a negative size.
bool IsEmpty(const TRect& rect) { return rect.Width() <= 0 || rect.Height() <= 0; }

QPolygon ToQPolygon(const std::vector<TPoint>& points) {
  QPolygon polygon;
  for (const TPoint& point : points) polygon << QPoint(point.x, point.y);
  return polygon;
}

// The outline of a shape is drawn by Qt one pixel inside the rectangle's
// exclusive right and bottom edges.
QRectF ShapeRect(const TRect& rect) { return QRectF(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1); }

}  // namespace

// Only a QImage target gives the byte access that AndBlock needs and that StretchBlt's self-copy
// test compares against; widgets and other devices give nullptr.
QImage* TCanvas::TargetImage() const {
  if (device_ == nullptr || device_->devType() != QInternal::Image) return nullptr;
  return static_cast<QImage*>(device_);
}

bool TCanvas::Scaled() const { return device_ != nullptr && device_->devicePixelRatio() != 1; }

// Draws nothing when there is no device, the device has no area, or the painter fails to start.
// Because each call gets a fresh painter, its composition mode starts as the default source-over.
void TCanvas::WithPainter(const std::function<void(QPainter&)>& draw) {
  if (device_ == nullptr || device_->width() <= 0 || device_->height() <= 0) return;
  QPainter painter(device_);
  if (!painter.isActive()) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // On a scaled screen pictures are scaled with it; smoothly, or they turn into blocks.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, Scaled());
  // Text pixels are not prescribed anywhere; smooth glyphs read better.
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The clip is set again on every call, because the painter does not outlive the call.
  if (clip_) painter.setClipRegion(*clip_);
  draw(painter);
}

void TCanvas::FillPixels(const TRect& rect, TColor color) {
  if (IsEmpty(rect)) return;
  WithPainter([&](QPainter& painter) { painter.fillRect(ToQRect(rect), ToQColor(color)); });
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

// A clear pen moves the pen position without drawing; every other style is drawn solid.
void TCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  if (Pen.Style != psClear) {
    // Wide lines go to Qt with round caps and so include their end point; thin ones are stepped
    // here and leave it out.
    if (Pen.Width > 1)
      DrawWideLine(penPos_, to);
    else
      DrawThinLine(penPos_, to);
  }
  penPos_ = to;
}

// An empty list does nothing, and a single point only moves the pen.
void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  MoveTo(points.front().x, points.front().y);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
}

// Straight lines become one filled run; slanted ones are stepped with
// Bresenham's rule. The end point is never drawn.
void TCanvas::DrawThinLine(TPoint from, TPoint to) {
  // A zero-length line draws no pixel.
  if (from == to) return;
  if (from.y == to.y) {
    // Both directions keep the start pixel and drop the end one: (2,5)->(6,5) fills x 2..5, while
    // (6,5)->(2,5) fills x 3..6.
    const int left = from.x < to.x ? from.x : to.x + 1;
    const int right = from.x < to.x ? to.x : from.x + 1;
    FillPixels(Rect(left, from.y, right, from.y + 1), Pen.Color);
    return;
  }
  if (from.x == to.x) {
    const int top = from.y < to.y ? from.y : to.y + 1;
    const int bottom = from.y < to.y ? to.y : from.y + 1;
    FillPixels(Rect(from.x, top, from.x + 1, bottom), Pen.Color);
    return;
  }
  QPolygon pixels;
  // dy is kept negative so one error term serves both axes. From (0,0) to (3,1): dx=3, dy=-1,
  // error=2, giving pixels (0,0), (1,0), (2,1) before p reaches (3,1) and the loop stops.
  const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
  const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  for (TPoint p = from; !(p == to);) {
    pixels << QPoint(p.x, p.y);
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      p.x += sx;
    }
    if (doubled <= dx) {
      error += dx;
      p.y += sy;
    }
  }
  // The points are gathered first and drawn with a single painter instead of opening one per
  // pixel.
  WithPainter([&](QPainter& painter) {
    painter.setPen(QPen(ToQColor(Pen.Color), 1));
    painter.drawPoints(pixels);
  });
}

void TCanvas::DrawWideLine(TPoint from, TPoint to) {
  WithPainter([&](QPainter& painter) {
    painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
  });
}

// A clear brush draws nothing. No outline is drawn, so the whole left..right-1 area takes the
// brush colour.
void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style == bsClear) return;
  FillPixels(rect, Brush.Color);
}

void TCanvas::Rectangle(const TRect& rect) {
  if (IsEmpty(rect)) return;
  const bool hasPen = Pen.Style != psClear;
  // Without a pen the fill loses one pixel on each axis: Rect(0,0,10,10) fills a 9x9 block.
  if (Brush.Style == bsSolid) FillRect(hasPen ? rect : Rect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
  if (!hasPen) return;
  // A wider pen grows inwards, so the shape keeps its bounds.
  const int w = Pen.Width > 1 ? Pen.Width : 1;
  FillPixels(Rect(rect.left, rect.top, rect.right, rect.top + w), Pen.Color);
  FillPixels(Rect(rect.left, rect.bottom - w, rect.right, rect.bottom), Pen.Color);
  FillPixels(Rect(rect.left, rect.top, rect.left + w, rect.bottom), Pen.Color);
  FillPixels(Rect(rect.right - w, rect.top, rect.right, rect.bottom), Pen.Color);
}

void TCanvas::RoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) {
  if (IsEmpty(rect)) return;
  WithPainter([&](QPainter& painter) {
    painter.setPen(Pen.Style == psClear ? QPen(Qt::NoPen) : QPen(ToQColor(Pen.Color), Pen.Width > 1 ? Pen.Width : 1));
    painter.setBrush(Brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
    // ellipseWidth and ellipseHeight are the corner ellipse's full size, so they are halved into
    // radii.
    painter.drawRoundedRect(ShapeRect(rect), ellipseWidth / 2.0, ellipseHeight / 2.0);
  });
}

void TCanvas::Ellipse(const TRect& rect) {
  if (IsEmpty(rect)) return;
  WithPainter([&](QPainter& painter) {
    painter.setPen(Pen.Style == psClear ? QPen(Qt::NoPen) : QPen(ToQColor(Pen.Color), Pen.Width > 1 ? Pen.Width : 1));
    painter.setBrush(Brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(Brush.Color)));
    painter.drawEllipse(ShapeRect(rect));
  });
}

// The outline steps through the pixels whose points lie nearest its lines, so
// the fill takes the pixels whose points lie inside: Qt's own rule, pixel
// centres half a pixel further on, leaves gaps inside slanted right and
// bottom edges.
void TCanvas::Polygon(const std::vector<TPoint>& points) {
  // With fewer than two points nothing is drawn, and the pen position is unchanged.
  if (points.size() < 2) return;
  if (Brush.Style == bsSolid) {
    WithPainter([&](QPainter& painter) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ToQColor(Brush.Color));
      // Even-odd fill leaves the overlapping parts of a self-crossing outline empty.
      painter.drawPolygon(QPolygonF(ToQPolygon(points)).translated(0.5, 0.5), Qt::OddEvenFill);
    });
  }
  // The first point is repeated so that Polyline draws the closing edge. Since LineTo leaves out
  // end points, each vertex is drawn once, as the start of an edge.
  std::vector<TPoint> closed = points;
  closed.push_back(points.front());
  // Polyline moves the pen, so the pen position is saved and restored; Polygon leaves it where it
  // was.
  const TPoint keep = penPos_;
  Polyline(closed);
  penPos_ = keep;
}

// An empty rectangle stores an empty region rather than removing the clip, so HasClip() stays
// true.
void TCanvas::SetClipRect(const TRect& rect) { clip_ = QRegion(IsEmpty(rect) ? QRect() : ToQRect(rect)); }

void TCanvas::SetClipPolygon(const std::vector<TPoint>& points) {
  // With the winding rule, points inside any loop of the outline are inside the clip, unlike
  // Polygon's even-odd fill.
  clip_ = QRegion(ToQPolygon(points), Qt::WindingFill);
}

void TCanvas::SetClipEllipse(const TRect& rect) {
  clip_ = IsEmpty(rect) ? QRegion() : QRegion(ToQRect(rect), QRegion::Ellipse);
}

void TCanvas::Draw(int x, int y, const TBitmap& source) {
  BitBlt(x, y, source.Width(), source.Height(), source, 0, 0);
}

// Each source row is read as three bytes per pixel in blue, green, red order and rebuilt as ARGB.
// Key-coloured pixels get alpha 0 and the rest 255, so source-over drawing leaves the target
// unchanged under the key pixels.
void TCanvas::DrawTransparent(int x, int y, const TBitmap& source, TColor key) {
  if (source.Empty()) return;
  const TColor keyRGB = ColorToRGB(key);
  QImage masked(source.Width(), source.Height(), QImage::Format_ARGB32);
  for (int row = 0; row < source.Height(); ++row) {
    const std::uint8_t* from = source.ScanLine(row);
    auto* to = reinterpret_cast<QRgb*>(masked.scanLine(row));
    for (int col = 0; col < source.Width(); ++col, from += 3) {
      const bool see = RGB(from[2], from[1], from[0]) == keyRGB;
      to[col] = qRgba(from[2], from[1], from[0], see ? 0 : 255);
    }
  }
  WithPainter([&](QPainter& painter) { painter.drawImage(QPoint(x, y), masked); });
}

void TCanvas::BitBlt(int x, int y, int width, int height, const TBitmap& source, int sourceX, int sourceY,
                     TCopyMode mode) {
  // The source rectangle has the same size as the destination, so StretchBlt copies without
  // scaling.
  StretchBlt(Bounds(x, y, width, height), source, Bounds(sourceX, sourceY, width, height), mode);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect) {
  StretchBlt(dest, source, sourceRect, CopyMode);
}

void TCanvas::StretchBlt(const TRect& dest, const TBitmap& source, const TRect& sourceRect, TCopyMode mode) {
  // An empty destination, source rectangle or bitmap draws nothing.
  if (IsEmpty(dest) || IsEmpty(sourceRect) || source.Empty()) return;
  // Copying within one bitmap reads from a snapshot, as a block copy would.
  const QImage from = &source.Image() == TargetImage() ? source.Image().copy() : source.Image();
  // The byte-wise AND is used only on a QImage target; other devices use the painter's raster
  // operation.
  if (mode == cmSrcAnd && TargetImage() != nullptr) {
    QImage part = from.copy(ToQRect(sourceRect));
    // The source part is scaled nearest-neighbour to the destination size and converted to three
    // bytes per pixel. AndBlock can then read one source pixel per target pixel, with the same
    // byte layout on both sides.
    if (part.size() != QSize(dest.Width(), dest.Height()))
      part = part.scaled(dest.Width(), dest.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    AndBlock(dest, part.convertToFormat(QImage::Format_BGR888));
    return;
  }
  // Smooth scaling reads the pixels next to the part too: a picture strip's neighbour would bleed in.
  const bool wholePart = Scaled() && ToQRect(sourceRect) != from.rect();
  // When the part is cut out, partRect becomes the whole copy. Otherwise it picks the part out of
  // the full image, and nothing is copied.
  const QImage part = wholePart ? from.copy(ToQRect(sourceRect)) : from;
  const QRect partRect = wholePart ? part.rect() : ToQRect(sourceRect);
  WithPainter([&](QPainter& painter) {
    // Source mode replaces the destination pixels, alpha included, instead of blending them.
    painter.setCompositionMode(mode == cmSrcAnd ? QPainter::RasterOp_SourceAndDestination
                                                : QPainter::CompositionMode_Source);
    painter.drawImage(ToQRect(dest), part, partRect);
  });
}

// Qt's raster operations need 32-bit targets, so AND on a 24-bit bitmap is
// done on the bytes, inside the clip.
void TCanvas::AndBlock(const TRect& dest, const QImage& scaledSource) {
  // StretchBlt calls this only after checking that TargetImage() is not null.
  QImage& target = *TargetImage();
  // The area is cut to the target's bounds and to any clip, so no byte outside them is touched.
  // QRegion yields non-overlapping rectangles whose bottom() is inclusive, hence the <= below.
  QRegion area = QRegion(ToQRect(dest)).intersected(QRegion(target.rect()));
  if (clip_) area = area.intersected(*clip_);
  for (const QRect& run : area) {
    for (int y = run.top(); y <= run.bottom(); ++y) {
      std::uint8_t* to = target.scanLine(y) + run.left() * 3;
      // The source is indexed relative to the destination's top-left: with dest.left 10 and a run
      // starting at x 12, reading starts at source column 2, byte 6.
      const std::uint8_t* from = scaledSource.constScanLine(y - dest.top) + (run.left() - dest.left) * 3;
      for (int i = 0; i < run.width() * 3; ++i) to[i] &= from[i];
    }
  }
}

// The width is the text's advance, and the height is the fixed line height.
TSize TCanvas::MeasureText(const QString& text) const {
  const QFontMetrics metrics(Font.ToQFont());
  return {metrics.horizontalAdvance(text), LineHeightOf(metrics)};
}

int TCanvas::LineHeight() const { return LineHeightOf(QFontMetrics(Font.ToQFont())); }

TSize TCanvas::TextExtent(std::u16string_view text) const { return MeasureText(WideToQString(text)); }

TSize TCanvas::TextExtent(std::string_view ansiText) const { return MeasureText(AnsiToQString(ansiText)); }

void TCanvas::DrawText(int x, int y, const QString& text) {
  // The background is filled before the glyphs are drawn, so they land on top of it.
  if (Brush.Style == bsSolid) {
    const TSize extent = MeasureText(text);
    FillPixels(Bounds(x, y, extent.cx, extent.cy), Brush.Color);
  }
  WithPainter([&](QPainter& painter) {
    painter.setFont(Font.ToQFont());
    painter.setPen(ToQColor(Font.Color()));
    // drawText places the baseline, so the ascent is added to put the text's top at y.
    painter.drawText(QPoint(x, y + QFontMetrics(painter.font()).ascent()), text);
  });
}

void TCanvas::TextOut(int x, int y, std::u16string_view text) { DrawText(x, y, WideToQString(text)); }

void TCanvas::TextOut(int x, int y, std::string_view ansiText) { DrawText(x, y, AnsiToQString(ansiText)); }

}  // namespace lumaqi
