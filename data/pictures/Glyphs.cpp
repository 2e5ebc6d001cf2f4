#include "data/pictures/Glyphs.h"

#include <QPainter>
#include <QPolygon>
#include <initializer_list>

#include "data/pictures/Palette.h"

namespace lumaqi {

namespace {

using namespace palette;

QImage Blank(int width, int height) {
  QImage glyph(width, height, QImage::Format_RGB32);
  glyph.fill(kSeeThrough);
  return glyph;
}

// Shapes are filled without antialiasing: a blended edge pixel would be neither
// black nor see-through and would show as a fringe.
void FillShapes(QImage& glyph, std::initializer_list<QPolygon> polygons, std::initializer_list<QRect> rects) {
  QPainter p(&glyph);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kGlyphInk);
  for (const QPolygon& polygon : polygons) p.drawPolygon(polygon);
  for (const QRect& rect : rects) p.fillRect(rect, kGlyphInk);
}

QPolygon Triangle(int left, int top, int width, int height) {
  return QPolygon({QPoint(left, top), QPoint(left + width, top + height / 2), QPoint(left, top + height)});
}

}  // namespace

QImage TGlyphs::Play() {
  QImage glyph = Blank(14, 14);
  FillShapes(glyph, {Triangle(4, 1, 8, 12)}, {});
  return glyph;
}

QImage TGlyphs::Pause() {
  QImage glyph = Blank(14, 14);
  FillShapes(glyph, {}, {QRect(3, 2, 3, 10), QRect(8, 2, 3, 10)});
  return glyph;
}

QImage TGlyphs::Stop() {
  QImage glyph = Blank(14, 14);
  FillShapes(glyph, {}, {QRect(3, 3, 8, 8)});
  return glyph;
}

QImage TGlyphs::Quran() {
  QImage glyph = Blank(12, 12);
  // Two pages bowing down to the spine, with two lines of text each.
  FillShapes(glyph,
             {QPolygon({QPoint(0, 2), QPoint(5, 3), QPoint(5, 11), QPoint(0, 10)}),
              QPolygon({QPoint(11, 2), QPoint(6, 3), QPoint(6, 11), QPoint(11, 10)})},
             {});
  QPainter p(&glyph);
  p.fillRect(QRect(1, 5, 3, 1), kSeeThrough);
  p.fillRect(QRect(1, 7, 3, 1), kSeeThrough);
  p.fillRect(QRect(8, 5, 3, 1), kSeeThrough);
  p.fillRect(QRect(8, 7, 3, 1), kSeeThrough);
  return glyph;
}

QImage TGlyphs::Translate() {
  QImage glyph = Blank(12, 12);
  FillShapes(glyph, {},
             {QRect(0, 1, 5, 1), QRect(0, 4, 5, 1), QRect(0, 7, 5, 1), QRect(0, 10, 3, 1), QRect(7, 1, 5, 1),
              QRect(7, 4, 5, 1), QRect(7, 7, 5, 1), QRect(9, 10, 3, 1)});
  return glyph;
}

// Play and go on (dots), against play and stop (a bar): two triangles read as
// fast forward.
QImage TGlyphs::PlayMultiple() {
  QImage glyph = Blank(15, 9);
  FillShapes(glyph, {Triangle(2, 0, 5, 8)}, {QRect(9, 3, 2, 2), QRect(13, 3, 2, 2)});
  return glyph;
}

QImage TGlyphs::PlaySingle() {
  QImage glyph = Blank(15, 9);
  FillShapes(glyph, {Triangle(3, 0, 5, 8)}, {QRect(10, 0, 2, 9)});
  return glyph;
}

}  // namespace lumaqi
