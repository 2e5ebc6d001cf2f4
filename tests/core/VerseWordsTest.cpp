#include "core/VerseWords.h"

#include <gtest/gtest.h>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"

namespace lumaqi {
namespace {

// The composed text of a surah 78 of two short verses, as the Arabic page holds
// it: the opening formula as a heading, then each verse with its number mark; a
// pause sign stands in verse 1.
const std::u16string Sign = u"\uE21B";
const std::vector<std::u16string> Words = {u"h0", u"h1", u"h2", u"h3\r", u"a", Sign, u"b", u"\uE17D\uE17F\uE17C",
                                           u"c", u"\uE17D\uE180\uE17C"};
const std::vector<std::int32_t> Offsets = {4, 8};
constexpr int Surah78 = 7;  // verse index of 78:1

class VerseWords : public ::testing::Test {
 protected:
  void SetUp() override {
    FinalizeDataStore();
    for (int v = 0; v < CarriedVerseCount; ++v) {
      UthmaniLines.Add(v == 0 ? u"B1 B2 B3 B4" : v == Surah78 ? u"A0 A1" : v == Surah78 + 1 ? u"C0" : u"x");
    }
  }
  void TearDown() override { FinalizeDataStore(); }
};

TEST_F(VerseWords, WordsTraceBackToTheirVerseAndRecitedNumber) {
  struct Case {
    int w, verse, recited;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{4, Surah78, 0}, Case{5, Surah78, -1}, Case{6, Surah78, 1},
                        Case{7, Surah78, 2}, Case{8, Surah78 + 1, 0}, Case{10, -1, -1}}) {
    SCOPED_TRACE(c.w);
    const TWordOrigin origin = OriginOfWord(Words, Offsets, Surah78, c.w);
    EXPECT_EQ(origin.Verse, c.verse);
    EXPECT_EQ(origin.Recited, c.recited);
  }
  // The sign and the number mark have no Unicode word of their own.
  EXPECT_EQ(UnicodeWord(OriginOfWord(Words, Offsets, Surah78, 6)), u"A1");
  EXPECT_EQ(UnicodeWord(OriginOfWord(Words, Offsets, Surah78, 5)), u"");
  EXPECT_EQ(UnicodeWord(OriginOfWord(Words, Offsets, Surah78, 7)), u"");
}

TEST_F(VerseWords, SelectionsCopyWithTheReferenceOfTheirVerses) {
  EXPECT_EQ(UnicodeWordsWithReference(Words, Offsets, Surah78, 4, 6), u"A0 A1 (QS 78:1)");
  EXPECT_EQ(UnicodeWordsWithReference(Words, Offsets, Surah78, 6, 9), u"A1 C0 (QS 78:1-2)");
  // The heading is Al-Faatihah's first verse: a run and a reference of its own.
  EXPECT_EQ(UnicodeWordsWithReference(Words, Offsets, Surah78, 2, 4), u"B3 B4 (QS 1:1)\nA0 (QS 78:1)");
  EXPECT_EQ(UnicodeWordsWithReference(Words, Offsets, Surah78, 7, 7), u"");
  EXPECT_EQ(ReadableVerse(Surah78 + 1), u"C0 (QS 78:2)");
}

TEST_F(VerseWords, WithoutTheUnicodeTextNothingIsCopiedAndOnlyTheReferenceIsRead) {
  UthmaniLines.Clear();
  EXPECT_EQ(UnicodeWordsWithReference(Words, Offsets, Surah78, 0, 9), u"");
  EXPECT_EQ(ReadableVerse(Surah78), u"(QS 78:1)");
}

}  // namespace
}  // namespace lumaqi
