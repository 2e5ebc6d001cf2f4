#include "screens/Recitation.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <tuple>
#include <utility>

#include "core/LibStr.h"
#include "core/VerseIndex.h"
#include "platform/audio/AudioPath.h"
#include "platform/base/ErrorMessage.h"
#include "platform/base/SysUtils.h"
#include "platform/base/CodePage.h"
#include "platform/qt/InputHold.h"

namespace lumaqi {

namespace {

// After this surah the cycle goes on with Al-Faatihah, whose first verse is the formula.
constexpr int kLastSurahOfCycle = 78;

// Fields 4 onward: one segment per whole group of four; a group left over is ignored.
TAyatReciteSegment ParseSegments(const TStringList& fields) {
  TAyatReciteSegment segments((fields.Count() - 3) / 4);
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const int first = 3 + 4 * static_cast<int>(k);
    segments[k] = {StrToInt(fields[first]), StrToInt(fields[first + 1]), StrToInt(fields[first + 2]),
                   StrToInt(fields[first + 3])};
  }
  return segments;
}

TStringList SegmentFields(int verse) {
  TStringList fields;
  SplitString(SegmentLines[verse], ";", fields);
  return fields;
}

// Fields 2 and 3 of a line; nothing when either is missing or not a number.
std::optional<std::pair<std::int32_t, std::int32_t>> VerseSpan(const TStringList& fields) {
  if (fields.Count() < 3) return std::nullopt;
  try {
    return std::pair{StrToInt(fields[1]), StrToInt(fields[2])};
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The recitation in use and the surahs the archive's own recites for it.
std::string ArchiveRecitedMessage() {
  std::string surahs;
  for (int verse = 0; verse < CarriedVerseCount; ++verse)
    if (IsArchiveRecited(verse) && VerseInSurah(verse) == 1)
      surahs += (surahs.empty() ? "" : ", ") + std::to_string(SurahOfVerse(verse));
  std::string text = AnsiToUtf8(LanguageText("Main", "Surahs Recited Built In"));
  for (const auto& [mark, value] : {std::pair{"%1", RecitationName}, std::pair{"%2", surahs}})
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> VerseSpanOf(int verse) {
  if (verse < 0 || verse >= SegmentLines.Count()) return std::nullopt;
  return VerseSpan(SegmentFields(verse));
}

TAyatReciteSegment VerseSegmentsOf(int verse) {
  if (verse < 0 || verse >= SegmentLines.Count()) return {};
  try {
    return ParseSegments(SegmentFields(verse));
  } catch (const Exception&) {
    return {};
  }
}

TRecitationPlayer::TRecitationPlayer(IMediaDevice& device, TRecitationHost& host, TShowMessage showMessage,
                                     TMemorizationSettings settings, TClock clock)
    : device_(device),
      host_(host),
      showMessage_(std::move(showMessage)),
      memorization_(settings),
      clock_(std::move(clock)) {
  device_.SetSpeed(settings.Speed);
  reciterTimer_.setInterval(kReciteStepMs);
  QObject::connect(&reciterTimer_, &QTimer::timeout, [this] { ReciterTimerTimer(); });
}

// A start by the user begins the memorization counts anew; a pause or a resume keeps them.
void TRecitationPlayer::btnPlayClick() {
  RunStep([this] {
    if (!IsPlaying()) memorization_.Begin();
    PlayClick();
  });
}

void TRecitationPlayer::SetSettings(const TMemorizationSettings& settings) {
  memorization_.SetSettings(settings);
  device_.SetSpeed(settings.Speed);
}

void TRecitationPlayer::PlaySpan(const std::vector<TSpanPiece>& pieces, int times) {
  if (pieces.empty()) return;
  RunStep([this, pieces, times] {
    if (IsPlaying()) Stop();
    spanPieces_ = pieces;
    spanPiece_ = 0;
    spanPassesLeft_ = std::max(times, 1);
    stopEnabled_ = true;
    host_.SetViewersSelectable(false);
    try {
      PlaySpanPiece();
    } catch (const std::exception&) {
      Stop();
      throw;
    }
  });
}

void TRecitationPlayer::btnStopClick() {
  RunStep([this] { Stop(); });
}

// A tick that comes during another step is dropped: the next one catches up.
void TRecitationPlayer::ReciterTimerTimer() {
  if (stepRunning_) return;
  RunStep([this] { Tick(); });
}

// The play button follows the recitation, not the device: a verse's end is
// not the end of a continuous recitation.
void TRecitationPlayer::ReciterNotify() {
  RunStep([this] { device_.SetNotify(true); });
}

void TRecitationPlayer::SetContinuousPlay(bool continuous) {
  continuousPlay_ = continuous;
  RunStep([this] {
    if (continuousPlay_) {
      if (IsRunning() && !flowing_) FlowIntoNextVerse();
    } else if (std::exchange(flowing_, false)) {
      device_.MovePlayEnd(VerseEndPosition);
    }
  });
}

std::int64_t TRecitationPlayer::SteadyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Loads the verse and its segments and opens its file; does not play. A broken
// field ends the parse there: what was set before it stays, what comes after
// keeps the values of the verse before.
void TRecitationPlayer::PrepareVerse(int verse) {
  device_.SetTimeFormatMilliseconds();
  const TStringList fields = SegmentFields(verse);
  const std::string& fileName = fields[0];  // an empty line has no file: the list's index error
  try {
    SetVersePositions(fields);
    ReadSegments(fields);
  } catch (const Exception&) {
  }
  OpenIfChanged(verse, fileName);
}

void TRecitationPlayer::ReadSegments(const TStringList& fields) {
  ReciteSegments = ParseSegments(fields);
  CurrentSegment = ReciteSegments.empty() ? -1 : 0;
}

// The opening formula before a new surah; CurrentVerse already is the surah's
// first verse. Nothing is highlighted while it plays.
void TRecitationPlayer::PlayBasmala() {
  basmalaPlaying_ = true;
  ReciteSegments.clear();
  CurrentSegment = -1;
  TStringList fields;
  try {
    fields = SegmentFields(0);
    OpenIfChanged(0, fields[0]);
  } catch (const std::exception&) {
    // Without its file the recitation cannot go on: stop rather than tick on for ever.
    Stop();
    throw;
  }
  try {
    SetVersePositions(fields);
  } catch (const Exception&) {
  }
  device_.Play();
  SetReciterTimer(true);
}

void TRecitationPlayer::PushHighlight() {
  if (TPage* page = host_.PageOnShow()) page->ShowReciteHighlight(CurrentVerse, ReciteSegments, CurrentSegment);
  if (std::exchange(highlightedVerse_, CurrentVerse) != CurrentVerse) host_.RecitedVerseChanged();
  host_.RecitationMoved();
}

void TRecitationPlayer::PlayClick() {
  if (timerEnabled_) {
    Pause();
  } else {
    StartOrResume();
  }
  stopEnabled_ = true;
}

void TRecitationPlayer::Pause() {
  SetReciterTimer(false);
  flowing_ = false;  // a resumed play ends with its verse, and flows on from there
  if (device_.Mode() == TMPModes::mpPlaying) device_.Pause();
}

// A paused recitation goes on where it stopped: a paused play is resumed up to
// the verse's end, a play that ended meanwhile or a silence is left to the
// next tick. Otherwise CurrentVerse is prepared and played from its start.
void TRecitationPlayer::StartOrResume() {
  if (!IsPaused()) {
    PrepareVerse(CurrentVerse);
    device_.Play();
  } else if (restLeftMs_ == 0 && device_.Mode() == TMPModes::mpPaused) {
    if (verseEndSet_) device_.SetEndPos(VerseEndPosition);
    device_.Play();
  }
  FlowIntoNextVerse();
  SetReciterTimer(true);
  host_.SetViewersSelectable(false);
  PushHighlight();
}

void TRecitationPlayer::Stop() {
  SetReciterTimer(false);
  device_.Stop();
  CurrentSegment = -1;
  basmalaPlaying_ = false;
  flowing_ = false;
  restLeftMs_ = 0;
  afterRest_ = TAfterRest::None;
  spanPieces_.clear();
  host_.ClearViewerSelections();
  highlightedVerse_ = CurrentVerse;  // removing the highlight reports no verse
  PushHighlight();
  highlightedVerse_ = -1;
  stopEnabled_ = false;
  host_.SetViewersSelectable(true);
}

void TRecitationPlayer::Tick() {
  const std::int64_t now = clock_();
  const std::int64_t elapsed = now - std::exchange(lastStepAt_, now);
  if (restLeftMs_ > 0) {
    restLeftMs_ = std::max<std::int64_t>(restLeftMs_ - elapsed, 0);
    if (restLeftMs_ == 0) EndRest();
    return;
  }
  if (VerseGoesOn()) {
    if (CatchUpSegments()) PushHighlight();
    return;
  }
  VerseEnded();
}

// The device stops by itself at the verse's end, or earlier when the file is
// shorter than the segment table says; either way the verse is over. When it
// plays on into the next verse, the verse lasts through the recording's pause
// until the next begins, its last words marked.
bool TRecitationPlayer::VerseGoesOn() const {
  const std::int32_t end = flowing_ ? flowStart_ : VerseEndPosition;
  return device_.Mode() != TMPModes::mpStopped && device_.Position() < end;
}

// Every segment that ended before the position is passed over, so the words
// shown are those of the segment being recited (the last one once all have
// ended). True when the segment changed.
bool TRecitationPlayer::CatchUpSegments() {
  if (CurrentSegment < 0) return false;
  const std::int32_t position = device_.Position();
  const int before = CurrentSegment;
  while (CurrentSegment + 1 < static_cast<int>(ReciteSegments.size()) &&
         position > ReciteSegments[static_cast<std::size_t>(CurrentSegment)].EndPos) {
    ++CurrentSegment;
  }
  return CurrentSegment != before;
}

// What follows a verse is the memorization's to say: the verse again, the
// next verse of a range or its first again, each after the silence; or, when
// that is done, the next verse in reading order after the silence (continuous
// mode) or the stop (single mode). The formula is neither repeated nor
// followed by a silence.
void TRecitationPlayer::VerseEnded() {
  if (PlayingSpan()) return SpanPieceEnded();
  if (!basmalaPlaying_) host_.VerseRecited(CurrentVerse);
  if (flowing_ && device_.Mode() == TMPModes::mpPlaying && host_.PageOnShow() != nullptr) {
    ContinueInFile();
    return;
  }
  flowing_ = false;
  if (basmalaPlaying_) {
    FinishVerse();
    return;
  }
  const TAfterVerse next = memorization_.AfterVerse(CurrentVerse);
  host_.MemorizationCounted();
  switch (next) {
    case TAfterVerse::Repeat: return StartRest(TAfterRest::Repeat);
    case TAfterVerse::NextInRange: return StartRest(TAfterRest::NextInRange);
    case TAfterVerse::RangeAgain: return StartRest(TAfterRest::RangeAgain);
    case TAfterVerse::Finish: break;
  }
  if (continuousPlay_) return StartRest(TAfterRest::Continue);
  FinishVerse();
}

// The device plays on into the next verse when it lies further on in the same
// file, after at most kMaxRecordedPauseMs of the recording's own pause, and
// nothing is to come between the two: no formula, no repetition, no silence.
void TRecitationPlayer::FlowIntoNextVerse() {
  const auto next = NextVerseInThisPlay();
  if (!next) return;
  std::tie(flowStart_, flowEnd_) = *next;
  device_.MovePlayEnd(flowEnd_);
  flowing_ = true;
}

// Where the next verse lies in the file being played, when the play can go on into it.
std::optional<std::pair<std::int32_t, std::int32_t>> TRecitationPlayer::NextVerseInThisPlay() const {
  if (PlayingSpan() || basmalaPlaying_ || !continuousPlay_ || !verseEndSet_ || restLeftMs_ > 0) return std::nullopt;
  if (!memorization_.PlaysOnAsRecorded(CurrentVerse)) return std::nullopt;
  if (device_.Mode() != TMPModes::mpPlaying || host_.PageOnShow() == nullptr || LastVerseOfSurah()) return std::nullopt;
  const TStringList here = SegmentFields(CurrentVerse);
  const TStringList next = SegmentFields(CurrentVerse + 1);
  const auto span = VerseSpan(next);
  if (here.Count() == 0 || next.Count() == 0 || here[0] != next[0] || !span) return std::nullopt;
  if (IsArchiveRecited(CurrentVerse) != IsArchiveRecited(CurrentVerse + 1)) return std::nullopt;
  const auto [start, end] = *span;
  // In 64 bits: the segment table's positions may lie anywhere in the int range.
  const std::int64_t pause = std::int64_t{start} - VerseEndPosition;
  if (pause < 0 || pause > kMaxRecordedPauseMs || end < start) return std::nullopt;
  return span;
}

// The position has reached the next verse, which the device is playing:
// only the page, the verse and its highlight move on.
void TRecitationPlayer::ContinueInFile() {
  flowing_ = false;
  host_.PageOnShow()->AdvanceVerse();
  verseStart_ = flowStart_;
  VerseEndPosition = flowEnd_;
  try {
    ReadSegments(SegmentFields(CurrentVerse));
  } catch (const Exception&) {
  }
  FlowIntoNextVerse();
  CatchUpSegments();
  PushHighlight();
}

bool TRecitationPlayer::LastVerseOfSurah() const {
  return VerseInSurah(CurrentVerse) == SurahVerseCount[CurrentSurah - 1];
}

// The end of a verse or of the formula: stop, or go on with the next verse in
// reading order, with the formula first when a new surah begins.
void TRecitationPlayer::FinishVerse() {
  const bool formulaDone = basmalaPlaying_;
  const bool newSurahNext = LastVerseOfSurah() && CurrentSurah != kLastSurahOfCycle;
  if (!newSurahNext || !continuousPlay_) Stop();
  if (formulaDone) {
    basmalaPlaying_ = false;
    PlayClick();
    return;
  }
  if (!continuousPlay_) return;
  if (TPage* page = host_.PageOnShow()) page->AdvanceVerse();
  if (newSurahNext) {
    PlayBasmala();
    return;
  }
  PlayClick();
}

void TRecitationPlayer::PlayCurrentVerse() {
  PrepareVerse(CurrentVerse);
  device_.Play();
  PushHighlight();
}

// The verse's line gives the file and its segments; the piece's own ends
// replace the verse's, and the highlight starts at the segment the piece starts in.
void TRecitationPlayer::PlaySpanPiece() {
  const TSpanPiece& piece = spanPieces_[spanPiece_];
  GoToVerse(piece.Verse);
  PrepareVerse(piece.Verse);
  device_.SetStartPos(piece.Start);
  device_.SetEndPos(piece.End);
  verseStart_ = piece.Start;
  VerseEndPosition = piece.End;
  verseEndSet_ = true;
  while (CurrentSegment + 1 < static_cast<int>(ReciteSegments.size()) &&
         ReciteSegments[static_cast<std::size_t>(CurrentSegment)].EndPos <= piece.Start) {
    ++CurrentSegment;
  }
  device_.Play();
  SetReciterTimer(true);
  PushHighlight();
}

// After the last piece of a pass: the silence of a verse and the next pass, or the stop.
void TRecitationPlayer::SpanPieceEnded() {
  if (++spanPiece_ < spanPieces_.size()) return PlaySpanPiece();
  if (--spanPassesLeft_ > 0) return StartRest(TAfterRest::SpanAgain);
  Stop();
}

// The page shows the verse; without a page on show it becomes current all the same.
void TRecitationPlayer::GoToVerse(int verse) {
  if (TPage* page = host_.PageOnShow()) page->GoToVerse(verse, false);
  CurrentVerse = verse;
}

// The silence after a verse ends at the first step once its time has passed;
// a pause stops its clock. The highlight goes while it lasts.
void TRecitationPlayer::StartRest(TAfterRest then) {
  afterRest_ = then;
  restLeftMs_ = memorization_.PauseMs(std::int64_t{VerseEndPosition} - verseStart_);
  if (restLeftMs_ == 0) {
    EndRest();
    return;
  }
  CurrentSegment = -1;
  PushHighlight();
}

// A range lies within one surah, so its verses follow without a formula.
void TRecitationPlayer::EndRest() {
  switch (std::exchange(afterRest_, TAfterRest::None)) {
    case TAfterRest::Repeat: return PlayCurrentVerse();
    case TAfterRest::NextInRange:
      GoToVerse(CurrentVerse + 1);
      return PlayCurrentVerse();
    case TAfterRest::RangeAgain:
      if (const auto range = memorization_.RangeOf(CurrentVerse)) GoToVerse(range->First);
      return PlayCurrentVerse();
    case TAfterRest::SpanAgain:
      spanPiece_ = 0;
      return PlaySpanPiece();
    case TAfterRest::None:
    case TAfterRest::Continue: return FinishVerse();
  }
}

// Fields 2 and 3: where the verse starts and ends in its file.
void TRecitationPlayer::SetVersePositions(const TStringList& fields) {
  verseEndSet_ = false;
  verseStart_ = StrToInt(fields[1]);
  device_.SetStartPos(verseStart_);
  const std::int32_t end = StrToInt(fields[2]);
  device_.SetEndPos(end);
  VerseEndPosition = end;
  verseEndSet_ = true;
}

// Verses that share a file play without reopening it. A device that is not
// open (its last open failed) is opened again even when the name is the same.
// Opening closes the file before; the device keeps its sound output for the next.
// A verse the recitation lacks comes from the archive's own folder, which is said once.
void TRecitationPlayer::OpenIfChanged(int verse, const std::string& relativeName) {
  const std::string& folder = VerseAudioFolder(verse);
  if (IsArchiveRecited(verse) && std::exchange(archiveRecitedToldFor_, RecitationFolder) != RecitationFolder)
    archiveRecitedDue_ = true;
  if (device_.FileName() == folder + relativeName && device_.Mode() != TMPModes::mpNotReady) return;
  const std::string fileName = ResolveAudioPath(folder, relativeName);
  device_.SetFileName(fileName);
  // A long file keeps the event loop running while it decodes; the user waits for it.
  const TInputHold hold;
  device_.Open();
}

void TRecitationPlayer::SetReciterTimer(bool enabled) {
  if (enabled && !timerEnabled_) lastStepAt_ = clock_();
  timerEnabled_ = enabled;
  if (enabled) {
    reciterTimer_.start();
  } else {
    reciterTimer_.stop();
  }
}

// An error ends the step it happened in and is shown; what was done before it
// stays. Messages come after the step, so a message box that runs the event
// loop never finds a step half done. A step that comes while one runs waits
// for it and runs next.
void TRecitationPlayer::RunStep(const std::function<void()>& step) {
  if (stepRunning_) {
    waitingSteps_.push_back(step);
    return;
  }
  std::optional<std::string> failure;
  stepRunning_ = true;
  try {
    step();
  } catch (const std::exception& error) {
    failure = MessageOf(error);
  }
  stepRunning_ = false;
  if (failure && showMessage_) showMessage_(*failure);
  ShowButtonStates();
  ReportSilentOutput();
  ReportArchiveRecited();
  RunWaitingStep();
}

void TRecitationPlayer::RunWaitingStep() {
  if (waitingSteps_.empty()) return;
  const std::function<void()> next = std::move(waitingSteps_.front());
  waitingSteps_.pop_front();
  RunStep(next);
}

// The buttons take their state once a step is done, so that a verse that ends
// and the next that starts in one step repaint nothing there.
void TRecitationPlayer::ShowButtonStates() {
  if (StoreIfChanged(playGlyphShown_, !IsRunning())) host_.SetPlayGlyph(playGlyphShown_);
  if (!StoreIfChanged(buttonsShowPlaying_, stopEnabled_)) return;
  host_.SetStopEnabled(stopEnabled_);
  host_.SetLineButtonsEnabled(!stopEnabled_);
}

void TRecitationPlayer::ReportArchiveRecited() {
  if (!std::exchange(archiveRecitedDue_, false)) return;
  if (showMessage_) showMessage_(ArchiveRecitedMessage());
}

void TRecitationPlayer::ReportSilentOutput() {
  if (silentOutputReported_ || device_.Mode() == TMPModes::mpNotReady || !device_.SilentOutput()) return;
  silentOutputReported_ = true;
  if (showMessage_) showMessage_(kSilentOutputMessage);
}

}  // namespace lumaqi
