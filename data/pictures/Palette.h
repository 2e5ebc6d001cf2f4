#pragma once
// The colours the default pictures share with the default skin (data/skin/Skin.qtx.in).
// Change them together: the skin's colours are chosen to read well on these pictures.
#include <QColor>
#include <QString>

namespace lumaqi::palette {

inline const QColor kTealDeep{0x13, 0x38, 0x40};    // window frame, bottom
inline const QColor kTeal{0x1D, 0x4A, 0x53};        // window frame, top
inline const QColor kTealBand{0x10, 0x2E, 0x35};    // caption band
inline const QColor kTealPanel{0x24, 0x56, 0x60};   // button footer
inline const QColor kGold{0xC9, 0xA4, 0x5C};        // hairlines and ornaments
inline const QColor kGoldPale{0xE3, 0xCF, 0x9E};    // ornaments on parchment
inline const QColor kParchment{0xF7, 0xF0, 0xDE};   // behind every text
inline const QColor kParchmentLight{0xFC, 0xF8, 0xEE};
inline const QColor kParchmentEdge{0xE9, 0xDC, 0xBC};
inline const QColor kInk{0x1E, 0x1A, 0x14};         // dark strokes on parchment
inline const QColor kTitleInk{0x10, 0x3A, 0x40};    // surah titles (ANDed onto parchment)
inline const QColor kCream{0xF4, 0xEA, 0xD0};       // light text on the frame

// Glyph pictures: the shape is pure black so that a disabled button can emboss it,
// everything else is this see-through colour (the bottom-left pixel).
inline const QColor kSeeThrough{0xFF, 0x00, 0xFF};
inline const QColor kGlyphInk{0x00, 0x00, 0x00};

}  // namespace lumaqi::palette
