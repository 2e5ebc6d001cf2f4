#include "core/ProgressStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/ScopedEnvironment.h"

namespace lumaqi {
namespace {

constexpr int kFaatihah = 1;
constexpr int kNaba = 78;
// Verse indices of An-Naba' 78:1..40 and Al-Faatihah 1:1..7.
constexpr TVerseRange kNabaAll{7, 46};
constexpr TVerseRange kFaatihahAll{0, 6};

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Days are counted in the local calendar of a zone seven hours east of UTC, so
// a test that confused UTC days with local ones would fail.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() : zone_("TZ", "WIB-7") { ::tzset(); }
  ~ProgressTest() override {
    for (const std::string& folder : folders_) std::filesystem::remove_all(folder);
    ::tzset();
  }

  std::string NewFolder() {
    char pattern[] = "/tmp/lumaqi-progress-XXXXXX";
    folders_.push_back(std::string(mkdtemp(pattern)) + "/");
    return folders_.back();
  }

  // Noon, local time, of a day after 2026-01-01.
  static std::time_t Noon(int dayAfter) {
    return static_cast<std::time_t>(DayOf(2026, 1, 1) + dayAfter) * 86400 + 5 * 3600;
  }

  test::TScopedEnvironment zone_;
  std::vector<std::string> folders_;
  std::string folder_ = NewFolder();
  std::time_t now_ = Noon(0);
  TClock clock_ = [this] { return now_; };
};

TEST_F(ProgressTest, MarkingTogglesAndTheSameMarkAgainUndoesIt) {
  TProgress progress;
  EXPECT_TRUE(progress.ToggleMemorized(7, 11));  // 78:1-5
  EXPECT_EQ(progress.MemorizedInSurah(kNaba), 5);
  EXPECT_TRUE(progress.ToggleMemorized(9, 13));  // 78:3-7, partly marked: all of it is marked
  EXPECT_EQ(progress.MemorizedInSurah(kNaba), 7);
  EXPECT_FALSE(progress.ToggleMemorized(9, 13));  // the same again unmarks 78:3-7
  EXPECT_EQ(progress.MemorizedInSurah(kNaba), 2);
  EXPECT_TRUE(progress.ToggleMemorized(6, 6));  // 1:7, the verse before An-Naba'
  EXPECT_EQ(progress.MemorizedInSurah(kFaatihah), 1);
  EXPECT_EQ(progress.MemorizedInSurah(79), 0);
  EXPECT_EQ(progress.MemorizedInSurah(2), 0);  // not carried
  EXPECT_EQ(progress.MemorizedCount(), 3);
  EXPECT_TRUE(progress.ToggleMemorized(CarriedVerseCount - 1, CarriedVerseCount - 1));  // 114:6, the last
  EXPECT_EQ(progress.MemorizedInSurah(114), 1);

  // Runs stop at a surah's end: 1:7 and 78:1-2 are written as two runs.
  const std::string text = progress.ToText();
  EXPECT_NE(text.find("memorized 1:7\nmemorized 78:1-2\n"), std::string::npos) << text;
  EXPECT_EQ(TProgress::FromText(text), progress);
}

// An-Naba' reviewed on every day it falls due over 60 days; the due days were
// worked out by hand from the ladder 1, 3, 7, 16, 35 days. Al-Faatihah, answered
// once and then left, stays due and comes first in the list as the longest overdue.
TEST_F(ProgressTest, SixtyDaysOfAnswersFollowTheLadder) {
  struct Review {
    int day;
    TAnswer answer;
    int nextDue;
  };
  const Review reviews[] = {
      {0, TAnswer::Good, 1},     {1, TAnswer::Good, 4},    {4, TAnswer::Good, 11},  {11, TAnswer::Hard, 18},
      {18, TAnswer::Good, 34},   {34, TAnswer::Forgot, 35}, {35, TAnswer::Hard, 36}, {36, TAnswer::Good, 39},
      {39, TAnswer::Good, 46},   {46, TAnswer::Good, 62},
  };
  {
    TProgressStore store(folder_, clock_);
    ASSERT_EQ(store.Load(), "");
    store.Answer(kFaatihahAll, "-", TAnswer::Hard);
  }
  std::size_t next = 0;
  int dueOn = -1;
  for (int day = 0; day <= 62; ++day) {
    SCOPED_TRACE(DayText(DayOf(2026, 1, 1) + day));
    now_ = Noon(day);
    TProgressStore store(folder_, clock_);  // a new start each day: everything comes from the file
    ASSERT_EQ(store.Load(), "");
    EXPECT_EQ(store.Progress().IsDue(kNaba, store.Today()), day == dueOn);
    if (next < std::size(reviews) && reviews[next].day == day) {
      store.Answer(TVerseRange{7, 16}, "words", reviews[next].answer);
      dueOn = reviews[next].nextDue;
      EXPECT_EQ(store.Progress().DueDay(*store.Progress().ReviewOf(kNaba), store.Today()) - store.Today(),
                dueOn - day);
      ++next;
    }
    const auto due = store.Progress().Due(store.Today());
    if (day == 0) {
      EXPECT_TRUE(due.empty());
    } else {
      ASSERT_FALSE(due.empty());
      EXPECT_EQ(due.front().Surah, kFaatihah);
    }
  }
  EXPECT_EQ(next, std::size(reviews));
  TProgressStore store(folder_, clock_);
  store.Load();
  const TReviewItem* naba = store.Progress().ReviewOf(kNaba);
  ASSERT_NE(naba, nullptr);
  EXPECT_EQ(naba->Range, (TVerseRange{7, 16}));
  EXPECT_EQ(naba->Mode, "words");
}

TEST_F(ProgressTest, GoodClimbsToTheTopOfTheLadderAndStaysThere) {
  int step = -1;
  std::vector<int> intervals;
  for (int answer = 0; answer < 9; ++answer) {
    step = NextReviewStep(step, TAnswer::Good);
    intervals.push_back(ReviewInterval(step));
  }
  EXPECT_EQ(intervals, (std::vector<int>{1, 3, 7, 16, 35, 80, 180, 180, 180}));
  EXPECT_EQ(ReviewInterval(NextReviewStep(-1, TAnswer::Hard)), 1);  // a first review answered Hard
}

TEST_F(ProgressTest, StreaksCountLocalDaysAcrossMidnightAndBreakOnAMissedDay) {
  TProgressStore store(folder_, clock_);
  store.Load();
  const auto listenAt = [&](int day, int hour, int minute) {
    now_ = Noon(day) + (hour - 12) * 3600 + minute * 60;
    store.AddListening(60);
  };
  listenAt(0, 10, 0);
  listenAt(2, 9, 0);   // day 1 missed
  listenAt(3, 23, 59);
  listenAt(4, 0, 1);   // two minutes later, but another day
  now_ = Noon(4);
  EXPECT_EQ(store.Progress().Streak(store.Today()), 3);  // days 2, 3 and 4
  now_ = Noon(5);
  EXPECT_EQ(store.Progress().Streak(store.Today()), 3);  // nothing yet today: the streak up to yesterday holds
  now_ = Noon(6);
  EXPECT_EQ(store.Progress().Streak(store.Today()), 0);
  now_ = Noon(5);
  store.Answer(kFaatihahAll, "-", TAnswer::Good);  // a review counts as a day too
  EXPECT_EQ(store.Progress().Streak(store.Today()), 4);

  const auto week = store.Progress().LastDays(7, store.Today());
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week.front().Day, store.Today() - 6);
  const int listened[] = {0, 60, 0, 60, 60, 60, 0};  // days -1 .. 5
  for (std::size_t i = 0; i < week.size(); ++i) EXPECT_EQ(week[i].SecondsListened, listened[i]) << i;
  EXPECT_EQ(week.back().VersesReviewed, 7);
}

// A clock set back leaves records dated after "today": they are kept and count as today.
TEST_F(ProgressTest, RecordsFromAClockSetBackCountAsToday) {
  TProgressStore store(folder_, clock_);
  store.Load();
  now_ = Noon(10);
  store.AddListening(120);
  store.Answer(kNabaAll, "-", TAnswer::Good);
  now_ = Noon(8);
  store.AddListening(30);
  const TProgress& progress = store.Progress();
  EXPECT_EQ(progress.LastDays(1, store.Today()).front().SecondsListened, 150);
  EXPECT_EQ(progress.LastDays(1, store.Today()).front().VersesReviewed, 40);
  EXPECT_EQ(progress.Streak(store.Today()), 1);
  EXPECT_EQ(progress.DueDay(*progress.ReviewOf(kNaba), store.Today()), store.Today() + 1);
  now_ = Noon(12);
  EXPECT_EQ(store.Progress().LastDays(5, store.Today())[2].SecondsListened, 120);  // day 10 is back in its place
  EXPECT_EQ(store.Progress().LastDays(5, store.Today())[0].SecondsListened, 30);
}

// The player killed while it writes: the file still opens with every record
// written before, whatever moment the kill hits.
TEST_F(ProgressTest, AKillDuringAWriteLosesNoEarlierRecord) {
  for (int delayUs : {300, 1500, 4000, 9000}) {
    SCOPED_TRACE(delayUs);
    // Each kill starts from one review and no marks, so the marks left form one run.
    std::filesystem::remove_all(folder_);
    {
      TProgressStore store(folder_, clock_);
      store.Load();
      store.Answer(kNabaAll, "-", TAnswer::Good);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TProgressStore store(folder_, clock_);
      if (!store.Load().empty()) ::_exit(3);
      // Marks one verse after the other, unmarking from the start once all are marked.
      for (int verse = 0;; verse = (verse + 1) % CarriedVerseCount) store.ToggleMemorized(verse, verse);
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    TProgressStore store(folder_, clock_);
    ASSERT_EQ(store.Load(), "");
    ASSERT_NE(store.Progress().ReviewOf(kNaba), nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);  // a half-written file is cleared away
    // The marks written are an unbroken run: nothing in the middle went missing.
    int changes = 0;
    for (int verse = 1; verse < CarriedVerseCount; ++verse) {
      changes += store.Progress().IsMemorized(verse) != store.Progress().IsMemorized(verse - 1) ? 1 : 0;
    }
    EXPECT_LE(changes, 2);
  }
}

TEST_F(ProgressTest, AnUnreadableFileIsKeptAsideAndReportedOnce) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"garbage", "\x7f" "ELF\x02\x01"},
      {"a newer format", "Lumaqi progress 2\nstreak-goal 5\n"},
      {"a verse past the surah's end", "Lumaqi progress 1\nmemorized 78:1-41\n"},
      {"a day that does not exist", "Lumaqi progress 1\nday 2026-02-30 listened=5 reviewed=0\n"},
      {"a review of another surah's verses", "Lumaqi progress 1\nreview 79 step=0 last=2026-01-01 range=78:1 mode=-\n"},
      {"a line cut short", "Lumaqi progress 1\nmemorized 78:1\nday 2026-01-0"},
  };
  now_ = Noon(0) + 3723;  // 13:02:03
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = NewFolder();
    std::ofstream(folder + "Progress.txt", std::ios::binary) << c.text;
    TProgressStore store(folder, clock_);
    const std::string message = store.Load();
    const std::string aside = folder + "Progress.txt.damaged-2026-01-01-130203";
    EXPECT_NE(message.find(aside), std::string::npos) << message;
    EXPECT_EQ(ReadAll(aside), c.text);
    EXPECT_EQ(store.Progress(), TProgress());

    store.ToggleMemorized(7, 7);
    EXPECT_EQ(ReadAll(aside), c.text);
    EXPECT_EQ(store.Load(), "");  // the new file reads back, nothing to report again
    EXPECT_TRUE(store.Progress().IsMemorized(7));
  }
  // A second damaged file in the same second does not replace the first one kept.
  const std::string folder = NewFolder();
  for (const char* text : {"first", "second"}) {
    std::ofstream(folder + "Progress.txt", std::ios::binary) << text;
    TProgressStore(folder, clock_).Load();
  }
  EXPECT_EQ(ReadAll(folder + "Progress.txt.damaged-2026-01-01-130203"), "first");
  EXPECT_EQ(ReadAll(folder + "Progress.txt.damaged-2026-01-01-130203-2"), "second");
}

}  // namespace
}  // namespace lumaqi
