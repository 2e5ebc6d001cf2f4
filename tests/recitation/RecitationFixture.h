#pragma once
// The recitation player under test: a media device whose clock the test
// advances, a main window that records what the player sets on it, a page
// that walks the reading order and records the highlights it is asked for, and
// segment tables generated to measure.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/UGlobal.h"
#include "platform/audio/MediaDevice.h"
#include "screens/Page.h"
#include "screens/Recitation.h"

namespace lumaqi::test {

// Behaves as the real device does, with the same command protocol: play from
// the start to the end position when they were set since the last play, else
// on from the current position to the end of the file; one notification per
// play, posted, not raised at once.
class TFakeMediaDevice : public TCustomMediaDevice {
 public:
  struct PlayCall {
    std::string fileName;
    std::optional<std::int32_t> start;
    std::optional<std::int32_t> end;
    std::int32_t from = 0;  // where the play began
  };

  // A file the device can open, and its length in ms.
  void AddFile(const std::string& fileName, std::int32_t lengthMs) { files_[fileName] = lengthMs; }
  void RemoveFile(const std::string& fileName) { files_.erase(fileName); }

  // Moves the clock on, and the position by ms times the speed; a running play
  // stops at its end (at the end of the file when overrunsEnd is set).
  void Advance(std::int32_t ms);
  // Raises the posted notifications, as the event loop would.
  void DeliverNotifies();

  const std::vector<PlayCall>& Plays() const { return plays_; }
  int Opens() const { return opens_; }
  int Pauses() const { return pauses_; }
  int Stops() const { return stops_; }
  // Where the running play ends now.
  std::int32_t PlayEnd() const { return playEnd_; }

  void Open() override;
  void Close() override;
  void Play() override;
  void MovePlayEnd(std::int32_t ms) override;
  void Pause() override;
  void Stop() override;
  std::int32_t Position() const override { return position_; }
  bool SilentOutput() const override { return silent; }

  bool silent = false;
  // Runs inside Open, as the event loop does while the real device decodes.
  std::function<void()> duringOpen;
  // A device that misses its end position and plays on: only the position
  // tells that the verse has ended.
  bool overrunsEnd = false;

 protected:
  void HaltOutput() override {}
  void PostNotify() override { ++pendingNotifies_; }

 private:
  std::map<std::string, std::int32_t> files_;
  std::optional<std::int32_t> length_;
  std::int32_t position_ = 0;
  double moveCarry_ = 0;
  std::int32_t playEnd_ = 0;
  int pendingNotifies_ = 0;
  int opens_ = 0;
  int pauses_ = 0;
  int stops_ = 0;
  std::vector<PlayCall> plays_;
};

struct HighlightCall {
  int verse = 0;
  TAyatReciteSegment segments;
  int k = -1;
};

// A page that makes the next verse in reading order current, as both pages do.
class TFakePage : public TPage {
 public:
  void PrevLine() override {}
  void NextLine() override {}
  void PrevSurah() override {}
  void NextSurah() override {}
  void GoToVerse(int verse, bool reload) override;
  void ChooseSurah() override {}
  void AdvanceVerse() override;
  void ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) override {
    highlights.push_back({verse, segments, k});
  }

  std::vector<HighlightCall> highlights;
  int advances = 0;
};

class TFakeRecitationHost : public TRecitationHost {
 public:
  TPage* PageOnShow() const override { return page; }
  void SetViewersSelectable(bool value) override { selectable = value; }
  void ClearViewerSelections() override { ++selectionClears; }
  void SetPlayGlyph(bool showPlay) override { playGlyph = showPlay; }
  void SetStopEnabled(bool enabled) override {
    stopEnabled = enabled;
    if (!enabled && stopped) stopped();
  }
  void SetLineButtonsEnabled(bool enabled) override { lineButtonsEnabled = enabled; }
  void RecitedVerseChanged() override { versesReported.push_back(CurrentVerse); }
  void RecitationMoved() override {
    if (moved) moved();
  }
  void VerseRecited(int verse) override { versesRecited.push_back(verse); }

  TPage* page = nullptr;
  std::function<void()> moved;
  std::function<void()> stopped;
  std::vector<int> versesReported;
  std::vector<int> versesRecited;
  bool selectable = true;
  int selectionClears = 0;
  bool playGlyph = true;
  bool stopEnabled = false;
  bool lineButtonsEnabled = true;
};

// The memorization settings with VerseRepeat and VersePauseMs set, the rest at their defaults.
TMemorizationSettings RepeatAndPause(int verseRepeat, int versePauseMs);

// Makes (surah, verse number) current, as a page does.
void GoTo(int surah, int verseNumber);

// The timing of one generated verse: `segments` segments of 400 ms, two words each.
std::string VerseLine(const std::string& fileName, std::int32_t start, int segments);

// A generated segment table of every carried verse, one file per surah
// ("audio/NNN.mp3"), verses 1 to 3 segments long; installs it as SegmentLines.
void InstallGeneratedTable();

// Sets line `verse` of SegmentLines (the table must be installed).
void SetSegmentLine(int verse, const std::string& line);

// The file lengths the lines of SegmentLines imply (each file ends 300 ms after
// its last verse), with AppFolder in front of the names.
std::map<std::string, std::int32_t> FileLengths();

// The player on the fake device, host and page, in the state the main window
// creates: continuous mode, the device asked for a notification. The player's
// clock and the device's move together.
class RecitationTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override;

  // A fresh player, device, page and host over a fresh generated table at surah 1, verse 1.
  void Reset();

  // Rebuilds the player with other settings.
  void UseSettings(TMemorizationSettings settings);
  // The device knows every file of the installed table.
  void AddTableFiles();

  void Play();
  void Stop();
  // ms of audio and of the clock, then the player's step when its timer runs.
  void Tick(std::int32_t ms = kReciteStepMs);
  // Steps until the predicate holds; fails after maxTicks.
  template <class Predicate>
  void TickUntil(Predicate done, int maxTicks = 20000) {
    for (int i = 0; i < maxTicks && !done(); ++i) Tick();
    ASSERT_TRUE(done()) << "not reached in " << maxTicks << " ticks";
  }
  // The recited segment the page was last asked to show; -2 when none was asked.
  int LastHighlight() const;
  // The start positions of the plays so far, each with its file's name.
  std::vector<std::string> PlayedStarts() const;

  TFakeMediaDevice device_;
  TFakePage page_;
  TFakeRecitationHost host_;
  std::vector<std::string> messages_;
  std::int64_t clockMs_ = 0;
  std::unique_ptr<TRecitationPlayer> player_;
};

}  // namespace lumaqi::test
