#pragma once
// The recitation player of the main window: plays CurrentVerse through the
// media device, moves the page's highlight along the verse's timed segments at
// every 500 ms tick, and in continuous mode goes on through the surah cycle with
// the opening formula before each new surah.
//
// The main window owns it and answers what it asks of the window through
// TRecitationHost. Errors of a play step are shown through the window's message
// box and end that step; nothing escapes the handlers. When the device has no
// audio output, the first recitation says so once.
#include <QTimer>

#include <functional>
#include <string>

#include "platform/audio/MediaDevice.h"
#include "platform/base/StringList.h"
#include "screens/Page.h"

namespace lumaqi {

// What the player changes on the main window.
class TRecitationHost {
 public:
  virtual ~TRecitationHost() = default;

  // The Arabic page if it is showing, else the translation page if it is; null
  // when neither is.
  virtual TPage* PageOnShow() const = 0;
  // The Arabic page's viewer and both viewers of the translation page. Making
  // them unselectable also clears their selection.
  virtual void SetViewersSelectable(bool selectable) = 0;
  // Clears the selection of the three viewers without repainting them.
  virtual void ClearViewerSelections() = 0;
  // "Play.bmp" (true) or "Pause.bmp" (false) on the play button.
  virtual void SetPlayGlyph(bool showPlay) = 0;
  virtual void SetStopEnabled(bool enabled) = 0;
  // btnPrevLine and btnNextLine.
  virtual void SetLineButtonsEnabled(bool enabled) = 0;
};

// The memorization aids of Lumaqi.conf. The defaults recite every verse once
// with no silence after it.
struct TRecitationSettings {
  int VerseRepeat = 1;   // times each verse is recited before the player moves on or stops
  int VersePauseMs = 0;  // silence after each verse before the next play
};

inline constexpr int kMaxVerseRepeat = 99;
inline constexpr int kMaxVersePauseMs = 60000;

// VerseRepeat and VersePauseMs from appFolder's Lumaqi.conf; an absent or empty
// value takes the default. A value that is not a whole number in range throws
// lumaqi::Exception naming the file and the key.
TRecitationSettings ReadRecitationSettings(const std::string& appFolder);

class TRecitationPlayer {
 public:
  using TShowMessage = std::function<void(const std::string&)>;

  // The device and the host must outlive the player. The device's file names are
  // the program folder AppFolder plus the names of the segment table.
  TRecitationPlayer(IMediaDevice& device, TRecitationHost& host, TShowMessage showMessage,
                    TRecitationSettings settings = {});
  TRecitationPlayer(const TRecitationPlayer&) = delete;
  TRecitationPlayer& operator=(const TRecitationPlayer&) = delete;

  // Play button, Enter, Shift+Enter and a right click on a verse: starts a
  // stopped recitation of CurrentVerse, pauses a running one, resumes a paused one.
  void btnPlayClick();
  // Stop button, Enter and StopIfPlaying. CurrentVerse stays where it is.
  void btnStopClick();
  // The 500 ms tick of ReciterTimer; tests call it in place of the timer.
  void ReciterTimerTimer();
  // The device's OnNotify.
  void ReciterNotify();

  // From the start of a recitation until it is stopped; paused counts.
  bool IsPlaying() const { return stopEnabled_; }
  bool IsPaused() const { return stopEnabled_ && !ReciterTimerEnabled(); }
  bool ReciterTimerEnabled() const { return timerEnabled_; }
  bool BasmalaPlaying() const { return basmalaPlaying_; }
  bool ContinuousPlay() const { return continuousPlay_; }
  void SetContinuousPlay(bool continuous) { continuousPlay_ = continuous; }
  const TRecitationSettings& Settings() const { return settings_; }
  void SetSettings(TRecitationSettings settings) { settings_ = settings; }

 private:
  // What follows the silence after a verse.
  enum class TAfterRest { None, Repeat, Continue };

  void PrepareVerse(int verse);
  void PlayBasmala();
  void PushHighlight();
  void PlayClick();
  void StartOrResume();
  void Pause();
  void Stop();
  void Tick();
  void AdvanceSegment();
  void VerseEnded();
  void FinishVerse();
  void PlayVerseAgain();
  void StartRest(TAfterRest then);
  void EndRest();
  bool VerseGoesOn() const;
  void SetVersePositions(const TStringList& fields);
  void OpenIfChanged(const std::string& fileName);
  void SetReciterTimer(bool enabled);
  void RunStep(const std::function<void()>& step);
  void ReportSilentOutput();
  void ShowButtonStates();

  IMediaDevice& device_;
  TRecitationHost& host_;
  TShowMessage showMessage_;
  TRecitationSettings settings_;
  QTimer reciterTimer_;
  bool timerEnabled_ = false;
  bool stopEnabled_ = false;
  bool buttonsShowPlaying_ = false;  // what the stop and line buttons show
  bool continuousPlay_ = true;
  bool basmalaPlaying_ = false;
  // The last preparation gave the device an end position; a resumed play ends there too.
  bool verseEndSet_ = false;
  bool silentOutputReported_ = false;
  int repeatsLeft_ = 0;
  int restTicksLeft_ = 0;
  TAfterRest afterRest_ = TAfterRest::None;
};

}  // namespace lumaqi
