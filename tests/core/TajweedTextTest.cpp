/*
 * Tests the tajweed line parser: a line is split at blanks into words, each written as spans, a
 * slash, then one rule per cluster. Rule names are also checked to convert both ways, and bad
 * input must throw with a message that says what is wrong.
 */
#include "core/TajweedText.h"

#include <gtest/gtest.h>

#include "platform/base/Types.h"

namespace lumaqi {
namespace {

using R = TTajweedRule;

TEST(TajweedText, ReadsSpansAndClusterRulesOfEachWord) {
  // Two words. The first has no spans and three clusters; the second has three "start-end:rule"
  // spans and six clusters. The trailing CR is accepted.
  const auto words = ParseTajweedLine("/-,-,- 0-1:hamzat_wasl,1-2:lam_shamsiyyah,9-10:madd_2/hamzat_wasl,"
                                      "lam_shamsiyyah,-,-,madd_2,-\r");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_TRUE(words[0].Spans.empty());
  EXPECT_EQ(words[0].Clusters, (std::vector<R>{R::None, R::None, R::None}));
  // A span at 9-10 is accepted even though the word has only six clusters, so span offsets are not
  // checked against the cluster count.
  EXPECT_EQ(words[1].Spans, (std::vector<TTajweedSpan>{{0, 1, R::HamzatWasl}, {1, 2, R::LamShamsiyyah},
                                                        {9, 10, R::Madd2}}));
  EXPECT_EQ(words[1].Clusters,
            (std::vector<R>{R::HamzatWasl, R::LamShamsiyyah, R::None, R::None, R::Madd2, R::None}));
  // An empty line gives no words rather than a single empty one.
  EXPECT_TRUE(ParseTajweedLine("").empty());
}

TEST(TajweedText, EveryRuleNameReadsBack) {
  for (int number = 1; number <= TajweedRuleCount; ++number) {
    const R rule = TajweedRuleAt(number);
    EXPECT_EQ(TajweedRuleNamed(TajweedRuleName(rule)), rule) << number;
  }
  EXPECT_EQ(TajweedRuleNamed("qalqalah"), R::Qalqalah);
  // An unknown name, such as the empty one, gives a result that tests false instead of throwing.
  EXPECT_FALSE(TajweedRuleNamed(""));
}

TEST(TajweedText, MalformedLinesSayWhatIsWrong) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"0-1:hamzat_wasl", "is no word entry"},
      {"0-1:idgham/-", "unknown rule \"idgham\""},
      {"0-1:silent/-,loud", "unknown rule \"loud\""},
      {"3-1:silent/-", "is empty"},
      {"a-1:silent/-", "is no offset"},
      {"0:1-silent/-", "is no span"},
      {"0-1:silent/", "names no cluster"},
      {"/-/-", "is no word entry"},
  };
  for (const auto& c : cases) {
    try {
      // If the parse returns normally, nothing was thrown and the case fails.
      ParseTajweedLine(c.line);
      ADD_FAILURE() << c.line;
    } catch (const Exception& error) {
      // The message is matched as a substring, so the parser may add context around it, such as
      // the line or the entry.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.line << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace lumaqi
