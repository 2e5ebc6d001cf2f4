/*
 * Test helpers for the recitation player. TFakeMediaDevice keeps a map of known file lengths,
 * moves its position only when Advance is called, and queues its notifications until
 * DeliverNotifies runs them. The free functions build a segment table in SegmentLines and derive
 * file lengths from it. RecitationTest wires one player to the fake device, page and host, and
 * drives it by clicking buttons and ticking the clock.
 */
#include "tests/recitation/RecitationFixture.h"

#include <algorithm>
#include <memory>

#include "core/LibStr.h"
#include "core/VerseIndex.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Types.h"
#include "screens/SurahCycle.h"

namespace lumaqi::test {

namespace {

// A folder that need not exist: the fake device opens names, not files.
constexpr const char* kAppFolder = "/lumaqi-recitation-test/";
// Each generated segment is 400 ms long, and each verse is followed by 300 ms of silence.
constexpr std::int32_t kSegmentMs = 400;
constexpr std::int32_t kGapMs = 300;

// Splits one table line at ";" into its fields: file, start, end, then groups of four per segment.
TStringList Fields(const std::string& line) {
  TStringList fields;
  SplitString(line, ";", fields);
  return fields;
}

}  // namespace

void TFakeMediaDevice::Advance(std::int32_t ms) {
  if (mode_ != TMPModes::mpPlaying) return;
  // With overrunsEnd set, the play runs on to the end of the file, so the player can only see the
  // verse end from the position.
  const std::int32_t end = overrunsEnd ? *length_ : playEnd_;
  // The file's milliseconds move at the speed; the fraction of one is kept for the next step.
  const double moved = ms * speed_ + moveCarry_;
  // At a speed of 1.5, a 25 ms tick moves 37.5 ms: 37 are applied now and 0.5 carries to the next
  // tick.
  const auto whole = static_cast<std::int32_t>(moved);
  moveCarry_ = moved - whole;
  position_ = std::min(position_ + whole, end);
  // Reaching the end stops the play as the real device does, and EndPlay may post the play's
  // notification.
  if (position_ < end) return;
  EndPlay();
  mode_ = TMPModes::mpStopped;
}

void TFakeMediaDevice::DeliverNotifies() {
  while (pendingNotifies_ > 0) {
    --pendingNotifies_;
    Fire(OnNotify);
  }
}

void TFakeMediaDevice::Open() {
  // Close runs before the lookup, so a failed open leaves the device not ready with no length.
  // opens_ still counts the failed attempt.
  Close();
  ++opens_;
  // Runs before the file is looked up, so player calls made here happen while the device is still
  // closed.
  if (duringOpen) duringOpen();
  const auto file = files_.find(fileName_);
  if (file == files_.end()) throw Exception("Cannot open the audio file " + fileName_ + ": the file is missing");
  length_ = file->second;
  position_ = 0;
  mode_ = TMPModes::mpStopped;
}

void TFakeMediaDevice::Close() {
  EndPlay();
  mode_ = TMPModes::mpNotReady;
  length_.reset();
}

void TFakeMediaDevice::Play() {
  if (!length_) throw Exception("Cannot play: the audio file " + fileName_ + " is not open.");
  EndPlay();
  const TPlayRange range = TakePlayRange();
  plays_.push_back({fileName_, range.start, range.end, 0});
  // A missing end means the end of the file. Example: end 3000 in a 2500 ms file clamps to 2500.
  playEnd_ = std::clamp(range.end.value_or(*length_), 0, *length_);
  // With no start the play resumes from the current position, and it never begins past its end.
  position_ = std::min(range.start.value_or(position_), playEnd_);
  plays_.back().from = position_;
  moveCarry_ = 0;
  mode_ = TMPModes::mpPlaying;
}

// Ignored unless a play is running.
void TFakeMediaDevice::MovePlayEnd(std::int32_t ms) {
  if (mode_ == TMPModes::mpPlaying) playEnd_ = std::clamp(ms, 0, *length_);
}

void TFakeMediaDevice::Pause() {
  ++pauses_;
  TCustomMediaDevice::Pause();
}

void TFakeMediaDevice::Stop() {
  ++stops_;
  TCustomMediaDevice::Stop();
}

void TFakePage::AdvanceVerse() {
  ++advances;
  // SurahVerseCount is indexed by surah minus one. After the last verse of a surah, the page moves
  // to verse 1 of the next surah in the cycle.
  if (VerseInSurah(CurrentVerse) < SurahVerseCount[CurrentSurah - 1]) {
    ++CurrentVerse;
    return;
  }
  GoTo(NextSurahInCycle(CurrentSurah), 1);
}

void TFakePage::GoToVerse(int verse, bool) { GoTo(SurahOfVerse(verse), VerseInSurah(verse)); }

TMemorizationSettings RepeatAndPause(int verseRepeat, int versePauseMs) {
  TMemorizationSettings settings;
  settings.VerseRepeat = verseRepeat;
  settings.VersePauseMs = versePauseMs;
  return settings;
}

void GoTo(int surah, int verseNumber) {
  CurrentSurah = surah;
  // Verse numbers count from 1 and the table from 0. Example: surah 80, verse 2 gives
  // SurahFirstVerse[79] + 1.
  CurrentVerse = SurahFirstVerse[surah - 1] + verseNumber - 1;
}

// Example: ("a", 1800, 3) gives "a;1800;3000;0;1;1800;2200;2;3;2200;2600;4;5;2600;3000".
std::string VerseLine(const std::string& fileName, std::int32_t start, int segments) {
  std::string line = fileName + ";" + std::to_string(start) + ";" + std::to_string(start + segments * kSegmentMs);
  for (int k = 0; k < segments; ++k) {
    const std::int32_t from = start + k * kSegmentMs;
    line += ";" + std::to_string(2 * k) + ";" + std::to_string(2 * k + 1) + ";" + std::to_string(from) + ";" +
            std::to_string(from + kSegmentMs);
  }
  return line;
}

void InstallGeneratedTable() {
  SegmentLines.Clear();
  for (int verse = 0; verse < CarriedVerseCount; ++verse) {
    const int surah = SurahOfVerse(verse);
    const int number = VerseInSurah(verse);
    // Verse numbers 1, 2, 3 get 2, 3, 1 segments. Verse n starts at 300 + (n - 1) * 1500, so verse
    // 2 starts at 1800.
    const int segments = 1 + number % 3;
    const std::int32_t start = kGapMs + (number - 1) * (3 * kSegmentMs + kGapMs);
    SegmentLines.Add(VerseLine("audio/" + ZeroPadded(surah, 3) + ".mp3", start, segments));
  }
}

void SetSegmentLine(int verse, const std::string& line) {
  TStringList lines;
  // The whole list is rebuilt; an index outside it leaves every line unchanged.
  for (int i = 0; i < SegmentLines.Count(); ++i) lines.Add(i == verse ? line : SegmentLines[i]);
  SegmentLines = lines;
}

std::map<std::string, std::int32_t> FileLengths() {
  std::map<std::string, std::int32_t> lengths;
  for (const std::string& line : SegmentLines) {
    const TStringList fields = Fields(line);
    if (fields.Count() < 3) continue;
    // Keys carry AppFolder, so it must be set first. The map's default 0 is raised to each line's
    // end plus 300, and lines under three fields are skipped.
    std::int32_t& length = lengths[AppFolder + fields[0]];
    length = std::max(length, StrToInt(fields[2]) + kGapMs);
  }
  return lengths;
}

void RecitationTest::Reset() {
  // The player refers to the device and host, so it is destroyed before they are replaced.
  player_.reset();
  device_ = TFakeMediaDevice();
  page_ = TFakePage();
  host_ = TFakeRecitationHost();
  messages_.clear();
  clockMs_ = 0;
  AppFolder = RecitationFolder = kAppFolder;
  InstallGeneratedTable();
  GoTo(1, 1);
  ReciteSegments.clear();
  CurrentSegment = -1;
  VerseEndPosition = 0;
  host_.page = &page_;
  device_.SetNotify(true);
  // Must follow host_.page, and AddTableFiles must follow AppFolder and the table.
  UseSettings({});
  AddTableFiles();
}

void RecitationTest::TearDown() {
  player_.reset();
  SegmentLines.Clear();
  AppFolder.clear();
  RecitationFolder.clear();
  RecitationName.clear();
  ArchiveRecitedVerses.clear();
  LanguageStrings.Clear();
}

void RecitationTest::UseSettings(TMemorizationSettings settings) {
  player_ = std::make_unique<TRecitationPlayer>(
      device_, host_, [this](const std::string& text) { messages_.push_back(text); }, settings,
      [this] { return clockMs_; });
  // The callback reads player_ when it fires, so it always reaches the latest player.
  device_.OnNotify = [this] { player_->ReciterNotify(); };
}

void RecitationTest::AddTableFiles() {
  for (const auto& [name, length] : FileLengths()) device_.AddFile(name, length);
}

void RecitationTest::Play() {
  player_->btnPlayClick();
  device_.DeliverNotifies();
}

void RecitationTest::Stop() {
  player_->btnStopClick();
  device_.DeliverNotifies();
}

void RecitationTest::Tick(std::int32_t ms) {
  clockMs_ += ms;
  // Notifications are delivered before the timer step so that the player learns a play has ended
  // first. They are delivered again after it, for any the step posted.
  device_.Advance(ms);
  device_.DeliverNotifies();
  if (player_->ReciterTimerEnabled()) player_->ReciterTimerTimer();
  device_.DeliverNotifies();
}

// -2 tells "never asked" apart from -1, which means no segment is shown.
int RecitationTest::LastHighlight() const { return page_.highlights.empty() ? -2 : page_.highlights.back().k; }

std::vector<std::string> RecitationTest::PlayedStarts() const {
  std::vector<std::string> starts;
  for (const TFakeMediaDevice::PlayCall& play : device_.Plays()) {
    const std::string name = play.fileName.substr(AppFolder.size());
    // "-" marks a play that resumed with no start set.
    starts.push_back(name + "@" + (play.start ? std::to_string(*play.start) : "-"));
  }
  return starts;
}

}  // namespace lumaqi::test
