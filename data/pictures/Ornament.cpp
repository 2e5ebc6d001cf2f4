/*
 * Holds stateless drawing helpers that the backgrounds call on a painter they own. Star joins two
 * squares from Square, StarLattice tiles stars and links their points, and ParchmentSheet layers
 * two fills under a DoubleFrame. Helpers that change pen, brush, clip or hints wrap that work in
 * save and restore, so the caller's painter state is unchanged afterwards.
 */
#include "data/pictures/Ornament.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "data/pictures/Palette.h"

namespace lumaqi {

namespace {

// With turn 0 the corners lie at (r,0), (0,r), (-r,0) and (0,-r), a diamond; a turn of pi/4 gives
// an axis-aligned square.
QPolygonF Square(QPointF centre, double radius, double turn) {
  QPolygonF square;
  for (int k = 0; k < 4; ++k) {
    const double angle = turn + k * std::numbers::pi / 2;
    square << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
  }
  return square;
}

}  // namespace

void TOrnament::Star(QPainter& p, QPointF centre, double radius, const QColor& line, const QBrush& fill) {
  QPainterPath star;
  star.addPolygon(Square(centre, radius, 0));
  star.closeSubpath();
  star.addPolygon(Square(centre, radius, std::numbers::pi / 4));
  star.closeSubpath();
  // Winding fill plus simplified merges both squares into one outline, so the overlap draws no
  // inner lines.
  star.setFillRule(Qt::WindingFill);
  p.save();
  p.setPen(QPen(line, 1));
  p.setBrush(fill);
  p.drawPath(star.simplified());
  p.restore();
}

void TOrnament::StarLattice(QPainter& p, const QRect& area, int cell, const QColor& line) {
  p.save();
  p.setClipRect(area);
  // At 0.28 of a cell, each joining line runs from one star's point to the next one's: for cell 40
  // the radius is 11.2, a line spans +11.2 to +28.8, and the next star's point is at 40 - 11.2 =
  // 28.8.
  const double radius = cell * 0.28;
  // The loops run one cell past the area so edge stars are drawn partly, and the clip cuts them
  // off.
  for (int y = area.top(); y < area.bottom() + cell; y += cell) {
    for (int x = area.left(); x < area.right() + cell; x += cell) {
      const QPointF centre(x + cell / 2.0, y + cell / 2.0);
      Star(p, centre, radius, line, Qt::NoBrush);
      p.setPen(QPen(line, 1));
      p.drawLine(centre + QPointF(radius, 0), centre + QPointF(cell - radius, 0));
      p.drawLine(centre + QPointF(0, radius), centre + QPointF(0, cell - radius));
    }
  }
  p.restore();
}

void TOrnament::DoubleFrame(QPainter& p, const QRect& r, int gap, const QColor& outer, const QColor& inner) {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(outer, 1));
  // A 1-pixel pen's drawRect covers width + 1 pixels, so shrinking by one keeps the line inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(QPen(inner, 1));
  p.drawRect(r.adjusted(gap, gap, -1 - gap, -1 - gap));
  p.restore();
}

void TOrnament::ParchmentSheet(QPainter& p, const QRect& r) {
  p.fillRect(r, palette::kParchmentEdge);
  p.fillRect(r.adjusted(3, 3, -3, -3), palette::kParchment);
  DoubleFrame(p, r.adjusted(5, 5, -5, -5), 3, palette::kGold, palette::kGoldPale);
}

void TOrnament::Cartouche(QPainter& p, const QRect& r, int radius, const QColor& fill, const QColor& line) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(line, 1));
  p.setBrush(fill);
  // The half-pixel inset puts the antialiased 1-pixel outline on pixel centres, inside r.
  p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.restore();
}

}  // namespace lumaqi
