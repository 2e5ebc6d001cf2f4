#include "screens/TranslationLook.h"

#include <algorithm>

#include "core/UGlobal.h"
#include "controls/SDScrollBar.h"
#include "core/USkin.h"
#include "platform/base/SysUtils.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

namespace {

int OptionalSkinInteger(const std::string& prefix, const std::string& suffix, int absent) {
  return SkinText(prefix, suffix).empty() ? absent : SkinInteger(prefix, suffix);
}

}  // namespace

void ApplyTranslationLook(TUnizeTextViewer& viewer, const std::string& prefix) {
  const std::string font = DescriptionText(ArchiveFileName(), "Font");
  if (!font.empty()) viewer.Font().SetName(font);
  // Some scripts read well only larger than Latin text at the same size (Arabic letters in Urdu).
  const std::string percent = DescriptionText(ArchiveFileName(), "FontPercent");
  if (!percent.empty()) viewer.Font().SetSize(viewer.Font().Size() * std::clamp(StrToInt(percent), 50, 300) / 100);
  const bool bold = OptionalSkinInteger(prefix, "DefBold", 1) != 0;
  viewer.Font().SetStyle(bold ? TFontStyles(fsBold) : TFontStyles(0));

  const bool rightToLeft = SameText(DescriptionText(ArchiveFileName(), "Direction"), "RightToLeft");
  const THorizontalAlignment start = rightToLeft ? haRight : haLeft;
  viewer.SetDirection(rightToLeft ? tdRightToLeft : tdLeftToRight);
  // A translation is ordinary Unicode text: the platform orders and shapes its words.
  viewer.TextLayout.ReverseRightToLeftWords = false;
  viewer.SetLastLineAlignment(start);
  viewer.SetAlignment(SameText(SkinText(prefix, "DefAlignment"), "Start") ? start : haJustify);
  viewer.TextLayout.RowSpacing = OptionalSkinInteger(prefix, "DefRowSpacing", 0);
  viewer.Relayout();
  // A page holds no more rows than fit the column in this font, so the scroll bar reaches every row.
  const int fitting = (viewer.height() - 2 * viewer.TopMargin()) / std::max(1, viewer.TextLayout.RowHeight);
  viewer.SetMaxRow(std::min(viewer.MaxRow(), fitting));
}

void ApplyScrollBarThumb(TSDScrollBar& bar, const std::string& prefix) {
  bar.Brightness().SetBar(OptionalSkinInteger(prefix, "BrgBar", bar.Brightness().Bar()));
}

}  // namespace lumaqi
