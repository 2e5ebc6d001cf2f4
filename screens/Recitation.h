#pragma once
// The recitation player of the main window: plays CurrentVerse through the
// media device, follows the device's position every kReciteStepMs to move the
// page's highlight along the verse's timed segments, and in continuous mode goes
// on through the surah cycle with the opening formula before each new surah.
// Verses that follow each other in one recording are played as recorded: the
// device plays on from one into the next, and only the page moves.
//
// The main window owns it and answers what it asks of the window through
// TRecitationHost. Errors of a play step are shown through the window's message
// box and end that step; nothing escapes the handlers. When the device has no
// audio output, the first recitation says so once. A surah the recitation in
// use lacks is recited with the archive's own, which the player says once for
// that recitation.
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Memorization.h"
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
  // The recitation has moved on to another verse (for assistive technology).
  virtual void RecitedVerseChanged() {}
  // The memorization counts moved on at the end of a verse.
  virtual void MemorizationCounted() {}
  // The recited words moved on: the page on show was given the verse's
  // segment (or none, during a silence).
  virtual void RecitationMoved() {}
  // The verse was recited to its end: not the formula, not a span of words.
  virtual void VerseRecited(int /*verse*/) {}
};

// How often the player follows the device's position: the highlight and the
// end of a verse are at most this late.
inline constexpr int kReciteStepMs = 20;
// The longest pause of a recording between two verses that is played as
// recorded; a longer one is skipped by a new play.
inline constexpr int kMaxRecordedPauseMs = 2000;

// The start and end (ms in its audio file) that the segment table gives the
// verse; nothing for a verse without them.
std::optional<std::pair<std::int32_t, std::int32_t>> VerseSpanOf(int verse);
// The verse's timed segments; none for a verse without them or with a broken line.
TAyatReciteSegment VerseSegmentsOf(int verse);

// A stretch of the recitation's audio within one verse, ms in its file.
struct TSpanPiece {
  int Verse = 0;
  std::int32_t Start = 0;
  std::int32_t End = 0;
  bool operator==(const TSpanPiece&) const = default;
};

class TRecitationPlayer {
 public:
  using TShowMessage = std::function<void(const std::string&)>;
  // Milliseconds of a clock that never goes back; it times the silence after a verse.
  using TClock = std::function<std::int64_t()>;

  // The device and the host must outlive the player. The device's file names are
  // the recitation's folder RecitationFolder plus the names of the segment table.
  TRecitationPlayer(IMediaDevice& device, TRecitationHost& host, TShowMessage showMessage,
                    TMemorizationSettings settings = {}, TClock clock = SteadyClockMs);
  TRecitationPlayer(const TRecitationPlayer&) = delete;
  TRecitationPlayer& operator=(const TRecitationPlayer&) = delete;

  // Play button, Enter, Shift+Enter and a right click on a verse: starts a
  // stopped recitation of CurrentVerse, pauses a running one, resumes a paused one.
  void btnPlayClick();
  // Recites the pieces in order `times` times (at least once), with the
  // silence after a verse between the passes, then stops. A running recitation
  // stops first.
  void PlaySpan(const std::vector<TSpanPiece>& pieces, int times);
  bool PlayingSpan() const { return !spanPieces_.empty(); }
  // Stop button, Enter and StopIfPlaying. CurrentVerse stays where it is.
  void btnStopClick();
  // The step of ReciterTimer, every kReciteStepMs; tests call it in place of the timer.
  void ReciterTimerTimer();
  // The device's OnNotify.
  void ReciterNotify();

  // From the start of a recitation until it is stopped; paused counts.
  bool IsPlaying() const { return stopEnabled_; }
  bool IsPaused() const { return stopEnabled_ && !ReciterTimerEnabled(); }
  // Playing, or in the silence before the next play of the same recitation:
  // the play button then shows "Pause.bmp".
  bool IsRunning() const { return stopEnabled_ && ReciterTimerEnabled(); }
  bool ReciterTimerEnabled() const { return timerEnabled_; }
  bool BasmalaPlaying() const { return basmalaPlaying_; }
  // In the silence after a verse.
  bool Resting() const { return restLeftMs_ > 0; }
  bool ContinuousPlay() const { return continuousPlay_; }
  // Takes effect at the end of the verse being recited.
  void SetContinuousPlay(bool continuous);
  // The memorization aids; new ones take effect at the next start, the speed at the next play.
  const TMemorizationSettings& Settings() const { return memorization_.Settings(); }
  // The counts of the recitation under way.
  const TMemorization& Memorization() const { return memorization_; }
  void SetSettings(const TMemorizationSettings& settings);

  // The default clock: milliseconds of a clock that never goes back.
  static std::int64_t SteadyClockMs();

 private:
  // What follows the silence after a verse.
  enum class TAfterRest { None, Repeat, NextInRange, RangeAgain, Continue, SpanAgain };

  void PrepareVerse(int verse);
  void PlayBasmala();
  void PushHighlight();
  void PlayClick();
  void StartOrResume();
  void Pause();
  void Stop();
  void Tick();
  bool CatchUpSegments();
  void VerseEnded();
  void FlowIntoNextVerse();
  std::optional<std::pair<std::int32_t, std::int32_t>> NextVerseInThisPlay() const;
  void ContinueInFile();
  bool LastVerseOfSurah() const;
  void ReadSegments(const TStringList& fields);
  void FinishVerse();
  void PlayCurrentVerse();
  void PlaySpanPiece();
  void SpanPieceEnded();
  void GoToVerse(int verse);
  void StartRest(TAfterRest then);
  void EndRest();
  bool VerseGoesOn() const;
  void SetVersePositions(const TStringList& fields);
  void OpenIfChanged(int verse, const std::string& relativeName);
  void SetReciterTimer(bool enabled);
  void RunStep(const std::function<void()>& step);
  void RunWaitingStep();
  void ReportSilentOutput();
  void ReportArchiveRecited();
  void ShowButtonStates();


  IMediaDevice& device_;
  TRecitationHost& host_;
  TShowMessage showMessage_;
  TMemorization memorization_;
  TClock clock_;
  QTimer reciterTimer_;
  // A step is running. Opening a file runs the event loop while it decodes, so
  // the timer or a notification may call in then: those steps wait here.
  bool stepRunning_ = false;
  std::deque<std::function<void()>> waitingSteps_;
  bool timerEnabled_ = false;
  bool stopEnabled_ = false;
  bool buttonsShowPlaying_ = false;  // what the stop and line buttons show
  bool playGlyphShown_ = true;       // what the play button shows: "Play.bmp"
  bool continuousPlay_ = true;
  bool basmalaPlaying_ = false;
  // The last preparation gave the device an end position; a resumed play ends there too.
  bool verseEndSet_ = false;
  bool silentOutputReported_ = false;
  // The folder of the recitation for which the player said that the archive's
  // own recites what it lacks, and whether that is yet to be shown.
  std::string archiveRecitedToldFor_;
  bool archiveRecitedDue_ = false;
  // The device's play was moved on to the end of the next verse, which lies
  // at flowStart_..flowEnd_.
  bool flowing_ = false;
  std::int32_t flowStart_ = 0;
  std::int32_t flowEnd_ = 0;
  // Where the verse being recited starts in its file: a silence as long as the verse measures from it.
  std::int32_t verseStart_ = 0;
  std::int64_t restLeftMs_ = 0;
  std::int64_t lastStepAt_ = 0;
  TAfterRest afterRest_ = TAfterRest::None;
  // The verse whose highlight was last shown; -1 after a stop.
  int highlightedVerse_ = -1;
  // The span being repeated (empty when none), the piece playing and the passes still to come.
  std::vector<TSpanPiece> spanPieces_;
  std::size_t spanPiece_ = 0;
  int spanPassesLeft_ = 0;
};

}  // namespace lumaqi
