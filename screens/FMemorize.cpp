/*
 * Edits memorization settings in a dialog. The constructor copies the settings into working state:
 * settings_, the range ends as verse numbers within one surah, a speed index and the range switch.
 * Each step row and switch changes that state and calls ShowValues, which redraws every value,
 * switch and the start line from it. Settings() turns the working state back into a
 * TMemorizationSettings, and StartVerse is derived from it. The hide mode and sleep choice live
 * only in the dialog and are cycled by their buttons.
 */
#include "screens/FMemorize.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

#include "core/MemorizationSettings.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "screens/DialogFont.h"
#include "screens/DialogFrame.h"
#include "screens/MemorizationStatus.h"
#include "screens/SleepTimer.h"

namespace lumaqi {

namespace {

constexpr int kClientSize = kDialogClientSize;
constexpr int kSpeedCount = static_cast<int>(std::size(kSpeeds));

// A group index with AllowAllUp lets the only button in its group be released again, so each
// switch toggles on and off; the two switches use separate groups so they do not affect each
// other.
void DesignToggle(TSDSpeedButton& button, int group) {
  button.SetGroupIndex(group);
  button.SetAllowAllUp(true);
  button.SetRoundRectSize(20);
  button.Font().SetName(DialogFontName());
}

void DesignLabel(TLabel& label) {
  label.Font().SetName(DialogFontName());
  label.SetAlignment(taCenter);
  label.SetLayout(tlCenter);
}

std::string Text(const char* name) { return LanguageText("Memorize", name); }

// A check mark in the colour on a background of the key colour, which the
// glyph's bottom-left pixel makes transparent.
void DrawCheckMark(TBitmap& picture, TColor color) {
  // The polyline never reaches the bottom-left pixel, so that pixel keeps the key colour and the
  // whole background goes transparent.
  const QColor key(255, 0, 255);
  QImage image(14, 12, QImage::Format_RGB32);
  image.fill(key);
  QPainter painter(&image);
  painter.setPen(QPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)), 2));
  painter.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(11, 2)}));
  painter.end();
  picture.SetImage(image);
}

// A switch that is on looks pressed and carries a check mark.
void ShowToggle(TSDSpeedButton& toggle, bool on, const TBitmap& checkMark) {
  toggle.SetDown(on);
  // One shared empty bitmap clears the glyph when a switch is off.
  static const TBitmap noGlyph;
  toggle.SetGlyph(on ? checkMark : noGlyph);
}

}  // namespace

TFormMemorize::TFormMemorize(const TMemorizationSettings& settings, int currentVerse, QWidget* mainWindow)
    : TModalForm(mainWindow),
      bg(this),
      pnlCaption(&bg),
      btnClose(&bg),
      lblSurah(&bg),
      rowRepeat(&bg),
      btnRange(&bg),
      rowFrom(&bg),
      rowTo(&bg),
      rowRangeRepeat(&bg),
      rowPause(&bg),
      btnPauseAsVerse(&bg),
      rowSpeed(&bg),
      lblStart(&bg),
      btnOK(&bg),
      btnHide(&bg),
      btnSleep(&bg),
      mainWindow_(mainWindow),
      settings_(settings),
      currentVerse_(currentVerse),
      rangeOn_(settings.Range.has_value()) {
  // With no range set, both ends start at the current verse, so turning the range on gives a
  // one-verse range in that verse's surah.
  const int first = settings.Range ? settings.Range->First : currentVerse;
  const int last = settings.Range ? settings.Range->Last : currentVerse;
  surah_ = SurahOfVerse(first);
  from_ = VerseInSurah(first);
  to_ = VerseInSurah(last);
  speedIndex_ = static_cast<int>(std::find(std::begin(kSpeeds), std::end(kSpeeds), settings.Speed) - std::begin(kSpeeds));
  // A speed missing from kSpeeds falls back to index 2.
  if (speedIndex_ == kSpeedCount) speedIndex_ = 2;

  DesignDialogFrame(*this, bg, pnlCaption, btnClose, 80, 200);
  DesignLabel(lblSurah);
  lblSurah.Font().SetSize(12);
  lblSurah.Font().SetStyle(fsBold);
  DesignLabel(lblStart);
  DesignToggle(btnRange, 1);
  DesignToggle(btnPauseAsVerse, 2);
  btnOK.SetBounds(143, 312, 75, 25);
  btnOK.SetSDRoundRectSize(20);
  btnOK.SetModalResult(mrOk);
  btnReview.SetBounds(251, 312, 90, 25);
  btnReview.SetSDRoundRectSize(20);
  // Closes with mrOk like the OK button; reviewAsked_ is what tells the two apart.
  btnReview.OnClick = [this] {
    reviewAsked_ = true;
    SetModalResult(mrOk);
  };

  rowRepeat.OnStep = [this](int delta) { StepRepeat(delta); };
  rowFrom.OnStep = [this](int delta) { StepFrom(delta); };
  rowTo.OnStep = [this](int delta) { StepTo(delta); };
  rowRangeRepeat.OnStep = [this](int delta) { StepRangeRepeat(delta); };
  rowPause.OnStep = [this](int delta) { StepPause(delta); };
  rowSpeed.OnStep = [this](int delta) { StepSpeed(delta); };
  btnRange.OnClick = [this] {
    // The range switch's pressed state is the range setting itself.
    rangeOn_ = btnRange.Down();
    ShowValues();
  };
  btnPauseAsVerse.OnClick = [this] {
    settings_.PauseAsVerse = btnPauseAsVerse.Down();
    ShowValues();
  };
  for (TSDSpeedButton* button : {&btnHide, &btnSleep}) {
    button->SetRoundRectSize(20);
    button->Font().SetName(DialogFontName());
  }
  btnHide.OnClick = [this] { SetHideMode(NextHideMode(hideMode_)); };
  btnSleep.OnClick = [this] {
    const auto at = std::find(std::begin(kSleepChoices), std::end(kSleepChoices), sleepChoice_);
    // Steps to the next sleep choice and wraps from the last to the first.
    SetSleepChoice(at + 1 < std::end(kSleepChoices) ? *(at + 1) : kSleepChoices[0]);
  };

  ApplySkin();
}

// The rows stand one under the other from RowTop, RowSpacing apart; the two
// switches stand right of the rows they belong to. A switch that is on takes the
// darker ToggleBrgDown face: the default offset hardly shows through the
// half-strength body.
void TFormMemorize::ApplySkin() {
  TStepRowPlace place;
  place.Left = SkinInteger("Memorize", "RowLeft");
  place.Top = SkinInteger("Memorize", "RowTop");
  place.Height = SkinInteger("Memorize", "RowHeight");
  place.NameWidth = SkinInteger("Memorize", "NameWidth");
  place.ValueWidth = SkinInteger("Memorize", "ValueWidth");
  const int spacing = SkinInteger("Memorize", "RowSpacing");
  const int toggleWidth = SkinInteger("Memorize", "ToggleWidth");
  const TColor valueColor = SkinInteger("Memorize", "ValueFontColor");
  const int toggleDown = SkinInteger("Memorize", "ToggleBrgDown");
  lblSurah.SetBounds(20, place.Top - spacing - 4, kClientSize - 40, place.Height + 4);
  // Each row goes one spacing lower; e.g. RowTop 60 and spacing 28 place the six rows at 60, 88,
  // 116, 144, 172 and 200.
  for (TStepRow* row : {&rowRepeat, &rowFrom, &rowTo, &rowRangeRepeat, &rowPause, &rowSpeed}) {
    row->Place(place);
    row->lblValue.Font().SetColor(valueColor);
    place.Top += spacing;
  }
  // Both switch columns line up just right of the From row.
  const int toggleLeft = rowFrom.Right() + 8;
  btnRange.SetBounds(toggleLeft, rowFrom.lblName.y(), toggleWidth, place.Height);
  btnPauseAsVerse.SetBounds(toggleLeft, rowPause.lblName.y(), toggleWidth, place.Height);
  for (TSDSpeedButton* toggle : {&btnRange, &btnPauseAsVerse}) toggle->Brightness().SetDown(toggleDown);
  DrawCheckMark(checkMark_, valueColor);
  btnHide.SetBounds(toggleLeft, rowRepeat.lblName.y(), toggleWidth, place.Height);
  btnSleep.SetBounds(toggleLeft, rowSpeed.lblName.y(), toggleWidth, place.Height);
  // Under the window picture's divider, which lies just below the last row.
  lblStart.SetBounds(20, place.Top + spacing, kClientSize - 40, place.Height);
}

void TFormMemorize::FormShow() {
  pnlCaption.SetCaption(Text("Title"));
  rowRepeat.SetName(Text("Verse Repeat"));
  btnRange.SetCaption(Text("Range"));
  rowFrom.SetName(Text("From"));
  rowTo.SetName(Text("To"));
  rowRangeRepeat.SetName(Text("Range Repeat"));
  rowPause.SetName(Text("Pause"));
  btnPauseAsVerse.SetCaption(Text("As Long As Verse"));
  rowSpeed.SetName(Text("Speed"));
  btnOK.SetCaption(Text("OK"));
  btnReview.SetCaption(LanguageText("Progress", "Title"));
  lblSurah.SetCaption(SurahNames[surah_ - 1] + " (" + std::to_string(surah_) + ")");
  ShowValues();
  if (mainWindow_ != nullptr) {
    const QRect owner = mainWindow_->frameGeometry();
    move(owner.center() - rect().center());
  }
}

TMemorizationSettings TFormMemorize::Settings() const {
  // Starts from the edited copy, so only the speed and the range need to be set here.
  TMemorizationSettings settings = settings_;
  settings.Speed = kSpeeds[speedIndex_];
  settings.Range.reset();
  // Turns in-surah numbers back into verse indices: if the surah's first verse is 8, From 3
  // becomes 8 + 3 - 1 = 10.
  if (rangeOn_) settings.Range = TVerseRange{SurahFirstVerse[surah_ - 1] + from_ - 1, SurahFirstVerse[surah_ - 1] + to_ - 1};
  return settings;
}

int TFormMemorize::StartVerse() const {
  const TMemorizationSettings settings = Settings();
  // A range that leaves out the current verse starts at its first verse; otherwise playback starts
  // at the current verse.
  if (settings.Range && !settings.Range->Contains(currentVerse_)) return settings.Range->First;
  return currentVerse_;
}

void TFormMemorize::ShowValues() {
  ShowToggle(btnRange, rangeOn_, checkMark_);
  ShowToggle(btnPauseAsVerse, settings_.PauseAsVerse, checkMark_);
  rowRepeat.SetValue(TimesText(settings_.VerseRepeat));
  // The From, To and range-repeat rows are hidden while the range is off, but their values are
  // kept for when it is turned on again.
  for (TStepRow* row : {&rowFrom, &rowTo, &rowRangeRepeat}) row->SetVisible(rangeOn_);
  rowFrom.SetValue(std::to_string(from_));
  rowTo.SetValue(std::to_string(to_));
  rowRangeRepeat.SetValue(settings_.RangeRepeat == kEndlessRangeRepeat ? Text("Endless")
                                                                        : TimesText(settings_.RangeRepeat));
  rowPause.SetValue(PauseText(settings_));
  rowSpeed.SetValue(SpeedText(kSpeeds[speedIndex_]) + "x");
  btnHide.SetCaption(Text("Hide") + ": " + Text(("Hide " + HideModeName(hideMode_)).c_str()));
  // Besides the two named choices, the value is a number of minutes.
  const std::string sleep = sleepChoice_ == kSleepOff        ? Text("Sleep off")
                            : sleepChoice_ == kSleepAtSurahEnd ? Text("Sleep surah")
                                                               : std::to_string(sleepChoice_) + " " + Text("Minutes");
  btnSleep.SetCaption(Text("Sleep") + ": " + sleep);
  const int start = StartVerse();
  lblStart.SetCaption(Text("Start") + " " + std::to_string(SurahOfVerse(start)) + ":" +
                      std::to_string(VerseInSurah(start)));
}

void TFormMemorize::SetHideMode(THideMode mode) {
  hideMode_ = mode;
  ShowValues();
}

void TFormMemorize::SetSleepChoice(int choice) {
  sleepChoice_ = choice;
  ShowValues();
}

std::string TFormMemorize::TimesText(int times) const {
  return std::to_string(times) + " " + Text(times == 1 ? "Time" : "Times");
}

void TFormMemorize::StepRepeat(int delta) {
  // Verse repeat stays between 1 and kMaxVerseRepeat.
  settings_.VerseRepeat = std::clamp(settings_.VerseRepeat + delta, 1, kMaxVerseRepeat);
  ShowValues();
}

// The ends push each other along, so the range stays in order.
void TFormMemorize::StepFrom(int delta) {
  // Moving From past To drags To along: with From 5 and To 5, one step up makes both 6.
  from_ = std::clamp(from_ + delta, 1, SurahVerseCount[surah_ - 1]);
  to_ = std::max(to_, from_);
  ShowValues();
}

void TFormMemorize::StepTo(int delta) {
  to_ = std::clamp(to_ + delta, 1, SurahVerseCount[surah_ - 1]);
  // Moving To below From drags From along in the same way.
  from_ = std::min(from_, to_);
  ShowValues();
}

// Without end comes below once: minus from 1 reaches it, plus leaves it.
void TFormMemorize::StepRangeRepeat(int delta) {
  int& passes = settings_.RangeRepeat;
  if (passes == kEndlessRangeRepeat) {
    // When endless, plus goes to 1 and minus stays endless.
    passes = delta > 0 ? 1 : kEndlessRangeRepeat;
  } else if (passes == 1 && delta < 0) {
    passes = kEndlessRangeRepeat;
  } else {
    passes = std::clamp(passes + delta, 1, kMaxRangeRepeat);
  }
  ShowValues();
}

// Whole seconds: a value between two goes to the next whole one in the step's direction.
void TFormMemorize::StepPause(int delta) {
  if (settings_.PauseAsVerse) {  // a step sets seconds again
    // Both the setting and the button are cleared so they stay in step.
    settings_.PauseAsVerse = false;
    btnPauseAsVerse.SetDown(false);
  }
  const int ms = settings_.VersePauseMs;
  // Rounds to whole seconds in the step's direction: 1500 ms goes up to 2000 or down to 1000, and
  // 2000 ms goes up to 3000 or down to 1000.
  const int seconds = delta > 0 ? ms / 1000 + 1 : (ms + 999) / 1000 - 1;
  // The pause stays between 0 and kMaxVersePauseMs.
  settings_.VersePauseMs = std::clamp(seconds * 1000, 0, kMaxVersePauseMs);
  ShowValues();
}

void TFormMemorize::StepSpeed(int delta) {
  // The speed index stays within kSpeeds, so kSpeeds[speedIndex_] is always a valid lookup.
  speedIndex_ = std::clamp(speedIndex_ + delta, 0, kSpeedCount - 1);
  ShowValues();
}

}  // namespace lumaqi
