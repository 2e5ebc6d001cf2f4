/*
 * Shows the review panel for one verse range and writes every user action straight to the shared
 * progress store. The constructor lays out the controls. FormShow sets the captions, clears the
 * last plan and calls ShowValues, which reads the store again and repaints the totals, target, due
 * list, week and streak. Answer and ToggleMarked change the store and then call ShowValues.
 * Choosing a due row stores that review in chosen_ and closes the panel with mrOk.
 */
#include "screens/FReview.h"

#include <QKeyEvent>

#include "core/LocalDay.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"
#include "screens/MessageBox.h"
#include "screens/UserProgress.h"

namespace lumaqi {

namespace {

constexpr int kClientSize = kDialogClientSize;

std::string Text(const char* name) { return LanguageText("Progress", name); }

void DesignLabel(TLabel& label, int top, int height) {
  label.SetBounds(20, top, kClientSize - 40, height);
  label.Font().SetName(DialogFontName());
  label.SetAlignment(taCenter);
  label.SetLayout(tlCenter);
  label.SetWordWrap(true);
}

void DesignButton(TSDButton& button, int left, int top, int width) {
  button.SetBounds(left, top, width, 23);
  button.SetSDRoundRectSize(20);
}

}  // namespace

TFormReview::TFormReview(const TVerseRange& target, THideMode testedWith, QWidget* mainWindow)
    : TModalForm(mainWindow),
      bg(this),
      pnlCaption(&bg),
      btnClose(&bg),
      lblTotal(&bg),
      lblTarget(&bg),
      btnMark(&bg),
      lblAsk(&bg),
      btnGood(&bg),
      btnHard(&bg),
      btnForgot(&bg),
      lblDue(&bg),
      week(&bg),
      lblStreak(&bg),
      mainWindow_(mainWindow),
      target_(target),
      testedWith_(testedWith) {
  // Creates DueRows buttons stacked 24 pixels apart; each one captures its row index for Choose.
  for (int row = 0; row < DueRows; ++row) {
    btnDue.push_back(std::make_unique<TSDButton>(&bg));
    DesignButton(*btnDue.back(), 40, 170 + row * 24, kClientSize - 80);
    btnDue.back()->OnClick = [this, row] { Choose(static_cast<std::size_t>(row)); };
  }
  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 80, 200);
  DesignLabel(lblTotal, 28, 18);
  DesignLabel(lblTarget, 48, 20);
  lblTarget.Font().SetStyle(fsBold);
  DesignButton(btnMark, 90, 70, 180);
  DesignLabel(lblAsk, 96, 18);
  DesignButton(btnGood, 30, 118, 92);
  DesignButton(btnHard, 134, 118, 92);
  DesignButton(btnForgot, 238, 118, 92);
  DesignLabel(lblDue, 148, 20);
  // Under the window picture's divider.
  week.SetBounds(40, 252, kClientSize - 80, 74);
  DesignLabel(lblStreak, 328, 22);

  btnMark.OnClick = [this] { RunAction([this] { ToggleMarked(); }); };
  btnGood.OnClick = [this] { RunAction([this] { Answer(TAnswer::Good); }); };
  btnHard.OnClick = [this] { RunAction([this] { Answer(TAnswer::Hard); }); };
  btnForgot.OnClick = [this] { RunAction([this] { Answer(TAnswer::Forgot); }); };
  for (TSDButton* button : {&btnGood, &btnHard, &btnForgot}) {
    button->Font().SetColor(SkinInteger("Review", "AnswerFontColor"));
  }
}

void TFormReview::FormShow() {
  pnlCaption.SetCaption(Text("Title"));
  // The key hints match the keys handled in keyPressEvent.
  btnGood.SetCaption(Text("Good") + " (1)");
  btnHard.SetCaption(Text("Hard") + " (2)");
  btnForgot.SetCaption(Text("Forgot") + " (3)");
  // Clearing the plan means each showing starts with the question, not the previous answer's
  // result.
  planned_.clear();
  ShowValues();
  if (mainWindow_ != nullptr) {
    const QRect owner = mainWindow_->frameGeometry();
    move(owner.center() - rect().center());
  }
}

void TFormReview::ShowValues() {
  const TProgressStore& store = UserProgress();
  const TProgress& progress = store.Progress();
  const int today = store.Today();
  lblTotal.SetCaption(std::to_string(progress.MemorizedCount()) + " " + Text("Of") + " " +
                      std::to_string(CarriedVerseCount) + " " + Text("Verses Memorized"));
  // The range is named by the surah of its first verse; SurahNames is indexed from 0, so one is
  // subtracted.
  const int surah = SurahOfVerse(target_.First);
  std::string target = SurahNames[surah - 1] + "  " + RangeReference(target_);
  if (testedWith_ != THideMode::Off) {
    target += "  (" + LanguageText("Memorize", "Hide") + ": " + LanguageText("Memorize", "Hide " + HideModeName(testedWith_)) + ")";
  }
  lblTarget.SetCaption(target);
  bool allMarked = true;
  // The caption reads Unmark only when every verse in the range is memorized.
  for (int verse = target_.First; verse <= target_.Last; ++verse) allMarked = allMarked && progress.IsMemorized(verse);
  btnMark.SetCaption(Text(allMarked ? "Unmark" : "Mark"));
  lblAsk.SetCaption(planned_.empty() ? Text("How") : planned_);
  ShowDue();
  week.SetDays(progress.LastDays(7, today));
  const int streak = progress.Streak(today);
  lblStreak.SetCaption(Text("Streak") + ": " + std::to_string(streak) + " " + Text(streak == 1 ? "Day" : "Days"));
}

std::string TFormReview::DueText(const TReviewItem& item, int today) const {
  // late is positive only for an overdue review; a review due three days ago reads "3 Days Late".
  const int late = today - UserProgress().Progress().DueDay(item, today);
  std::string text = SurahNames[item.Surah - 1] + "  " + RangeReference(item.Range);
  if (late > 0) text += "  (" + std::to_string(late) + " " + Text(late == 1 ? "Day Late" : "Days Late") + ")";
  return text;
}

void TFormReview::ShowDue() {
  const TProgressStore& store = UserProgress();
  due_ = store.Progress().Due(store.Today());
  std::string heading = due_.empty() ? Text("None Due") : Text("Due Today");
  // Reviews beyond the buttons are counted in the heading; with 5 due and 3 rows, it adds "(2
  // More)".
  if (due_.size() > btnDue.size()) {
    heading += " (" + std::to_string(due_.size() - btnDue.size()) + " " + Text("More") + ")";
  }
  lblDue.SetCaption(heading);
  for (std::size_t row = 0; row < btnDue.size(); ++row) {
    const bool shown = row < due_.size();
    btnDue[row]->setVisible(shown);
    if (shown) btnDue[row]->SetCaption(DueText(due_[row], store.Today()));
  }
}

void TFormReview::Choose(std::size_t row) {
  // A click on a row with no due review is ignored.
  if (row >= due_.size()) return;
  chosen_ = due_[row];
  SetModalResult(mrOk);
}

void TFormReview::Answer(TAnswer answer) {
  // The hide mode is saved by name, or as "-" when the range was not tested hidden.
  UserProgress().Answer(target_, testedWith_ == THideMode::Off ? "-" : HideModeName(testedWith_), answer);
  const TProgressStore& store = UserProgress();
  const TReviewItem* item = store.Progress().ReviewOf(SurahOfVerse(target_.First));
  const int due = store.Progress().DueDay(*item, store.Today());
  // The number of days until the next review. For example, if it is due 4 days from today, the
  // text reads "Next In 4 Days" followed by that date.
  const int days = due - store.Today();
  planned_ = Text("Next") + " " + Text("In") + " " + std::to_string(days) + " " + Text(days == 1 ? "Day" : "Days") + " (" +
             DayText(due) + ")";
  ShowValues();
}

void TFormReview::ToggleMarked() {
  UserProgress().ToggleMemorized(target_.First, target_.Last);
  ShowValues();
}

void TFormReview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_1: RunAction([this] { Answer(TAnswer::Good); }); return;
    case Qt::Key_2: RunAction([this] { Answer(TAnswer::Hard); }); return;
    case Qt::Key_3: RunAction([this] { Answer(TAnswer::Forgot); }); return;
    default: TModalForm::keyPressEvent(event); return;
  }
}

}  // namespace lumaqi
