/*
 * Implements the skinned background, the board, the nine-slice image and the border flags. The
 * background keeps one picture: either a nine-slice rendering rebuilt at the control's size when
 * the image is set, the control is resized or the border changes, or a JPEG that
 * LoadBackgroundJpeg decodes straight into it. Controls below a background find it with
 * FindSkinBackground and map their rectangle into its coordinates. They then paint that part of
 * its picture through PaintBackgroundPart, which may shift its brightness and blend in a tint.
 * TSDImage and TSDBorder fire OnChange only when a value changes, except SetBitmap, which always
 * fires.
 */
#include "controls/SDBackground.h"

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {

// The share of the picture kept when a control asks for a tinted backdrop.
constexpr int kTintKeepsPercent = 80;

void DrawLine(TCanvas& canvas, int x0, int y0, int x1, int y1) {
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

}  // namespace

// Each setter fires OnChange only for a side that was on, so this can raise up to four events.
void TSDBorder::HideAllSides() {
  SetLeft(false);
  SetRight(false);
  SetTop(false);
  SetBottom(false);
}

void TSDBorder::Store(bool& side, bool on) {
  if (StoreIfChanged(side, on)) Fire(OnChange);
}

void TSDBorder::DrawBorder(TCanvas& canvas, const TRect& rect, TColor color) const {
  canvas.Pen.Color = color;
  // r and b are the last pixel row and column inside rect.
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  if (left_) DrawLine(canvas, l, b, l, t);
  if (top_) DrawLine(canvas, l, t, r, t);
  if (right_) DrawLine(canvas, r, t, r, b);
  if (bottom_) DrawLine(canvas, r, b, l, b);
}

void TSDImage::SetBitmap(const TBitmap& picture) {
  bitmap_.Assign(picture);
  // For a 30 × 12 picture the left and right margins become 10 and the top and bottom 4.
  left_ = right_ = bitmap_.Width() / 3;
  top_ = bottom_ = bitmap_.Height() / 3;
  Fire(OnChange);
}

void TSDImage::Store(int& margin, int pixels) {
  if (StoreIfChanged(margin, pixels)) Fire(OnChange);
}

void TSDImage::DrawNineSlice(TCanvas& canvas, const TRect& rect) const {
  const int W = bitmap_.Width(), H = bitmap_.Height();
  const int L = left_, R = right_, T = top_, B = bottom_;
  const int x0 = rect.left, y0 = rect.top, x1 = rect.right, y1 = rect.bottom;
  const int w = rect.Width(), h = rect.Height();
  struct Piece {
    TRect source, dest;
    bool tile;
  };
  // The middle edges and centre use tile, so each is squeezed when the rectangle is smaller and
  // repeated when larger. A rectangle narrower than the left and right margins gives the middle
  // pieces a negative width, and DrawBitmapRect skips them.
  const Piece pieces[] = {
      {Bounds(0, 0, L, T), Bounds(x0, y0, L, T), false},
      {Bounds(L, 0, W - L - R, T), Bounds(x0 + L, y0, w - L - R, T), true},
      {Bounds(W - R, 0, R, T), Bounds(x1 - R, y0, R, T), false},
      {Bounds(0, T, L, H - T - B), Bounds(x0, y0 + T, L, h - T - B), true},
      {Bounds(L, T, W - L - R, H - T - B), Bounds(x0 + L, y0 + T, w - L - R, h - T - B), true},
      {Bounds(W - R, T, R, H - T - B), Bounds(x1 - R, y0 + T, R, h - T - B), true},
      {Bounds(0, H - B, L, B), Bounds(x0, y1 - B, L, B), false},
      {Bounds(L, H - B, W - L - R, B), Bounds(x0 + L, y1 - B, w - L - R, B), true},
      {Bounds(W - R, H - B, R, B), Bounds(x1 - R, y1 - B, R, B), false},
  };
  for (const Piece& piece : pieces) DrawBitmapRect(canvas, piece.dest, bitmap_, piece.source, piece.tile);
}

TCustomSDBackground::TCustomSDBackground(QWidget* parent) : TCustomControl(parent) {
  // This runs before OnChange is hooked on the next line, so construction calls no BorderChanged.
  border_.HideAllSides();
  border_.OnChange = [this] { BorderChanged(); };
}

void TCustomSDBackground::SetImage(TSDImage* image) {
  image_ = image;
  RebuildPicture();
  Invalidate();
}

void TCustomSDBackground::SetBrightness(int brightness) {
  if (StoreIfChanged(brightness_, brightness)) Invalidate();
}

void TCustomSDBackground::SetBorderLine(TColor color) {
  if (StoreIfChanged(borderLine_, color)) Invalidate();
}

void TCustomSDBackground::RebuildPicture() {
  // Without an image picture, picture_ is left untouched; this is how a loaded JPEG survives
  // resizing.
  if (!image_ || !image_->HasPicture()) return;
  picture_.SetSize(Width(), Height());
  image_->DrawNineSlice(picture_.Canvas(), picture_.BoundsRect());
}

void TCustomSDBackground::BorderChanged() {
  RebuildPicture();
  Invalidate();
  Fire(OnChange);
}

void TCustomSDBackground::Resize() {
  // The base class runs first, and the picture is rebuilt at the new size without an explicit
  // repaint.
  TCustomControl::Resize();
  RebuildPicture();
}

void TCustomSDBackground::Paint() {
  // OnPaint runs last, so handlers draw over both the picture and the border lines.
  PaintPicture();
  PaintBorderLines();
  Fire(OnPaint);
}

void TCustomSDBackground::PaintPicture() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  if (image_ && image_->HasPicture()) {
    // The nine-slice picture already has the client's size, so it is drawn one to one, through the
    // same routine that children use, with brightness_ applied.
    if (!picture_.Empty()) PaintBackgroundPart(*this, canvas, client, picture_.BoundsRect(), brightness_);
    return;
  }
  // A JPEG smaller than the control leaves the rest in the control's colour.
  if (picture_.Empty() || !RectFits(client, picture_.BoundsRect())) {
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(client);
  }
  // A JPEG is drawn at natural size from the top left with no brightness change.
  if (!picture_.Empty()) canvas.Draw(0, 0, picture_);
}

void TCustomSDBackground::PaintBorderLines() {
  TCanvas& canvas = Canvas();
  canvas.Pen = TPen{borderLine_, 1, psSolid};
  const TRect c = ClientRect();
  // Lines end at right or bottom, so they reach the last pixel. The right and bottom sides sit one
  // pixel inside the client.
  if (border_.Top()) DrawLine(canvas, c.left, c.top, c.right, c.top);
  if (border_.Right()) DrawLine(canvas, c.right - 1, c.top, c.right - 1, c.bottom);
  if (border_.Bottom()) DrawLine(canvas, c.left, c.bottom - 1, c.right, c.bottom - 1);
  if (border_.Left()) DrawLine(canvas, c.left, c.top, c.left, c.bottom);
}

void TSDBoard::SetBrightness(int brightness) {
  if (StoreIfChanged(brightness_, brightness)) Invalidate();
}

void TSDBoard::Paint() {
  // Without a background holding a picture, the board falls back to a solid fill in its own
  // colour.
  if (const TCustomSDBackground* background = FindSkinBackground(this)) {
    PaintBackgroundUnder(*background, *this, Canvas(), ClientRect(), brightness_);
  } else {
    Canvas().Brush = TBrush{Color(), bsSolid};
    Canvas().FillRect(ClientRect());
  }
  Fire(OnPaint);
}

TCustomSDBackground* FindSkinBackground(const QWidget* control) {
  // The search starts at the parent, so a background never finds itself.
  for (QWidget* parent = control->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (auto* background = dynamic_cast<TCustomSDBackground*>(parent))
      return background->BackgroundPicture().Height() > 0 ? background : nullptr;
  }
  return nullptr;
}

TRect MapRectFromControl(const TCustomSDBackground& background, const QWidget& control, const TRect& rect) {
  // The mapping goes through global coordinates, so any number of containers between the control
  // and the background is accounted for.
  const QPoint topLeft = background.mapFromGlobal(control.mapToGlobal(QPoint(rect.left, rect.top)));
  const QPoint bottomRight = background.mapFromGlobal(control.mapToGlobal(QPoint(rect.right, rect.bottom)));
  return Rect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
}

void PaintBackgroundPart(const TCustomSDBackground& background, TCanvas& canvas, const TRect& dest,
                         const TRect& source, int brightness, TColor tint) {
  const TBitmap& picture = background.BackgroundPicture();
  if (picture.Height() <= 0) return;
  // With no brightness shift and no tint, the picture is drawn straight from its source rectangle.
  if (tint == clNone && brightness == 0) {
    canvas.StretchBlt(dest, picture, source);
    return;
  }
  // The source part is copied so that the shift and blend never alter the shared background
  // picture.
  TBitmap part(source.Width(), source.Height());
  part.Canvas().BitBlt(0, 0, part.Width(), part.Height(), picture, source.left, source.top);
  if (brightness != 0) ShiftBitmapBrightness(part, brightness);
  if (tint != clNone) {
    TBitmap tinted(part.Width(), part.Height());
    tinted.Canvas().Brush = TBrush{tint, bsSolid};
    tinted.Canvas().FillRect(tinted.BoundsRect());
    // The part keeps 80 percent and the solid tint bitmap supplies 20.
    BlendBitmaps(part, tinted, kTintKeepsPercent);
  }
  canvas.StretchBlt(dest, part, part.BoundsRect());
}

void PaintBackgroundUnder(const TCustomSDBackground& background, const QWidget& control, TCanvas& canvas,
                          const TRect& rect, int brightness, TColor tint) {
  // dest stays in the control's coordinates, and only the source is mapped into the background's.
  PaintBackgroundPart(background, canvas, rect, MapRectFromControl(background, control, rect), brightness, tint);
}

void LoadBackgroundJpeg(TCustomSDBackground& background, const std::vector<std::uint8_t>& data,
                        const std::string& name) {
  // If decoding throws, the steps below do not run.
  LoadJpegBitmap(background.BackgroundPicture(), data, name);
  // Emptying the image's picture makes RebuildPicture and PaintPicture treat picture_ as a JPEG
  // and leave it as loaded. This changes the image's bitmap directly, so the image fires no
  // OnChange.
  if (TSDImage* image = background.Image()) image->Bitmap().SetSize(0, 0);
  background.RebuildPicture();
  background.Invalidate();
}

}  // namespace lumaqi
