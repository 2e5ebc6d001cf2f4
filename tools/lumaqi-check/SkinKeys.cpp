/*
 * Builds the lists of skin keys the checker expects, each with the inclusive range a number must
 * fall within to look right. Small helpers append to a caller's vector. AddNumbers joins a prefix
 * and suffixes with a dot, AddBounds adds the four placement keys, AddFont the font trio, and
 * AddTextViewer a text panel's bounds, rows, font and selected colour. RequiredSkinKeys walks the
 * screens in a fixed order, and FaatihahSkinKeys builds the optional Arabic page group.
 */
#include "tools/lumaqi-check/SkinKeys.h"

#include "screens/TajweedLook.h"
#include "screens/WindowPlacement.h"

namespace lumaqi {

namespace {

// Pixels: a place within this distance of its parent's corner, a size up to it.
constexpr int kMostPixels = 8192;

// Inclusive limits, copied unchanged into a TSkinKey's low and high.
struct TRange {
  int low;
  int high;
};

constexpr TRange kPosition{-kMostPixels, kMostPixels};
constexpr TRange kSize{1, kMostPixels};
constexpr TRange kColour{0, 0xFFFFFF};
constexpr TRange kFontSize{-200, 200};  // points, or pixels when negative
constexpr TRange kBrightness{-255, 255};
constexpr TRange kRows{1, 100};
constexpr TRange kRounding{0, 1000};
// Covers every int, so a key added with it is only required to be there, with no limit on its
// value.
constexpr TRange kAny{INT_MIN, INT_MAX};

void AddNumber(std::vector<TSkinKey>& keys, const std::string& name, TRange range) {
  // The braces fill name, number, low and high in TSkinKey's field order, so reordering those
  // fields would change what this stores.
  keys.push_back({name, true, range.low, range.high});
}

void AddNumbers(std::vector<TSkinKey>& keys, const std::string& prefix, std::initializer_list<const char*> suffixes,
                TRange range) {
  // For example, prefix "Main" and suffix "Color" give "Main.Color".
  for (const char* suffix : suffixes) AddNumber(keys, prefix + "." + suffix, range);
}

void AddBounds(std::vector<TSkinKey>& keys, const std::string& prefix) {
  AddNumbers(keys, prefix, {"Left", "Top"}, kPosition);
  // A place may be negative, as an offset from the parent's corner, but a size starts at 1 so a
  // control of no size falls outside.
  AddNumbers(keys, prefix, {"Width", "Height"}, kSize);
}

// SkinFont: FontName, FontColor, FontSize.
void AddFont(std::vector<TSkinKey>& keys, const std::string& prefix, const std::string& def = "") {
  // `def` goes only before FontName and FontSize: prefix "Compare.PnlLeft" with "Def" gives
  // DefFontName, FontColor and DefFontSize. The name is not a number, so it keeps the unlimited
  // default range.
  keys.push_back({prefix + "." + def + "FontName", false});
  AddNumber(keys, prefix + ".FontColor", kColour);
  AddNumber(keys, prefix + "." + def + "FontSize", kFontSize);
}

// SkinTextViewer: the Arabic variant reads MaxRow, FontName and FontSize, the
// translation variant the Def keys; both read the two colours.
void AddTextViewer(std::vector<TSkinKey>& keys, const std::string& prefix, bool arabic) {
  AddBounds(keys, prefix);
  const std::string def = arabic ? "" : "Def";
  AddNumber(keys, prefix + "." + def + "MaxRow", kRows);
  AddFont(keys, prefix, def);
  AddNumber(keys, prefix + ".SelectedFontColor", kColour);
}

}  // namespace

std::vector<TSkinKey> RequiredSkinKeys(bool withCloseButton) {
  std::vector<TSkinKey> keys;
  AddNumbers(keys, "Main", {"Color", "FontColor", "BorderColor", "SelectedFontColor"}, kColour);
  AddNumber(keys, "Main.BorderLine", kBrightness);
  // The lower limit is the player's smallest window, so a client area below it is out of range.
  AddNumber(keys, "Main.ClientWidth", {MinimumWindowWidth, kMostPixels});
  AddNumber(keys, "Main.ClientHeight", {MinimumWindowHeight, kMostPixels});
  AddNumber(keys, "Main.ShowBtnClose", kAny);
  // The close button's bounds are added only when the caller says the button is shown.
  if (withCloseButton) AddBounds(keys, "Main.BtnClose");
  AddBounds(keys, "Main.PnlCaption");
  AddFont(keys, "Main.PnlCaption");
  AddBounds(keys, "Main.Board");
  // Each of these 12 buttons adds 10 keys: four bounds, colour, rounding, border brightness and
  // the three font keys.
  for (const char* button : {"BtnAbout", "BtnExit", "BtnPrevLine", "BtnNextLine", "BtnPrevSurah", "BtnNextSurah",
                             "BtnMode", "BtnPlay", "BtnStop", "BtnPlayMode", "BtnRecitation",
                             "BtnMemorize"}) {
    const std::string prefix = std::string("Main.") + button;
    AddBounds(keys, prefix);
    AddNumber(keys, prefix + ".Color", kColour);
    AddNumber(keys, prefix + ".RoundRectSize", kRounding);
    AddNumber(keys, prefix + ".BorderLine", kBrightness);
    AddFont(keys, prefix);
  }

  for (const char* image : {"ImgSurat", "ImgSuratKe", "ImgJumlahAyat", "LblSuratKe", "LblJumlahAyat"})
    AddBounds(keys, std::string("Quran.") + image);
  AddTextViewer(keys, "Quran.pnlAyat", true);
  AddNumber(keys, "Quran.pnlAyat.RangeFontColor", kColour);
  AddNumber(keys, "Quran.pnlAyat.HiddenWordColor", kColour);

  for (const char* label : {"LblSurat", "LblArtiSurat", "LblTitleSuratKe", "LblSuratKe", "LblTitleJumlahAyat",
                            "LblJumlahAyat", "LblLeftCaption", "LblRightCaption", "LblLeftAuthor", "LblRightAuthor"}) {
    const std::string prefix = std::string("Compare.") + label;
    AddBounds(keys, prefix);
    AddFont(keys, prefix);
  }
  AddTextViewer(keys, "Compare.PnlRight", true);
  // The left column is the translation, so its MaxRow and font keys carry the Def prefix; the
  // right column uses the Arabic names.
  AddTextViewer(keys, "Compare.PnlLeft", false);
  for (const char* column : {"Compare.PnlRight", "Compare.PnlLeft"})
    AddNumber(keys, std::string(column) + ".HiddenWordColor", kColour);
  for (const char* bar : {"Compare.ScbLeft", "Compare.ScbRight"}) {
    AddBounds(keys, bar);
    AddNumber(keys, std::string(bar) + ".Color", kColour);
    AddNumbers(keys, bar, {"BrgBackground", "BrgBorderLine"}, kBrightness);
  }

  AddNumbers(keys, "Surah", {"SWidth", "SHeight"}, kSize);
  AddNumbers(keys, "Surah", {"XOffset", "YOffset", "Left", "Top"}, kPosition);
  // Unlike SWidth and SHeight, the chooser's window size has the same floor as the main window.
  AddNumber(keys, "Surah.Width", {MinimumWindowWidth, kMostPixels});
  AddNumber(keys, "Surah.Height", {MinimumWindowHeight, kMostPixels});

  AddNumbers(keys, "Memorize", {"RowLeft", "RowTop"}, kPosition);
  AddNumbers(keys, "Memorize", {"RowHeight", "RowSpacing", "NameWidth", "ValueWidth", "ToggleWidth"}, kSize);
  AddNumber(keys, "Memorize.ToggleBrgDown", kBrightness);
  AddNumber(keys, "Memorize.ValueFontColor", kColour);
  AddNumbers(keys, "Recitations", {"RowLeft", "RowTop"}, kPosition);
  AddNumbers(keys, "Recitations", {"RowHeight", "NameHeight", "BarWidth", "BarHeight"}, kSize);
  AddNumber(keys, "Recitations.Rows", kRows);
  AddNumber(keys, "Recitations.DetailFontSize", kFontSize);
  AddNumbers(keys, "Recitations", {"DetailFontColor", "BarColor", "BarBackColor", "BarBorderColor"}, kColour);
  AddNumber(keys, "Recitations.ChosenBrgDown", kBrightness);
  AddNumber(keys, "Quran.pnlAyat.MemorizedSignColor", kColour);
  AddNumbers(keys, "Surah", {"ProgressColor", "ProgressBackColor", "DueColor"}, kColour);
  AddNumbers(keys, "Review", {"BarColor", "ReviewDotColor", "AnswerFontColor"}, kColour);
  // One colour key for each rule from 1 to TajweedRuleCount inclusive, named by
  // TTajweedLook::ColourKey.
  for (int number = 1; number <= TajweedRuleCount; ++number)
    AddNumber(keys, TTajweedLook::ColourKey(TajweedRuleAt(number)), kColour);
  return keys;
}

std::vector<TSkinKey> FaatihahSkinKeys() {
  std::vector<TSkinKey> keys;
  // Only the Arabic text viewer keys, named without the Def prefix.
  AddTextViewer(keys, "Quran.pnlAyatUtama", true);
  return keys;
}

}  // namespace lumaqi
