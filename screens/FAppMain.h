#pragma once
// The main window: a borderless window of the skin's client size, centred on
// the desktop's work area and dragged by its caption bar. Its board hosts one
// page at a time (the Arabic text page or the translation page); below it sit
// the buttons that switch the page, step through rows or verses, change the
// surah and drive the recitation, and the About and Exit buttons. It owns the
// keyboard map and the mouse-wheel rule of the whole program, and registers
// the Arabic font file for its lifetime.
//
// The window itself holds the keyboard focus, so it sees every key first; the
// key is never consumed. Tab moves the focus onto the buttons, where Space and
// Enter press the focused button and every other key still reaches the window;
// a mouse press anywhere in the window gives the focus back to the window.
#include <QTimer>
#include <QWidget>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "controls/SDSpeedButton.h"
#include "core/ReviewPrompt.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/qt/Bitmap.h"
#include "screens/KeyChord.h"
#include "screens/ListeningTime.h"
#include "screens/Page.h"
#include "screens/Recitation.h"
#include "screens/RecitationDownloads.h"
#include "screens/SleepTimer.h"
#include "screens/TextHiding.h"
#include "screens/WindowTitle.h"

namespace lumaqi {

class TFormCompare;
class TFormQuran;
class TUnizeTextViewer;

class TFormAppMain;

// A row of the main window's key table: an input, the command it gives and
// the window's handler of that command. Several inputs may give one command.
struct TMainKey {
  TKeyChord Chord;
  const char* Command;  // a readable name, also the key of its help text
  void (TFormAppMain::*Handler)();
};

// The window's size before the skin sets it; the zoom is fitted to the screen with it.
inline constexpr int MainDesignWidth = 800;
inline constexpr int MainDesignHeight = 572;

class TFormAppMain : public QWidget, public TPageHost, public TRecitationHost {
 public:
  // Builds the controls with their design values, then the creation steps:
  // the font registration, the play button's state, the memorization aids and
  // the skin. A bad skin value is shown and the rest of the skin is skipped; a
  // picture that fails is shown and leaves its control plain. The window opens.
  explicit TFormAppMain(QWidget* parent = nullptr);
  // Unregisters and deletes the font file.
  ~TFormAppMain() override;

  // The pages, created right after the window; the Arabic page goes on the
  // board at the first show. Either may be missing when building it failed;
  // without a translation page the mode button stays disabled.
  void SetPages(TFormQuran* quran, TFormCompare* compare);
  TFormQuran* FormQuran() const { return formQuran_; }
  TFormCompare* FormCompare() const { return formCompare_; }
  // The page on the board, or nullptr.
  TPage* PageOnShow() const override;
  bool QuranShowing() const;
  bool CompareShowing() const;
  // Switches from the Arabic page to the translation page as the mode button
  // does; nothing when the translation page is missing or on show.
  void ShowTranslationPage();

  bool IsPlaying() const override;
  void StopIfPlaying() override;
  void btnPlayClick() override;
  void btnStopClick();
  // The recitation player, its state and its continuous or single mode.
  TRecitationPlayer& Recitation() { return recitation_; }
  // The hide mode of the Arabic text and what it shows now.
  THideState& Hiding() { return hiding_; }
  // The sleep timer; SetSleep starts it anew with one of kSleepChoices.
  const TSleepTimer& Sleep() const { return sleep_; }
  void SetSleep(int choice);
  // Continuous or single recitation, with the play mode button's picture.
  void SetContinuousPlay(bool continuous);
  // Stops a running recitation and recites the named one from now on ("" the
  // archive's own), without remembering it; one that fails is reported and
  // the archive's own is used.
  void UseRecitation(const std::string& name);

  // Every key and mouse binding of the window, first match wins.
  static std::span<const TMainKey> KeyTable();
  // Runs the command of the first row matching a Qt key code or a mouse
  // input; false when no row matches.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // A wheel turn: one row or verse per event, nothing while playing.
  void FormMouseWheel(int delta, Qt::KeyboardModifiers modifiers = {});

  TSDBackground Bg;
  TSDImageButton btnClose;
  TSDBoard Board;
  TSDSpeedButton btnExit;
  TSDSpeedButton btnAbout;
  TSDSpeedButton btnplay;
  TSDSpeedButton btnStop;
  TSDSpeedButton btnMode;
  TSDSpeedButton btnNextSurah;
  TSDSpeedButton btnPrevSurah;
  TSDSpeedButton btnPrevLine;
  TSDSpeedButton btnNextLine;
  TSDPanelCaption pnlCaption;
  TSDSpeedButton btnPlayMode;
  // Shows the recitation in use; a click or F7 moves on to the next one. With
  // none installed a click opens the Recitations window, as a right click does.
  TSDSpeedButton btnRecitation;
  TSDSpeedButton btnMemorize;
  // The memorization aids in force, in one line; empty with none.
  TLabel lblMemorization;
  // Press-and-hold repeat of the line buttons: 500 ms, then every 100 ms.
  QTimer ShowTimer;
  // The media device of the recitation; the player keeps its 500 ms tick.
  TMediaPlayer Reciter;
  // Follows the current verse for the window system's title.
  TWindowTitle WindowTitle{*this};

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void BuildDesign();
  void FormCreate();
  void FormShow();
  void ApplySkin();
  void PlaceOnWorkArea();
  void ApplyLanguage();
  void SetTabOrder();
  void SetLineHints();
  void RegisterFont();
  void SetPlayGlyph(bool showPlay) override;
  void SetPlayModeGlyph(bool continuous);
  void SetPlayModeHint(bool continuous);
  void ShowTitle();
  void ShowCaptionNotice(const std::string& text);
  void SetModeGlyph(bool quran);
  void ShowQuranPage();
  void ShowComparePage();

  void BgClick();
  void CloseBtnClick() { close(); }
  void btnAboutClick();
  void btnModeClick();
  void btnNextSurahClick();
  void btnPrevSurahClick();
  void btnPrevLineClick();
  void btnNextLineClick();
  void LineButtonDown(bool next, TShiftState shift);
  void btnLineMouseUp();
  void ShowTimerTimer();
  void btnPlayModeClick();
  void btnRecitationClick();
  void CycleRecitation();
  void ShowRecitationName();
  void btnMemorizeClick();
  void ApplyMemorization(const TMemorizationSettings& settings, int startVerse);
  // M: marks or unmarks verses as memorized; F10: the review panel.
  void ToggleMemorized();
  void ShowMemorized();
  void OpenReviewPanel();
  // After a recitation that tested a range with a hide mode on, the review panel asks how it went.
  void AskHowTheTestWent();
  void OpenCredits();

  // --- Commands of the key table ---
  // Each does what its button does, and nothing while the button is disabled.
  void OpenHelp();
  void PlayOrStop();
  void PauseOrResume();
  void SwitchPage();
  void LineBack();
  void LineForward();
  void OpenAbout();
  void NextRecitation();
  void NextTranslation();
  void GoSurahStart();
  void GoSurahEnd();
  void NextPage();
  void PriorPage();
  void OpenSurahChooser();
  // Ctrl+C: the selected words or the current verse of the page on show, in Unicode.
  void CopyPageText();
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  void QuitOrEndRepeat();
  void ToggleTransliteration();
  // F9: the Recitations window, whose downloads outlive it.
  void OpenRecitations();
  // J: the tajweed colours of the Arabic text on or off, on both pages.
  void ToggleTajweed();
  // What the recitation player changes on the window.
  void SetViewersSelectable(bool selectable) override;
  void ClearViewerSelections() override;
  void SetStopEnabled(bool enabled) override;
  void SetLineButtonsEnabled(bool enabled) override;
  void RecitedVerseChanged() override;
  void MemorizationCounted() override { ShowMemorizationStatus(); }
  void ShowMemorizationStatus();
  // Whether a control takes input as far as the window is concerned.
  bool Enabled(const QWidget& control) const { return control.isEnabledTo(this); }
  void RecitationMoved() override;
  void VerseRecited(int verse) override;
  // H: the next hide mode, remembered for the user; Shift+H: the current verse shown.
  void StepHideMode();
  void UseHideMode(THideMode mode);
  // R: recites the selected words of the page on show VerseRepeat times, then stops.
  void RepeatSelection();
  void RevealCurrentVerse();
  // Screen readers hear that the hidden words are hidden only on screen.
  void DescribeHiding();
  // Names for screen readers of the buttons that show only a picture.
  void NamePictureButtons();
  // The Arabic page's viewer and both viewers of the translation page, as far as they exist.
  std::vector<TUnizeTextViewer*> Viewers() const;

  bool FirstShow = true;
  bool LineRepeatDown = false;
  TFormQuran* formQuran_ = nullptr;
  TFormCompare* formCompare_ = nullptr;
  int fontId_ = -1;
  // "Play.bmp" and "Pause.bmp", and which of them the play button shows (-1: neither yet).
  TBitmap playPicture_;
  TBitmap pausePicture_;
  int playGlyphShown_ = -1;
  // Brings the title back after a notice in the caption bar.
  QTimer captionNoticeTimer_;
  // Counts the minutes listened into the user's progress.
  TListeningTime listening_;
  // After the device, which it drives.
  TRecitationPlayer recitation_;
  THideState hiding_;
  TReviewPrompt reviewPrompt_;
  // A test the stopped recitation finished, until the review panel asks about it.
  std::optional<TTestedRange> testToAsk_;
  // After the player, which it stops; stepped by its own timer.
  TSleepTimer sleep_;
  QTimer sleepTick_;
  // Stopped with the window, so quitting stops them; what arrived is kept for the next time.
  TRecitationDownloads recitationDownloads_;
};

}  // namespace lumaqi
