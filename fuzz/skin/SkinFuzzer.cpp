// Skin values from arbitrary bytes applied to real controls on a background,
// which is then painted. Line i of the input is the value of the i-th key of
// one control's prefix, so every suffix the operations read gets arbitrary
// text; a value that is not a number must end the operation with the
// conversion error and nothing else.
#include <QApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDPanel.h"
#include "controls/SDScrollBar.h"
#include "controls/SDSpeedButton.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "text/UnizeTextViewer.h"

namespace {

constexpr const char* Prefix = "F.Ctl";
// Every suffix the operations read, in the order the input's lines fill them.
constexpr const char* Suffixes[] = {"Left",       "Top",          "Width",         "Height",     "FontName",
                                    "FontColor",  "FontSize",     "Color",         "RoundRectSize", "BorderLine",
                                    "MaxRow",     "DefMaxRow",    "DefFontName",   "DefFontSize", "SelectedFontColor",
                                    "BrgBackground", "BrgBorderLine"};
// A control with a longer side is painted at a smaller size: a skin may ask for
// any size, but shading millions of pixels one by one only slows the fuzzer.
// The side counts, not the area, since a scroll bar's arrow buttons are squares
// of its short side, whatever its long side is.
constexpr int LongestSidePainted = 256;

std::int32_t NumberOr(const std::string& text, std::int32_t fallback) {
  try {
    return lumaqi::StrToInt(text);
  } catch (const lumaqi::EConvertError&) {
    return fallback;
  }
}

// Runs one skin operation; only the conversion error may come out of it.
void Apply(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const lumaqi::EConvertError& error) {
    if (std::string(error.what()).find("is not a valid integer value") == std::string::npos) std::abort();
  }
}

void FitForPainting(QWidget& control) {
  control.resize(control.width() % (LongestSidePainted + 1), control.height() % (LongestSidePainted + 1));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumaqi;
  TStringList values;
  values.LoadFromBytes({data, size});
  std::string skin;
  for (int i = 0; i < values.Count() && i < int(std::size(Suffixes)); ++i)
    skin += std::string(Prefix) + "." + Suffixes[i] + "=" + values[i] + "\r\n";
  SkinSettings.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(skin.data()), skin.size()});
  // Lines after the keys give the window colours that SkinChildColors hands out.
  const int extra = int(std::size(Suffixes));
  MainColor = values.Count() > extra ? NumberOr(values[extra], 0) : 0;
  MainFontColor = values.Count() > extra + 1 ? NumberOr(values[extra + 1], 0) : 0;
  MainBorderLine = values.Count() > extra + 2 ? NumberOr(values[extra + 2], 0) : 0;
  const std::uint8_t kind = size > 0 ? data[0] % 3 : 0;

  TSDBackground background;
  background.resize(160, 120);
  background.BackgroundPicture().SetSize(96, 64);
  auto* speed = new TSDSpeedButton(&background);
  speed->SetCaption("Play");
  auto* viewer = new TUnizeTextViewer(&background);
  viewer->SetAutoSize(false);  // as on both pages, so the skin's bounds hold
  viewer->SetAlignment(haJustify);
  viewer->SetWordWrap(true);
  viewer->SetCaption(u"\u0628\u0633\u0645 \u0627\u0644\u0644\u0647 one two\rthree \uE21B four");
  auto* bar = new TSDScrollBar(&background);
  bar->SetMaxValue(40);
  auto* panel = new TSDPanelCaption(&background);
  panel->SetCaption("Lumaqi Player");
  auto* label = new TLabel(&background);
  label->SetCaption("Surat");

  Apply([&] { SkinSpeedButton(*speed, Prefix); });
  Apply([&] { SkinTextViewer(*viewer, Prefix, kind); });
  Apply([&] { SkinScrollBar(*bar, Prefix); });
  Apply([&] { SkinControl(*panel, Prefix); });
  Apply([&] { SkinControl(*label, Prefix); });
  SkinChildColors(background);

  for (QWidget* control : {static_cast<QWidget*>(speed), static_cast<QWidget*>(viewer), static_cast<QWidget*>(bar),
                           static_cast<QWidget*>(panel), static_cast<QWidget*>(label)}) {
    // Painted on its own too, since the skin may have moved it off the background.
    FitForPainting(*control);
    if (control->width() <= 0 || control->height() <= 0) continue;
    QImage alone(control->size(), QImage::Format_RGB32);
    control->render(&alone);
  }
  QImage image(background.size(), QImage::Format_RGB32);
  background.render(&image);
  return 0;
}
