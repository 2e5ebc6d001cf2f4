#pragma once
// The review panel: what the user has memorized and what is due for review.
// It names the range it works on and the hide mode it was tested with, marks
// or unmarks it as memorized, and asks how its review went: Good, Hard or
// Forgot (buttons, or the keys 1, 2 and 3), which plans the next review and
// keeps the hide mode with it. It lists the reviews due today and overdue, the longest overdue
// first; choosing one closes the panel with it, for the caller to set its
// range. Below: the last seven days and the streak of days in a row. Every
// change is saved at once, so Esc and the close button are all it needs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "core/HideSetting.h"
#include "core/Progress.h"
#include "screens/ModalForm.h"
#include "screens/ReviewWeek.h"

namespace lumaqi {

class TFormReview : public TModalForm {
 public:
  static constexpr int DueRows = 3;

  // Centred on the main window when one is given.
  TFormReview(const TVerseRange& target, THideMode testedWith = THideMode::Off, QWidget* mainWindow = nullptr);

  // The due review chosen, once the panel closed with mrOk through one.
  const std::optional<TReviewItem>& Chosen() const { return chosen_; }
  // Answers for the range as the buttons do; saves at once.
  void Answer(TAnswer answer);
  void ToggleMarked();

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  TLabel lblTotal;
  TLabel lblTarget;
  TSDButton btnMark;
  TLabel lblAsk;
  TSDButton btnGood;
  TSDButton btnHard;
  TSDButton btnForgot;
  TLabel lblDue;
  std::vector<std::unique_ptr<TSDButton>> btnDue;
  TReviewWeek week;
  TLabel lblStreak;

 protected:
  void FormShow() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowValues();
  void ShowDue();
  void Choose(std::size_t row);
  std::string DueText(const TReviewItem& item, int today) const;

  QWidget* mainWindow_;
  TVerseRange target_;
  THideMode testedWith_;
  std::vector<TReviewItem> due_;
  std::optional<TReviewItem> chosen_;
  // What the last answer planned, shown in place of the question.
  std::string planned_;
};

}  // namespace lumaqi
