/*
 * Lays out and draws a button's glyph image and caption text. The prepared per-state images are
 * kept in image lists, one per image size, shared through one process-wide cache. TButtonGlyph
 * holds the original strip picture. On first use, MakeStateImage cuts, recolours or embosses the
 * image for a state, stores it in the list for its size and remembers the index. A change of
 * picture, image count or face colour releases those images, and a list left empty is removed from
 * the cache. The first TButtonGlyph creates the cache, and it is dropped when the last one is
 * destroyed and no list remains.
 */
#include "controls/ButtonGlyph.h"

#include <algorithm>

#include "controls/LibGraph.h"

namespace lumaqi {

namespace {

// Lightness offsets of the two shades a disabled glyph or text is drawn in.
constexpr int kDisabledLight = 19;
constexpr int kDisabledDark = -50;
// One image each for bsUp to bsDisabled; bsExclusive never has a strip image of its own and takes
// image 0.
constexpr int kMaxGlyphs = 4;

// Shared by every TButtonGlyph; glyphCount counts them so the last destructor can drop the cache.
std::unique_ptr<TGlyphCache> glyphCache;
int glyphCount = 0;

// Breaks at CR, LF or a CRLF pair counted once; "A\r\nB" gives "A" and "B", and text ending in a
// break gets a last empty line.
std::vector<std::string> CaptionLines(std::string_view caption) {
  const std::string text = CaptionText(caption);
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// Paints colour into the image wherever the picture's pixel at the same place
// of the strip image at 'position' has the key colour, moved by shift.
void PaintThroughMask(TBitmap& image, const TBitmap& picture, int position, TColor key, TColor color, int shift) {
  // Pixels are compared as RGB, so the key is converted once before the scan.
  const TColor keyRGB = ColorToRGB(key);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (picture.Pixel(position + x, y) != keyRGB) continue;
      // With shift 1 the colour lands one pixel down and right, and anything past the right or
      // bottom edge is dropped.
      const int tx = x + shift, ty = y + shift;
      if (tx < image.Width() && ty < image.Height()) image.SetPixel(tx, ty, color);
    }
  }
}

}  // namespace

std::string CaptionText(std::string_view caption) {
  std::string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A trailing lone "&" is dropped; "&Open" gives "Open" and "a&&b" gives "a&b".
    if (caption[i] == '&' && ++i == caption.size()) break;
    text += caption[i];
  }
  return text;
}

TSize MeasureCaption(const TCanvas& canvas, std::string_view caption) {
  // An empty caption takes no room, although CaptionLines would still give it one empty line.
  if (caption.empty()) return {0, 0};
  TSize size;
  for (const std::string& line : CaptionLines(caption)) {
    const TSize extent = canvas.TextExtent(std::string_view(line));
    size.cx = std::max(size.cx, extent.cx);
    size.cy += extent.cy;
  }
  return size;
}

void DrawCaption(TCanvas& canvas, const TRect& rect, std::string_view caption) {
  const std::vector<std::string> lines = CaptionLines(caption);
  // The block of lines is centred vertically and each line horizontally; a rect 40 high with two
  // lines of 13 starts at top + 7.
  int y = rect.top + (rect.Height() - MeasureCaption(canvas, caption).cy) / 2;
  for (const std::string& line : lines) {
    const TSize extent = canvas.TextExtent(std::string_view(line));
    canvas.TextOut(rect.left + (rect.Width() - extent.cx) / 2, y, std::string_view(line));
    y += extent.cy;
  }
}

TGlyphLayout LayoutGlyphAndText(const TCanvas& canvas, const TRect& client, TPoint offset, std::string_view caption,
                                TSDButtonLayout layout, int margin, int spacing, TSize glyphSize, bool rightToLeft) {
  if (rightToLeft && layout == lyGlyphLeft)
    layout = lyGlyphRight;
  else if (rightToLeft && layout == lyGlyphRight)
    layout = lyGlyphLeft;
  const TSize clientSize{client.Width(), client.Height()};
  const TSize textSize = MeasureCaption(canvas, caption);
  const bool across = layout == lyGlyphLeft || layout == lyGlyphRight;
  TPoint glyph, text;
  if (across) {
    // Across layouts centre both items vertically, and the +1 rounds odd leftovers up: height 21
    // and glyph 16 give y 3.
    glyph.y = (clientSize.cy - glyphSize.cy + 1) / 2;
    text.y = (clientSize.cy - textSize.cy + 1) / 2;
  } else {
    glyph.x = (clientSize.cx - glyphSize.cx + 1) / 2;
    text.x = (clientSize.cx - textSize.cx + 1) / 2;
  }
  // Without text or without a glyph there is no gap between them.
  if (textSize.cx == 0 || glyphSize.cx == 0) spacing = 0;

  // Sizes along the layout axis.
  const int c = across ? clientSize.cx : clientSize.cy;
  const int g = across ? glyphSize.cx : glyphSize.cy;
  const int t = across ? textSize.cx : textSize.cy;
  // Both -1 splits the free space into three: client 100, glyph 16 and text 44 give margin and
  // spacing 13.
  if (margin == -1 && spacing == -1) {
    margin = (c - g - t) / 3;
    spacing = margin;
  } else if (margin == -1) {
    // Centres glyph, gap and text as a block: client 100, glyph 16, spacing 4 and text 44 give
    // margin (100 - 64 + 1) / 2 = 18.
    margin = (c - (g + spacing + t) + 1) / 2;
  } else if (spacing == -1) {
    // Centres the text in the space after margin and glyph: margin 4 gives (100 - 20 - 44) / 2 =
    // 18.
    spacing = (c - (margin + g) - t) / 2;
  }

  switch (layout) {
    case lyGlyphLeft:
      glyph.x = margin;
      text.x = glyph.x + glyphSize.cx + spacing;
      break;
    case lyGlyphRight:
      // Here the margin counts from the right edge, and the text sits to the left of the glyph.
      glyph.x = clientSize.cx - margin - glyphSize.cx;
      text.x = glyph.x - spacing - textSize.cx;
      break;
    case lyGlyphTop:
      glyph.y = margin;
      text.y = glyph.y + glyphSize.cy + spacing;
      break;
    case lyGlyphBottom:
      glyph.y = clientSize.cy - margin - glyphSize.cy;
      text.y = glyph.y - spacing - textSize.cy;
      break;
  }
  // Positions so far are relative to the client's corner; the client origin and offset move glyph
  // and text together.
  const int dx = client.left + offset.x, dy = client.top + offset.y;
  return {{glyph.x + dx, glyph.y + dy}, Bounds(text.x + dx, text.y + dy, textSize.cx, textSize.cy)};
}

int TGlyphList::Add(const TBitmap& image, TColor maskColor) {
  auto slot = std::make_unique<TSlot>();
  slot->image.Assign(image);
  slot->maskColor = maskColor;
  ++count_;
  // Freed slots are reused before the vector grows, and slots are never erased, so indices held by
  // other glyphs stay valid.
  const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
  if (free != slots_.end()) {
    *free = std::move(slot);
    return int(free - slots_.begin());
  }
  slots_.push_back(std::move(slot));
  return int(slots_.size()) - 1;
}

void TGlyphList::Delete(int index) {
  // Out-of-range or already freed indices are ignored, so a second delete does not lower count_
  // twice.
  if (index < 0 || index >= int(slots_.size()) || !slots_[std::size_t(index)]) return;
  slots_[std::size_t(index)].reset();
  --count_;
}

void TGlyphList::Draw(TCanvas& canvas, int index, int x, int y, bool transparent, TColor background) const {
  if (index < 0 || index >= int(slots_.size()) || !slots_[std::size_t(index)]) return;
  const TSlot& slot = *slots_[std::size_t(index)];
  // Opaque drawing fills the whole list cell with the background and restores the caller's brush
  // before the masked image goes on top.
  if (!transparent) {
    const TBrush kept = canvas.Brush;
    canvas.Brush = {background, bsSolid};
    canvas.FillRect(Bounds(x, y, width_, height_));
    canvas.Brush = kept;
  }
  canvas.DrawTransparent(x, y, slot.image, slot.maskColor);
}

TGlyphList* TGlyphCache::GetList(int width, int height) {
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) {
    if ((*it)->Width() == width && (*it)->Height() == height) return it->get();
  }
  lists_.push_back(std::make_unique<TGlyphList>(width, height));
  return lists_.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list) {
  // A list still holding images of other glyphs stays; nullptr does nothing.
  if (list == nullptr || list->Count() > 0) return;
  std::erase_if(lists_, [list](const std::unique_ptr<TGlyphList>& held) { return held.get() == list; });
}

const TGlyphCache* GlyphCache() { return glyphCache.get(); }

TButtonGlyph::TButtonGlyph() : faceColor_(clBtnFace) {
  // A cache kept alive by a held list after the last glyph went is reused here.
  if (!glyphCache) glyphCache = std::make_unique<TGlyphCache>();
  ++glyphCount;
}

TButtonGlyph::~TButtonGlyph() {
  ReleaseImages();
  // Releasing first lets this glyph's list leave the cache before the emptiness check.
  if (--glyphCount == 0 && glyphCache->Empty()) glyphCache.reset();
}

void TButtonGlyph::SetGlyph(const TBitmap& picture) {
  original_.Assign(picture);
  const int w = picture.Width(), h = picture.Height();
  // A 64 by 16 strip gives 4 images; 80 by 16 would give 5, over the limit, so 1. A width not
  // divisible by the height, or height 0, leaves NumGlyphs unchanged.
  if (h > 0 && w % h == 0) numGlyphs_ = w / h <= kMaxGlyphs ? w / h : 1;
  PictureChanged();
}

void TButtonGlyph::LoadGlyph(const TBitmap& picture) {
  original_.Assign(picture);
  PictureChanged();
}

void TButtonGlyph::SetNumGlyphs(int count) {
  // Clamped before comparing, so asking for 0 while holding 1 changes nothing and fires no
  // OnChange.
  count = std::clamp(count, 1, kMaxGlyphs);
  if (!StoreIfChanged(numGlyphs_, count)) return;
  ReleaseImages();
  Fire(OnChange);
}

void TButtonGlyph::SetFaceColor(TColor color) {
  // Images are remade on the next draw; no OnChange fires for a face colour change.
  if (StoreIfChanged(faceColor_, color)) ReleaseImages();
}

void TButtonGlyph::PictureChanged() {
  ReleaseImages();
  Fire(OnChange);
}

void TButtonGlyph::ReleaseImages() {
  if (list_ == nullptr) return;
  // Every state is reset to -1 so MakeStateImage rebuilds it; -1 entries are ignored by Delete.
  for (int& index : indices_) {
    list_->Delete(index);
    index = -1;
  }
  glyphCache->ReturnList(list_);
  list_ = nullptr;
}

TSize TButtonGlyph::ImageSize() const {
  if (original_.Empty()) return {0, 0};
  // Each image is an equal share of the strip width: 64 wide with 4 images gives 16.
  return {original_.Width() / numGlyphs_, original_.Height()};
}

void TButtonGlyph::CopyStripImage(TBitmap& image, int position) const {
  // Image 2 of 16-wide images is copied from x 32.
  image.Canvas().BitBlt(0, 0, image.Width(), image.Height(), original_, position * image.Width(), 0);
}

// A disabled image of its own: white turns light, grey (128, 128, 128) dark,
// and the see-through colour takes the face colour.
void TButtonGlyph::RecolorStripImage(TBitmap& image, int position) const {
  const int left = position * image.Width();
  CopyStripImage(image, position);
  // The strip's bottom-left pixel gives its see-through colour.
  const TColor transparent = original_.Pixel(0, original_.Height() - 1);
  PaintThroughMask(image, original_, left, clWhite, ShiftBrightness(faceColor_, kDisabledLight), 0);
  PaintThroughMask(image, original_, left, RGB(128, 128, 128), ShiftBrightness(faceColor_, kDisabledDark), 0);
  // This pass runs last, so it wins where a key colour is also white or grey.
  PaintThroughMask(image, original_, left, transparent, faceColor_, 0);
}

// The black pixels of the first image, embossed in two shades of the face.
void TButtonGlyph::EmbossSilhouette(TBitmap& image) const {
  image.Canvas().Brush = {faceColor_, bsSolid};
  image.Canvas().FillRect(image.BoundsRect());
  // The light pass is shifted one pixel first and the dark pass drawn on top unshifted, so a light
  // edge shows below and right of each dark shape.
  PaintThroughMask(image, original_, 0, clBlack, ShiftBrightness(faceColor_, kDisabledLight), 1);
  PaintThroughMask(image, original_, 0, clBlack, ShiftBrightness(faceColor_, kDisabledDark), 0);
}

int TButtonGlyph::MakeStateImage(TSDButtonState state) {
  // Down needs at least 3 images and mouse-over 4; otherwise they share the up image and its
  // index.
  if ((state == bsDown && numGlyphs_ < 3) || (state == bsMouseOver && numGlyphs_ < 4)) state = bsUp;
  if (indices_[state] != -1) return indices_[state];
  const TSize size = ImageSize();
  if (size.cx <= 0 || size.cy <= 0) return -1;
  // The list is taken only with the first image, so a glyph without a picture holds none.
  if (list_ == nullptr) list_ = glyphCache->GetList(size.cx, size.cy);

  TBitmap image(size.cx, size.cy);
  // With two images bsDisabled has no strip image, so image 0 is recoloured; bsExclusive always
  // uses image 0.
  const int position = state < numGlyphs_ ? state : 0;
  if (state != bsDisabled)
    CopyStripImage(image, position);
  else if (numGlyphs_ > 1)
    RecolorStripImage(image, position);
  else
    EmbossSilhouette(image);
  // The see-through colour is the image's own bottom-left pixel.
  indices_[state] = list_->Add(image, image.Pixel(0, size.cy - 1));
  return indices_[state];
}

void TButtonGlyph::DrawGlyphImage(TCanvas& canvas, TPoint at, TSDButtonState state, bool transparent) {
  const int index = MakeStateImage(state);
  if (index == -1) return;
  // bsExclusive is always drawn transparently; an opaque draw fills with the face colour.
  list_->Draw(canvas, index, at.x, at.y, transparent || state == bsExclusive, faceColor_);
}

void TButtonGlyph::DrawText(TCanvas& canvas, const TRect& rect, std::string_view caption,
                            TSDButtonState state) const {
  if (caption.empty()) return;
  // A clear brush lets the body show between the letters.
  canvas.Brush.Style = bsClear;
  if (state != bsDisabled) {
    DrawCaption(canvas, rect, caption);
    return;
  }
  // Disabled text is embossed in face shades whatever colour the font has.
  const TColor fontColor = canvas.Font.Color();
  canvas.Font.SetColor(ShiftBrightness(faceColor_, kDisabledLight));
  // The light copy goes one pixel down-right and the dark copy over it at the rect; the font
  // colour is then restored for the caller.
  DrawCaption(canvas, Bounds(rect.left + 1, rect.top + 1, rect.Width(), rect.Height()), caption);
  canvas.Font.SetColor(ShiftBrightness(faceColor_, kDisabledDark));
  DrawCaption(canvas, rect, caption);
  canvas.Font.SetColor(fontColor);
}

TRect TButtonGlyph::Draw(TCanvas& canvas, const TRect& client, TPoint offset, std::string_view caption,
                         TSDButtonLayout layout, int margin, int spacing, TSDButtonState state, bool transparent,
                         bool rightToLeft) {
  // ImageSize is 0 by 0 without a picture, so spacing drops to 0 and the text is placed alone.
  const TGlyphLayout placed =
      LayoutGlyphAndText(canvas, client, offset, caption, layout, margin, spacing, ImageSize(), rightToLeft);
  DrawGlyphImage(canvas, placed.glyph, state, transparent);
  DrawText(canvas, placed.text, caption, state);
  return placed.text;
}

}  // namespace lumaqi
