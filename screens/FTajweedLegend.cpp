/*
 * Builds the tajweed legend's labels once and fills their captions and colours at each show. The
 * constructor creates one bold, centred label per rule, in rule-number order, laid out as columns
 * of nine, and frames the dialog. FormShow looks up each rule's name in the interface language and
 * its colour in the tajweed look, then centres the window on the main window.
 */
#include "screens/FTajweedLegend.h"

#include "core/TajweedText.h"
#include "core/UGlobal.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"
#include "screens/TajweedLook.h"
#include "text/UnizeText.h"

namespace lumaqi {

namespace {

// Two columns of nine rules above the window picture's dividing line.
constexpr int kRowsPerColumn = 9;
constexpr int kColumnLeft = 20;
// Two equal columns share the dialog's client width, less a margin of kColumnLeft on each side.
constexpr int kColumnWidth = (kDialogClientSize - 2 * kColumnLeft) / 2;
constexpr int kRowTop = 44;
constexpr int kRowHeight = 18;

}  // namespace

TFormTajweedLegend::TFormTajweedLegend(QWidget* mainWindow)
    : TModalForm(mainWindow), bg(this), pnlCaption(&bg), btnClose(&bg), btnOK(&bg), mainWindow_(mainWindow) {
  for (int number = 1; number <= TajweedRuleCount; ++number) {
    // Rule numbers start at 1: rules 1 to 9 fill the first column top to bottom, and 10 onward
    // fill the second; rule 12, for instance, gives column 1, row 2.
    const int column = (number - 1) / kRowsPerColumn;
    const int row = (number - 1) % kRowsPerColumn;
    auto label = std::make_unique<TLabel>(&bg);
    label->SetBounds(kColumnLeft + column * kColumnWidth, kRowTop + row * kRowHeight, kColumnWidth, kRowHeight);
    label->Font().SetName(DialogFontName());
    label->Font().SetSize(8);
    label->Font().SetStyle(fsBold);
    label->SetLayout(tlCenter);
    // A label's index in RuleLabels is its rule number minus one, which FormShow relies on.
    RuleLabels.push_back(std::move(label));
  }
  btnOK.SetBounds(143, 312, 75, 25);
  btnOK.SetSDRoundRectSize(20);
  btnOK.SetModalResult(mrOk);
  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 80, 200);
}

void TFormTajweedLegend::FormShow() {
  pnlCaption.SetCaption(LanguageText("Tajweed", "Title"));
  btnOK.SetCaption(LanguageText("About", "OK"));
  TTajweedLook look;
  look.LoadColours();
  for (int number = 1; number <= TajweedRuleCount; ++number) {
    const TTajweedRule rule = TajweedRuleAt(number);
    TLabel& label = *RuleLabels[number - 1];
    label.SetCaption(LanguageText("Tajweed", TajweedRuleName(rule)));
    // A rule whose colour is NoCharColor leaves the label's font colour as it already is.
    if (look.Colour(rule) != TUnizeText::NoCharColor) label.Font().SetColor(look.Colour(rule));
  }
  CentreOnMainWindow(*this, mainWindow_);
}

}  // namespace lumaqi
