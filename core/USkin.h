#pragma once
// Applying the skin table SkinSettings to controls. A key is a control's
// prefix, ".", and a suffix ("Main.BtnAbout.Left"). Each operation reads its
// keys in a fixed order and assigns them one by one through the control's
// setters, so a value that is absent or not a number raises EConvertError
// "'<text>' is not a valid integer value" with every key before it applied.
#include <cstdint>
#include <string>

#include "platform/base/SysUtils.h"  // EConvertError, which every operation may raise

class QWidget;

namespace lumaqi {

class TFont;
class TControl;
class TSDSpeedButton;
class TSDScrollBar;
class TUnizeTextViewer;
class TCustomSDBackground;

// The number of prefix + "." + suffix; EConvertError when absent or malformed.
std::int32_t SkinInteger(const std::string& prefix, const std::string& suffix);
// The text of prefix + "." + suffix; "" when absent.
std::string SkinText(const std::string& prefix, const std::string& suffix);

// FontName, FontColor, FontSize.
void SkinFont(TFont& font, const std::string& prefix);
// Left, Top, Width, Height, relative to the control's parent.
void SkinBounds(QWidget& control, const std::string& prefix);
// SkinBounds, then SkinFont on the control's font.
void SkinControl(TControl& control, const std::string& prefix);
// SkinBounds; Color; RoundRectSize; BorderLine (stored without a repaint);
// SkinFont on the five state fonts; last, the disabled font takes MainColor so
// a disabled caption blends into the window.
void SkinSpeedButton(TSDSpeedButton& button, const std::string& prefix);
// SkinBounds; the Arabic variant (kind 0) takes MaxRow, FontName and FontSize
// in a plain right-to-left font, any other kind DefMaxRow, DefFontName and
// DefFontSize in a bold left-to-right font; then FontColor,
// SelectedFontColor and SelectionFontColor (SelectedFontColor when absent) for
// the engine, and the rows are broken again.
void SkinTextViewer(TUnizeTextViewer& viewer, const std::string& prefix, std::uint8_t kind);
// SkinBounds; Color; BrgBackground; BrgBorderLine.
void SkinScrollBar(TSDScrollBar& bar, const std::string& prefix);
// Recolours the direct children of a background by their class with the Main
// colours: push and speed buttons, panels and labels. Image buttons, caption
// bars and anything else are left as they are (a caption bar is no panel).
void SkinChildColors(TCustomSDBackground& background);

}  // namespace lumaqi
