// The recitation in the real main window over the default data: the words of
// the segment being recited are marked on the page on show, a page switch keeps
// playing and moves the highlight, pause and stop leave the pages as they say.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/UGlobal.h"
#include "platform/base/Folders.h"
#include "platform/base/Settings.h"
#include "screens/AppWindows.h"
#include "screens/MessageBox.h"
#include "screens/ReciteHighlight.h"
#include "tools/lumaqi-shot/ShotDriver.h"

namespace lumaqi {
namespace {

std::string BinFolder() {
  const char* folder = std::getenv("LUMAQI_BIN_DIR");
  return IncludeTrailingPathDelimiter(folder != nullptr ? folder : ".");
}

std::vector<int> MarkedWords(const TUnizeTextViewer& viewer) {
  std::vector<int> marked;
  const std::vector<bool>& flags = viewer.TextLayout.WordSelected;
  for (std::size_t w = 0; w < flags.size(); ++w)
    if (flags[w]) marked.push_back(static_cast<int>(w));
  return marked;
}

// The words of the segment being recited in a viewer that holds its verse alone.
std::vector<int> SegmentWords(const TUnizeTextViewer& viewer) {
  std::vector<int> words;
  const ReciteSegment* segment = SegmentAt(ReciteSegments, CurrentSegment);
  if (segment == nullptr) return words;
  for (int n = segment->FirstWord; n <= segment->LastWord; ++n) words.push_back(RecitedWordIndex(viewer, 0, n));
  return words;
}

// The segment the position lies in: the first that has not ended, or the last.
int SegmentAtPosition(std::int32_t position) {
  for (std::size_t k = 0; k < ReciteSegments.size(); ++k) {
    if (position <= ReciteSegments[k].EndPos) return static_cast<int>(k);
  }
  return static_cast<int>(ReciteSegments.size()) - 1;
}

// The audio runs on while the test looks: the segment shown is the one of a
// position at most kLagMs before the device's.
void ExpectSegmentInStepWith(std::int32_t position) {
  constexpr std::int32_t kLagMs = 100;
  EXPECT_GE(CurrentSegment, SegmentAtPosition(position - kLagMs)) << "at " << position;
  EXPECT_LE(CurrentSegment, SegmentAtPosition(position)) << "at " << position;
}

// How many words the segment being recited names.
std::size_t RecitedWordCount() {
  const ReciteSegment* segment = SegmentAt(ReciteSegments, CurrentSegment);
  return segment == nullptr ? 0 : static_cast<std::size_t>(segment->LastWord - segment->FirstWord + 1);
}

class RecitationWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(userData_.isValid());
    InitializeDataStore(BinFolder(), IncludeTrailingPathDelimiter(userData_.path().toStdString()),
                        ReadArchivePassword(BinFolder()));
    SetMessageSink([this](const std::string& text) { messages_.push_back(text); });
    windows_ = std::make_unique<TAppWindows>();
    windows_->FormAppMain().show();
  }
  void TearDown() override {
    windows_.reset();
    SetMessageSink({});
    FinalizeDataStore();
  }

  void Run(const std::vector<std::string>& steps) {
    std::ostringstream out;
    TShotDriver driver(windows_->FormAppMain(), out);
    driver.Run(ParseShotSteps(steps));
  }

  TFormAppMain& Main() { return windows_->FormAppMain(); }
  // The translation page's viewer that shows the Arabic text of the verse.
  const TUnizeTextViewer& CompareArabicViewer() {
    TFormCompare& compare = *windows_->FormCompare();
    return RightTextKind == TextKindQuran ? *compare.pnlRight : *compare.pnlLeft;
  }

  QTemporaryDir userData_;
  std::vector<std::string> messages_;
  std::unique_ptr<TAppWindows> windows_;
};

TEST_F(RecitationWindowTest, TheRecitedWordsAreMarkedOnThePageOnShowAcrossPageSwitches) {
  ASSERT_NE(windows_->FormQuran(), nullptr);
  ASSERT_NE(windows_->FormCompare(), nullptr);
  const TUnizeTextViewer& panelAyat = windows_->FormQuran()->PanelAyat;

  Run({"Enter", "wait:1200"});
  ASSERT_TRUE(Main().IsPlaying());
  ASSERT_GE(CurrentSegment, 0);
  EXPECT_EQ(MarkedWords(panelAyat).size(), RecitedWordCount());
  ExpectSegmentInStepWith(Main().Reciter.Position());

  Run({"Space", "wait:700"});
  EXPECT_TRUE(Main().IsPlaying());
  EXPECT_FALSE(Main().Recitation().IsPaused());
  ASSERT_TRUE(Main().CompareShowing());
  // Inside Al-Faatihah's file the recitation flows from verse to verse, so a
  // segment is always being recited.
  ASSERT_GE(CurrentSegment, 0);
  EXPECT_FALSE(MarkedWords(CompareArabicViewer()).empty());
  EXPECT_EQ(MarkedWords(CompareArabicViewer()), SegmentWords(CompareArabicViewer()));
  ExpectSegmentInStepWith(Main().Reciter.Position());

  // Paused, the highlight stays; switching back shows it on the Arabic page.
  Run({"Shift+Enter", "Space"});
  EXPECT_TRUE(Main().Recitation().IsPaused());
  ASSERT_TRUE(Main().QuranShowing());
  ASSERT_GE(CurrentSegment, 0);
  EXPECT_EQ(MarkedWords(panelAyat).size(), RecitedWordCount());

  Run({"Enter"});
  EXPECT_FALSE(Main().IsPlaying());
  EXPECT_TRUE(MarkedWords(panelAyat).empty());
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace lumaqi
