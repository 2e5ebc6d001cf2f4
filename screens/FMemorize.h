#pragma once
// The memorization panel: sets how often each verse is recited, a range of
// verses of one surah recited as a whole several times (or without end), the
// silence after each verse (seconds, or as long as the verse) and the speed.
// It names the surah and the verse numbers, and the verse Enter starts with.
// Esc, its close button and its OK button close it; what it shows is what the
// caller takes from Settings() then.
#include <string>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "controls/SDSpeedButton.h"
#include "core/HideSetting.h"
#include "core/Memorization.h"
#include "screens/ModalForm.h"
#include "screens/StepRow.h"

namespace lumaqi {

class TFormMemorize : public TModalForm {
 public:
  // A range already set shows its own surah; otherwise the range, once
  // switched on, starts as the current verse alone. Centred on the main window
  // when one is given. Reads the window picture, the close button's strip and
  // the skin's places.
  TFormMemorize(const TMemorizationSettings& settings, int currentVerse, QWidget* mainWindow = nullptr);

  TMemorizationSettings Settings() const;
  // The verse a recitation started now begins with: the current verse, or
  // the range's first verse when the current one lies outside the range.
  int StartVerse() const;
  // The hide mode and the sleep timer (one of kSleepChoices) the panel shows;
  // a click on either button steps on to the next.
  THideMode HideMode() const { return hideMode_; }
  void SetHideMode(THideMode mode);
  int SleepChoice() const { return sleepChoice_; }
  void SetSleepChoice(int choice);

  TSDBackground bg;
  TSDPanelCaption pnlCaption;
  TSDImageButton btnClose;
  TLabel lblSurah;
  TStepRow rowRepeat;
  TSDSpeedButton btnRange;
  TStepRow rowFrom;
  TStepRow rowTo;
  TStepRow rowRangeRepeat;
  TStepRow rowPause;
  TSDSpeedButton btnPauseAsVerse;
  TStepRow rowSpeed;
  TLabel lblStart;
  TSDButton btnOK;
  // Closes the panel as OK does and asks for the review panel.
  TSDButton btnReview{&bg};
  bool ReviewAsked() const { return reviewAsked_; }
  // Right of the verse repeat and of the speed.
  TSDSpeedButton btnHide;
  TSDSpeedButton btnSleep;

 protected:
  void FormShow() override;

 private:
  void ApplySkin();
  void ShowValues();
  void StepRepeat(int delta);
  void StepFrom(int delta);
  void StepTo(int delta);
  void StepRangeRepeat(int delta);
  void StepPause(int delta);
  void StepSpeed(int delta);
  std::string TimesText(int times) const;

  QWidget* mainWindow_;
  TMemorizationSettings settings_;
  int currentVerse_;
  int surah_;
  // Verse numbers within surah_ of the range's ends, kept while the range is off.
  int from_;
  int to_;
  bool rangeOn_;
  int speedIndex_ = 2;
  TBitmap checkMark_;  // on the switches that are on
  bool reviewAsked_ = false;
  THideMode hideMode_ = THideMode::Off;
  int sleepChoice_ = 0;
};

}  // namespace lumaqi
