#pragma once
// Drawing pieces shared by the backgrounds: the eight-pointed star, its lattice,
// gilded frames and parchment panels.
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>

namespace lumaqi {

class TOrnament {
 public:
  // An eight-pointed star (two squares, one turned by 45 degrees) of the given outer radius.
  static void Star(QPainter& p, QPointF centre, double radius, const QColor& line, const QBrush& fill);
  // Stars on a square grid with thin lines joining their points, faint enough to sit behind text.
  static void StarLattice(QPainter& p, const QRect& area, int cell, const QColor& line);
  // Two hairlines, the outer one in `outer`, the inner one `gap` pixels inside it in `inner`.
  static void DoubleFrame(QPainter& p, const QRect& r, int gap, const QColor& outer, const QColor& inner);
  // A parchment sheet: plain light fill, a darker rim and a gold hairline just inside.
  static void ParchmentSheet(QPainter& p, const QRect& r);
  // A rounded, lightly filled box with a gold outline (frames a caption or a number).
  static void Cartouche(QPainter& p, const QRect& r, int radius, const QColor& fill, const QColor& line);
};

}  // namespace lumaqi
