#include "tools/lumaqi-check/SkinKeys.h"

namespace lumaqi {

namespace {

void AddNumbers(std::vector<TSkinKey>& keys, const std::string& prefix, std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) keys.push_back({prefix + "." + suffix, true});
}

void AddBounds(std::vector<TSkinKey>& keys, const std::string& prefix) {
  AddNumbers(keys, prefix, {"Left", "Top", "Width", "Height"});
}

// SkinFont: FontName, FontColor, FontSize.
void AddFont(std::vector<TSkinKey>& keys, const std::string& prefix) {
  keys.push_back({prefix + ".FontName", false});
  AddNumbers(keys, prefix, {"FontColor", "FontSize"});
}

// SkinTextViewer: the Arabic variant reads MaxRow, FontName and FontSize, the
// translation variant the Def keys; both read the two colours.
void AddTextViewer(std::vector<TSkinKey>& keys, const std::string& prefix, bool arabic) {
  AddBounds(keys, prefix);
  const std::string def = arabic ? "" : "Def";
  AddNumbers(keys, prefix, {arabic ? "MaxRow" : "DefMaxRow", arabic ? "FontSize" : "DefFontSize"});
  keys.push_back({prefix + "." + def + "FontName", false});
  AddNumbers(keys, prefix, {"FontColor", "SelectedFontColor"});
}

}  // namespace

std::vector<TSkinKey> RequiredSkinKeys(bool withCloseButton) {
  std::vector<TSkinKey> keys;
  AddNumbers(keys, "Main", {"Color", "FontColor", "BorderColor", "BorderLine", "SelectedFontColor", "ClientWidth",
                            "ClientHeight", "ShowBtnClose"});
  if (withCloseButton) AddBounds(keys, "Main.BtnClose");
  AddBounds(keys, "Main.PnlCaption");
  AddFont(keys, "Main.PnlCaption");
  AddBounds(keys, "Main.Board");
  for (const char* button : {"BtnAbout", "BtnExit", "BtnPrevLine", "BtnNextLine", "BtnPrevSurah", "BtnNextSurah",
                             "BtnMode", "BtnPlay", "BtnStop", "BtnPlayMode"}) {
    const std::string prefix = std::string("Main.") + button;
    AddBounds(keys, prefix);
    AddNumbers(keys, prefix, {"Color", "RoundRectSize", "BorderLine"});
    AddFont(keys, prefix);
  }

  for (const char* image : {"ImgSurat", "ImgSuratKe", "ImgJumlahAyat", "LblSuratKe", "LblJumlahAyat"})
    AddBounds(keys, std::string("Quran.") + image);
  AddTextViewer(keys, "Quran.pnlAyat", true);

  for (const char* label : {"LblSurat", "LblArtiSurat", "LblTitleSuratKe", "LblSuratKe", "LblTitleJumlahAyat",
                            "LblJumlahAyat", "LblLeftCaption", "LblRightCaption", "LblLeftAuthor", "LblRightAuthor"}) {
    const std::string prefix = std::string("Compare.") + label;
    AddBounds(keys, prefix);
    AddFont(keys, prefix);
  }
  AddTextViewer(keys, "Compare.PnlRight", true);
  AddTextViewer(keys, "Compare.PnlLeft", false);
  for (const char* bar : {"Compare.ScbLeft", "Compare.ScbRight"}) {
    AddBounds(keys, bar);
    AddNumbers(keys, bar, {"Color", "BrgBackground", "BrgBorderLine"});
  }

  AddNumbers(keys, "Surah", {"SWidth", "SHeight", "XOffset", "YOffset", "Left", "Top", "Width", "Height"});
  return keys;
}

std::vector<TSkinKey> FaatihahSkinKeys() {
  std::vector<TSkinKey> keys;
  AddTextViewer(keys, "Quran.pnlAyatUtama", true);
  return keys;
}

}  // namespace lumaqi
