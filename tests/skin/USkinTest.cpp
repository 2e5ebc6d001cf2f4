// The skin operations: key order, value syntax, the conversion error and what
// stays applied before it, the variants of the text viewer and the recolouring
// of a background's children.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "controls/Label.h"
#include "controls/SDButton.h"
#include "controls/SDImageButton.h"
#include "controls/SDPanel.h"
#include "controls/SDScrollBar.h"
#include "controls/SDSpeedButton.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "platform/base/SysUtils.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {
namespace {

// Replaces the skin table with the given lines.
void UseSkin(std::initializer_list<std::string> lines) {
  // Each line ends in CR LF and the lines go in as raw bytes, so the table parses them as it would
  // a skin file.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  SkinSettings.LoadFromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Geometry is turned into a TRect so it compares directly with the expected Bounds values.
TRect BoundsOf(const QWidget& w) { return Bounds(w.x(), w.y(), w.width(), w.height()); }

// Runs the operation, expecting the conversion error of the given text.
template <class Operation>
void ExpectConversionError(Operation operation, const std::string& badText) {
  try {
    operation();
    // FAIL returns from this function, so the catch check below runs only when an error was
    // thrown.
    FAIL() << "no error for '" << badText << "'";
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), "'" + badText + "' is not a valid integer value");
  }
}

// SetUp gives the main colours and border line known values because child recolouring and disabled
// fonts read them. TearDown empties the table so no test's keys reach the next.
class SkinTest : public testing::Test {
 protected:
  void SetUp() override {
    MainColor = RGB(0xE6, 0xD6, 0xAE);
    MainFontColor = RGB(0x10, 0x3A, 0x40);
    MainBorderLine = -90;
  }
  void TearDown() override { SkinSettings.Clear(); }
};

TEST_F(SkinTest, NumbersReadInHexadecimalAndDecimalAlikeWithLeadingBlanksSkipped) {
  struct Case {
    const char* color;
    const char* size;
  };
  // The same colour is written three ways: $ hex, decimal and 0x hex. Hex 403A10 is 4×1048576 +
  // 0x3A10 = 4194304 + 14864 = 4209168. In the colour's byte layout that is RGB(0x10, 0x3A, 0x40).
  // Sizes carry 0, 1 and 2 leading blanks.
  for (const Case& c : {Case{"$00403A10", "12"}, Case{"4209168", " 12"}, Case{"0x403A10", "  12"}}) {
    SCOPED_TRACE(c.color);
    UseSkin({"X.Font.FontName=DejaVu Serif", std::string("X.Font.FontColor=") + c.color,
             std::string("X.Font.FontSize=") + c.size});
    TFont font;
    SkinFont(font, "X.Font");
    EXPECT_EQ(font.Name(), "DejaVu Serif");
    EXPECT_EQ(font.Color(), RGB(0x10, 0x3A, 0x40));
    EXPECT_EQ(font.Size(), 12);
  }
}

TEST_F(SkinTest, KeysAreFoundWhateverTheirCase) {
  // Each key differs from the looked-up name only in letter case, and every one is still found.
  UseSkin({"main.btnabout.LEFT=5", "MAIN.BTNABOUT.top=6", "Main.BtnAbout.Width=70", "Main.BtnAbout.Height=30"});
  QWidget control;
  SkinBounds(control, "Main.BtnAbout");
  EXPECT_EQ(BoundsOf(control), Bounds(5, 6, 70, 30));
}

// The expected results show the read order Left, Top, Width, Height, Color, RoundRectSize and
// later FontColor. Each value is applied as soon as it is read. With Top bad, only Left has become
// 10, so the bounds are (10, 2, 3, 4). With RoundRectSize bad, the colour is already set and the
// size keeps its starting 0.
TEST_F(SkinTest, ABadNumberRaisesTheConversionErrorAndKeepsTheKeysBeforeIt) {
  // Each case breaks one key of SkinSpeedButton; everything read before it holds.
  struct Case {
    const char* key;
    const char* bad;
    TRect bounds;
    TColor color;
    int roundRect;
  };
  const TRect design = Bounds(1, 2, 3, 4);
  const TRect skinned = Bounds(10, 20, 30, 40);
  // The bad texts are an empty value, a digit with a trailing letter, a lone $, a word, a fraction
  // and a # prefix; the integer reader rejects each one.
  for (const Case& c : {Case{"Left", "", design, clBtnFace, 0},
                        Case{"Top", "2O", Bounds(10, 2, 3, 4), clBtnFace, 0},
                        Case{"Height", "$", Bounds(10, 20, 30, 4), clBtnFace, 0},
                        Case{"Color", "red", skinned, clBtnFace, 0},
                        Case{"RoundRectSize", "1.5", skinned, 0x102030, 0},
                        Case{"FontColor", "#102030", skinned, 0x102030, 80}}) {
    SCOPED_TRACE(c.key);
    // The bad line comes first, and because the first matching line wins, it hides the good line
    // for the same key further down.
    UseSkin({std::string("B.") + c.key + "=" + c.bad, "B.Left=10", "B.Top=20", "B.Width=30", "B.Height=40",
             "B.Color=$102030", "B.RoundRectSize=80", "B.BorderLine=-90", "B.FontName=DejaVu Sans",
             "B.FontColor=$00141A1E", "B.FontSize=9"});
    TSDSpeedButton button;
    // Starting values that differ from the skin show which fields the failed call had already
    // changed.
    button.SetBounds(1, 2, 3, 4);
    button.SetColor(clBtnFace);
    ExpectConversionError([&] { SkinSpeedButton(button, "B"); }, c.bad);
    EXPECT_EQ(BoundsOf(button), c.bounds);
    EXPECT_EQ(button.Color(), c.color);
    EXPECT_EQ(button.RoundRectSize(), c.roundRect);
  }
}

TEST_F(SkinTest, AnAbsentKeyReadsAsEmptyText) {
  UseSkin({"B.Left=10"});
  QWidget control;
  // A missing key gives empty text, so the error names ''. Left was read before the missing Top,
  // so x already holds 10.
  ExpectConversionError([&] { SkinBounds(control, "B"); }, "");
  EXPECT_EQ(control.x(), 10);
}

TEST_F(SkinTest, SpeedButtonTakesEveryKeyAndItsDisabledFontTakesTheWindowColour) {
  UseSkin({"Main.BtnPlay.Left=337", "Main.BtnPlay.Top=527", "Main.BtnPlay.Width=26", "Main.BtnPlay.Height=26",
           "Main.BtnPlay.Color=$00AED6E6", "Main.BtnPlay.RoundRectSize=80", "Main.BtnPlay.BorderLine=-70",
           "Main.BtnPlay.FontName=DejaVu Serif", "Main.BtnPlay.FontColor=$00141A1E", "Main.BtnPlay.FontSize=11"});
  TSDSpeedButton button;
  SkinSpeedButton(button, "Main.BtnPlay");
  EXPECT_EQ(BoundsOf(button), Bounds(337, 527, 26, 26));
  EXPECT_EQ(button.Color(), 0x00AED6E6);
  EXPECT_EQ(button.RoundRectSize(), 80);
  EXPECT_EQ(button.Brightness().BorderLine(), -70);
  // Every look takes the skin's font name and size. Only the disabled look takes MainColor as its
  // font colour instead of FontColor.
  for (TSDButtonLook look : {blNormal, blDown, blMouseOver, blFocus, blDisabled}) {
    SCOPED_TRACE(look);
    const TFont& font = button.Fonts().Font(look);
    EXPECT_EQ(font.Name(), "DejaVu Serif");
    EXPECT_EQ(font.Size(), 11);
    EXPECT_EQ(font.Color(), look == blDisabled ? MainColor : 0x00141A1E);
  }
}

// The Quran kind reads MaxRow, FontName and FontSize. Translation and tafseer read the
// Def-prefixed keys instead and also get bold, left-to-right, left-aligned text.
TEST_F(SkinTest, TextViewerVariantsTakeTheirOwnKeys) {
  UseSkin({"V.Left=32", "V.Top=112", "V.Width=708", "V.Height=280", "V.MaxRow=4", "V.FontName=Velmoran Quran",
           "V.FontSize=20", "V.DefMaxRow=6", "V.DefFontName=DejaVu Sans", "V.DefFontSize=9", "V.FontColor=$00141A1E",
           "V.SelectedFontColor=$002A32A8"});
  struct Case {
    std::uint8_t kind;
    int maxRow;
    const char* fontName;
    int fontSize;
    TFontStyles style;
    TTextDirection direction;
    THorizontalAlignment lastLine;
  };
  for (const Case& c : {Case{TextKindQuran, 4, "Velmoran Quran", 20, 0, tdRightToLeft, haRight},
                        Case{TextKindTranslation, 6, "DejaVu Sans", 9, fsBold, tdLeftToRight, haLeft},
                        Case{TextKindTafseer, 6, "DejaVu Sans", 9, fsBold, tdLeftToRight, haLeft}}) {
    SCOPED_TRACE(int(c.kind));
    TUnizeTextViewer viewer;
    // Starting from the opposite style proves the call sets the style instead of leaving it.
    viewer.Font().SetStyle(c.style ^ fsBold);  // the opposite style beforehand
    viewer.SetWordWrap(true);
    // In a 4 px width with wrapping, each of the three words gets its own row, so a later row
    // count of 1 shows the text was broken again.
    viewer.SetBounds(0, 0, 4, 40);  // one word a row
    viewer.SetCaption(u"one two three");
    SkinTextViewer(viewer, "V", c.kind);
    EXPECT_EQ(BoundsOf(viewer), Bounds(32, 112, 708, 280));
    EXPECT_EQ(viewer.MaxRow(), c.maxRow);
    EXPECT_EQ(viewer.Font().Name(), c.fontName);
    EXPECT_EQ(viewer.Font().Size(), c.fontSize);
    EXPECT_EQ(viewer.Font().Style(), c.style);
    EXPECT_EQ(viewer.Direction(), c.direction);
    EXPECT_EQ(viewer.FirstLineAlignment(), haCenter);
    EXPECT_EQ(viewer.LastLineAlignment(), c.lastLine);
    EXPECT_EQ(viewer.TextLayout.FontColor, 0x00141A1E);
    EXPECT_EQ(viewer.TextLayout.SelectedFontColor, 0x002A32A8);
    EXPECT_EQ(viewer.RowCount, 1);  // broken again in the new width
  }
}

TEST_F(SkinTest, TextViewerWithoutItsKeysFailsAtTheFirst) {
  // The Arabic page falls back from its Al-Faatihah keys on this error.
  UseSkin({"Quran.pnlAyat.Left=32"});
  TUnizeTextViewer viewer;
  viewer.SetBounds(1, 2, 3, 4);
  ExpectConversionError([&] { SkinTextViewer(viewer, "Quran.pnlAyatUtama", TextKindQuran); }, "");
  // The error comes before any key is applied, so the design bounds stay.
  EXPECT_EQ(BoundsOf(viewer), Bounds(1, 2, 3, 4));
}

TEST_F(SkinTest, ScrollBarTakesBoundsColourAndBothOffsets) {
  // The two Brg keys land in the scroll bar's background and border-line brightness offsets.
  UseSkin({"S.Left=740", "S.Top=100", "S.Width=16", "S.Height=300", "S.Color=$00AED6E6", "S.BrgBackground=-20",
           "S.BrgBorderLine=-110"});
  TSDScrollBar bar;
  SkinScrollBar(bar, "S");
  EXPECT_EQ(BoundsOf(bar), Bounds(740, 100, 16, 300));
  EXPECT_EQ(bar.Color(), 0x00AED6E6);
  EXPECT_EQ(bar.Brightness().Background(), -20);
  EXPECT_EQ(bar.Brightness().BorderLine(), -110);
}

TEST_F(SkinTest, ControlTakesBoundsThenFont) {
  // Bounds and the font's colour and size come from one prefix.
  UseSkin({"Main.PnlCaption.Left=110", "Main.PnlCaption.Top=0", "Main.PnlCaption.Width=580",
           "Main.PnlCaption.Height=22", "Main.PnlCaption.FontName=DejaVu Sans", "Main.PnlCaption.FontColor=$00D0EAF4",
           "Main.PnlCaption.FontSize=9"});
  TSDPanelCaption caption;
  SkinControl(caption, "Main.PnlCaption");
  EXPECT_EQ(BoundsOf(caption), Bounds(110, 0, 580, 22));
  EXPECT_EQ(caption.Font().Color(), 0x00D0EAF4);
  EXPECT_EQ(caption.Font().Size(), 9);
}

TEST_F(SkinTest, ChildColoursRecolourButtonsPanelsAndLabelsButNotImageButtonsOrCaptionBars) {
  TSDBackground background;
  auto* push = new TSDButton(&background);
  auto* speed = new TSDSpeedButton(&background);
  auto* panel = new TSDPanel(&background);
  auto* caption = new TSDPanelCaption(&background);
  auto* close = new TSDImageButton(&background);
  auto* label = new TLabel(&background);
  // This button's parent is the panel, not the background, which shows that recolouring reaches
  // direct children only.
  auto* nested = new TSDButton(panel);  // not a direct child
  for (TControl* control : std::initializer_list<TControl*>{push, speed, panel, caption, close, label, nested}) {
    control->SetColor(clBtnFace);
    control->Font().SetColor(clBlack);
  }

  SkinChildColors(background);

  for (TSDCustomButton* button : std::initializer_list<TSDCustomButton*>{push, speed}) {
    EXPECT_EQ(button->Color(), MainColor);
    EXPECT_EQ(button->Font().Color(), MainFontColor);
    // Both the current and the default border line take MainBorderLine, the -90 set in SetUp.
    EXPECT_EQ(button->Brightness().BorderLine(), -90);
    EXPECT_EQ(button->Brightness().BorderLineDefault(), -90);
  }
  EXPECT_EQ(push->Fonts().Normal().Color(), MainFontColor);  // the caption is drawn in it
  EXPECT_EQ(panel->Color(), MainColor);
  EXPECT_EQ(panel->Font().Color(), MainFontColor);
  EXPECT_EQ(label->Font().Color(), MainFontColor);
  // A label takes the main font colour, but its own background colour is left as it was.
  EXPECT_EQ(label->Color(), clBtnFace);
  // Caption bars, image buttons and grandchildren keep both colours.
  for (TControl* untouched : std::initializer_list<TControl*>{caption, close, nested}) {
    EXPECT_EQ(untouched->Color(), clBtnFace);
    EXPECT_EQ(untouched->Font().Color(), clBlack);
  }
}

}  // namespace
}  // namespace lumaqi
