/*
 * Draws a small vector symbol in the pen colour when a caption exactly matches one of a fixed
 * table of short codes. DrawSymbol looks the caption up, places the shapes on the rect shifted by
 * (dx, dy) through PlacesFor, and then draws triangles, bars, filled rectangles or polylines for
 * that symbol. The arrow and dot helpers restore the brush and pen width they change; the bars,
 * the cross and the tick leave the pen at width 2. IsSymbolCaption runs the same lookup without
 * drawing.
 */
#include "controls/Symbols.h"

#include <array>
#include <utility>

namespace lumaqi {

namespace {

// There are 18 symbols for the 20 codes of kSymbolCodes, because "~>" and "->" both give Right and
// "<~" and "<-" both give Left.
enum class TSymbol { Right, Left, Down, Up, RightRight, LeftLeft, DownDown, UpUp, Stop, Dots, Cross, Tick, Repeat,
                     Plus, Minus, RightBar, BarLeft, Pause };

constexpr std::array<std::pair<std::string_view, TSymbol>, 20> kSymbolCodes = {{
    {"~>", TSymbol::Right},       {"->", TSymbol::Right},    {"<~", TSymbol::Left},      {"<-", TSymbol::Left},
    {"\\/", TSymbol::Down},       {"/\\", TSymbol::Up},      {">>", TSymbol::RightRight}, {"<<", TSymbol::LeftLeft},
    {"\\\\//", TSymbol::DownDown}, {"//\\\\", TSymbol::UpUp}, {"[]", TSymbol::Stop},      {"...", TSymbol::Dots},
    {"><", TSymbol::Cross},       {"\\/~", TSymbol::Tick},   {"@>", TSymbol::Repeat},    {"<+>", TSymbol::Plus},
    {"<->", TSymbol::Minus},      {">|", TSymbol::RightBar}, {"|<", TSymbol::BarLeft},   {"||", TSymbol::Pause},
}};

// The whole caption must equal a code, so " ->" or "->x" finds nothing. On false, symbol is left
// unset.
bool FindSymbol(std::string_view caption, TSymbol& symbol) {
  for (const auto& [code, found] : kSymbolCodes) {
    if (code == caption) {
      symbol = found;
      return true;
    }
  }
  return false;
}

void Line(TCanvas& canvas, int x0, int y0, int x1, int y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

void SolidFill(TCanvas& canvas, const TRect& rect) {
  canvas.Brush.Style = bsSolid;
  // The brush takes the pen colour so the filled shapes match the arrows. The brush is not
  // restored afterwards.
  canvas.Brush.Color = canvas.Pen.Color;
  canvas.FillRect(rect);
}

// The vertical bar of the pause and skip symbols, 2 pixels wide.
void Bar(TCanvas& canvas, int x, int cy) {
  canvas.Pen.Width = 2;
  Line(canvas, x, cy - 4, x, cy + 2);
}

// Where the symbols of a w x h rectangle sit, already moved by the pressed shift.
struct TSymbolPlaces {
  int cx, cy;    // centre
  TPoint h;      // one horizontal arrow
  TPoint v;      // one vertical arrow
  int x0;        // first of two horizontal arrows side by side
  int y0;        // first of two vertical arrows above each other
};

// Integer halving puts odd leftovers on the left or top. Example: a 20 x 16 rect with s = 4 and dx
// = dy = 1 gives centre (11, 9), h = (8, 4), v = (6, 6), x0 = 6 and y0 = 4.
TSymbolPlaces PlacesFor(const TRect& rect, int s, int dx, int dy) {
  const int w = rect.Width(), h = rect.Height();
  return {w / 2 + dx,
          h / 2 + dy,
          {(w - (s + 1)) / 2 + dx, (h - (2 * s + 1)) / 2 + dy},
          {(w - (2 * s + 1)) / 2 + dx, (h - (s + 1)) / 2 + dy},
          (w - 2 * (s + 1)) / 2 + dx,
          (h - 2 * (s + 1)) / 2 + dy};
}

}  // namespace

// Each row of kCorners is indexed by the enum value, so the rows must keep the order adLeft,
// adRight, adUp, adDown. Example: left with s = 4 at (8, 4) gives corners (12, 4), (8, 8) and (12,
// 12), a 5 x 9 box.
void PaintArrowTriangle(TCanvas& canvas, TArrowDirection direction, TPoint at, int s) {
  // Corners of the triangle in units of s from 'at', per direction.
  static constexpr std::array<std::array<TPoint, 3>, 4> kCorners = {{
      {{{1, 0}, {0, 1}, {1, 2}}},  // left
      {{{0, 0}, {1, 1}, {0, 2}}},  // right
      {{{0, 1}, {1, 0}, {2, 1}}},  // up
      {{{0, 0}, {1, 1}, {2, 0}}},  // down
  }};
  std::vector<TPoint> points;
  for (const TPoint& corner : kCorners[direction]) points.push_back({at.x + s * corner.x, at.y + s * corner.y});
  const TBrush keptBrush = canvas.Brush;
  const int keptWidth = canvas.Pen.Width;
  canvas.Brush = {canvas.Pen.Color, bsSolid};
  // The outline is one pixel wide, so it stays inside the (s + 1) x (2s + 1) box that the corners
  // span.
  canvas.Pen.Width = 1;
  canvas.Polygon(points);
  canvas.Pen.Width = keptWidth;
  canvas.Brush = keptBrush;
}

void DrawDots(TCanvas& canvas, TPoint at, int d) {
  const TBrush keptBrush = canvas.Brush;
  const int keptWidth = canvas.Pen.Width;
  canvas.Brush = {canvas.Pen.Color, bsSolid};
  canvas.Pen.Width = 1;
  for (int i = 0; i < 3; ++i) {
    // Each dot starts d + 1 pixels after the previous one. With d = 3 the dots start at x, x + 4
    // and x + 8, 11 pixels in all.
    const int x = at.x + i * (d + 1);
    canvas.Ellipse(Rect(x, at.y, x + d, at.y + d));
  }
  canvas.Pen.Width = keptWidth;
  canvas.Brush = keptBrush;
}

bool IsSymbolCaption(std::string_view caption) {
  TSymbol symbol;
  return FindSymbol(caption, symbol);
}

bool DrawSymbol(TCanvas& canvas, const TRect& rect, int s, int dx, int dy, std::string_view caption) {
  TSymbol symbol;
  if (!FindSymbol(caption, symbol)) return false;
  const TSymbolPlaces p = PlacesFor(rect, s, dx, dy);
  const int cx = p.cx, cy = p.cy;
  switch (symbol) {
    case TSymbol::Right: PaintArrowTriangle(canvas, adRight, p.h, s); break;
    case TSymbol::Left: PaintArrowTriangle(canvas, adLeft, p.h, s); break;
    case TSymbol::Down: PaintArrowTriangle(canvas, adDown, p.v, s); break;
    case TSymbol::Up: PaintArrowTriangle(canvas, adUp, p.v, s); break;
    case TSymbol::RightRight:
    case TSymbol::LeftLeft: {
      const TArrowDirection direction = symbol == TSymbol::RightRight ? adRight : adLeft;
      PaintArrowTriangle(canvas, direction, {p.x0, p.h.y}, s);
      // The second arrow starts s + 1 to the right, so the pair spans 2(s + 1) pixels, which is
      // the width x0 was centred for.
      PaintArrowTriangle(canvas, direction, {p.x0 + s + 1, p.h.y}, s);
      break;
    }
    case TSymbol::DownDown:
    case TSymbol::UpUp: {
      const TArrowDirection direction = symbol == TSymbol::DownDown ? adDown : adUp;
      PaintArrowTriangle(canvas, direction, {p.v.x, p.y0}, s);
      PaintArrowTriangle(canvas, direction, {p.v.x, p.y0 + s + 1}, s);
      break;
    }
    case TSymbol::Stop: SolidFill(canvas, Rect(cx - 2, cy - 4, cx + 2, cy + 3)); break;
    // The dot diameter is fixed at 3 whatever s is.
    case TSymbol::Dots: DrawDots(canvas, {(rect.Width() - 3 * s - 2) / 2 + dx, (rect.Height() - s) / 2 + dy}, 3); break;
    case TSymbol::Cross:
      canvas.Pen.Width = 2;
      Line(canvas, cx - 3, cy - 3, cx + 3, cy + 3);
      Line(canvas, cx + 3, cy - 3, cx - 3, cy + 3);
      break;
    case TSymbol::Tick:
      canvas.Pen.Width = 2;
      canvas.Polyline({{cx - 3, cy}, {cx, cy + 3}, {cx + 3, cy - 3}});
      break;
    case TSymbol::Repeat:
      // Two open frames, one above and one below the centre, with uprights at cx - 4 and cx + 4.
      canvas.Polyline({{cx - 4, cy - 3}, {cx - 4, cy - 6}, {cx + 4, cy - 6}, {cx + 4, cy - 2}});
      canvas.Polyline({{cx - 4, cy + 1}, {cx - 4, cy + 5}, {cx + 4, cy + 5}, {cx + 4, cy + 1}});
      // The centred vertical arrow box is moved 4 pixels left or right so each head sits on an
      // upright, one pointing up and one pointing down.
      PaintArrowTriangle(canvas, adUp, {p.v.x - 4, p.v.y + 1}, s);
      PaintArrowTriangle(canvas, adDown, {p.v.x + 4, p.v.y - 1}, s);
      break;
    case TSymbol::Plus:
      SolidFill(canvas, Rect(cx - 1, cy - 4, cx + 1, cy + 4));
      SolidFill(canvas, Rect(cx - 4, cy - 1, cx + 4, cy + 1));
      break;
    case TSymbol::Minus: SolidFill(canvas, Rect(cx - 3, cy - 1, cx + 5, cy + 1)); break;
    case TSymbol::RightBar:
      // The arrow takes the left half of a double-arrow width, and the bar stands right of the
      // centre. BarLeft mirrors this.
      PaintArrowTriangle(canvas, adRight, {p.x0, p.h.y}, s);
      Bar(canvas, cx + 2, cy);
      break;
    case TSymbol::BarLeft:
      PaintArrowTriangle(canvas, adLeft, {p.x0 + s + 1, p.h.y}, s);
      Bar(canvas, cx - 2, cy);
      break;
    case TSymbol::Pause:
      Bar(canvas, cx - 2, cy);
      Bar(canvas, cx + 2, cy);
      break;
  }
  return true;
}

}  // namespace lumaqi
