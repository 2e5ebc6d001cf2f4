// The translation page on the default content of the build: verse and surah
// steps, the columns of each text kind, the scroll bars of a long verse, the
// recitation highlight in the Arabic column, clicks that clear a selection, a
// page switch during a recitation and the surah chooser.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/UGlobal.h"
#include "core/VerseIndex.h"
#include "platform/base/Settings.h"
#include "platform/qt/Canvas.h"
#include "screens/CopyText.h"
#include "screens/FCompare.h"
#include "screens/FSurah.h"
#include "tests/support/ScopedEnvironment.h"

namespace lumaqi {
namespace {

// Loads the default content once: the archive and its password beside the
// programs of the build. The Arabic font it carries is registered by the
// fixture, once the Qt application exists.
class DefaultContent : public testing::Environment {
 public:
  void SetUp() override {
    const char* bin = std::getenv("LUMAQI_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "LUMAQI_BIN_DIR names the folder of the built archive";
    ASSERT_TRUE(userData_.isValid());
    const std::string appFolder = std::string(bin) + "/";
    InitializeDataStore(appFolder, userData_.path().toStdString(), ReadArchivePassword(appFolder));
  }
  void TearDown() override { FinalizeDataStore(); }

 private:
  QTemporaryDir userData_;
};

const testing::Environment* const kContent = testing::AddGlobalTestEnvironment(new DefaultContent);

class FakeHost : public TPageHost {
 public:
  bool IsPlaying() const override { return playing; }
  void StopIfPlaying() override { ++stops; }
  void btnPlayClick() override {}

  bool playing = false;
  int stops = 0;
};

std::vector<int> MarkedWords(const TUnizeTextViewer& viewer) {
  std::vector<int> marked;
  for (std::size_t i = 0; i < viewer.TextLayout.WordSelected.size(); ++i)
    if (viewer.TextLayout.WordSelected[i]) marked.push_back(static_cast<int>(i));
  return marked;
}

// The recited word number of word index `word`: unnumbered signs are not counted.
int RecitedNumber(const TUnizeTextViewer& viewer, int word) {
  int number = 0;
  for (int i = 0; i < word; ++i) {
    const std::u16string& w = viewer.TextLayout.Words[i];
    if (!(w.size() == 1 && w[0] >= UnnumberedSignFirst)) ++number;
  }
  return number;
}

std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

std::string Name(int surah) { return SurahNames[surah - 1]; }

void ReplaceLine(TWideStringList& list, int index, const std::u16string& line) {
  TWideStringList lines = list;
  list.Clear();
  for (int i = 0; i < lines.Count(); ++i) list.Add(i == index ? line : lines[i]);
}

// Each test starts on Al-Faatihah, verse 1, with the configured sides
// (translation left, Arabic right); tests that change a side or a list get
// the configured ones back.
class ComparePage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const int font = QFontDatabase::addApplicationFont(QString::fromStdString(UserDataFolder + FontFileName));
    ASSERT_GE(font, 0) << "the Arabic font of the content does not load";
  }

  ComparePage() : quranLines_(QuranLines), leftLines_(LeftTextLines), rightLines_(RightTextLines) {
    CurrentSurah = 1;
    CurrentVerse = 0;
    ReciteSegments.clear();
    CurrentSegment = -1;
  }
  ~ComparePage() override {
    page_.reset();
    LeftTextKind = TextKindTranslation;
    RightTextKind = TextKindQuran;
    QuranLines = quranLines_;
    LeftTextLines = leftLines_;
    RightTextLines = rightLines_;
  }

  TFormCompare& Show() {
    page_ = std::make_unique<TFormCompare>(host);
    page_->show();
    page_->grab();  // lays out and paints every control once
    return *page_;
  }
  TFormCompare& Page() { return *page_; }

  FakeHost host;

 private:
  TWideStringList quranLines_;
  TWideStringList leftLines_;
  TWideStringList rightLines_;
  std::unique_ptr<TFormCompare> page_;
};

TEST_F(ComparePage, ShowsTheSurahHeaderTitlesSourceLinesAndBothColumnsOfTheCurrentVerse) {
  TFormCompare& page = Show();
  EXPECT_EQ(page.lblSurat->Caption(), Name(1));
  EXPECT_EQ(page.lblArtiSurat->Caption(), SurahMeanings[0]);
  EXPECT_EQ(page.lblSuratKe->Caption(), "1");
  EXPECT_EQ(page.lblJumlahAyat->Caption(), "7");
  EXPECT_EQ(page.lblTitleSuratKe->Caption(), LanguageText("Compare", "Chapter"));
  EXPECT_EQ(page.lblTitleJumlahAyat->Caption(), LanguageText("Compare", "Verses"));
  EXPECT_FALSE(page.lblTitleSuratKe->Caption().empty());

  EXPECT_EQ(page.lblRightCaption->Caption(), "Al-Qur'an");
  EXPECT_EQ(page.lblRightAuthor->Caption(), Name(1) + " : 001");
  EXPECT_EQ(page.lblLeftCaption->Caption(), DescriptionText(ArchiveFileName(), "Description"));
  EXPECT_EQ(page.lblLeftAuthor->Caption(), DescriptionText(ArchiveFileName(), "Author"));
  EXPECT_FALSE(page.lblLeftAuthor->Caption().empty());

  EXPECT_EQ(page.pnlLeft->Caption(), u"(1). " + LeftTextLines[0]);
  EXPECT_EQ(page.pnlRight->Caption(), QuranLines[0] + u" " + VerseNumberMark(1));
  // The verse-number mark is the column's last word.
  EXPECT_EQ(page.pnlRight->TextLayout.Words.back(), VerseNumberMark(1));
  EXPECT_EQ(page.width(), 772);
  EXPECT_EQ(page.height(), 430);
}

// The page's picture is decoded when the page is first shown, not when it is built at start.
TEST_F(ComparePage, ThePictureIsReadWhenThePageIsFirstShown) {
  TFormCompare hidden(host);
  EXPECT_TRUE(hidden.bg->BackgroundPicture().Empty());
  hidden.show();
  EXPECT_FALSE(hidden.bg->BackgroundPicture().Empty());
}

// A label draws one row and clips what is wider, so with the default skin every
// header text, the longest surah name and meaning included, has to fit its width.
TEST_F(ComparePage, EveryHeaderTextOfTheDefaultContentFitsItsLabel) {
  TFormCompare& page = Show();
  const std::vector<TLabel*> labels = {page.lblSurat,      page.lblArtiSurat,       page.lblTitleSuratKe,
                                       page.lblSuratKe,    page.lblTitleJumlahAyat, page.lblJumlahAyat,
                                       page.lblLeftCaption, page.lblRightCaption,   page.lblLeftAuthor,
                                       page.lblRightAuthor};
  for (int surah = 1; surah <= SurahCount; ++surah) {
    if (!IsCarriedSurah(surah)) continue;
    page.GoToVerse(SurahFirstVerse[surah - 1] + SurahVerseCount[surah - 1] - 1);
    for (const TLabel* label : labels) {
      TCanvas measure;
      measure.Font.Assign(label->Font());
      EXPECT_LE(measure.TextWidth(label->Caption()), label->Width()) << "surah " << surah << ": " << label->Caption();
    }
  }
}

TEST_F(ComparePage, ClicksOnTheTranslationsTitleStepThroughEveryTranslationAndTheChoiceIsRemembered) {
  QTemporaryDir config;
  test::TScopedEnvironment environment("XDG_CONFIG_HOME", config.path().toStdString());
  TFormCompare& page = Show();
  const std::vector<std::string> codes = TranslationCodes();
  ASSERT_GE(codes.size(), 8u);
  // The first one shown follows the interface language.
  const std::size_t first = std::find(codes.begin(), codes.end(), TranslationCode) - codes.begin();
  ASSERT_LT(first, codes.size());
  for (std::size_t step = 1; step <= codes.size(); ++step) {
    const std::string& code = codes[(first + step) % codes.size()];
    SCOPED_TRACE(code);
    page.lblLeftCaption->OnClick();
    EXPECT_EQ(TranslationCode, code);
    EXPECT_EQ(page.lblLeftCaption->Caption(), DescriptionText(ArchiveFileName(), "Description"));
    TCanvas measure;
    measure.Font.Assign(page.lblLeftAuthor->Font());
    EXPECT_LE(measure.TextWidth(page.lblLeftAuthor->Caption()), page.lblLeftAuthor->Width());
    EXPECT_EQ(page.pnlLeft->Caption().substr(0, 5), u"(1). ");
    EXPECT_NE(page.pnlLeft->Caption(), page.pnlRight->Caption());
    EXPECT_EQ(page.pnlLeft->Direction(), code == "ur" ? tdRightToLeft : tdLeftToRight);
    EXPECT_FALSE(page.pnlLeft->TextLayout.ReverseRightToLeftWords);
    // Every row of the verse is within reach of a page of the column.
    EXPECT_LE(page.pnlLeft->MaxRow() * page.pnlLeft->TextLayout.RowHeight, page.pnlLeft->height());
  }
  std::ifstream settings(config.path().toStdString() + "/Velmoran/Lumaqi/Lumaqi.conf");
  std::string line;
  std::getline(settings, line);
  EXPECT_EQ(line, "Translation=" + codes[first]);
}

// T puts the transliteration on a line of its own above the translation, however
// short the verse, names it in the source line, copies it and is remembered.
TEST_F(ComparePage, TheTransliterationStandsOnALineOfItsOwnAboveTheTranslation) {
  QTemporaryDir config;
  test::TScopedEnvironment environment("XDG_CONFIG_HOME", config.path().toStdString());
  ASSERT_EQ(TransliterationLines.Count(), CarriedVerseCount);
  TFormCompare& page = Show();
  const std::string caption = page.lblLeftCaption->Caption();
  page.ToggleTransliteration();
  ASSERT_TRUE(ShowTransliteration);
  for (const auto& [verse, transliteration] : {std::pair{SurahFirstVerse[78 - 1], u"AAamma yatasaaloona"},
                                               std::pair{SurahFirstVerse[103 - 1], u"WaalAAasri"}}) {
    SCOPED_TRACE(verse);
    page.GoToVerse(verse);
    EXPECT_EQ(page.pnlLeft->Caption(), u"(1). " + std::u16string(transliteration) + u"\r " + LeftTextLines[verse]);
    // The translation's first word, after "(1)." and the transliteration's words, opens the second row.
    const std::u16string line = transliteration;
    const int transliterationWords = static_cast<int>(std::count(line.begin(), line.end(), u' ')) + 1;
    ASSERT_GE(page.pnlLeft->TextLayout.RowFirstWord.size(), 2u);
    EXPECT_EQ(page.pnlLeft->TextLayout.RowFirstWord[1], 1 + transliterationWords);
    const std::u16string copied = CopyText(page);
    EXPECT_NE(copied.find(std::u16string(transliteration) + u"\n" + LeftTextLines[verse]), std::u16string::npos);
  }
  EXPECT_EQ(page.lblLeftCaption->Caption(), caption + " " + LanguageText("Compare", "With Transliteration"));
  TCanvas measure;
  measure.Font.Assign(page.lblLeftCaption->Font());
  EXPECT_LE(measure.TextWidth(page.lblLeftCaption->Caption()), page.lblLeftCaption->Width());
  std::ifstream settings(config.path().toStdString() + "/Velmoran/Lumaqi/Lumaqi.conf");
  std::string line;
  std::getline(settings, line);
  EXPECT_EQ(line, "Transliteration=1");

  page.ToggleTransliteration();
  EXPECT_FALSE(ShowTransliteration);
  EXPECT_EQ(page.pnlLeft->Caption(), u"(1). " + LeftTextLines[SurahFirstVerse[103 - 1]]);
  EXPECT_EQ(page.lblLeftCaption->Caption(), caption);
}

TEST_F(ComparePage, EachKindShowsItsTextOnEitherSideAndKindsFromThreeShowNothing) {
  LoadCompareText(TFormCompare::RightSide, TextKindTafseer, "Tafsir");
  const int v = SurahFirstVerse[113 - 1] + 4;  // 113:5
  ASSERT_NE(LeftTextLines[v], RightTextLines[v]);
  struct Case {
    int side;
    std::uint8_t kind;
    std::u16string text;
  };
  const Case cases[] = {
      {TFormCompare::LeftSide, TextKindQuran, QuranLines[v] + u" " + VerseNumberMark(5)},
      {TFormCompare::LeftSide, TextKindTranslation, u"(5). " + LeftTextLines[v]},
      {TFormCompare::LeftSide, 3, u""},
      {TFormCompare::RightSide, TextKindQuran, QuranLines[v] + u" " + VerseNumberMark(5)},
      {TFormCompare::RightSide, TextKindTafseer, u"(5). " + RightTextLines[v]},
      {TFormCompare::RightSide, 255, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " kind " << int(c.kind));
    (c.side == TFormCompare::LeftSide ? LeftTextKind : RightTextKind) = c.kind;
    EXPECT_EQ(TFormCompare::ComposeSideText(c.side, v), c.text);
  }
}

TEST_F(ComparePage, ArabicOnTheLeftTakesTheSourceLineAndAnEmptyKindLeavesItsLabelsAlone) {
  LeftTextKind = TextKindQuran;
  RightTextKind = 3;
  TFormCompare& page = Show();
  EXPECT_EQ(page.lblLeftCaption->Caption(), "Al-Qur'an");
  EXPECT_EQ(page.lblLeftAuthor->Caption(), Name(1) + " : 001");
  EXPECT_EQ(page.lblRightCaption->Caption(), "");
  EXPECT_EQ(page.lblRightAuthor->Caption(), "");
  EXPECT_EQ(page.pnlRight->Caption(), u"");
  EXPECT_FALSE(page.SBRight->isEnabled());

  page.NextLine();
  EXPECT_EQ(page.lblLeftAuthor->Caption(), Name(1) + " : 002");
  EXPECT_EQ(page.lblRightAuthor->Caption(), "");
}

TEST_F(ComparePage, VerseStepsStayInsideTheSurahAndUpdateTheSourceLine) {
  TFormCompare& page = Show();
  const int first78 = SurahFirstVerse[78 - 1];
  struct Case {
    int from;
    bool next;
    int to;
    const char* sourceLine;
  };
  const Case cases[] = {
      {0, true, 1, " : 002"},
      {1, false, 0, " : 001"},
      {0, false, 0, " : 001"},                      // first verse of surah 1
      {6, true, 6, " : 007"},                       // last verse of surah 1
      {first78, false, first78, " : 001"},          // first verse of surah 78
      {first78 + 39, true, first78 + 39, " : 040"}, // last verse of surah 78
      {CarriedVerseCount - 1, true, CarriedVerseCount - 1, " : 006"},  // last verse of 114
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    page.GoToVerse(c.from);
    const int surah = CurrentSurah;
    c.next ? page.NextLine() : page.PrevLine();
    EXPECT_EQ(CurrentVerse, c.to);
    EXPECT_EQ(CurrentSurah, surah);
    EXPECT_EQ(page.lblRightAuthor->Caption(), Name(surah) + c.sourceLine);
    EXPECT_EQ(page.pnlLeft->Caption(), u"(" + Wide(std::to_string(VerseInSurah(c.to))) + u"). " + LeftTextLines[c.to]);
  }
}

TEST_F(ComparePage, SurahStepsAndContinuousReadingFollowTheCycleToTheFirstVerse) {
  TFormCompare& page = Show();
  struct Case {
    int fromVerse;
    void (TFormCompare::*step)();
    int surah;
    int verse;  // within the surah
  };
  const int last1 = 6;
  const int last78 = SurahFirstVerse[78 - 1] + 39;
  const Case cases[] = {
      {0, &TFormCompare::NextSurah, 114, 1},
      {last78, &TFormCompare::NextSurah, 1, 1},
      {SurahFirstVerse[79 - 1] + 3, &TFormCompare::NextSurah, 78, 1},
      {SurahFirstVerse[114 - 1], &TFormCompare::PrevSurah, 1, 1},
      {3, &TFormCompare::PrevSurah, 78, 1},
      {last78, &TFormCompare::PrevSurah, 79, 1},
      {last1, &TFormCompare::AdvanceVerse, 114, 1},
      {last78, &TFormCompare::AdvanceVerse, 1, 1},
      {CarriedVerseCount - 1, &TFormCompare::AdvanceVerse, 113, 1},
      {3, &TFormCompare::AdvanceVerse, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromVerse);
    page.GoToVerse(c.fromVerse);
    (page.*c.step)();
    EXPECT_EQ(CurrentSurah, c.surah);
    EXPECT_EQ(CurrentVerse, SurahFirstVerse[c.surah - 1] + c.verse - 1);
    EXPECT_EQ(page.lblSurat->Caption(), Name(c.surah));
    EXPECT_EQ(page.lblSuratKe->Caption(), std::to_string(c.surah));
    EXPECT_EQ(page.lblJumlahAyat->Caption(), std::to_string(SurahVerseCount[c.surah - 1]));
    EXPECT_EQ(page.pnlRight->Caption(), QuranLines[CurrentVerse] + u" " + VerseNumberMark(c.verse));
  }
}

// Twenty rows on the left for verse 1:1: the text is wider than the column,
// so each carriage return ends a row.
class LongTranslation : public ComparePage {
 protected:
  LongTranslation() {
    std::u16string text;
    for (int row = 1; row <= 20; ++row) text += u"baris" + Wide(std::to_string(row)) + (row < 20 ? u"\r " : u"");
    ReplaceLine(LeftTextLines, 0, text);
  }
};

TEST_F(LongTranslation, LongVerseEnablesTheBarOverTheRowsBeyondAPageAndAShortOneLeavesItsValues) {
  TFormCompare& page = Show();
  const int pageRows = page.pnlLeft->MaxRow();
  ASSERT_EQ(pageRows, 12);
  ASSERT_EQ(page.pnlLeft->RowCount, 20);
  EXPECT_TRUE(page.SBLeft->isEnabled());
  EXPECT_EQ(page.SBLeft->MinValue(), 0);
  EXPECT_EQ(page.SBLeft->MaxValue(), 20 - pageRows);
  EXPECT_EQ(page.SBLeft->Range(), pageRows);
  EXPECT_EQ(page.SBLeft->Position(), 0);

  page.NextLine();
  EXPECT_FALSE(page.SBLeft->isEnabled());
  EXPECT_EQ(page.SBLeft->MaxValue(), 20 - pageRows);
  EXPECT_EQ(page.SBLeft->Range(), pageRows);
}

TEST_F(LongTranslation, TheBarScrollsTheColumnAndTheColumnKeepsItsRowsAcrossAPageSwitch) {
  TFormCompare& page = Show();
  QTest::mouseClick(&page.SBLeft->SecondButton(), Qt::LeftButton);
  QTest::mouseClick(&page.SBLeft->SecondButton(), Qt::LeftButton);
  EXPECT_EQ(page.SBLeft->Position(), 2);
  EXPECT_EQ(page.pnlLeft->StartIndex(), 2);
  QTest::mouseClick(&page.SBLeft->FirstButton(), Qt::LeftButton);
  EXPECT_EQ(page.pnlLeft->StartIndex(), 1);

  // Shown again on the same verse, the column keeps its first row; the thumb stays with it.
  page.hide();
  page.show();
  EXPECT_EQ(page.pnlLeft->StartIndex(), 1);
  EXPECT_EQ(page.SBLeft->Position(), 1);

  // A new verse starts at its first row, and so does the bar.
  page.NextLine();
  page.PrevLine();
  EXPECT_EQ(page.pnlLeft->StartIndex(), 0);
  EXPECT_EQ(page.SBLeft->Position(), 0);
}

TEST_F(ComparePage, HighlightMarksTheSegmentInTheColumnThatHoldsTheArabicText) {
  LoadCompareText(TFormCompare::RightSide, TextKindTranslation, "Terjemahan");
  struct Case {
    std::uint8_t left;
    std::uint8_t right;
    int arabicSide;  // -1: neither
  };
  const Case cases[] = {
      {TextKindTranslation, TextKindQuran, TFormCompare::RightSide},
      {TextKindQuran, TextKindTranslation, TFormCompare::LeftSide},
      {TextKindQuran, TextKindQuran, TFormCompare::LeftSide},
      {TextKindTranslation, TextKindTafseer, -1},
  };
  // Word numbers 1..2 of verse 1:1; word 0 is the first.
  const TAyatReciteSegment segments = {{0, 0, 0, 500}, {1, 2, 500, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arabicSide);
    if (c.right == TextKindTafseer) LoadCompareText(TFormCompare::RightSide, TextKindTafseer, "Tafsir");
    LeftTextKind = c.left;
    RightTextKind = c.right;
    TFormCompare& page = Show();
    page.ShowReciteHighlight(0, segments, 1);
    const std::vector<int> expected = {1, 2};
    EXPECT_EQ(MarkedWords(*page.pnlLeft), c.arabicSide == TFormCompare::LeftSide ? expected : std::vector<int>{});
    EXPECT_EQ(MarkedWords(*page.pnlRight), c.arabicSide == TFormCompare::RightSide ? expected : std::vector<int>{});
  }
}

TEST_F(ComparePage, HighlightSkipsUnnumberedSignsAndMarksNothingBeyondTheVerse) {
  TFormCompare& page = Show();
  TUnizeTextViewer& arabic = *page.pnlRight;
  auto isSign = [&](int i) {
    const std::u16string& w = arabic.TextLayout.Words[i];
    return w.size() == 1 && w[0] >= UnnumberedSignFirst;
  };
  // A verse with an unnumbered sign between two numbered words.
  int verse = -1;
  int sign = -1;
  for (int v = SurahFirstVerse[78 - 1]; v < CarriedVerseCount && verse < 0; ++v) {
    page.GoToVerse(v);
    const int count = static_cast<int>(arabic.TextLayout.Words.size());
    for (int i = 1; i + 1 < count && verse < 0; ++i)
      if (isSign(i) && !isSign(i - 1) && !isSign(i + 1)) verse = v, sign = i;
  }
  ASSERT_GE(verse, 0) << "no verse of the content has an unnumbered sign";
  const int after = RecitedNumber(arabic, sign);  // the number of the word after the sign
  const int lastWord = static_cast<int>(arabic.TextLayout.Words.size()) - 1;

  page.ShowReciteHighlight(verse, {{after - 1, after, 0, 1}}, 0);
  EXPECT_EQ(MarkedWords(arabic), (std::vector<int>{sign - 1, sign + 1}));

  // Numbers past the verse's words and a segment index outside the list mark nothing.
  const int lastNumber = RecitedNumber(arabic, lastWord);
  page.ShowReciteHighlight(verse, {{lastNumber, lastNumber + 1000, 0, 1}}, 0);
  EXPECT_EQ(MarkedWords(arabic), std::vector<int>{lastWord});
  page.ShowReciteHighlight(verse, {{-5, -1, 0, 1}}, 0);
  EXPECT_TRUE(MarkedWords(arabic).empty());
  page.ShowReciteHighlight(verse, {{0, 0, 0, 1}}, 3);
  EXPECT_TRUE(MarkedWords(arabic).empty());
}

// Verse 78:1 made as long as the first twenty verses of surah 78 together, so
// that the Arabic column needs more rows than a page.
class LongArabicVerse : public ComparePage {
 protected:
  void SetUp() override {
    std::u16string text = QuranLines[verse];
    for (int v = verse + 1; v < verse + 20; ++v) text += u" " + QuranLines[v];
    ReplaceLine(QuranLines, verse, text);
    CurrentSurah = 78;
    CurrentVerse = verse;
    TFormCompare& page = Show();
    ASSERT_EQ(CurrentVerse, verse);
    ASSERT_GT(page.pnlRight->RowCount, page.pnlRight->MaxRow() + 1);
    // Counts the change events of the bar, passing them on to the page.
    auto pageHandler = page.SBRight->OnChange;
    page.SBRight->OnChange = [this, pageHandler](TCustomSDScrollBar* bar, int distance) {
      ++changeEvents;
      pageHandler(bar, distance);
    };
  }

  // The segment of words firstWord..lastWord (indices into the column's words).
  TAyatReciteSegment SegmentOf(int firstWord, int lastWord) {
    const TUnizeTextViewer& arabic = *Page().pnlRight;
    return {{RecitedNumber(arabic, firstWord), RecitedNumber(arabic, lastWord), 0, 1000}};
  }
  int RowFirstWord(int row) { return Page().pnlRight->TextLayout.RowFirstWord[row]; }

  const int verse = SurahFirstVerse[78 - 1];
  int changeEvents = 0;
};

TEST_F(LongArabicVerse, LongVerseEnablesTheArabicBar) {
  TFormCompare& page = Page();
  EXPECT_TRUE(page.SBRight->isEnabled());
  EXPECT_EQ(page.SBRight->MaxValue(), page.pnlRight->RowCount - page.pnlRight->MaxRow());
  EXPECT_EQ(page.SBRight->Range(), page.pnlRight->MaxRow());
  EXPECT_EQ(page.SBRight->Position(), 0);
}

TEST_F(LongArabicVerse, RecitedWordsOffThePageScrollTheirFirstRowToTheTopAndMoveTheThumbSilently) {
  TFormCompare& page = Page();
  TUnizeTextViewer& arabic = *page.pnlRight;
  const int maxRow = arabic.MaxRow();

  // Already on the page: nothing scrolls.
  page.ShowReciteHighlight(verse, SegmentOf(RowFirstWord(0), RowFirstWord(maxRow) - 1), 0);
  EXPECT_EQ(arabic.StartIndex(), 0);

  // The last word lies below the page: the row of the first word comes to the top.
  page.ShowReciteHighlight(verse, SegmentOf(RowFirstWord(1), RowFirstWord(maxRow)), 0);
  EXPECT_EQ(arabic.StartIndex(), 1);
  EXPECT_EQ(page.SBRight->Position(), 1);

  // Far below: the clamp keeps the last page in view.
  const int lastWord = static_cast<int>(arabic.TextLayout.Words.size()) - 1;
  page.ShowReciteHighlight(verse, SegmentOf(lastWord, lastWord), 0);
  EXPECT_EQ(arabic.StartIndex(), arabic.RowCount - maxRow);
  EXPECT_EQ(page.SBRight->Position(), arabic.RowCount - maxRow);

  // Above the page: back up to the row of the first word.
  page.ShowReciteHighlight(verse, SegmentOf(RowFirstWord(0) + 1, RowFirstWord(0) + 1), 0);
  EXPECT_EQ(arabic.StartIndex(), 0);
  EXPECT_EQ(page.SBRight->Position(), 0);
  EXPECT_EQ(changeEvents, 0);

  // Segment -1 only removes the marks.
  page.SBRight->SetPosition(1);
  arabic.SetStartIndex(1);
  page.ShowReciteHighlight(verse, SegmentOf(0, 0), -1);
  EXPECT_TRUE(MarkedWords(arabic).empty());
  EXPECT_EQ(arabic.StartIndex(), 1);
}

// Centre of word `i` of the page, as last painted.
QPoint WordCentre(const TUnizeTextViewer& viewer, int i) {
  const TRect& r = viewer.TextLayout.WordRects.at(i);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DragOver(TUnizeTextViewer& viewer, int from, int to) {
  QTest::mousePress(&viewer, Qt::LeftButton, {}, WordCentre(viewer, from));
  QTest::mouseMove(&viewer, WordCentre(viewer, to));
  QTest::mouseRelease(&viewer, Qt::LeftButton, {}, WordCentre(viewer, to));
}

TEST_F(ComparePage, AClickClearsAColumnsMarksOnlyWhenItHoldsASelection) {
  TFormCompare& page = Show();
  TUnizeTextViewer& arabic = *page.pnlRight;
  const TAyatReciteSegment segments = {{0, 1, 0, 1000}};

  // Without a selection, a click of either button keeps the recitation marks.
  page.ShowReciteHighlight(0, segments, 0);
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mouseClick(&arabic, button, {}, WordCentre(arabic, 2));
    EXPECT_EQ(MarkedWords(arabic), (std::vector<int>{0, 1}));
  }

  // With one, any press clears the selection and the recitation marks with it,
  // the right button too, which the column's own press handling leaves alone.
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    DragOver(*page.pnlLeft, 0, 2);
    ASSERT_EQ(page.pnlLeft->SelLength(), 3);
    QTest::mouseClick(page.pnlLeft, button, {}, WordCentre(*page.pnlLeft, 1));
    EXPECT_EQ(page.pnlLeft->SelLength(), 0);
    EXPECT_TRUE(MarkedWords(*page.pnlLeft).empty());
  }
  page.ShowReciteHighlight(0, segments, 0);
  DragOver(arabic, 2, 3);
  arabic.TextLayout.WordSelected[0] = true;  // a recitation mark beside the selection
  QTest::mouseClick(&arabic, Qt::RightButton, {}, WordCentre(arabic, 1));
  EXPECT_TRUE(MarkedWords(arabic).empty());
}

TEST_F(ComparePage, ShowingThePageDuringARecitationHighlightsTheSegmentOfTheCurrentVerse) {
  TFormCompare& page = Show();
  page.hide();
  // The other page moved on to 114:3 and recites its second segment.
  CurrentSurah = 114;
  CurrentVerse = SurahFirstVerse[114 - 1] + 2;
  ReciteSegments = {{0, 0, 0, 400}, {1, 2, 400, 900}};
  CurrentSegment = 1;
  host.playing = true;
  page.show();
  EXPECT_EQ(page.lblSurat->Caption(), Name(114));
  EXPECT_EQ(page.lblRightAuthor->Caption(), Name(114) + " : 003");
  EXPECT_EQ(page.pnlRight->Caption(), QuranLines[CurrentVerse] + u" " + VerseNumberMark(3));
  EXPECT_EQ(MarkedWords(*page.pnlRight), (std::vector<int>{1, 2}));
  EXPECT_EQ(host.stops, 0);

  // Stopped: the next show marks nothing.
  host.playing = false;
  page.hide();
  CurrentVerse = SurahFirstVerse[114 - 1] + 3;
  page.show();
  EXPECT_TRUE(MarkedWords(*page.pnlRight).empty());
}

// Runs the page's ChooseSurah while a queued step acts on the chooser like a user.
void ChooseWith(TFormCompare& page, const std::function<void(TFormSurah&)>& act) {
  QTimer::singleShot(0, [act] {
    auto* chooser = dynamic_cast<TFormSurah*>(TModalForm::ActiveModalForm());
    ASSERT_NE(chooser, nullptr);
    act(*chooser);
  });
  page.ChooseSurah();
}

TEST_F(ComparePage, ChoosingASurahStopsTheRecitationAndShowsItsFirstVerseWhileClosingChoosesNothing) {
  TFormCompare& page = Show();
  page.GoToVerse(3);
  ChooseWith(page, [](TFormSurah& chooser) { chooser.close(); });
  EXPECT_EQ(CurrentVerse, 3);
  EXPECT_EQ(host.stops, 0);

  ChooseWith(page, [](TFormSurah& chooser) {
    const TPoint cell = chooser.CellOrigin(80);
    const QPoint at(cell.x + 4, cell.y + 4);
    QTest::mouseMove(&chooser, at);
    QTest::mouseClick(&chooser, Qt::LeftButton, {}, at);
  });
  EXPECT_EQ(host.stops, 1);
  EXPECT_EQ(CurrentSurah, 80);
  EXPECT_EQ(CurrentVerse, SurahFirstVerse[80 - 1]);
  EXPECT_EQ(page.lblSurat->Caption(), Name(80));
  EXPECT_EQ(page.pnlRight->Caption(), QuranLines[CurrentVerse] + u" " + VerseNumberMark(1));
}

}  // namespace
}  // namespace lumaqi
