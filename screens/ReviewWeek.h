#pragma once
// The last seven days of the user's progress as a small chart: a column per
// day, oldest on the left, its bar as long as the minutes listened that day
// (against the week's longest) and a dot when verses were reviewed, the
// minutes above and the weekday below. See-through over the panel's picture.
#include <string>
#include <vector>

#include "core/Progress.h"
#include "platform/qt/GraphicControl.h"

namespace lumaqi {

class TReviewWeek : public TGraphicControl {
 public:
  explicit TReviewWeek(QWidget* parent = nullptr);

  void SetDays(std::vector<TDayRecord> days);
  // "Mo 12 min 40 verses; Tu ...", for screen readers.
  std::string Summary() const;

 protected:
  void Paint() override;

 private:
  std::string WeekdayName(int day) const;

  std::vector<TDayRecord> days_;
};

}  // namespace lumaqi
