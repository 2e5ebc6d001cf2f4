// When a recitation asks how a test went: only after every verse of the range
// was recited with a hide mode on, once, and the next recitation starts afresh.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "core/ReviewPrompt.h"

namespace lumaqi {
namespace {

// Turns surah and verse number into a carried verse index through SurahFirstVerse.
int Verse(int surah, int number) { return SurahFirstVerse[surah - 1] + number - 1; }

// An-Naba' 78:1 to 78:5, the range every case below recites in.
const TVerseRange kRange{Verse(78, 1), Verse(78, 5)};
constexpr THideMode Off = THideMode::Off;
constexpr THideMode Hint = THideMode::Hint;
constexpr THideMode Hidden = THideMode::Hidden;

// A prompt needs the range recited from its first verse to its last without a break, with every
// verse hidden in some mode.
TEST(ReviewPromptTest, AsksOnlyForARangeRecitedWholeWithAHideModeOn) {
  const struct {
    const char* name;
    std::vector<std::pair<int, THideMode>> recited;  // verse numbers of An-Naba'
    std::optional<THideMode> asked;
  } cases[] = {
      {"whole", {{1, Hint}, {2, Hint}, {3, Hint}, {4, Hint}, {5, Hint}}, Hint},
      {"the mode at the end", {{1, Hint}, {2, Hint}, {3, Hidden}, {4, Hidden}, {5, Hidden}}, Hidden},
      {"twice round", {{1, Hint}, {2, Hint}, {3, Hint}, {4, Hint}, {5, Hint}, {1, Hint}, {2, Hint}}, Hint},
      {"stopped before the end", {{1, Hint}, {2, Hint}, {3, Hint}, {4, Hint}}, std::nullopt},
      {"begun in the middle", {{3, Hint}, {4, Hint}, {5, Hint}}, std::nullopt},
      {"begun in the middle, then round", {{3, Hint}, {4, Hint}, {5, Hint}, {1, Hint}, {2, Hint}, {3, Hint},
                                           {4, Hint}, {5, Hint}}, Hint},
      {"one verse shown", {{1, Hint}, {2, Hint}, {3, Off}, {4, Hint}, {5, Hint}}, std::nullopt},
      {"all shown", {{1, Off}, {2, Off}, {3, Off}, {4, Off}, {5, Off}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TReviewPrompt prompt;
    // Each verse is reported with the range it belongs to and the hide mode it was shown with.
    for (const auto& [number, mode] : c.recited) prompt.VerseRecited(Verse(78, number), kRange, mode);
    // The mode asked about is that of the last verse; in "the mode at the end" the recitation
    // starts in Hint and is asked about as Hidden.
    const auto asked = prompt.RecitationStopped();
    const std::optional<TTestedRange> expected =
        c.asked ? std::optional<TTestedRange>(TTestedRange{kRange, *c.asked}) : std::nullopt;
    EXPECT_EQ(asked, expected);
  }
}

TEST(ReviewPromptTest, AsksOnceAndTheNextRecitationBeginsAfresh) {
  TReviewPrompt prompt;
  for (int number = 1; number <= 5; ++number) prompt.VerseRecited(Verse(78, number), kRange, Hint);
  EXPECT_TRUE(prompt.RecitationStopped());
  // The first call consumed the finished range, so the second has nothing to ask about.
  EXPECT_FALSE(prompt.RecitationStopped());
  prompt.VerseRecited(Verse(78, 5), kRange, Hint);  // the verses of the recitation before do not count
  EXPECT_FALSE(prompt.RecitationStopped());
}

// Reading on through a surah: the last range recited whole is asked about.
TEST(ReviewPromptTest, TheLastRangeRecitedWholeIsAsked) {
  TReviewPrompt prompt;
  const TVerseRange alKawthar{Verse(108, 1), Verse(108, 3)};
  const TVerseRange alKafirun{Verse(109, 1), Verse(109, 6)};
  for (int verse = alKawthar.First; verse <= alKawthar.Last; ++verse) prompt.VerseRecited(verse, alKawthar, Hint);
  for (int verse = alKafirun.First; verse < alKafirun.Last; ++verse) prompt.VerseRecited(verse, alKafirun, Hint);
  // Al-Kafirun stopped one verse short of its end, so the question falls back to Al-Kawthar, the
  // last range recited whole.
  EXPECT_EQ(prompt.RecitationStopped(), (TTestedRange{alKawthar, Hint}));
  for (int verse = alKafirun.First; verse <= alKafirun.Last; ++verse) prompt.VerseRecited(verse, alKafirun, Hidden);
  // Once Al-Kafirun is recited whole, it replaces Al-Kawthar, and its own mode is asked about.
  EXPECT_EQ(prompt.RecitationStopped(), (TTestedRange{alKafirun, Hidden}));
}

}  // namespace
}  // namespace lumaqi
