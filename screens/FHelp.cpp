/*
 * Builds the help dialog out of a fixed number of key and action label rows laid out from skin
 * values, then fills them one page at a time from the entry list read once in the constructor.
 * ShowPage is the only place page_ changes. It clamps the page, fills every row from the entries
 * for that page, blanks rows past the last entry, and updates the page line and the enabled state
 * of both page buttons. FormShow recaptions and shows page_ again without resetting it, and the
 * page buttons and arrow keys all go through ShowPage.
 */
#include "screens/FHelp.h"

#include <QKeyEvent>
#include <algorithm>

#include "core/LibStr.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"

namespace lumaqi {

namespace {

std::string Text(const std::string& name) { return LanguageText("Help", name); }

void DesignLabel(TLabel& label, TAlignment alignment) {
  label.Font().SetName(DialogFontName());
  label.SetAlignment(alignment);
  label.SetLayout(tlCenter);
}

void DesignPageButton(TSDButton& button, const char* caption) {
  button.SetSDRoundRectSize(20);
  button.SetCaption(caption);
}

}  // namespace

TFormHelp::TFormHelp(QWidget* mainWindow)
    : TModalForm(mainWindow),
      bg(this),
      pnlCaption(&bg),
      btnClose(&bg),
      lblPage(&bg),
      btnPrevPage(&bg),
      btnNextPage(&bg),
      btnOK(&bg),
      mainWindow_(mainWindow),
      entries_(KeyHelpEntries()) {
  // BuildRows must run before anything calls ShowPage, because PageCount divides by the number of
  // rows it creates.
  BuildRows();
  DesignLabel(lblPage, taCenter);
  DesignPageButton(btnPrevPage, "<");
  DesignPageButton(btnNextPage, ">");
  btnPrevPage.OnClick = [this] { ShowPage(page_ - 1); };
  btnNextPage.OnClick = [this] { ShowPage(page_ + 1); };
  btnOK.SetBounds(143, 312, 75, 25);
  btnOK.SetSDRoundRectSize(20);
  btnOK.SetModalResult(mrOk);
  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 80, 200);
}

// The rows stand one under the other from RowTop, above the window picture's
// divider; the page line and its buttons stand below it.
void TFormHelp::BuildRows() {
  const int left = SkinInteger("Help", "RowLeft");
  const int top = SkinInteger("Help", "RowTop");
  const int height = SkinInteger("Help", "RowHeight");
  const int keyWidth = SkinInteger("Help", "KeyWidth");
  // At least one row, so PageCount never divides by zero.
  const int rows = std::max(1, SkinInteger("Help", "Rows"));
  const TColor keyColor = SkinInteger("Help", "KeyFontColor");
  const int fontSize = SkinInteger("Help", "FontSize");
  // The action column starts 6 pixels right of the key column; its width below ends it at
  // kDialogClientSize - left, the same margin as on the left.
  const int actionLeft = left + keyWidth + 6;
  for (int row = 0; row < rows; ++row) {
    auto key = std::make_unique<TLabel>(&bg);
    auto action = std::make_unique<TLabel>(&bg);
    DesignLabel(*key, taLeftJustify);
    DesignLabel(*action, taLeftJustify);
    key->SetBounds(left, top + row * height, keyWidth, height);
    action->SetBounds(actionLeft, top + row * height, kDialogClientSize - left - actionLeft, height);
    for (TLabel* label : {key.get(), action.get()}) label->Font().SetSize(fontSize);
    key->Font().SetColor(keyColor);
    key->Font().SetStyle(fsBold);
    keyLabels_.push_back(std::move(key));
    actionLabels_.push_back(std::move(action));
  }
  // The page line stands 26 pixels below the last row; e.g. RowTop 40, 10 rows of 22 gives 40 +
  // 220 + 26 = 286.
  const int below = top + rows * height + 26;
  btnPrevPage.SetBounds(left, below, 30, 22);
  btnNextPage.SetBounds(kDialogClientSize - left - 30, below, 30, 22);
  // The label fills the gap between the two 30-pixel buttons, 6 pixels clear of each.
  lblPage.SetBounds(left + 36, below, kDialogClientSize - 2 * (left + 36), 22);
}

int TFormHelp::PageCount() const {
  const int rows = static_cast<int>(keyLabels_.size());
  // Rounds up: 23 entries on 10 rows gives 3 pages; no entries still gives one page.
  return std::max(1, (static_cast<int>(entries_.size()) + rows - 1) / rows);
}

// The page is kept within the first and the last.
void TFormHelp::ShowPage(int page) {
  // Stepping past either end re-shows the same page: ShowPage(-1) on page 0 stays on 0.
  page_ = std::clamp(page, 0, PageCount() - 1);
  const std::size_t rows = keyLabels_.size();
  const auto mouseName = [](const std::string& name) { return LanguageText("Keys", name); };
  for (std::size_t row = 0; row < rows; ++row) {
    // The entry for this row: on page 1 with 10 rows, row 3 shows entry 13.
    const std::size_t index = page_ * rows + row;
    const bool shown = index < entries_.size();
    keyLabels_[row]->SetCaption(shown ? ChordsText(entries_[index], mouseName) : "");
    actionLabels_[row]->SetCaption(shown ? LanguageText("Keys", entries_[index].Command) : "");
  }
  // %1 becomes the 1-based page number and %2 the page count.
  lblPage.SetCaption(FillMark(FillMark(Text("Page"), "%1", std::to_string(page_ + 1)), "%2", std::to_string(PageCount())));
  btnPrevPage.SetEnabled(page_ > 0);
  btnNextPage.SetEnabled(page_ + 1 < PageCount());
}

void TFormHelp::FormShow() {
  pnlCaption.SetCaption(Text("Title"));
  btnOK.SetCaption(Text("OK"));
  ShowPage(page_);
  // Centres the dialog on the main window's frame.
  if (mainWindow_ != nullptr) move(mainWindow_->frameGeometry().center() - rect().center());
}

void TFormHelp::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp: ShowPage(page_ - 1); return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown: ShowPage(page_ + 1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: SetModalResult(mrOk); return;
    // Any other key, Esc included, is left to TModalForm.
    default: TModalForm::keyPressEvent(event);
  }
}

}  // namespace lumaqi
