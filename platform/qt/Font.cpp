/*
 * Each setter stores its value and, only on a real change, drops the cached QFont and fires
 * OnChange. ToQFont builds that QFont from the name, the pixel size and the style bits, and keeps
 * it until the next change.
 */
#include "platform/qt/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/qt/QtText.h"

namespace lumaqi {

// Copies the four attributes only: the copy starts with no OnChange listener and no cached QFont.
TFont::TFont(const TFont& other) : name_(other.name_), color_(other.color_), size_(other.size_), style_(other.style_) {}

// Copying a font copies its attributes, never the listener of the other font.
TFont& TFont::operator=(const TFont& other) {
  Assign(other);
  return *this;
}

void TFont::SetName(const std::string& name) {
  if (StoreIfChanged(name_, name)) Changed();
}

void TFont::SetColor(TColor color) {
  if (StoreIfChanged(color_, color)) Changed();
}

void TFont::SetSize(int points) {
  if (StoreIfChanged(size_, points)) Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (StoreIfChanged(style_, style)) Changed();
}

int TFont::PixelSize() const {
  // Negative sizes are pixels: -15 gives 15. Negating in 64 bits keeps the lowest int from
  // overflowing and clamps it.
  if (size_ < 0) return int(std::min(-std::int64_t(size_), std::int64_t(std::numeric_limits<int>::max())));
  // 12 points give 12 * 96 / 72 = 16 pixels, and size 0 uses the default 8 points, which rounds to
  // 11.
  return int(std::lround((size_ > 0 ? size_ : kDefaultPoints) * 96.0 / 72.0));
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && color_ == other.color_ && size_ == other.size_ && style_ == other.style_;
}

void TFont::Assign(const TFont& other) {
  if (SameAs(other)) return;
  name_ = other.name_;
  color_ = other.color_;
  size_ = other.size_;
  style_ = other.style_;
  Changed();
}

const QFont& TFont::ToQFont() const {
  if (qfont_) return *qfont_;
  QFont font(AnsiToQString(name_));
  font.setPixelSize(PixelSize() > 0 ? PixelSize() : 1);
  font.setBold(style_ & fsBold);
  font.setItalic(style_ & fsItalic);
  font.setUnderline(style_ & fsUnderline);
  font.setStrikeOut(style_ & fsStrikeOut);
  qfont_ = font;
  return *qfont_;
}

void TFont::Changed() {
  qfont_.reset();
  Fire(OnChange);
}

}  // namespace lumaqi
