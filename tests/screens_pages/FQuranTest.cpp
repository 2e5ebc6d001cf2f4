// The Arabic text page on the default content: layout per surah and the skin
// fallback of Al-Faatihah, the surah cycle, the verse the view makes current,
// the recitation highlight, the right click that starts a recitation and the
// surah chooser run from the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "screens/FQuran.h"
#include "screens/FSurah.h"
#include "tests/controls_misc/MouseDriver.h"
#include "tests/screens_pages/PageFixture.h"

namespace lumaqi {
namespace {

using test::TFakeHost;

class QuranPageTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    if (IsSkipped()) return;
    page = std::make_unique<TFormQuran>(host);
    page->show();
  }

  // Lays out and paints the page, so the viewer's hit tests hold.
  void Paint() { page->grab(); }

  TUnizeText& Layout() { return page->PanelAyat.TextLayout; }

  // The centre of word `onPage` of the painted page, in the viewer.
  QPoint WordCentre(int onPage) {
    const TRect r = Layout().WordRects.at(onPage);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  void RightPress(QPoint at, Qt::MouseButton button = Qt::RightButton) { test::Press(page->PanelAyat, at, button); }

  // The rows of the painted page as the rectangles of their words.
  std::vector<TRect> RowSpans() {
    std::vector<TRect> spans;
    const int top = page->PanelAyat.StartIndex();
    const int rows = std::min(page->PanelAyat.MaxRow(), static_cast<int>(Layout().Rows.size()) - top);
    for (int row = top; row < top + rows; ++row) {
      const int first = Layout().RowFirstWord[row] - Layout().RowFirstWord[top];
      const int end = row + 1 < static_cast<int>(Layout().RowFirstWord.size())
                          ? Layout().RowFirstWord[row + 1] - Layout().RowFirstWord[top]
                          : static_cast<int>(Layout().Words.size()) - Layout().RowFirstWord[top];
      TRect span = Layout().WordRects.at(first);
      for (int w = first; w < end; ++w) {
        span.left = std::min(span.left, Layout().WordRects[w].left);
        span.right = std::max(span.right, Layout().WordRects[w].right);
      }
      spans.push_back(span);
    }
    return spans;
  }

  TFakeHost host;
  std::unique_ptr<TFormQuran> page;
};

TEST_F(QuranPageTest, FaatihahCentredOtherSurahsJustifiedWithTheLastRowCentred) {
  page->GoToVerse(0, true);
  EXPECT_EQ(page->PanelAyat.Alignment(), haCenter);
  EXPECT_EQ(page->PanelAyat.Layout(), vlCenter);
  EXPECT_EQ(page->PanelAyat.MaxRow(), 5);  // the Al-Faatihah keys of the skin
  Paint();
  const int width = page->PanelAyat.Width();
  for (const TRect& span : RowSpans()) {
    EXPECT_NEAR(span.left, width - span.right, 2) << "row not centred";
  }

  page->GoToVerse(SurahFirstVerse[79 - 1], false);
  EXPECT_EQ(page->PanelAyat.Alignment(), haJustify);
  EXPECT_EQ(page->PanelAyat.LastLineAlignment(), haCenter);
  EXPECT_EQ(page->PanelAyat.Layout(), vltop);
  EXPECT_EQ(page->PanelAyat.MaxRow(), 4);
  // The last page: its full rows reach both edges, the last row is centred.
  page->PanelAyat.SetStartIndex(static_cast<int>(Layout().Rows.size()));
  Paint();
  const std::vector<TRect> spans = RowSpans();
  ASSERT_GE(spans.size(), 2u);
  for (std::size_t row = 0; row + 1 < spans.size(); ++row) {
    EXPECT_LE(spans[row].left, 1);
    EXPECT_GE(spans[row].right, width - 1);
  }
  EXPECT_NEAR(spans.back().left, width - spans.back().right, 2);
  EXPECT_GT(spans.back().left, 20) << "the last row is not a short centred row";
}

// Signs of the Arabic font that belong to the word before them, written out
// here rather than taken from the layout engine: the mark of any verse of the
// surah, the small high pause signs U+E21B..U+E221 and the sajdah sign U+E223.
bool BelongsToTheWordBefore(std::u16string word, int verseCount) {
  if (!word.empty() && word.back() == u'\r') word.pop_back();
  for (int verse = 1; verse <= verseCount; ++verse) {
    if (word == VerseNumberMark(verse)) return true;
  }
  return word.size() == 1 && ((word[0] >= 0xE21B && word[0] <= 0xE221) || word[0] == 0xE223);
}

TEST_F(QuranPageTest, NoRowOfAnySurahBeginsWithAVerseMarkOrAPauseSign) {
  int rowsSeen = 0;
  for (int surah = 1; surah <= SurahCount; ++surah) {
    if (!IsCarriedSurah(surah)) continue;
    page->GoToVerse(SurahFirstVerse[surah - 1], false);
    const std::vector<std::u16string>& rows = Layout().Rows;
    for (std::size_t row = 1; row < rows.size(); ++row) {
      std::vector<std::u16string> words;
      ASSERT_GT(SplitWords(words, rows[row]), 0) << "surah " << surah << ", row " << row;
      const bool lineStart = !rows[row - 1].empty() && rows[row - 1].back() == u'\r';
      EXPECT_FALSE(!lineStart && BelongsToTheWordBefore(words.front(), SurahVerseCount[surah - 1]))
          << "surah " << surah << ", row " << row << " begins with a sign cut off from its word";
      ++rowsSeen;
    }
  }
  EXPECT_GT(rowsSeen, 200);
}

TEST_F(QuranPageTest, APauseSignStaysOneSpaceFromItsWordOnAJustifiedRow) {
  // The first full row of the juz with a pause sign inside it.
  const int space = QFontMetrics(page->PanelAyat.Font().ToQFont()).horizontalAdvance(u' ');
  for (int surah = 78; surah <= SurahCount; ++surah) {
    page->GoToVerse(SurahFirstVerse[surah - 1], false);
    const int rows = static_cast<int>(Layout().Rows.size());
    for (int row = 1; row + 1 < rows; ++row) {
      std::vector<std::u16string> words;
      SplitWords(words, Layout().Rows[row]);
      const auto isPauseSign = [](const std::u16string& w) {
        return w.size() == 1 && w[0] >= 0xE21B && w[0] <= 0xE221;
      };
      const auto sign = std::find_if(words.begin() + 1, words.end() - 1, isPauseSign);
      if (sign == words.end() - 1 || Layout().Rows[row].back() == u'\r') continue;

      page->PanelAyat.SetStartIndex(row);
      Paint();
      const int rowOnPage = row - page->PanelAyat.StartIndex();
      const int first = Layout().RowFirstWord[row] - Layout().RowFirstWord[page->PanelAyat.StartIndex()];
      ASSERT_LT(rowOnPage, page->PanelAyat.MaxRow());
      const int k = first + static_cast<int>(sign - words.begin());
      // Right to left: each word lies left of the one before it.
      const auto gapBefore = [&](int word) {
        return Layout().WordRects[word - 1].left - Layout().WordRects[word].right;
      };
      EXPECT_EQ(gapBefore(k), space) << "surah " << surah << ", row " << row;
      for (int w = first + 1; w < first + static_cast<int>(words.size()); ++w) {
        if (isPauseSign(words[w - first])) continue;
        EXPECT_GE(gapBefore(w), space) << "a stretched gap, surah " << surah << ", row " << row;
      }
      return;
    }
  }
  FAIL() << "no justified row with a pause sign inside it";
}

TEST_F(QuranPageTest, FaatihahFallsBackToTheCommonKeysFromTheTop) {
  for (const char* bad : {"", "x12"}) {
    SCOPED_TRACE(std::string("pnlAyatUtama.MaxRow=") + bad);
    test::TListRestorer restore(SkinSettings);
    test::OverrideValue(SkinSettings, "Quran.pnlAyatUtama.MaxRow", bad);
    page->GoToVerse(0, true);
    EXPECT_EQ(page->PanelAyat.MaxRow(), 4);
    EXPECT_EQ(page->PanelAyat.Layout(), vltop);
    EXPECT_EQ(page->PanelAyat.Font().Size(), 20);
    EXPECT_EQ(page->PanelAyat.Alignment(), haCenter);
  }
}

TEST_F(QuranPageTest, SurahCycleInBothDirections) {
  struct Case {
    bool next;
    std::vector<int> surahs;
  };
  for (const Case& c : {Case{true, {79, 78, 1, 114, 113}}, Case{false, {113, 114, 1, 78, 79}}}) {
    page->GoToVerse(SurahFirstVerse[c.surahs.front() - 1], false);
    for (std::size_t i = 1; i < c.surahs.size(); ++i) {
      c.next ? page->NextSurah() : page->PrevSurah();
      EXPECT_EQ(CurrentSurah, c.surahs[i]);
      EXPECT_EQ(CurrentVerse, SurahFirstVerse[c.surahs[i] - 1]);
      EXPECT_EQ(page->PanelAyat.StartIndex(), 0);
    }
  }
}

TEST_F(QuranPageTest, HeaderPicturesAreComposedOverTheBackground) {
  page->GoToVerse(SurahFirstVerse[79 - 1], true);
  for (TImage* image : {&page->ImgSurat, &page->ImgJumlahAyat, &page->ImgSuratKe, &page->NoJumlahAyat,
                        &page->NoSuratKe}) {
    ASSERT_FALSE(image->Picture().Empty());
  }
  // White in the picture shows the background under the control: the
  // composed corner pixel is the background's own pixel there.
  const TImage& title = page->ImgSurat;
  EXPECT_EQ(title.Picture().Pixel(0, 0), page->bg.BackgroundPicture().Pixel(title.Left(), title.Top()));
}

TEST_F(QuranPageTest, AdvanceVerseFollowsReadingOrderAcrossSurahs) {
  struct Case {
    int from;
    int to;
  };
  for (const Case& c : {Case{0, 1}, Case{6, SurahFirstVerse[114 - 1]}, Case{SurahFirstVerse[78 - 1] + 39, 0},
                        Case{SurahFirstVerse[80 - 1] + 41, SurahFirstVerse[79 - 1]}}) {
    SCOPED_TRACE(c.from);
    page->GoToVerse(c.from, false);
    page->AdvanceVerse();
    EXPECT_EQ(CurrentVerse, c.to);
    EXPECT_EQ(CurrentSurah, SurahOfVerse(c.to));
  }
}

TEST_F(QuranPageTest, LinesDownToTheLastPageNeverPassTheLastVerse) {
  page->GoToVerse(SurahFirstVerse[79 - 1], false);
  int previous = CurrentVerse;
  const int rows = static_cast<int>(Layout().Rows.size());
  ASSERT_GT(rows, page->PanelAyat.MaxRow());
  for (int step = 0; step < rows; ++step) {
    page->NextLine();
    EXPECT_GE(CurrentVerse, previous);
    previous = CurrentVerse;
  }
  EXPECT_EQ(page->PanelAyat.StartIndex(), rows - page->PanelAyat.MaxRow());
  EXPECT_LE(CurrentVerse, SurahFirstVerse[79 - 1] + 45);
  EXPECT_GT(CurrentVerse, SurahFirstVerse[79 - 1] + 20);
  for (int step = 0; step < rows; ++step) page->PrevLine();
  EXPECT_EQ(page->PanelAyat.StartIndex(), 0);
  EXPECT_EQ(CurrentVerse, SurahFirstVerse[79 - 1]);
}

TEST_F(QuranPageTest, GoToVerseBringsTheVerseIntoViewAndKeepsAVisibleOne) {
  const int first = SurahFirstVerse[79 - 1];
  page->GoToVerse(first + 40, false);
  const int row = page->PanelAyat.RowOfWord(page->VerseWordOffsets()[40]);
  const int top = page->PanelAyat.StartIndex();
  EXPECT_TRUE(row >= top && row < top + page->PanelAyat.MaxRow());
  // A verse already on the page leaves the view alone.
  int beginsOnPage = 41;
  while (page->PanelAyat.RowOfWord(page->VerseWordOffsets()[beginsOnPage]) == row) ++beginsOnPage;
  ASSERT_LT(page->PanelAyat.RowOfWord(page->VerseWordOffsets()[beginsOnPage]), top + page->PanelAyat.MaxRow());
  page->GoToVerse(first + beginsOnPage, false);
  EXPECT_EQ(page->PanelAyat.StartIndex(), top);
  // Showing the page again reloads the surah and keeps the place.
  page->FormShow();
  EXPECT_EQ(CurrentVerse, first + beginsOnPage);
  EXPECT_EQ(page->PanelAyat.StartIndex(), top);
}

TEST_F(QuranPageTest, ReciteHighlightMarksTheSegmentsWordsSkippingSigns) {
  // Verse 27 of surah 79: seven words, the sixth a single sign, then the mark.
  const int verse = SurahFirstVerse[79 - 1] + 26;
  page->GoToVerse(SurahFirstVerse[79 - 1], false);
  const int start = page->VerseWordOffsets()[26];
  ASSERT_EQ(Layout().Words[start + 5].size(), 1u);
  ASSERT_GE(Layout().Words[start + 5][0], UnnumberedSignFirst);

  const TAyatReciteSegment segments = {{0, 3, 0, 900}, {4, 6, 900, 1800}};
  page->ShowReciteHighlight(verse, segments, 1);
  std::vector<int> marked;
  for (int w = 0; w < static_cast<int>(Layout().WordSelected.size()); ++w) {
    if (Layout().WordSelected[w]) marked.push_back(w);
  }
  EXPECT_EQ(marked, (std::vector<int>{start + 4, start + 6, start + 7}));  // word 7 is the verse's mark
  const int row = page->PanelAyat.RowOfWord(start + 7);
  EXPECT_TRUE(row >= page->PanelAyat.StartIndex() && row < page->PanelAyat.StartIndex() + page->PanelAyat.MaxRow());

  page->ShowReciteHighlight(verse, segments, -1);
  EXPECT_EQ(std::count(Layout().WordSelected.begin(), Layout().WordSelected.end(), true), 0);
}

// Tajweed colours on the real text: 78:1 reads "'amma yatasa'alun"; its doubled meem is a
// ghunnah, the lengthening before the hamza a joined madd. A verse without any rule
// stays in the text's colour, and off (the start without a setting) nothing is
// coloured. While it is recited a word keeps its colours and shows the highlight as
// an underline.
TEST_F(QuranPageTest, TajweedColoursTheTaggedClustersAndTheRecitedWordStaysMarked) {
  ASSERT_GT(TajweedLines.Count(), 0) << "the default content has no Tajweed.qtx";
  EXPECT_FALSE(page->Tajweed());
  page->GoToVerse(SurahFirstVerse[78 - 1], false);
  EXPECT_TRUE(Layout().WordCharColors.empty());

  page->SetTajweed(true);
  const int first = page->VerseWordOffsets()[0];
  const TColor none = TUnizeText::NoCharColor;
  const TColor ghunnah = SkinInteger("Tajweed", "ghunnah");
  const TColor muttasil = SkinInteger("Tajweed", "madd_muttasil");
  ASSERT_TRUE(Layout().WordCharColors.contains(first));
  EXPECT_EQ(Layout().WordCharColors.at(first), (std::vector<TColor>{none, ghunnah}));
  const std::vector<TColor>& second = Layout().WordCharColors.at(first + 1);
  ASSERT_EQ(second.size(), Layout().Words[first + 1].size());
  EXPECT_EQ(std::count(second.begin(), second.end(), muttasil), 1);
  EXPECT_FALSE(Layout().WordCharColors.contains(first + 2));  // the verse-number mark

  page->GoToVerse(SurahFirstVerse[90 - 1] + 12, false);  // 90:13 "fakku raqabah"
  const int plain = page->VerseWordOffsets()[12];
  for (const int w : {plain, plain + 1}) {
    ASSERT_TRUE(Layout().WordCharColors.contains(w));
    EXPECT_EQ(std::count(Layout().WordCharColors[w].begin(), Layout().WordCharColors[w].end(), none),
              static_cast<long>(Layout().Words[w].size()));
  }

  page->GoToVerse(SurahFirstVerse[78 - 1], false);
  page->PanelAyat.SetSelectable(false);  // as while reciting: the marks are the recited words
  page->ShowReciteHighlight(SurahFirstVerse[78 - 1], {{0, 0, 0, 900}}, 0);
  const QImage shot = page->PanelAyat.grab().toImage();
  const TRect word = Layout().WordRects.at(first - page->PanelAyat.TextLayout.RowFirstWord[page->PanelAyat.StartIndex()]);
  const TRect underline{word.left, word.bottom - 1, word.right, word.bottom};
  EXPECT_EQ(test::CountPixelsNear(shot, underline, Layout().SelectedFontColor, 0), word.Width());

  page->SetTajweed(false);
  EXPECT_TRUE(Layout().WordCharColors.empty());
}

TEST_F(QuranPageTest, ShowingThePageWhileReciting) {
  CurrentVerse = SurahFirstVerse[79 - 1] + 1;
  ReciteSegments = {{0, 1, 0, 500}};
  CurrentSegment = 0;
  host.playing = true;
  page->FormShow();
  EXPECT_EQ(CurrentSurah, 79);
  const int start = page->VerseWordOffsets()[1];
  EXPECT_TRUE(Layout().WordSelected[start]);
  EXPECT_TRUE(Layout().WordSelected[start + 1]);
  EXPECT_FALSE(Layout().WordSelected[start + 2]);
}

TEST_F(QuranPageTest, RightClickStartsTheRecitationAtTheVerseUnderThePointer) {
  struct Case {
    const char* name;
    int surah;
    int onPage;  // word of the painted page
    Qt::MouseButton button;
    bool playing;
    int plays;
    int verse;  // within the surah, from 1; 0: CurrentVerse stays on the first
  };
  const Case cases[] = {
      {"heading word of surah 78", 78, 0, Qt::RightButton, false, 0, 0},
      {"last heading word of surah 78", 78, 3, Qt::RightButton, false, 0, 0},
      {"first word after the heading", 78, 4, Qt::RightButton, false, 1, 1},
      {"first word of Al-Faatihah", 1, 0, Qt::RightButton, false, 1, 1},
      {"a word of verse 2 of Al-Faatihah", 1, 5, Qt::RightButton, false, 1, 2},
      {"a left press", 78, 4, Qt::LeftButton, false, 0, 0},
      {"a right press while reciting", 78, 4, Qt::RightButton, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host = TFakeHost{};
    host.playing = c.playing;
    page->GoToVerse(SurahFirstVerse[c.surah - 1], true);
    Paint();
    RightPress(WordCentre(c.onPage), c.button);
    test::Release(page->PanelAyat, WordCentre(c.onPage), c.button);
    EXPECT_EQ(host.plays, c.plays);
    EXPECT_EQ(CurrentVerse, SurahFirstVerse[c.surah - 1] + std::max(c.verse - 1, 0));
  }
}

TEST_F(QuranPageTest, RightClickOnALaterPageUsesTheWordsOfThatPage) {
  page->GoToVerse(SurahFirstVerse[79 - 1], false);
  page->PanelAyat.SetStartIndex(5);
  Paint();
  const int w = Layout().RowFirstWord[5];  // first word of the top row, heading words included in Words
  RightPress(WordCentre(0));
  const auto& offsets = page->VerseWordOffsets();
  const int verse = static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), w) - offsets.begin());
  EXPECT_EQ(host.plays, 1);
  EXPECT_EQ(CurrentVerse, SurahFirstVerse[79 - 1] + verse - 1);
}

TEST_F(QuranPageTest, ChooserGoesToTheChosenSurahAndStopsTheRecitation) {
  page->GoToVerse(0, true);
  host.playing = true;
  bool chooserShown = false;
  QTimer::singleShot(0, [&] {
    auto* chooser = dynamic_cast<TFormSurah*>(TModalForm::ActiveModalForm());
    ASSERT_NE(chooser, nullptr);
    chooserShown = true;
    const TPoint cell = chooser->CellOrigin(80);
    test::Click(*chooser, QPoint(cell.x + 3, cell.y + 3));
  });
  page->ChooseSurah();
  EXPECT_TRUE(chooserShown);
  EXPECT_EQ(host.stops, 1);
  EXPECT_EQ(CurrentSurah, 80);
  EXPECT_EQ(CurrentVerse, SurahFirstVerse[80 - 1]);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Closed without a choice: nothing changes, nothing stops.
  QTimer::singleShot(0, [] { TModalForm::ActiveModalForm()->close(); });
  page->ChooseSurah();
  EXPECT_EQ(host.stops, 1);
  EXPECT_EQ(CurrentSurah, 80);
}

}  // namespace
}  // namespace lumaqi
