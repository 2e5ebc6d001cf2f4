#include "screens/Recitation.h"

#include <exception>
#include <utility>

#include "core/LibStr.h"
#include "core/VerseIndex.h"
#include "platform/audio/AudioPath.h"
#include "platform/base/ErrorMessage.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"

namespace lumaqi {

namespace {

constexpr int kTickMs = 500;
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

int ReadSetting(const std::string& appFolder, const std::string& key, int fallback, int low, int high) {
  const std::string text = ReadConfigValue(appFolder, key);
  if (text.find_first_not_of(" \t") == std::string::npos) return fallback;
  int value = low - 1;
  try {
    value = StrToInt(text);
  } catch (const EConvertError&) {
  }
  if (value < low || value > high) {
    throw Exception(appFolder + "Lumaqi.conf: " + key + " must be a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not \"" + text + "\". Correct the line or remove it.");
  }
  return value;
}

}  // namespace

TRecitationSettings ReadRecitationSettings(const std::string& appFolder) {
  TRecitationSettings settings;
  settings.VerseRepeat = ReadSetting(appFolder, "VerseRepeat", settings.VerseRepeat, 1, kMaxVerseRepeat);
  settings.VersePauseMs = ReadSetting(appFolder, "VersePauseMs", settings.VersePauseMs, 0, kMaxVersePauseMs);
  return settings;
}

TRecitationPlayer::TRecitationPlayer(IMediaDevice& device, TRecitationHost& host, TShowMessage showMessage,
                                     TRecitationSettings settings)
    : device_(device), host_(host), showMessage_(std::move(showMessage)), settings_(settings) {
  reciterTimer_.setInterval(kTickMs);
  QObject::connect(&reciterTimer_, &QTimer::timeout, [this] { ReciterTimerTimer(); });
}

void TRecitationPlayer::btnPlayClick() {
  RunStep([this] { PlayClick(); });
}

void TRecitationPlayer::btnStopClick() {
  RunStep([this] { Stop(); });
}

void TRecitationPlayer::ReciterTimerTimer() {
  RunStep([this] { Tick(); });
}

void TRecitationPlayer::ReciterNotify() {
  RunStep([this] {
    if (device_.Mode() == TMPModes::mpStopped) host_.SetPlayGlyph(true);
    device_.SetNotify(true);
  });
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
    ReciteSegments = ParseSegments(fields);
    CurrentSegment = ReciteSegments.empty() ? -1 : 0;
  } catch (const Exception&) {
  }
  OpenIfChanged(fileName);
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
    OpenIfChanged(fields[0]);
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
  if (device_.Mode() == TMPModes::mpPlaying) device_.Pause();
  host_.SetPlayGlyph(true);
}

// A paused recitation goes on where it stopped: a paused play is resumed up to
// the verse's end, a play that ended meanwhile or a silence is left to the
// next tick. Otherwise CurrentVerse is prepared and played from its start.
void TRecitationPlayer::StartOrResume() {
  if (!IsPaused()) {
    repeatsLeft_ = settings_.VerseRepeat - 1;
    PrepareVerse(CurrentVerse);
    device_.Play();
  } else if (restTicksLeft_ == 0 && device_.Mode() == TMPModes::mpPaused) {
    if (verseEndSet_) device_.SetEndPos(VerseEndPosition);
    device_.Play();
  }
  SetReciterTimer(true);
  host_.SetViewersSelectable(false);
  PushHighlight();
  host_.SetPlayGlyph(false);
}

void TRecitationPlayer::Stop() {
  SetReciterTimer(false);
  device_.Stop();
  CurrentSegment = -1;
  basmalaPlaying_ = false;
  restTicksLeft_ = 0;
  afterRest_ = TAfterRest::None;
  host_.ClearViewerSelections();
  PushHighlight();
  host_.SetPlayGlyph(true);
  stopEnabled_ = false;
  host_.SetViewersSelectable(true);
}

void TRecitationPlayer::Tick() {
  if (restTicksLeft_ > 0) {
    if (--restTicksLeft_ == 0) EndRest();
    return;
  }
  if (VerseGoesOn()) {
    AdvanceSegment();
    return;
  }
  VerseEnded();
}

// The device stops by itself at the verse's end, or earlier when the file is
// shorter than the segment table says; either way the verse is over.
bool TRecitationPlayer::VerseGoesOn() const {
  return device_.Mode() != TMPModes::mpStopped && device_.Position() < VerseEndPosition;
}

// At most one segment a tick, so a short segment is still shown for one tick.
void TRecitationPlayer::AdvanceSegment() {
  if (CurrentSegment < 0 || CurrentSegment >= static_cast<int>(ReciteSegments.size())) return;
  const bool following = CurrentSegment + 1 < static_cast<int>(ReciteSegments.size());
  if (!following || device_.Position() <= ReciteSegments[static_cast<std::size_t>(CurrentSegment)].EndPos) return;
  ++CurrentSegment;
  PushHighlight();
}

// A verse is recited VerseRepeat times; a silence of VersePauseMs follows each
// recitation that is followed by another play. The formula is neither repeated
// nor followed by a silence.
void TRecitationPlayer::VerseEnded() {
  if (!basmalaPlaying_ && repeatsLeft_ > 0) {
    --repeatsLeft_;
    StartRest(TAfterRest::Repeat);
    return;
  }
  if (!basmalaPlaying_ && continuousPlay_) {
    StartRest(TAfterRest::Continue);
    return;
  }
  FinishVerse();
}

// The end of a verse or of the formula: stop, or go on with the next verse in
// reading order, with the formula first when a new surah begins.
void TRecitationPlayer::FinishVerse() {
  const bool formulaDone = basmalaPlaying_;
  const bool newSurahNext =
      VerseInSurah(CurrentVerse) == SurahVerseCount[CurrentSurah - 1] && CurrentSurah != kLastSurahOfCycle;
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

void TRecitationPlayer::PlayVerseAgain() {
  PrepareVerse(CurrentVerse);
  device_.Play();
  PushHighlight();
  host_.SetPlayGlyph(false);
}

// The silence after a verse is counted in ticks, so it ends on the first tick
// after VersePauseMs. The highlight goes while it lasts.
void TRecitationPlayer::StartRest(TAfterRest then) {
  afterRest_ = then;
  restTicksLeft_ = (settings_.VersePauseMs + kTickMs - 1) / kTickMs;
  if (restTicksLeft_ == 0) {
    EndRest();
    return;
  }
  CurrentSegment = -1;
  PushHighlight();
}

void TRecitationPlayer::EndRest() {
  const TAfterRest then = std::exchange(afterRest_, TAfterRest::None);
  if (then == TAfterRest::Repeat) {
    PlayVerseAgain();
  } else {
    FinishVerse();
  }
}

// Fields 2 and 3: where the verse starts and ends in its file.
void TRecitationPlayer::SetVersePositions(const TStringList& fields) {
  verseEndSet_ = false;
  device_.SetStartPos(StrToInt(fields[1]));
  const std::int32_t end = StrToInt(fields[2]);
  device_.SetEndPos(end);
  VerseEndPosition = end;
  verseEndSet_ = true;
}

// Verses that share a file play without reopening it. A device that is not
// open (its last open failed) is opened again even when the name is the same.
void TRecitationPlayer::OpenIfChanged(const std::string& relativeName) {
  if (device_.FileName() == AppFolder + relativeName && device_.Mode() != TMPModes::mpNotReady) return;
  const std::string fileName = ResolveAudioPath(AppFolder, relativeName);
  device_.Close();
  device_.SetFileName(fileName);
  device_.Open();
}

void TRecitationPlayer::SetReciterTimer(bool enabled) {
  timerEnabled_ = enabled;
  if (enabled) {
    reciterTimer_.start();
  } else {
    reciterTimer_.stop();
  }
}

// An error ends the step it happened in and is shown; what was done before it
// stays. Messages come after the step, so a message box that runs the event
// loop never finds a step half done.
void TRecitationPlayer::RunStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    if (showMessage_) showMessage_(MessageOf(error));
  }
  ShowButtonStates();
  ReportSilentOutput();
}

// The stop and line buttons take their state once a step is done, so that a
// verse that ends and the next that starts in one tick repaint nothing there.
void TRecitationPlayer::ShowButtonStates() {
  if (!StoreIfChanged(buttonsShowPlaying_, stopEnabled_)) return;
  host_.SetStopEnabled(stopEnabled_);
  host_.SetLineButtonsEnabled(!stopEnabled_);
}

void TRecitationPlayer::ReportSilentOutput() {
  if (silentOutputReported_ || device_.Mode() == TMPModes::mpNotReady || !device_.SilentOutput()) return;
  silentOutputReported_ = true;
  if (showMessage_) showMessage_(kSilentOutputMessage);
}

}  // namespace lumaqi
