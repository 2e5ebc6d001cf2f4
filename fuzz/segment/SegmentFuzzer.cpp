// Arbitrary bytes as the segment table Segment.qtx, recited by the real player
// on a media device whose clock the fuzzer moves on. The player must keep its
// segment index inside the verse's segments, open audio files only inside the
// program folder, and report what it cannot play as a message.
#include <QApplication>
#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/audio/MediaDevice.h"
#include "platform/base/StringList.h"
#include "screens/Page.h"
#include "screens/Recitation.h"
#include "screens/ReciteHighlight.h"
#include "text/UnizeTextViewer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t FileLengthMs = 6000;
constexpr std::int32_t TickMs = 500;
constexpr int Ticks = 40;

// A program folder with one link that points out of it, which the player must not follow.
const fs::path& ProgramFolder() {
  static const fs::path folder = [] {
    char pattern[] = "/tmp/lumaqi-fuzz-segment-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    fs::create_directory_symlink("/tmp", fs::path(pattern) / "outside");
    return fs::canonical(pattern);
  }();
  static const bool removedAtExit = std::atexit([] { fs::remove_all(ProgramFolder()); }) == 0;
  (void)removedAtExit;
  return folder;
}

bool Within(const fs::path& path, const fs::path& folder) {
  const fs::path real = fs::weakly_canonical(path);
  auto inner = real.begin();
  for (const fs::path& part : folder) {
    if (inner == real.end() || *inner != part) return false;
    ++inner;
  }
  return true;
}

// Opens any name the player hands it (names with "missing" fail, as an absent
// file does) and plays on a clock the fuzzer moves.
class TClockDevice : public lumaqi::IMediaDevice {
 public:
  void SetTimeFormatMilliseconds() override {}
  const std::string& FileName() const override { return fileName_; }
  void SetFileName(const std::string& fileName) override { fileName_ = fileName; }
  void Open() override {
    if (!Within(fileName_, ProgramFolder())) std::abort();
    mode_ = lumaqi::TMPModes::mpNotReady;
    if (fileName_.find("missing") != std::string::npos) throw lumaqi::Exception("Cannot open " + fileName_);
    mode_ = lumaqi::TMPModes::mpStopped;
    position_ = 0;
  }
  void Close() override { mode_ = lumaqi::TMPModes::mpNotReady; }
  void SetStartPos(std::int32_t ms) override {
    start_ = ms;
    startSet_ = true;
  }
  void SetEndPos(std::int32_t ms) override {
    end_ = ms;
    endSet_ = true;
  }
  void Play() override {
    if (mode_ == lumaqi::TMPModes::mpNotReady) return;
    if (startSet_) position_ = std::clamp(start_, 0, FileLengthMs);
    playEnd_ = endSet_ ? std::clamp(end_, 0, FileLengthMs) : FileLengthMs;
    startSet_ = endSet_ = false;
    mode_ = lumaqi::TMPModes::mpPlaying;
  }
  void MovePlayEnd(std::int32_t ms) override {
    if (mode_ == lumaqi::TMPModes::mpPlaying) playEnd_ = std::clamp(ms, 0, FileLengthMs);
  }
  void Pause() override {
    if (mode_ == lumaqi::TMPModes::mpPlaying) mode_ = lumaqi::TMPModes::mpPaused;
  }
  void Stop() override {
    if (mode_ != lumaqi::TMPModes::mpNotReady) mode_ = lumaqi::TMPModes::mpStopped;
  }
  std::int32_t Position() const override { return position_; }
  lumaqi::TMPModes Mode() const override { return mode_; }
  bool Notify() const override { return notify_; }
  void SetNotify(bool notify) override { notify_ = notify; }
  bool SilentOutput() const override { return false; }
  // The clock runs as the fuzzer moves it, at any speed the player asks for.
  void SetSpeed(double speed) override { speed_ = speed; }
  double Speed() const override { return speed_; }
  void SetVolume(double volume) override { volume_ = volume; }
  double Volume() const override { return volume_; }

  // One tick of the clock, many of the player's steps at once, so that a step
  // passes several segments; a play that reaches its end stops and notifies.
  void Advance() {
    if (mode_ != lumaqi::TMPModes::mpPlaying) return;
    position_ = std::min(position_ + TickMs, playEnd_);
    if (position_ < playEnd_) return;
    mode_ = lumaqi::TMPModes::mpStopped;
    lumaqi::Fire(OnNotify);
  }

 private:
  std::string fileName_;
  double volume_ = 1.0;
  std::int32_t start_ = 0, end_ = 0, playEnd_ = 0, position_ = 0;
  bool startSet_ = false, endSet_ = false, notify_ = false;
  lumaqi::TMPModes mode_ = lumaqi::TMPModes::mpNotReady;
  double speed_ = 1.0;
};

// Walks the reading order and marks the recited words in a real viewer.
class TViewerPage : public lumaqi::TPage {
 public:
  TViewerPage() {
    viewer_.SetAutoSize(false);
    viewer_.SetWordWrap(true);
    viewer_.resize(120, 60);
    viewer_.SetMaxRow(2);
    viewer_.SetCaption(u"\uE101\uE102 \uE103 \uE21B \uE104\uE105 \uE106 \uE107 \uE21C \uE108 (1)");
  }
  void PrevLine() override {}
  void NextLine() override {}
  void PrevSurah() override {}
  void NextSurah() override {}
  void GoToVerse(int, bool) override {}
  void ChooseSurah() override {}
  void AdvanceVerse() override {
    lumaqi::CurrentVerse = (lumaqi::CurrentVerse + 1) % lumaqi::CarriedVerseCount;
    lumaqi::CurrentSurah = lumaqi::SurahOfVerse(lumaqi::CurrentVerse);
  }
  void ShowReciteHighlight(int, const lumaqi::TAyatReciteSegment& segments, int k) override {
    if (k < -1 || k >= int(segments.size())) std::abort();
    lumaqi::MarkRecitedSegment(viewer_, 0, segments, k);
    if (const lumaqi::ReciteSegment* segment = lumaqi::SegmentAt(segments, k))
      lumaqi::EnsureRecitedWordsVisible(viewer_, 0, segment->FirstWord, segment->LastWord);
  }

 private:
  lumaqi::TUnizeTextViewer viewer_;
};

class TQuietHost : public lumaqi::TRecitationHost {
 public:
  explicit TQuietHost(lumaqi::TPage& page) : page_(page) {}
  lumaqi::TPage* PageOnShow() const override { return &page_; }
  void SetViewersSelectable(bool) override {}
  void ClearViewerSelections() override {}
  void SetPlayGlyph(bool) override {}
  void SetStopEnabled(bool) override {}
  void SetLineButtonsEnabled(bool) override {}

 private:
  lumaqi::TPage& page_;
};

// Every carried verse gets a line: the input's lines over and over.
void InstallTable(const std::uint8_t* data, std::size_t size) {
  lumaqi::TStringList lines;
  lines.LoadFromBytes({data, size});
  std::string table;
  for (int verse = 0; verse < lumaqi::CarriedVerseCount && lines.Count() > 0; ++verse)
    table += lines[verse % lines.Count()] + "\n";
  lumaqi::SegmentLines.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
}

void CheckSegmentIndex() {
  if (lumaqi::CurrentSegment < -1 || lumaqi::CurrentSegment >= int(lumaqi::ReciteSegments.size())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(*argc, *argv);
  lumaqi::AppFolder = lumaqi::RecitationFolder = ProgramFolder().string() + "/";
  // Qt keeps the font engines a page measures its rows with, and their FreeType
  // faces, for the life of the process: they are loaded once here, outside the
  // leak check, so that a run leaking anything of its own still shows.
  __lsan_disable();
  { TViewerPage warmUp; }
  __lsan_enable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumaqi;
  InstallTable(data, size);
  // The first byte picks a start among Al-Faatihah's verses and the first of
  // surah 78, so the formula before a new surah is reached too.
  CurrentVerse = size > 0 ? data[0] % 8 : 0;
  CurrentSurah = SurahOfVerse(CurrentVerse);
  ReciteSegments.clear();
  CurrentSegment = -1;
  VerseEndPosition = 0;

  TClockDevice device;
  TViewerPage page;
  TQuietHost host(page);
  TRecitationPlayer player(device, host, [](const std::string& message) {
    if (message.empty()) std::abort();
  });
  device.OnNotify = [&] { player.ReciterNotify(); };
  player.btnPlayClick();
  for (int tick = 0; tick < Ticks; ++tick) {
    CheckSegmentIndex();
    device.Advance();
    player.ReciterTimerTimer();
    if (tick != Ticks / 2) continue;
    player.btnPlayClick();  // pause
    player.btnPlayClick();  // and resume
  }
  CheckSegmentIndex();
  player.btnStopClick();
  if (CurrentSegment != -1) std::abort();
  return 0;
}
