/*
 * Applies the skin table to controls: every value is looked up as prefix + "." + suffix through
 * SkinText, and SkinInteger turns that text into a number. SkinBounds and SkinFont are the
 * building blocks, and the control-specific functions call SkinBounds first and then set their own
 * keys one setter at a time. SkinTextViewer takes its key names, font style, direction and
 * last-line alignment from one of two constant key sets, chosen by the text kind. SkinChildColors
 * needs no keys: it recolours a background's direct children with the Main colours, choosing the
 * treatment by each child's run-time class.
 */
#include "core/USkin.h"

#include <QWidget>

#include "controls/Label.h"
#include "controls/SDButton.h"
#include "controls/SDPanel.h"
#include "controls/SDScrollBar.h"
#include "controls/SDSpeedButton.h"
#include "core/UGlobal.h"
#include "platform/base/SysUtils.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

namespace {

// The keys of one text viewer variant.
struct TViewerKeys {
  // Suffixes for the row count, font name and font size; the two key sets differ only in these
  // names and in the three layout values below.
  const char* maxRow;
  const char* fontName;
  const char* fontSize;
  TFontStyles style;
  TTextDirection direction;
  THorizontalAlignment lastLineAlignment;
};

// No style flags, so the Arabic text uses a plain font; it runs right to left and its last line
// sits at the right.
constexpr TViewerKeys ArabicViewerKeys{"MaxRow", "FontName", "FontSize", 0, tdRightToLeft, haRight};
constexpr TViewerKeys TranslationViewerKeys{"DefMaxRow", "DefFontName", "DefFontSize", fsBold, tdLeftToRight, haLeft};

// Push and speed buttons take the window colours and its border-line offset;
// the offsets are plain stores, seen at the next repaint.
template <class Button>
void RecolourButton(Button& button) {
  // Both the border-line offset and its default take MainBorderLine, so the button does not fall
  // back to another offset.
  button.SetColor(MainColor);
  button.Font().SetColor(MainFontColor);
  button.Brightness().SetBorderLine(MainBorderLine);
  button.Brightness().SetBorderLineDefault(MainBorderLine);
}

// The first class that matches decides and returns at once, so later checks are not tried; a label
// gets only its font colour and any other class is left unchanged.
void RecolourChild(QObject& child) {
  if (auto* button = dynamic_cast<TSDButton*>(&child)) return RecolourButton(*button);
  if (auto* button = dynamic_cast<TSDSpeedButton*>(&child)) return RecolourButton(*button);
  if (auto* panel = dynamic_cast<TSDPanel*>(&child)) {
    panel->SetColor(MainColor);
    panel->Font().SetColor(MainFontColor);
    return;
  }
  if (auto* label = dynamic_cast<TLabel*>(&child)) label->Font().SetColor(MainFontColor);
}

}  // namespace

// Each key is built by joining the two parts with a dot, for example prefix "Main.BtnAbout" and
// suffix "Left" give "Main.BtnAbout.Left".
std::string SkinText(const std::string& prefix, const std::string& suffix) {
  return SkinSettings.Values(prefix + "." + suffix);
}

std::int32_t SkinInteger(const std::string& prefix, const std::string& suffix) {
  // StrToInt is the point where an absent key (empty text) or a non-numeric value raises
  // EConvertError.
  return StrToInt(SkinText(prefix, suffix));
}

void SkinFont(TFont& font, const std::string& prefix) {
  // The keys are set in the order name, colour, size, so a bad FontColor leaves the new name in
  // place and the old size unchanged.
  font.SetName(SkinText(prefix, "FontName"));
  font.SetColor(SkinInteger(prefix, "FontColor"));
  font.SetSize(SkinInteger(prefix, "FontSize"));
}

void SkinBounds(QWidget& control, const std::string& prefix) {
  // Each coordinate is set on its own and keeps the other coordinate's current value, so a failing
  // Top, Width or Height leaves the keys before it applied.
  control.move(SkinInteger(prefix, "Left"), control.y());
  control.move(control.x(), SkinInteger(prefix, "Top"));
  control.resize(SkinInteger(prefix, "Width"), control.height());
  control.resize(control.width(), SkinInteger(prefix, "Height"));
}

void SkinControl(TControl& control, const std::string& prefix) {
  SkinBounds(control, prefix);
  SkinFont(control.Font(), prefix);
}

void SkinSpeedButton(TSDSpeedButton& button, const std::string& prefix) {
  SkinBounds(button, prefix);
  // These keys are read only after the bounds, so a bad Color still leaves the new position and
  // size in place.
  button.SetColor(SkinInteger(prefix, "Color"));
  button.SetRoundRectSize(SkinInteger(prefix, "RoundRectSize"));
  button.Brightness().SetBorderLine(SkinInteger(prefix, "BorderLine"));
  TSDButtonFont& fonts = button.Fonts();
  // All five state fonts take the same FontName, FontColor and FontSize keys from this prefix.
  for (TFont* font : {&fonts.Disabled(), &fonts.Down(), &fonts.Focus(), &fonts.MouseOver(), &fonts.Normal()})
    SkinFont(*font, prefix);
  // This runs after the loop so that it overrides the FontColor the loop gave the disabled font.
  fonts.Disabled().SetColor(MainColor);
}

void SkinTextViewer(TUnizeTextViewer& viewer, const std::string& prefix, std::uint8_t kind) {
  SkinBounds(viewer, prefix);
  // Only TextKindQuran selects the Arabic keys; every other kind uses the translation keys.
  const TViewerKeys& keys = kind == TextKindQuran ? ArabicViewerKeys : TranslationViewerKeys;
  viewer.SetMaxRow(SkinInteger(prefix, keys.maxRow));
  viewer.Font().SetName(SkinText(prefix, keys.fontName));
  viewer.Font().SetSize(SkinInteger(prefix, keys.fontSize));
  viewer.Font().SetStyle(keys.style);
  viewer.SetDirection(keys.direction);
  // For both variants the first line is centred.
  viewer.SetFirstLineAlignment(haCenter);
  viewer.SetLastLineAlignment(keys.lastLineAlignment);
  viewer.TextLayout.FontColor = SkinInteger(prefix, "FontColor");
  // FontColor and SelectedFontColor must be present, while SelectionFontColor is optional: its
  // text is tested before SkinInteger is called, so an absent key never raises an exception.
  viewer.TextLayout.SelectedFontColor = SkinInteger(prefix, "SelectedFontColor");
  // A skin without a selection colour of its own selects in the recitation's colour.
  viewer.TextLayout.SelectionFontColor = SkinText(prefix, "SelectionFontColor").empty()
                                             ? viewer.TextLayout.SelectedFontColor
                                             : SkinInteger(prefix, "SelectionFontColor");
  // The rows are laid out again only after the bounds, font, direction and colours are all set, so
  // the new layout uses the final values.
  viewer.Relayout();
}

void SkinScrollBar(TSDScrollBar& bar, const std::string& prefix) {
  SkinBounds(bar, prefix);
  bar.SetColor(SkinInteger(prefix, "Color"));
  bar.Brightness().SetBackground(SkinInteger(prefix, "BrgBackground"));
  bar.Brightness().SetBorderLine(SkinInteger(prefix, "BrgBorderLine"));
}

// Only the direct children are recoloured; controls nested inside a panel are not visited.
void SkinChildColors(TCustomSDBackground& background) {
  // children() keeps the order in which the controls were put on the background.
  for (QObject* child : background.children()) RecolourChild(*child);
}

}  // namespace lumaqi
