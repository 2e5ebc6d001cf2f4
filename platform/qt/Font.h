#pragma once
// A font description: typeface name, colour, size in points and style.
#include <QFont>
#include <optional>
#include <string>

#include "platform/base/SystemColors.h"
#include "platform/base/Types.h"
#include "platform/qt/Notify.h"

namespace lumaqi {

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont {
 public:
  static constexpr int kDefaultPoints = 8;

  TFont() = default;
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // Points when positive; a negative size is the em's height in pixels and 0
  // the default size, as the skins' platform reads them.
  int Size() const { return size_; }
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  // Pixel height of the em: sizes are points at 96 pixels per inch whatever
  // the screen, so a skin lays out the same everywhere.
  int PixelSize() const;

  // Copies name, colour, size and style, then notifies once.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  // Built once per change: text is measured word by word.
  const QFont& ToQFont() const;

  TNotifyEvent OnChange;

 private:
  void Changed();

  std::string name_ = "DejaVu Sans";
  TColor color_ = clWindowText;
  int size_ = kDefaultPoints;
  TFontStyles style_ = 0;
  mutable std::optional<QFont> qfont_;
};

}  // namespace lumaqi
