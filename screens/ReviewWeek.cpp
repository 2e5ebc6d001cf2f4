/*
 * Draws a chart of the days given to SetDays. SetDays also refreshes the accessible name, and the
 * description from Summary, then asks for a repaint. Paint splits the width into equal columns and
 * scales each bar against the longest day. WeekdayName turns a day number into a name from the
 * interface's weekday list.
 */
#include "screens/ReviewWeek.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "controls/LibGraph.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "platform/qt/QtText.h"
#include "screens/DialogFont.h"

namespace lumaqi {

namespace {

// Rounds up: 61 seconds gives 2, 1 gives 1, 0 gives 0.
int Minutes(const TDayRecord& day) { return (day.SecondsListened + 59) / 60; }

}  // namespace

TReviewWeek::TReviewWeek(QWidget* parent) : TGraphicControl(parent) { Font().SetName(DialogFontName()); }

void TReviewWeek::SetDays(std::vector<TDayRecord> days) {
  days_ = std::move(days);
  setAccessibleName(AnsiToQString(LanguageText("Progress", "Week")));
  setAccessibleDescription(AnsiToQString(Summary()));
  update();
}

// Day 0, 1970-01-01, was a Thursday; the list starts on Sunday.
std::string TReviewWeek::WeekdayName(int day) const {
  std::istringstream list(LanguageText("Progress", "Weekdays"));
  const std::vector<std::string> names{std::istream_iterator<std::string>(list), {}};
  // Day 0 gives (0+4)%7 = 4, the fifth name. The second modulo keeps negative days in range: day
  // -1 gives 3. Names split on whitespace, and a short list gives "".
  const auto weekday = static_cast<std::size_t>(((day + 4) % 7 + 7) % 7);
  return weekday < names.size() ? names[weekday] : "";
}

std::string TReviewWeek::Summary() const {
  std::string text;
  for (const TDayRecord& day : days_) {
    if (!text.empty()) text += "; ";
    text += WeekdayName(day.Day) + " " + std::to_string(Minutes(day)) + " " + LanguageText("Progress", "Minutes") + " " +
            std::to_string(day.VersesReviewed) + " " + LanguageText("Progress", "Verses");
  }
  return text;
}

void TReviewWeek::Paint() {
  if (days_.empty()) return;
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsClear;
  const TColor barColor = SkinInteger("Review", "BarColor");
  const TColor reviewColor = SkinInteger("Review", "ReviewDotColor");
  const int rowHeight = canvas.TextHeight(std::string_view("0"));
  // Integer division: the leftover pixels on the right stay unused.
  const int columnWidth = Width() / static_cast<int>(days_.size());
  const int barTop = rowHeight + 2;
  // At least 1, so bar heights never go negative or collapse to zero room.
  const int barRoom = std::max(1, Height() - 2 * rowHeight - 6);
  // Starting at 1 avoids dividing by zero in a week with no minutes.
  int longest = 1;
  for (const TDayRecord& day : days_) longest = std::max(longest, Minutes(day));
  for (std::size_t i = 0; i < days_.size(); ++i) {
    const TDayRecord& day = days_[i];
    const int left = static_cast<int>(i) * columnWidth;
    const int centre = left + columnWidth / 2;
    const int minutes = Minutes(day);
    const std::string label = std::to_string(minutes);
    // Zero minutes draws a 1-pixel line, any other day at least 3. With barRoom 60, 10 minutes of
    // a longest 40 gives 15.
    const int height = minutes == 0 ? 1 : std::max(3, barRoom * minutes / longest);
    FillBox(canvas, Bounds(centre - 6, barTop + barRoom - height, 12, height), barColor);
    // The label sits just above the bar and is drawn only for days with minutes.
    if (minutes > 0) canvas.TextOut(centre - canvas.TextWidth(label) / 2, barTop + barRoom - height - rowHeight, label);
    // The review dot sits to the right of the bar at its foot.
    if (day.VersesReviewed > 0) FillBox(canvas, Bounds(centre + 8, barTop + barRoom - 5, 5, 5), reviewColor);
    const std::string name = WeekdayName(day.Day);
    canvas.TextOut(centre - canvas.TextWidth(name) / 2, barTop + barRoom + 3, name);
  }
}

}  // namespace lumaqi
