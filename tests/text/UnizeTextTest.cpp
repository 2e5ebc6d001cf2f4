#include "text/UnizeText.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/text/FakeCanvas.h"

namespace lumaqi {
namespace {

using Words = std::vector<std::u16string>;

constexpr TColor Black = RGB(0, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

// An engine holding `text`, broken into rows `width` pixels wide on `canvas`.
TUnizeText Broken(TFakeCanvas& canvas, const std::u16string& text, int width, bool wrap = true) {
  TUnizeText layout;
  layout.SetText(text);
  layout.BreakRows(canvas, width, wrap);
  return layout;
}

// Left and right edges of each rectangle, which is all most placement cases vary.
std::vector<std::pair<int, int>> Spans(const TArrayRect& rects) {
  std::vector<std::pair<int, int>> spans;
  for (const TRect& r : rects) spans.emplace_back(r.left, r.right);
  return spans;
}

TEST(SplitWords, FollowsTheWordRules) {
  const struct {
    std::u16string text;
    Words words;
  } cases[] = {
      {u"", {}},
      {u"    ", {}},
      {u"\r\n\t \x01", {}},
      {u"  a  b  ", {u"a", u"b"}},
      {u"a\rb", {u"a\r", u"b"}},
      {u"a \rb", {u"a", u"\r", u"b"}},
      {u"a\r b", {u"a\r", u"b"}},
      {u"a\r\rb", {u"a\r", u"\r", u"b"}},
      {u"a b\r", {u"a", u"b"}},
      {u"\t\n a\tb\nc \r\n", {u"a\tb\nc"}},
      {u"a\x01.b", {u"a\x01.b"}},
      {u"x \uE21B y", {u"x", u"\uE21B", u"y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Words words = {u"left over"};
    EXPECT_EQ(SplitWords(words, c.text), static_cast<int>(c.words.size()));
    EXPECT_EQ(words, c.words);
  }
}

TEST(JoinWords, JoinsWithSingleSpacesOnlyWhenAllWordsExist) {
  const Words words = {u"a", u"b", u"c"};
  const struct {
    int first;
    int count;
    std::u16string joined;
  } cases[] = {
      {0, 3, u"a b c"}, {1, 2, u"b c"},  {2, 1, u"c"},  {0, 0, u""},       {0, -1, u""},
      {2, 2, u""},      {3, 1, u""},     {-1, 2, u""},  {1, INT_MAX, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.count);
    EXPECT_EQ(JoinWords(words, c.first, c.count), c.joined);
  }
}

TEST(NthWord, SkipsSingleSignsAtOrAboveTheThreshold) {
  const Words words = {u"x", u"\uE21B", u"y", u"\uE300", u"\uE21A", u"\uE21Bz", u"w"};
  const struct {
    int count;
    int start;
    int index;
  } cases[] = {
      {0, 0, 0}, {1, 0, 2},  {2, 0, 4},  // U+E21A lies below the threshold: counted
      {3, 0, 5},                          // two characters: counted whatever they are
      {4, 0, 6}, {0, 1, 2},               // count 0 from a sign: the next counted word
      {0, 3, 4}, {5, 0, -1}, {-1, 0, -1}, {0, -1, -1}, {0, 7, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " from " << c.start);
    EXPECT_EQ(NthWord(words, UnnumberedSignFirst, c.count, c.start), c.index);
  }
}

TEST(ReverseWide, ReversesCharactersAndKeepsSurrogatePairsWhole) {
  EXPECT_EQ(ReverseWide(u""), u"");
  EXPECT_EQ(ReverseWide(u"\uE305ab\r"), u"\rba\uE305");
  EXPECT_EQ(ReverseWide(u"a\U0001F600b"), u"b\U0001F600a");
  EXPECT_EQ(ReverseWide(u"a\xD800" u"b"), u"b\xD800" u"a");  // a lone half moves like any character
}

TEST(BreakRows, BreaksGreedilyAtTheWidthAndAtLineEnds) {
  // Every character measures 10 px.
  const struct {
    const char* name;
    std::u16string text;
    int width;
    bool wrap;
    Words rows;
    std::vector<int> firstWords;
  } cases[] = {
      {"fits despite line ends", u"ab\rcd", 50, true, {u"ab\rcd"}, {0}},
      {"fitting text kept as given", u"  ab  ", 60, true, {u"  ab  "}, {0}},
      {"no wrapping", u"aaa bbb ccc", 20, false, {u"aaa bbb ccc"}, {0}},
      {"empty text", u"", 0, true, {u""}, {0}},
      {"exact width fits", u"aa bb cc dd", 50, true, {u"aa bb", u"cc dd"}, {0, 2}},
      {"last word overflows", u"aa bb cc", 50, true, {u"aa bb", u"cc"}, {0, 2}},
      {"line ends", u"aa\r bb cc\r dd ee", 60, true, {u"aa\r", u"bb cc\r", u"dd ee"}, {0, 1, 3}},
      {"line end before the last word", u"aa bb\r cc", 60, true, {u"aa bb\r", u"cc"}, {0, 2}},
      {"first word too wide", u"aaaaaa bb", 40, true, {u"", u"aaaaaa", u"bb"}, {0, 0, 1}},
      {"only word too wide", u"aaaaaa  ", 40, true, {u"", u"aaaaaa"}, {0, 0}},
      {"later word too wide", u"aa bbbbbb cc", 40, true, {u"aa", u"bbbbbb", u"cc"}, {0, 1, 2}},
      {"spaces only", u"      ", 30, true, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeCanvas canvas;
    TUnizeText layout;
    layout.SetText(c.text);
    EXPECT_EQ(layout.BreakRows(canvas, c.width, c.wrap), static_cast<int>(c.rows.size()));
    EXPECT_EQ(layout.Rows, c.rows);
    EXPECT_EQ(layout.RowFirstWord, c.firstWords);
    EXPECT_EQ(layout.RowHeight, 20);
  }
}

// Signs of the Arabic font as the composed surah text holds them: the mark of
// verse 1 (three characters), a pause sign and the sajdah sign, which keep to
// the word before them, and the quarter sign, which keeps to the word after it.
const std::u16string Mark = u"\uE17D\uE17F\uE17C";
const std::u16string Pause = u"\uE21B";
const std::u16string Sajdah = u"\uE223";
const std::u16string Quarter = u"\uE222";

TEST(BreakRows, ASignKeepsToTheWordBeforeIt) {
  // Every character measures 10 px, so a mark is 30 px and a sign 10 px.
  const struct {
    const char* name;
    std::u16string text;
    int width;
    Words rows;
    std::vector<int> firstWords;
  } cases[] = {
      {"a verse's last word goes down with its mark", u"aa bb cc " + Mark + u" dd", 90,
       {u"aa bb", u"cc " + Mark + u" dd"}, {0, 2}},
      {"the mark as the text's last word", u"aa bb cc " + Mark, 80, {u"aa bb", u"cc " + Mark}, {0, 2}},
      {"a pause sign goes down with its word", u"aa bb cc " + Pause + u" dd", 80,
       {u"aa bb", u"cc " + Pause + u" dd"}, {0, 2}},
      {"the sajdah sign too", u"aa bb cc " + Sajdah, 80, {u"aa bb", u"cc " + Sajdah}, {0, 2}},
      {"a word, its pause sign and a mark together", u"aa bb cc " + Pause + u" " + Mark, 80,
       {u"aa bb", u"cc " + Pause + u" " + Mark}, {0, 2}},
      {"a mark ending a line", u"aa bb " + Mark + u"\r cc", 60, {u"aa", u"bb " + Mark + u"\r", u"cc"}, {0, 1, 3}},
      {"a word with its mark wider than the row stays whole", u"aaaaaa " + Mark + u" bb", 70,
       {u"aaaaaa " + Mark, u"bb"}, {0, 2}},
      {"a line end comes first", u"aa\r " + Mark + u" bb", 40, {u"aa\r", Mark, u"bb"}, {0, 1, 2}},
      {"the quarter sign goes down with the word after it", u"aa bb " + Quarter + u" cc", 70,
       {u"aa bb", Quarter + u" cc"}, {0, 2}},
      {"digits without both ornaments are no mark", u"aa bb cc \uE17D\uE17F dd", 80,
       {u"aa bb cc", u"\uE17D\uE17F dd"}, {0, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeCanvas canvas;
    const TUnizeText layout = Broken(canvas, c.text, c.width);
    EXPECT_EQ(layout.Rows, c.rows);
    EXPECT_EQ(layout.RowFirstWord, c.firstWords);
  }
}

TEST(BreakRows, RowsPartitionTheWordsOfAnyText) {
  // Random texts of words 1..9 characters long, some ending a line, some signs
  // that keep to a neighbouring word, broken at several widths: the rows must
  // hold every word once, in order; a row must fit unless it is one word with
  // its signs; a word that ends a line must end its row; and no row begins
  // between a sign and its word.
  const std::u16string signsBefore[] = {Mark, Pause, Sajdah};
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    // Whether word k keeps to word k - 1, by the sign on either side.
    std::vector<bool> keepsToPrevious;
    bool quarterBefore = false;
    const int wordCount = 1 + random() % 40;
    for (int w = 0; w < wordCount; ++w) {
      const bool lineEnd = w > 0 && random() % 6 == 0;
      if (w > 0) text += lineEnd ? u"\r " : u" ";
      const int kind = random() % 8;  // 0..2 a sign before, 3 a quarter sign, else a word
      const bool signBefore = w > 0 && kind < 3;
      keepsToPrevious.push_back(!lineEnd && (signBefore || quarterBefore));
      quarterBefore = kind == 3;
      if (signBefore) {
        text += signsBefore[kind];
      } else {
        text += quarterBefore ? Quarter : std::u16string(1 + random() % 9, char16_t(u'a' + w % 26));
      }
    }
    const int width = 20 + random() % 120;
    SCOPED_TRACE(testing::Message() << "round " << round << ", width " << width);

    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, text, width);
    ASSERT_EQ(layout.Rows.size(), layout.RowFirstWord.size());
    ASSERT_EQ(layout.Words.size(), keepsToPrevious.size());
    int next = 0;
    for (std::size_t r = 0; r < layout.Rows.size(); ++r) {
      Words rowWords;
      const int count = SplitWords(rowWords, layout.Rows[r]);
      if (count == 0) continue;  // the empty row before a too wide first word
      ASSERT_EQ(layout.RowFirstWord[r], next);
      EXPECT_EQ(layout.Rows[r], JoinWords(layout.Words, next, count));
      bool oneWordWithSigns = true;
      for (int k = 1; k < count; ++k) oneWordWithSigns = oneWordWithSigns && keepsToPrevious[next + k];
      if (!oneWordWithSigns) {
        EXPECT_LE(WideTextWidth(canvas, layout.Rows[r]), width);
      }
      if (layout.Rows.size() > 1) {
        for (int k = 0; k + 1 < count; ++k) EXPECT_NE(rowWords[k].back(), u'\r') << "a line end inside a row";
      }
      EXPECT_FALSE(keepsToPrevious[next]) << "row " << r << " begins between a sign and its word";
      next += count;
    }
    EXPECT_EQ(next, static_cast<int>(layout.Words.size()));
  }
}

TEST(DrawRows, PlacesWordsByAlignmentInBothDirections) {
  const struct {
    const char* name;
    std::u16string text;
    TRect box;
    TTextDirection direction;
    THorizontalAlignment alignment;
    std::vector<std::pair<int, int>> spans;
    int spaceWidth = 10;
  } cases[] = {
      {"justify, rem 1", u"a b c", {0, 0, 41, 50}, tdLeftToRight, haJustify, {{0, 10}, {16, 26}, {31, 41}}},
      {"justify rtl, rem 1", u"a b c", {0, 0, 41, 50}, tdRightToLeft, haJustify, {{31, 41}, {15, 25}, {0, 10}}},
      {"justify, rem 2", u"a b c d", {0, 0, 45, 50}, tdLeftToRight, haJustify,
       {{0, 10}, {12, 22}, {24, 34}, {35, 45}}},
      {"justify two", u"a b", {0, 0, 41, 50}, tdLeftToRight, haJustify, {{0, 10}, {31, 41}}},
      {"justify one", u"a", {0, 0, 41, 50}, tdLeftToRight, haJustify, {{0, 10}}},
      {"justify one rtl", u"a", {0, 0, 41, 50}, tdRightToLeft, haJustify, {{31, 41}}},
      // Overfull: slack -11 over 3 gaps truncates to -3 with remainder -2 (no extra pixels).
      {"justify overfull", u"aa bb cc dd", {0, 0, 69, 50}, tdLeftToRight, haJustify,
       {{0, 20}, {17, 37}, {34, 54}, {49, 69}}},
      {"left", u"ab cd", {0, 0, 57, 50}, tdLeftToRight, haLeft, {{0, 20}, {30, 50}}},
      {"right", u"ab cd", {0, 0, 57, 50}, tdLeftToRight, haRight, {{7, 27}, {37, 57}}},
      {"center, odd slack", u"ab cd", {0, 0, 57, 50}, tdLeftToRight, haCenter, {{3, 23}, {33, 53}}},
      {"right rtl", u"ab cd", {0, 0, 57, 50}, tdRightToLeft, haRight, {{37, 57}, {7, 27}}},
      {"left rtl", u"ab cd", {0, 0, 57, 50}, tdRightToLeft, haLeft, {{30, 50}, {0, 20}}},
      {"center rtl, odd slack", u"ab cd", {0, 0, 57, 50}, tdRightToLeft, haCenter, {{34, 54}, {4, 24}}},
      {"box away from the origin", u"ab cd", {100, 0, 157, 50}, tdLeftToRight, haCenter,
       {{103, 123}, {133, 153}}},
      {"narrow space", u"ab cd", {0, 0, 60, 50}, tdLeftToRight, haRight, {{16, 36}, {40, 60}}, 4},
      // A pause sign stays one space from its word; the slack of 11 goes to the two other gaps.
      {"justify, pause sign", u"a " + Pause + u" b c", {0, 0, 61, 50}, tdLeftToRight, haJustify,
       {{0, 10}, {20, 30}, {36, 46}, {51, 61}}},
      {"justify rtl, pause sign", u"a " + Pause + u" b c", {0, 0, 61, 50}, tdRightToLeft, haJustify,
       {{51, 61}, {31, 41}, {15, 25}, {0, 10}}},
      {"justify, pause sign ends the row", u"a b " + Pause, {0, 0, 60, 50}, tdLeftToRight, haJustify,
       {{0, 10}, {30, 40}, {50, 60}}},
      {"justify, a mark is spaced as any word", u"a b " + Mark, {0, 0, 80, 50}, tdLeftToRight, haJustify,
       {{0, 10}, {25, 35}, {50, 80}}},
      {"centred, pause sign", u"a " + Pause + u" b", {0, 0, 60, 50}, tdLeftToRight, haCenter,
       {{5, 15}, {25, 35}, {45, 55}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeCanvas canvas;
    canvas.widths[u' '] = c.spaceWidth;
    TUnizeText layout = Broken(canvas, c.text, c.box.Width(), false);
    layout.Direction = c.direction;
    // A single row is the last row, so it takes the last-line alignment.
    layout.DrawRows(canvas, c.box, c.alignment, haLeft, 0, 0, vltop, c.alignment);
    EXPECT_EQ(Spans(layout.WordRects), c.spans);
  }
}

TEST(DrawRows, JustifiedTextAlignsLineEndsAndTheLastRowApart) {
  // Rows: "aa\r" (first, ends a line), "bb cc dd" (full), "ee\r" (ends a line), "ff gg" (last).
  const std::u16string text = u"aa\r bb cc dd ee\r ff gg";
  const struct {
    TTextDirection direction;
    std::vector<std::pair<int, int>> spans;
  } cases[] = {
      {tdLeftToRight, {{25, 45}, {0, 20}, {30, 50}, {60, 80}, {0, 20}, {30, 50}, {60, 80}}},
      {tdRightToLeft, {{35, 55}, {60, 80}, {30, 50}, {0, 20}, {60, 80}, {60, 80}, {30, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, text, 80);
    ASSERT_EQ(layout.Rows, (Words{u"aa\r", u"bb cc dd", u"ee\r", u"ff gg"}));
    layout.Direction = c.direction;
    // The first row is centred with its line end measured (30 px in 80), the
    // last row right-aligned.
    layout.DrawRows(canvas, {0, 0, 80, 200}, haRight, haCenter, 0, 0, vltop, haJustify);
    EXPECT_EQ(Spans(layout.WordRects), c.spans);
  }
}

TEST(DrawRows, OneRowTextTakesTheFirstLineAlignmentOnlyWhenItEndsALine) {
  const struct {
    std::u16string text;
    std::pair<int, int> span;
  } cases[] = {
      {u"ab", {20, 40}},   // last-line alignment: right
      {u"ab\r", {5, 25}},  // first-line alignment: centre of 10 px slack
  };
  for (const auto& c : cases) {
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, c.text, 40);
    layout.DrawRows(canvas, {0, 0, 40, 20}, haRight, haCenter, 0, 0, vltop, haJustify);
    EXPECT_EQ(Spans(layout.WordRects), (std::vector{c.span}));
  }
}

TEST(DrawRows, PlacesTheRunVertically) {
  // Three rows of 20 px; the run drawn is rows s .. s + n - 1 that exist.
  const struct {
    const char* name;
    TVerticalLayout layout;
    TRect box;
    int rowCount;
    int firstRow;
    std::vector<int> tops;
  } cases[] = {
      {"top", vltop, {0, 5, 20, 100}, 2, 0, {5, 25}},
      {"bottom", vlBottom, {0, 5, 20, 100}, 2, 1, {60, 80}},
      {"bottom counts rows past the end", vlBottom, {0, 5, 20, 100}, 2, 2, {60}},
      {"centre from the canvas origin", vlCenter, {0, 30, 20, 101}, 2, 0, {30, 50}},
      {"centre truncates toward zero", vlCenter, {0, 0, 20, 29}, 2, 0, {-5, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, u"a b c", 10);
    ASSERT_EQ(layout.Rows.size(), 3u);
    layout.DrawRows(canvas, c.box, haLeft, haLeft, c.rowCount, c.firstRow, c.layout, haLeft);
    std::vector<int> tops;
    for (const TRect& r : layout.WordRects) {
      EXPECT_EQ(r.bottom, r.top + 20);
      tops.push_back(r.top);
    }
    EXPECT_EQ(tops, c.tops);
  }
}

TEST(DrawRows, ClampsTheRunToTheRows) {
  const struct {
    int rowCount;
    int firstRow;
    Words visible;
  } cases[] = {
      {1, 1, {u"b"}},         {0, 1, {u"b", u"c"}},  {-2, 0, {u"a", u"b", u"c"}},
      {4, 0, {u"a", u"b", u"c"}}, {1, -1, {u"a"}},   {1, 3, {u"a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowCount << " rows from " << c.firstRow);
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, u"a b c", 10);
    layout.DrawRows(canvas, {0, 0, 10, 100}, haLeft, haLeft, c.rowCount, c.firstRow, vltop, haLeft);
    EXPECT_EQ(layout.VisibleWords, c.visible);
    EXPECT_EQ(layout.WordRects.size(), c.visible.size());
  }
}

TEST(DrawRows, DrawsMarkedWordsInTheSelectedColourAndReversesRightToLeft) {
  const struct {
    TTextDirection direction;
    std::vector<TFakeCanvas::TDrawn> drawn;
  } cases[] = {
      {tdLeftToRight, {{0, 0, u"ab", 7}, {40, 0, u"cd", 9}, {0, 20, u"e\U0001F600", 7}}},
      {tdRightToLeft, {{40, 0, u"ba", 7}, {0, 0, u"dc", 9}, {30, 20, u"\U0001F600e", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    TFakeCanvas canvas;
    // Rows "ab cd\r" and a last word of three code units.
    TUnizeText layout = Broken(canvas, u"ab cd\r e\U0001F600", 60);
    layout.Direction = c.direction;
    layout.FontColor = 7;
    layout.SelectedFontColor = 9;
    layout.WordSelected[1] = true;
    layout.DrawRows(canvas, {0, 0, 60, 40}, haJustify, haJustify, 0, 0, vltop, haJustify);
    EXPECT_EQ(canvas.drawn, c.drawn);
  }
}

// Answers from a fixed list, one entry per word.
class TListVeil : public TWordVeil {
 public:
  explicit TListVeil(std::vector<TWordShow> shows) : shows_(std::move(shows)) {}
  TWordShow ShowOf(int word) const override { return shows_[static_cast<std::size_t>(word)]; }

 private:
  std::vector<TWordShow> shows_;
};

// A hidden word keeps its place: the same rectangles as without the veil, a
// bar over the middle of each hidden word (the marking colour on a marked
// one), and a hint's first cluster where reading the word starts.
TEST(DrawRows, AVeiledWordKeepsItsPlaceAndShowsABarOrItsFirstCluster) {
  using enum TWordShow;
  const struct {
    TTextDirection direction;
    std::vector<TFakeCanvas::TDrawn> drawn;
    std::vector<std::pair<int, int>> bars;
  } cases[] = {
      // Words at 0..30, 40..60, 70..100 and 110..130 on a row of 20 px, or mirrored.
      {tdLeftToRight, {{0, 0, u"𝐀", 7}, {110, 0, u"gh", 7}}, {{20, 30}, {40, 60}, {80, 100}}},
      {tdRightToLeft, {{110, 0, u"𝐀", 7}, {0, 0, u"hg", 7}}, {{100, 110}, {70, 90}, {30, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, u"𝐀b cd efg gh", 200);
    layout.Direction = c.direction;
    layout.FontColor = 7;
    layout.SelectedFontColor = 9;
    layout.VeilColor = 5;
    layout.WordSelected[1] = true;
    layout.DrawRows(canvas, {0, 0, 130, 20}, haJustify, haJustify, 0, 0, vltop, haJustify);
    const TArrayRect unveiled = layout.WordRects;

    canvas = TFakeCanvas();
    const TListVeil veil({FirstCluster, Bar, FirstCluster, Whole});
    layout.Veil = &veil;
    layout.DrawRows(canvas, {0, 0, 130, 20}, haJustify, haJustify, 0, 0, vltop, haJustify);
    EXPECT_EQ(Spans(layout.WordRects), Spans(unveiled));
    EXPECT_EQ(canvas.drawn[0], c.drawn[0]);
    EXPECT_EQ(canvas.drawn[1].x, c.direction == tdLeftToRight ? 70 : 50);  // "e" where reading "efg" starts
    EXPECT_EQ(canvas.drawn[2], c.drawn[1]);
    std::vector<std::pair<int, int>> bars;
    for (const TFakeCanvas::TBar& bar : canvas.bars) {
      bars.emplace_back(bar.rect.left, bar.rect.right);
      EXPECT_EQ(bar.rect.top, 7);
      EXPECT_EQ(bar.rect.bottom, 15);
    }
    EXPECT_EQ(bars, c.bars);
    ASSERT_EQ(canvas.bars.size(), 3u);
    EXPECT_EQ(canvas.bars[0].color, 5);
    EXPECT_EQ(canvas.bars[1].color, 9);
  }
}

TEST(DrawRows, DrawsNothingForTextWithoutWords) {
  for (const std::u16string text : {u"", u"      "}) {
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, text, 30);
    layout.DrawRows(canvas, {0, 0, 30, 40}, haLeft, haLeft, 0, 0, vltop, haJustify);
    EXPECT_TRUE(layout.Words.empty());
    EXPECT_TRUE(canvas.drawn.empty());
    EXPECT_TRUE(layout.WordRects.empty());
    EXPECT_TRUE(layout.CharRects.empty());
  }
}

TEST(DrawRows, DrawsRowsLeftFromAnEarlierTextUnmarked) {
  TFakeCanvas canvas;
  TUnizeText layout = Broken(canvas, u"aa bb cc", 100);
  layout.SetText(u"x");  // rows are not rebuilt until the next BreakRows
  layout.WordSelected[0] = true;
  layout.DrawRows(canvas, {0, 0, 100, 20}, haLeft, haLeft, 0, 0, vltop, haLeft);
  ASSERT_EQ(canvas.drawn.size(), 3u);
  EXPECT_EQ(canvas.drawn[0].color, Blue);
  EXPECT_EQ(canvas.drawn[1].color, Black);
  EXPECT_EQ(canvas.drawn[2].color, Black);
}

TEST(DrawRows, ATranslationReadRightToLeftKeepsItsWordsAsWrittenAndItsRowSpacing) {
  // An Urdu verse: "(1)." then two words, starting at the right edge and set
  // from there; the platform shapes and orders each word, so none is reversed.
  const std::u16string verse = u"(1). \u0627\u0644\u0644\u06C1 \u06A9\u06D2";
  TFakeCanvas canvas;
  TUnizeText layout;
  layout.Direction = tdRightToLeft;
  layout.ReverseRightToLeftWords = false;
  layout.RowSpacing = 6;
  layout.SetText(verse);
  ASSERT_EQ(layout.BreakRows(canvas, 80, true), 2);  // "(1). اللہ" is 90 px
  EXPECT_EQ(layout.RowHeight, 26);
  layout.DrawRows(canvas, {0, 0, 80, 60}, haRight, haCenter, 0, 0, vltop, haRight);
  const std::vector<TFakeCanvas::TDrawn> expected = {
      {40, 0, u"(1).", Black}, {40, 26, u"\u0627\u0644\u0644\u06C1", Black}, {10, 26, u"\u06A9\u06D2", Black}};
  EXPECT_EQ(canvas.drawn, expected);
}

TEST(DrawRows, CharRectsFollowTheDrawnCharactersWithSeparatorsBetweenWords) {
  // Rows "ab cd" and "ef": a separator follows every word but the text's last.
  const struct {
    TTextDirection direction;
    int firstRow;
    std::vector<std::pair<int, int>> spans;
  } cases[] = {
      {tdLeftToRight, 0, {{0, 10}, {10, 20}, {20, 20}, {30, 40}, {40, 50}, {50, 50}, {0, 10}, {10, 20}}},
      {tdRightToLeft, 0, {{40, 50}, {30, 40}, {30, 30}, {10, 20}, {0, 10}, {0, 0}, {40, 50}, {30, 40}}},
      {tdLeftToRight, 1, {{0, 10}, {10, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " from row " << c.firstRow);
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, u"ab cd ef", 50);
    layout.Direction = c.direction;
    layout.DrawRows(canvas, {0, 0, 50, 40}, haJustify, haJustify, 0, c.firstRow, vltop, haJustify);
    EXPECT_EQ(Spans(layout.CharRects), c.spans);
  }
}

TEST(HitTests, FindTheWordAndCharacterUnderAPoint) {
  const struct {
    TTextDirection direction;
    int x;
    int y;
    int word;
    int character;
  } cases[] = {
      {tdLeftToRight, 5, 5, 0, 0},    {tdLeftToRight, 15, 19, 0, 1},  {tdLeftToRight, 20, 5, -1, -1},
      {tdLeftToRight, 25, 5, -1, -1}, {tdLeftToRight, 30, 0, 1, 3},   {tdLeftToRight, 49, 5, 1, 4},
      {tdLeftToRight, 50, 5, -1, -1}, {tdLeftToRight, 5, 20, -1, -1}, {tdLeftToRight, -1, 5, -1, -1},
      {tdRightToLeft, 95, 5, 0, 0},   {tdRightToLeft, 85, 5, 0, 1},   {tdRightToLeft, 75, 5, -1, -1},
      {tdRightToLeft, 65, 5, 1, 3},   {tdRightToLeft, 50, 5, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction << " at " << c.x << "," << c.y);
    TFakeCanvas canvas;
    TUnizeText layout = Broken(canvas, u"ab cd", 100);
    layout.Direction = c.direction;
    layout.DrawRows(canvas, {0, 0, 100, 20}, haJustify, haJustify, 0, 0, vltop,
                    c.direction == tdLeftToRight ? haLeft : haRight);
    EXPECT_EQ(layout.WordAtPoint(c.x, c.y), c.word);
    EXPECT_EQ(layout.CharAtPoint(c.x, c.y), c.character);
  }
}

TEST(HitTests, CountFromTheFirstDrawnRow) {
  TFakeCanvas canvas;
  TUnizeText layout = Broken(canvas, u"aa bb cc dd", 50);
  layout.DrawRows(canvas, {0, 0, 50, 20}, haLeft, haLeft, 1, 1, vltop, haLeft);
  EXPECT_EQ(layout.VisibleWords, (Words{u"cc", u"dd"}));
  EXPECT_EQ(layout.WordAtPoint(35, 10), 1);
  EXPECT_EQ(layout.CharAtPoint(35, 10), 3);
}

TEST(SetText, ResetsWordsAndMarksOnlyForANewText) {
  TFakeCanvas canvas;
  TUnizeText layout = Broken(canvas, u"aa bb", 100);
  layout.DrawRows(canvas, {0, 0, 100, 20}, haLeft, haLeft, 0, 0, vltop, haLeft);
  layout.WordSelected[1] = true;

  layout.SetText(u"aa bb");
  EXPECT_EQ(layout.WordSelected, (std::vector<bool>{false, true}));
  EXPECT_EQ(layout.WordRects.size(), 2u);

  layout.SetText(u" x y z ");
  EXPECT_EQ(layout.Text, u" x y z ");
  EXPECT_EQ(layout.Words, (Words{u"x", u"y", u"z"}));
  EXPECT_EQ(layout.WordSelected, (std::vector<bool>(3, false)));
  EXPECT_TRUE(layout.WordRects.empty());
  EXPECT_TRUE(layout.CharRects.empty());
  EXPECT_EQ(layout.Rows, (Words{u"aa bb"}));

  layout.WordSelected[2] = true;
  layout.UnselectAll();
  EXPECT_EQ(layout.WordSelected, (std::vector<bool>(3, false)));
}

}  // namespace
}  // namespace lumaqi
