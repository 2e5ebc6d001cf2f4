#include "core/SurahText.h"

#include <gtest/gtest.h>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/Types.h"
#include "text/UnizeText.h"

namespace lumaqi {
namespace {

std::u16string Wide(const std::string& s) { return {s.begin(), s.end()}; }

// Words of Al-Faatihah's verses without their marks, as in the carried text.
constexpr int FaatihahWords[] = {4, 4, 2, 3, 4, 3, 5};

// Fills QuranLines with a verse per index whose words name it: "s.n.1 s.n.2 ...".
class SurahText : public ::testing::Test {
 protected:
  void SetUp() override {
    FinalizeDataStore();
    for (int v = 0; v < CarriedVerseCount; ++v) {
      const int surah = SurahOfVerse(v);
      const int verse = VerseInSurah(v);
      const int words = surah == 1 ? FaatihahWords[verse - 1] : verse % 3 + 1;
      std::string line;
      for (int w = 1; w <= words; ++w) line += (w > 1 ? " " : "") + Word(surah, verse, w);
      QuranLines.Add(Wide(line));
    }
  }
  void TearDown() override { FinalizeDataStore(); }

  static std::string Word(int surah, int verse, int word) {
    return std::to_string(surah) + "." + std::to_string(verse) + "." + std::to_string(word);
  }

  // Each verse's offset must point at that verse's first word in the composed text.
  static void ExpectOffsetsPointAtFirstWords(int surah, const std::vector<std::int32_t>& offsets,
                                             const std::u16string& text) {
    std::vector<std::u16string> words;
    SplitWords(words, text);
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(SurahVerseCount[surah - 1]));
    for (std::size_t k = 0; k < offsets.size(); ++k) {
      ASSERT_LT(static_cast<std::size_t>(offsets[k]), words.size());
      EXPECT_EQ(words[offsets[k]], Wide(Word(surah, int(k) + 1, 1))) << "surah " << surah << " verse " << k + 1;
    }
  }
};

TEST_F(SurahText, FaatihahHasItsFixedLayout) {
  std::vector<std::int32_t> offsets;
  std::u16string text;
  ComposeSurahText(1, offsets, text);
  const char16_t separators[] = {u'\r', u' ', u' ', u'\r', u' ', u'\r'};
  std::u16string expected;
  for (int verse = 1; verse <= 7; ++verse) {
    expected += QuranLines[verse - 1] + u" " + VerseNumberMark(verse);
    if (verse < 7) expected += separators[verse - 1];
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 5, 10, 13, 17, 22, 26}));
  ExpectOffsetsPointAtFirstWords(1, offsets, text);
}

TEST_F(SurahText, OtherSurahsOpenWithTheBasmalah) {
  std::vector<std::int32_t> offsets{99};
  std::u16string text = u"stale";
  ComposeSurahText(78, offsets, text);
  EXPECT_EQ(text.substr(0, QuranLines[0].size() + 1), QuranLines[0] + u"\r");
  ASSERT_EQ(offsets.size(), 40u);
  EXPECT_EQ(offsets[0], 4);
  ExpectOffsetsPointAtFirstWords(78, offsets, text);
  // Every verse line ends with its mark and a blank.
  for (int verse = 1; verse <= 40; ++verse) {
    EXPECT_NE(text.find(QuranLines[SurahFirstVerse[77] + verse - 1] + u" " + VerseNumberMark(verse) + u" "),
              std::u16string::npos)
        << verse;
  }
  EXPECT_EQ(text.back(), u' ');
}

TEST_F(SurahText, EveryCarriedSurahHasConsistentOffsets) {
  for (int surah = 78; surah <= SurahCount; ++surah) {
    std::vector<std::int32_t> offsets;
    std::u16string text;
    ComposeSurahText(surah, offsets, text);
    ExpectOffsetsPointAtFirstWords(surah, offsets, text);
  }
}

TEST_F(SurahText, SurahsNotCarriedAreRefused) {
  std::vector<std::int32_t> offsets;
  std::u16string text;
  for (int surah : {0, 2, 9, 77, 115}) EXPECT_THROW(ComposeSurahText(surah, offsets, text), Exception) << surah;
}

// The timing numbers the words and the number mark; a sign standing alone at or
// above U+E21B has no number, the same character inside a word does not matter.
TEST(RecitedWordCount, CountsWordsAndTheMarkWithoutLoneSigns) {
  struct Case {
    std::u16string text;
    int count;
  };
  const Case cases[] = {
      {u"a b c", 4},
      {u"a \uE21B b", 3},
      {u"a \uE21A b", 4},
      {u"a \uE300", 2},
      {u"a\uE21B b", 3},
      {u"  a\r b  ", 3},
      {u"", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecitedWordCount(c.text, 12), c.count) << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
}  // namespace lumaqi
