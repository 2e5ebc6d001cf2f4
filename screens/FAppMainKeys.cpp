// The main window's key table and the commands only the keys and the mouse give.
#include <QKeyEvent>

#include "core/LibStr.h"
#include "core/TajweedSetting.h"
#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "screens/CopyText.h"
#include "screens/FAppMain.h"
#include "screens/FCompare.h"
#include "screens/FHelp.h"
#include "screens/FQuran.h"
#include "screens/FRecitations.h"
#include "screens/RecitationChoice.h"
#include "screens/MessageBox.h"
#include "screens/Zoom.h"

namespace lumaqi {

namespace {

constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers AnyModifier = kChordModifiers;

}  // namespace

// A new key is one row here and its handler below. The text reads right to
// left: Left goes on to the next surah.
std::span<const TMainKey> TFormAppMain::KeyTable() {
  using W = TFormAppMain;
  static constexpr TMainKey Table[] = {
      {Chord(Qt::Key_F1), "help", &W::OpenHelp},
      {Chord(Qt::Key_Return), "play-stop", &W::PlayOrStop},
      {Chord(Qt::Key_Return, Shift, Ctrl | Alt), "pause", &W::PauseOrResume},
      {Chord(Qt::Key_Space), "switch-page", &W::SwitchPage},
      {Chord(Qt::Key_Left), "next-surah", &W::btnNextSurahClick},
      {Chord(Qt::Key_Right), "prev-surah", &W::btnPrevSurahClick},
      {Chord(Qt::Key_Up), "line-back", &W::LineBack},
      {Chord(kWheelUp, {}, AnyModifier), "line-back", &W::LineBack},
      {Chord(Qt::Key_Down), "line-forward", &W::LineForward},
      {Chord(kWheelDown, {}, AnyModifier), "line-forward", &W::LineForward},
      {Chord(Qt::Key_PageUp), "page-back", &W::PriorPage},
      {Chord(Qt::Key_PageDown), "page-forward", &W::NextPage},
      {Chord(Qt::Key_Home), "surah-start", &W::GoSurahStart},
      {Chord(kClickLineUp, Ctrl, Shift | Alt), "surah-start", &W::GoSurahStart},
      {Chord(Qt::Key_End), "surah-end", &W::GoSurahEnd},
      {Chord(kClickLineDown, Ctrl, Shift | Alt), "surah-end", &W::GoSurahEnd},
      {Chord(Qt::Key_Insert), "continuous", &W::btnPlayModeClick},
      {Chord(Qt::Key_F1, Ctrl, Shift | Alt), "surah-chooser", &W::OpenSurahChooser},
      {Chord(Qt::Key_F5), "about", &W::OpenAbout},
      {Chord(Qt::Key_F6), "memorize", &W::btnMemorizeClick},
      {Chord(Qt::Key_F7), "next-recitation", &W::NextRecitation},
      {Chord(Qt::Key_F8), "next-translation", &W::NextTranslation},
      {Chord(Qt::Key_Escape), "quit", &W::QuitOrEndRepeat},
      {Chord(Qt::Key_Plus, Ctrl, Shift | Alt), "zoom-in", &W::ZoomIn},
      {Chord(Qt::Key_Equal, Ctrl, Shift | Alt), "zoom-in", &W::ZoomIn},
      {Chord(Qt::Key_Minus, Ctrl, Shift | Alt), "zoom-out", &W::ZoomOut},
      {Chord(Qt::Key_0, Ctrl, Shift | Alt), "zoom-reset", &W::ZoomReset},
      {Chord(Qt::Key_C, Ctrl, Alt), "copy", &W::CopyPageText},
      {Chord(Qt::Key_F12, Ctrl | Shift, Alt), "credits", &W::OpenCredits},
      {Chord(Qt::Key_H), "hide-mode", &W::StepHideMode},
      {Chord(Qt::Key_H, Shift), "reveal-verse", &W::RevealCurrentVerse},
      {Chord(Qt::Key_R), "repeat-selection", &W::RepeatSelection},
      {Chord(Qt::Key_T), "transliteration", &W::ToggleTransliteration},
      {Chord(Qt::Key_F9), "recitations", &W::OpenRecitations},
      {Chord(Qt::Key_M), "mark-memorized", &W::ToggleMemorized},
      {Chord(Qt::Key_F10), "review", &W::OpenReviewPanel},
      {Chord(Qt::Key_J), "tajweed", &W::ToggleTajweed},
  };
  return Table;
}

bool TFormAppMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  for (const TMainKey& row : KeyTable()) {
    if (!row.Chord.Matches(key, modifiers)) continue;
    (this->*row.Handler)();
    return true;
  }
  return false;
}

void TFormAppMain::keyPressEvent(QKeyEvent* event) {
  RunAction([&] { FormKeyDown(event->key(), event->modifiers()); });
  QWidget::keyPressEvent(event);
}

void TFormAppMain::OpenHelp() {
  TFormHelp help(this);
  help.ShowModal();
}

void TFormAppMain::PlayOrStop() {
  if (!Enabled(btnplay)) return;
  IsPlaying() ? btnStopClick() : btnPlayClick();
}

void TFormAppMain::PauseOrResume() {
  if (Enabled(btnplay) && IsPlaying()) btnPlayClick();
}

void TFormAppMain::SwitchPage() {
  if (Enabled(btnMode)) btnModeClick();
}

// The line buttons are disabled while a recitation runs, so are these.
void TFormAppMain::LineBack() {
  if (Enabled(btnPrevLine)) btnPrevLineClick();
}

void TFormAppMain::LineForward() {
  if (Enabled(btnNextLine)) btnNextLineClick();
}

void TFormAppMain::OpenAbout() {
  if (Enabled(btnAbout)) btnAboutClick();
}

void TFormAppMain::NextRecitation() {
  if (Enabled(btnRecitation)) CycleRecitation();
}

// Use makes the recitation the one recited and remembers it, as a click on the recitation button does.
void TFormAppMain::OpenRecitations() {
  const auto use = [this](const std::string& name) {
    UseRecitation(name);
    RememberRecitation();
  };
  TFormRecitations window(recitationDownloads_, use, this);
  window.ShowModal();
}

void TFormAppMain::NextTranslation() {
  if (formCompare_ != nullptr) formCompare_->NextTranslation();
}

void TFormAppMain::GoSurahStart() {
  StopIfPlaying();
  const int target = SurahFirstVerse[CurrentSurah - 1];
  if (QuranShowing()) {
    formQuran_->GoToVerse(target, false);
    formQuran_->PanelAyat.SetStartIndex(0);
  } else if (CompareShowing()) {
    formCompare_->GoToVerse(target, false);
  }
}

// The End key leaves the surah's last verse current and shows the last page of rows.
void TFormAppMain::GoSurahEnd() {
  StopIfPlaying();
  const int target = SurahFirstVerse[CurrentSurah - 1] + SurahVerseCount[CurrentSurah - 1] - 1;
  if (QuranShowing()) {
    formQuran_->GoToVerse(target, false);
    formQuran_->PanelAyat.SetStartIndex(formQuran_->PanelAyat.RowCount);
  } else if (CompareShowing()) {
    formCompare_->GoToVerse(target, false);
  }
}

// A page of rows down on the Arabic page, without changing the current verse.
void TFormAppMain::NextPage() {
  StopIfPlaying();
  if (QuranShowing()) {
    TUnizeTextViewer& viewer = formQuran_->PanelAyat;
    viewer.SetStartIndex(viewer.StartIndex() + viewer.MaxRow());
  } else if (CompareShowing()) {
    formCompare_->NextLine();
  }
}

void TFormAppMain::PriorPage() {
  StopIfPlaying();
  if (QuranShowing()) {
    TUnizeTextViewer& viewer = formQuran_->PanelAyat;
    viewer.SetStartIndex(viewer.StartIndex() - viewer.MaxRow());
  } else if (CompareShowing()) {
    formCompare_->PrevLine();
  }
}

void TFormAppMain::OpenSurahChooser() {
  if (TPage* page = PageOnShow()) page->ChooseSurah();
}

// The caption bar confirms what was copied by its reference.
void TFormAppMain::CopyPageText() {
  std::u16string text;
  if (QuranShowing()) {
    text = CopyText(*formQuran_);
  } else if (CompareShowing()) {
    text = CopyText(*formCompare_);
  } else {
    return;
  }
  CopyToClipboard(text);
  if (const std::string reference = CopiedReference(text); !reference.empty())
    ShowCaptionNotice(FillMark(LanguageText("Main", "Copied"), "%1", reference));
}

// A repetition of selected words ends with Esc, as it does with Enter; else Esc quits.
void TFormAppMain::QuitOrEndRepeat() {
  if (recitation_.PlayingSpan()) {
    btnStopClick();
    return;
  }
  close();
}

void TFormAppMain::ToggleTransliteration() {
  if (formCompare_ != nullptr) formCompare_->ToggleTransliteration();
}

void TFormAppMain::ZoomIn() { ChangeUserZoom(TZoomChange::In); }

void TFormAppMain::ZoomOut() { ChangeUserZoom(TZoomChange::Out); }

void TFormAppMain::ZoomReset() { ChangeUserZoom(TZoomChange::Reset); }

// Shown at once and kept for the next start; a settings file that cannot be written
// is reported with the colours already switched.
void TFormAppMain::ToggleTajweed() {
  if (formQuran_ == nullptr) return;
  const bool on = !formQuran_->Tajweed();
  formQuran_->SetTajweed(on);
  if (formCompare_ != nullptr) formCompare_->SetTajweed(on);
  SaveUserTajweed(on);
}

}  // namespace lumaqi
