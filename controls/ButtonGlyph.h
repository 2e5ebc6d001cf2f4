#pragma once
// The caption of a skinned button that is not a symbol: an optional glyph
// picture (a strip of up to four equally wide images, one per look) beside or
// above the caption text. Prepared state images live in image lists shared by
// every glyph of the same image size.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"
#include "platform/qt/Bitmap.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Notify.h"

namespace lumaqi {

// The numbers matter: they also pick the image of a glyph strip.
enum TSDButtonState : std::uint8_t { bsUp = 0, bsDown = 1, bsMouseOver = 2, bsDisabled = 3, bsExclusive = 4 };

// Where the glyph sits relative to the text.
enum TSDButtonLayout { lyGlyphLeft, lyGlyphRight, lyGlyphTop, lyGlyphBottom };

// The text a caption shows: "&" marks the accelerator and is not drawn, "&&" draws one "&".
std::string CaptionText(std::string_view caption);

// Width of the widest line and height of all lines of the caption in the canvas font.
TSize MeasureCaption(const TCanvas& canvas, std::string_view caption);
// Draws the caption's lines centred in rect, in the canvas font.
void DrawCaption(TCanvas& canvas, const TRect& rect, std::string_view caption);

struct TGlyphLayout {
  TPoint glyph;  // top-left corner of the glyph image
  TRect text;    // the measured text at its place
};

// Places glyph and text in the client rectangle moved by offset. A margin or
// spacing of -1 is computed so that glyph and text are centred; right-to-left
// reading swaps lyGlyphLeft and lyGlyphRight.
TGlyphLayout LayoutGlyphAndText(const TCanvas& canvas, const TRect& client, TPoint offset, std::string_view caption,
                                TSDButtonLayout layout, int margin, int spacing, TSize glyphSize, bool rightToLeft);

// Images of one size, each stored with the colour that marks its see-through pixels.
class TGlyphList {
 public:
  TGlyphList(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return count_; }

  // Takes the first free slot; returns its index.
  int Add(const TBitmap& image, TColor maskColor);
  void Delete(int index);
  // Transparent leaves the masked pixels alone; otherwise they show background.
  void Draw(TCanvas& canvas, int index, int x, int y, bool transparent, TColor background) const;

 private:
  struct TSlot {
    TBitmap image;
    TColor maskColor;
  };

  int width_;
  int height_;
  std::vector<std::unique_ptr<TSlot>> slots_;  // empty pointers are free slots
  int count_ = 0;
};

// The process-wide set of glyph lists, one per image size.
class TGlyphCache {
 public:
  // The list for the size, newest first; made when there is none.
  TGlyphList* GetList(int width, int height);
  // A list that holds no image any more is freed.
  void ReturnList(TGlyphList* list);
  bool Empty() const { return lists_.empty(); }
  int ListCount() const { return int(lists_.size()); }

 private:
  std::vector<std::unique_ptr<TGlyphList>> lists_;
};

// The cache while any glyph exists (or a list is still held), else nullptr.
const TGlyphCache* GlyphCache();

class TButtonGlyph {
 public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  const TBitmap& Glyph() const { return original_; }
  // A whole new picture: a strip whose width is a whole multiple of its
  // height (at most four) sets NumGlyphs to the number of images, else 1.
  void SetGlyph(const TBitmap& picture);
  // A new picture loaded in place: NumGlyphs stays as it is.
  void LoadGlyph(const TBitmap& picture);

  int NumGlyphs() const { return numGlyphs_; }
  // Held to 1..4.
  void SetNumGlyphs(int count);

  TColor FaceColor() const { return faceColor_; }
  // Behind disabled images and under opaque drawing; disabled images are remade.
  void SetFaceColor(TColor color);

  // Index of the state's image in List(), prepared on first use; -1 without a picture.
  int MakeStateImage(TSDButtonState state);
  const TGlyphList* List() const { return list_; }

  // Lays out, then draws the state's image and the caption text; returns the text rectangle.
  TRect Draw(TCanvas& canvas, const TRect& client, TPoint offset, std::string_view caption, TSDButtonLayout layout,
             int margin, int spacing, TSDButtonState state, bool transparent, bool rightToLeft);

  TNotifyEvent OnChange;

 private:
  TSize ImageSize() const;
  void ReleaseImages();
  void PictureChanged();
  void CopyStripImage(TBitmap& image, int position) const;
  void RecolorStripImage(TBitmap& image, int position) const;
  void EmbossSilhouette(TBitmap& image) const;
  void DrawGlyphImage(TCanvas& canvas, TPoint at, TSDButtonState state, bool transparent);
  void DrawText(TCanvas& canvas, const TRect& rect, std::string_view caption, TSDButtonState state) const;

  TBitmap original_;
  TGlyphList* list_ = nullptr;
  int indices_[5] = {-1, -1, -1, -1, -1};
  int numGlyphs_ = 1;
  TColor faceColor_;
};

}  // namespace lumaqi
