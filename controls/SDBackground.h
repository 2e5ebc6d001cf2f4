#pragma once
// The skinned background: a control showing a JPEG picture or a nine-slice
// picture, which also lends the part of its picture under any control on it,
// so that every skinned control looks see-through. Also the board (a plain
// container showing the background under it), the nine-slice image and the
// border-side flags with their drawing routine.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/SystemColors.h"
#include "platform/qt/Bitmap.h"
#include "platform/qt/CustomControl.h"
#include "platform/qt/Notify.h"

namespace lumaqi {

// Which sides of a control's outline are drawn.
class TSDBorder {
 public:
  bool Left() const { return left_; }
  bool Right() const { return right_; }
  bool Top() const { return top_; }
  bool Bottom() const { return bottom_; }
  void SetLeft(bool on) { Store(left_, on); }
  void SetRight(bool on) { Store(right_, on); }
  void SetTop(bool on) { Store(top_, on); }
  void SetBottom(bool on) { Store(bottom_, on); }
  // No outline at all, as a background filling its window or a caption bar has.
  void HideAllSides();

  // Draws the chosen sides one pixel wide, each without its end point, so a
  // full outline touches every pixel of the rectangle's rim exactly once.
  void DrawBorder(TCanvas& canvas, const TRect& rect, TColor color) const;

  TNotifyEvent OnChange;

 private:
  void Store(bool& side, bool on);

  bool left_ = true;
  bool right_ = true;
  bool top_ = true;
  bool bottom_ = true;
};

// A picture with four margins, drawn over any rectangle: corners one to one,
// edges and centre squeezed or repeated.
class TSDImage : public QObject {
 public:
  explicit TSDImage(QObject* owner = nullptr) : QObject(owner) {}

  // The picture itself, for loading in place.
  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }
  // Copies the picture and sets the margins to a third of its width and height.
  void SetBitmap(const TBitmap& picture);
  bool HasPicture() const { return !bitmap_.Empty(); }

  int WidthFromLeft() const { return left_; }
  int WidthFromRight() const { return right_; }
  int WidthFromTop() const { return top_; }
  int WidthFromBottom() const { return bottom_; }
  void SetWidthFromLeft(int pixels) { Store(left_, pixels); }
  void SetWidthFromRight(int pixels) { Store(right_, pixels); }
  void SetWidthFromTop(int pixels) { Store(top_, pixels); }
  void SetWidthFromBottom(int pixels) { Store(bottom_, pixels); }

  void DrawNineSlice(TCanvas& canvas, const TRect& rect) const;

  TNotifyEvent OnChange;

 private:
  void Store(int& margin, int pixels);

  TBitmap bitmap_;
  int left_ = 4;
  int right_ = 4;
  int top_ = 4;
  int bottom_ = 4;
};

class TCustomSDBackground : public TCustomControl {
 public:
  explicit TCustomSDBackground(QWidget* parent = nullptr);

  // Not owned; cleared when the image is destroyed.
  TSDImage* Image() const { return image_; }
  void SetImage(TSDImage* image);
  // Lightness offset of a nine-slice picture; a JPEG picture shows unchanged.
  int Brightness() const { return brightness_; }
  void SetBrightness(int brightness);
  TSDBorder& Border() { return border_; }
  TColor BorderLine() const { return borderLine_; }
  void SetBorderLine(TColor color);

  // What the background shows and lends to the controls on it.
  const TBitmap& BackgroundPicture() const { return picture_; }
  TBitmap& BackgroundPicture() { return picture_; }
  // Builds the nine-slice picture at the control's size; a JPEG picture is left as it is.
  void RebuildPicture();

  TNotifyEvent OnPaint;
  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  void Resize() override;

 private:
  void PaintPicture();
  void PaintBorderLines();
  void BorderChanged();

  QPointer<TSDImage> image_;
  int brightness_ = 0;
  TSDBorder border_;
  TColor borderLine_ = clBlack;
  TBitmap picture_;
};

class TSDBackground : public TCustomSDBackground {
 public:
  using TCustomSDBackground::TCustomSDBackground;
};

// A container whose only look is the background under it.
class TSDBoard : public TCustomControl {
 public:
  explicit TSDBoard(QWidget* parent = nullptr) : TCustomControl(parent) {}

  int Brightness() const { return brightness_; }
  void SetBrightness(int brightness);

  TNotifyEvent OnPaint;

 protected:
  void Paint() override;

 private:
  int brightness_ = 0;
};

// The nearest background among the control's parents, if it holds a picture;
// a background without one ends the search with nullptr.
TCustomSDBackground* FindSkinBackground(const QWidget* control);
// A rectangle in the control's client coordinates, in the background's.
TRect MapRectFromControl(const TCustomSDBackground& background, const QWidget& control, const TRect& rect);
// Draws the source part of the background picture into dest, its lightness
// moved by brightness and, unless tint is clNone, blended 80:20 with the tint.
void PaintBackgroundPart(const TCustomSDBackground& background, TCanvas& canvas, const TRect& dest,
                         const TRect& source, int brightness, TColor tint = clNone);
// How a control paints the background that lies under a rectangle of itself.
void PaintBackgroundUnder(const TCustomSDBackground& background, const QWidget& control, TCanvas& canvas,
                          const TRect& rect, int brightness, TColor tint = clNone);
// Shows a JPEG picture (an archive entry's bytes); it wins over a nine-slice
// image, whose picture is emptied. Bad data raises lumaqi::Exception naming the
// picture and the previous picture stays.
void LoadBackgroundJpeg(TCustomSDBackground& background, const std::vector<std::uint8_t>& data,
                        const std::string& name);

}  // namespace lumaqi
