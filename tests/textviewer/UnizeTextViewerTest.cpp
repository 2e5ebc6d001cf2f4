// The text viewer: row breaking on caption changes, paging clamps, word
// selection by dragging, and painting over the skinned background.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <string>
#include <vector>

#include "controls/SDBackground.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {
namespace {

// `rows` short lines, each ending with a carriage return, two words per line:
// word 2r starts row r once the text is wider than the viewer.
std::u16string Lines(int rows) {
  std::u16string text;
  for (int r = 0; r < rows; ++r) {
    const std::u16string n(1, char16_t(u'a' + r));
    text += u"line" + n + u" end" + n + u"\r ";
  }
  return text;
}

// w0 w1 ... on one row.
std::u16string OneRow(int words) {
  std::u16string text;
  for (int w = 0; w < words; ++w) text += (w > 0 ? u" w" : u"w") + std::u16string(1, char16_t(u'0' + w));
  return text;
}

struct Viewer : testing::Test {
  Viewer() {
    viewer.SetAutoSize(false);
    viewer.SetWordWrap(true);
    viewer.SetSelectable(true);
    viewer.Font().SetName("DejaVu Sans");
    viewer.Font().SetSize(10);
  }

  // Shows the text and paints it once, so that the word boxes of the page are known.
  void ShowPage(const std::u16string& text, int maxRow, int width) {
    // The size is set before the caption, so rows are broken for this width when the caption
    // arrives; resizing after it would not break rows again until a relayout.
    viewer.resize(width, 200);
    viewer.SetCaption(text);
    viewer.SetMaxRow(maxRow);
    viewer.show();
    // grab() paints the viewer into a pixmap; that paint fills TextLayout.WordRects, which
    // WordCentre and the repaint checks read afterwards.
    viewer.grab();
  }
  // Narrow enough for one line per row, too narrow for the whole text.
  void ShowLines(int rows, int maxRow) { ShowPage(Lines(rows), maxRow, 120); }
  // A width of 400 fits all the short words of OneRow on one row, and a page of one row keeps page
  // word indices equal to text word indices.
  void ShowOneRow(int words) { ShowPage(OneRow(words), 1, 400); }

  // Centre of word `i` of the page, as last painted.
  QPoint WordCentre(int i) const {
    // The index counts words of the shown page, not of the text: with StartIndex 1 in Lines, page
    // word 0 is text word 2. Integer division rounds the centre down.
    const TRect& r = viewer.TextLayout.WordRects.at(i);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // The press has no modifier keys and lands on the word's centre, so WordIndex resolves to that
  // page word.
  void Press(int word, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&viewer, button, {}, WordCentre(word));
  }
  void MoveTo(int word) { QTest::mouseMove(&viewer, WordCentre(word)); }
  void MoveTo(QPoint at) { QTest::mouseMove(&viewer, at); }

  // WordSelected is indexed by word of the whole text, so the result lists text words in ascending
  // order, including marks off the current page.
  std::vector<int> MarkedWords() const {
    std::vector<int> marked;
    for (std::size_t i = 0; i < viewer.TextLayout.WordSelected.size(); ++i)
      if (viewer.TextLayout.WordSelected[i]) marked.push_back(static_cast<int>(i));
    return marked;
  }

  TUnizeTextViewer viewer;
};

// A fresh viewer owns no text yet, so the selection ends start at -1 and nothing can be selected
// until Selectable is switched on.
TEST_F(Viewer, StartsWithTheDefaultsOfTheControl) {
  TUnizeTextViewer fresh;
  EXPECT_EQ(fresh.Width(), 182);
  EXPECT_EQ(fresh.Height(), 60);
  EXPECT_TRUE(fresh.AutoSize());
  EXPECT_EQ(fresh.Alignment(), haLeft);
  EXPECT_EQ(fresh.FirstLineAlignment(), haCenter);
  EXPECT_EQ(fresh.LastLineAlignment(), haCenter);
  EXPECT_EQ(fresh.MaxRow(), 1);
  EXPECT_EQ(fresh.SelStart(), -1);
  EXPECT_EQ(fresh.SelEnd, -1);
  EXPECT_FALSE(fresh.Selectable());
  EXPECT_TRUE(fresh.testAttribute(Qt::WA_OpaquePaintEvent));
}

// Lines(10) at width 120 gives one row per line and two words per row, so row 5 starts at word 10.
TEST_F(Viewer, NewCaptionBreaksRowsAndResetsPagingWhileTheSameCaptionKeepsPageAndMarks) {
  ShowLines(10, 4);
  EXPECT_EQ(viewer.RowCount, 10);
  EXPECT_EQ(viewer.TextLayout.RowFirstWord[5], 10);
  viewer.SetStartIndex(3);
  viewer.TextLayout.WordSelected[7] = true;

  // Setting an equal caption is treated as no change, so paging and marks survive; the nine-line
  // caption below is new and resets both.
  viewer.SetCaption(Lines(10));
  EXPECT_EQ(viewer.StartIndex(), 3);
  EXPECT_EQ(MarkedWords(), std::vector<int>{7});

  viewer.SetCaption(Lines(9));
  EXPECT_EQ(viewer.RowCount, 9);
  EXPECT_EQ(viewer.StartIndex(), 0);
  EXPECT_TRUE(MarkedWords().empty());
}

// At width 2000 the four words fit on one row; after narrowing to 120 with a 20-pixel margin, the
// row count only changes when Relayout runs.
TEST_F(Viewer, RowsAreBrokenForTheWidthInsideTheLeftMarginsAtTheNextRelayout) {
  ShowPage(u"alpha beta gamma delta", 4, 2000);
  ASSERT_EQ(viewer.RowCount, 1);
  viewer.resize(120, 200);
  viewer.SetLeftMargin(20);
  EXPECT_EQ(viewer.RowCount, 1);  // margins and size alone do not break rows again
  viewer.Relayout();
  EXPECT_GT(viewer.RowCount, 1);
  // Turning wrap off rebuilds the rows at once, putting all four words back on one row.
  viewer.SetWordWrap(false);
  EXPECT_EQ(viewer.RowCount, 1);
}

TEST_F(Viewer, StartIndexIsClampedToThePagesThatExist) {
  struct Case {
    int rows, maxRow, request, expected;
  };
  // The start is clamped to 0..max(0, rows - maxRow): with 10 rows and 4 per page the highest
  // start is 6, and with 3 rows every request gives 0.
  for (const Case c : {Case{10, 4, 100, 6}, Case{10, 4, -3, 0}, Case{10, 4, 5, 5}, Case{10, 4, 10, 6},
                       Case{3, 4, 2, 0}, Case{3, 4, 100, 0}, Case{3, 4, -1, 0}}) {
    ShowLines(c.rows, c.maxRow);
    viewer.SetStartIndex(c.request);
    EXPECT_EQ(viewer.StartIndex(), c.expected) << c.rows << " rows, page " << c.maxRow << ", asked " << c.request;
  }
}

// Ten rows, four to a page: the last page starts at row 6.
TEST_F(Viewer, ScrollingStopsAtEitherEndOfTheText) {
  // Each scroll moves the start by one row and stops at 0 or at the last page start, 6.
  struct Case {
    int from;
    bool down;
    int expected;
  };
  ShowLines(10, 4);
  for (const Case c : {Case{0, false, 0}, Case{0, true, 1}, Case{6, true, 6}, Case{6, false, 5}, Case{5, true, 6}}) {
    viewer.SetStartIndex(c.from);
    c.down ? viewer.ScrollDown() : viewer.ScrollUp();
    EXPECT_EQ(viewer.StartIndex(), c.expected) << (c.down ? "down" : "up") << " from " << c.from;
  }
}

TEST_F(Viewer, MaxRowIsAtLeastOneAndLeavesStartIndexAlone) {
  // Rows 10, page 2: start 8 is the last page, so SetStartIndex keeps it.
  ShowLines(10, 2);
  viewer.SetStartIndex(8);
  viewer.SetMaxRow(0);
  EXPECT_EQ(viewer.MaxRow(), 1);
  viewer.SetMaxRow(-5);
  EXPECT_EQ(viewer.MaxRow(), 1);
  // A larger page would make 4 the highest start, yet SetMaxRow does not clamp the existing start,
  // so it stays 8.
  viewer.SetMaxRow(6);
  EXPECT_EQ(viewer.StartIndex(), 8);
}

TEST_F(Viewer, RowOfWordFindsTheRowHoldingTheWordAndScrollToWordBringsItToTheTop) {
  // In Lines, word w lies on row w / 2, so words 10 and 11 share row 5.
  ShowLines(10, 4);
  EXPECT_EQ(viewer.RowOfWord(0), 0);
  EXPECT_EQ(viewer.RowOfWord(10), 5);  // first word of row 5
  EXPECT_EQ(viewer.RowOfWord(11), 5);
  EXPECT_EQ(viewer.RowOfWord(19), 9);  // last word of the text
  // ScrollToWord puts the row of the word minus the second argument at the top, clamped: word 9 is
  // on row 4, minus 1 gives 3; word 19 on row 9 clamps to 6.
  viewer.ScrollToWord(5, 0);
  EXPECT_EQ(viewer.StartIndex(), 2);
  viewer.ScrollToWord(19, 0);
  EXPECT_EQ(viewer.StartIndex(), 6);
  viewer.ScrollToWord(9, 1);
  EXPECT_EQ(viewer.StartIndex(), 3);
}

TEST_F(Viewer, DraggingBackwardsExchangesTheEndsAndTheLowerEndStays) {
  // StartIndex 1 shifts page words by two: page word 2 is text word 4.
  ShowLines(10, 4);
  viewer.SetStartIndex(1);
  viewer.TextLayout.WordSelected[19] = true;  // a highlight off the page
  // Painting again after the scroll makes WordRects describe the new page before Press reads them.
  viewer.grab();

  Press(5);
  EXPECT_EQ(viewer.SelStart(), 5);
  EXPECT_EQ(viewer.SelLength(), 0);  // a press alone selects nothing
  // Dragging above the press swaps the ends, so the press word becomes SelEnd; the length counts
  // both ends, 2 to 5 gives 4.
  MoveTo(2);
  EXPECT_EQ(viewer.SelStart(), 2);
  EXPECT_EQ(viewer.SelEnd, 5);
  EXPECT_EQ(viewer.SelLength(), 4);
  // Moving back to 3 keeps the lower end 2 and moves the other end, giving 2 to 3, length 2.
  MoveTo(3);
  EXPECT_EQ(viewer.SelStart(), 2);
  EXPECT_EQ(viewer.SelEnd, 3);
  EXPECT_EQ(viewer.SelLength(), 2);
  // Page words 2 and 3 are words 4 and 5 of the text; every other mark is gone.
  EXPECT_EQ(MarkedWords(), (std::vector<int>{4, 5}));

  // Releasing clears Pressed, so later moves no longer change the selection.
  QTest::mouseRelease(&viewer, Qt::LeftButton, {}, WordCentre(3));
  EXPECT_FALSE(viewer.Pressed());
  MoveTo(6);
  EXPECT_EQ(viewer.SelLength(), 2);  // the selection stays after the release
}

TEST_F(Viewer, PointerOverAGapKeepsTheSelectionAndAPressBesideTheTextStartsNone) {
  // With one row and six words, the spot one pixel right of word 3 is the gap before word 4.
  ShowOneRow(6);
  Press(1);
  MoveTo(3);
  const TRect& w3 = viewer.TextLayout.WordRects[3];
  // Over a gap WordIndex is -1, yet the selection keeps its last end instead of shrinking.
  MoveTo(QPoint(w3.right + 1, (w3.top + w3.bottom) / 2));  // the space after word 3
  EXPECT_EQ(viewer.WordIndex(), -1);
  EXPECT_EQ(viewer.SelEnd, 3);
  EXPECT_EQ(MarkedWords(), (std::vector<int>{1, 2, 3}));
  QTest::mouseRelease(&viewer, Qt::LeftButton, {}, WordCentre(3));

  // (395, 150) lies right of and below the only row, so the press finds no word: it clears the old
  // marks and leaves SelStart at -1, and moves afterwards select nothing.
  QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(395, 150));  // below the row
  EXPECT_TRUE(MarkedWords().empty());                                // the old selection went with the press
  EXPECT_EQ(viewer.SelStart(), -1);
  MoveTo(2);
  EXPECT_EQ(viewer.WordIndex(), 2);
  EXPECT_EQ(viewer.SelLength(), 0);
  EXPECT_TRUE(MarkedWords().empty());
}

TEST_F(Viewer, OnlyALeftPressOfASelectableViewerSelects) {
  // With selection off, a left press still sets Pressed but leaves the ends at -1 and marks
  // nothing.
  ShowOneRow(6);
  viewer.SetSelectable(false);
  Press(1);
  EXPECT_TRUE(viewer.Pressed());
  MoveTo(3);
  EXPECT_EQ(viewer.SelStart(), -1);
  EXPECT_TRUE(MarkedWords().empty());
  QTest::mouseRelease(&viewer, Qt::LeftButton, {}, WordCentre(3));

  // A left drag from word 1 to 2 selects two words; the right press afterwards neither sets
  // Pressed nor disturbs them.
  viewer.SetSelectable(true);
  Press(1);
  MoveTo(2);
  QTest::mouseRelease(&viewer, Qt::LeftButton, {}, WordCentre(2));
  Press(4, Qt::RightButton);
  EXPECT_FALSE(viewer.Pressed());
  EXPECT_EQ(viewer.SelStart(), 1);
  EXPECT_EQ(viewer.SelLength(), 2);
  EXPECT_EQ(MarkedWords(), (std::vector<int>{1, 2}));
}

TEST_F(Viewer, OnMouseDownRunsBeforeThePressClearsTheSelection) {
  // The drag from word 1 to 3 leaves a selection of length 3.
  ShowOneRow(6);
  Press(1);
  MoveTo(3);
  QTest::mouseRelease(&viewer, Qt::LeftButton, {}, WordCentre(3));
  int lengthSeenByHandler = -1;
  // The handler records the length while the press is being handled, showing it runs before the
  // selection is reset to the pressed word 5.
  viewer.OnMouseDown = [&](TMouseButton, TShiftState, int, int) { lengthSeenByHandler = viewer.SelLength(); };
  Press(5);
  EXPECT_EQ(lengthSeenByHandler, 3);
  EXPECT_EQ(viewer.SelLength(), 0);
  EXPECT_EQ(viewer.SelStart(), 5);
}

TEST_F(Viewer, SwitchingSelectionOffOrClearingItRemovesEveryMark) {
  // The drag selects words 0 to 2, length 3.
  ShowOneRow(6);
  Press(0);
  MoveTo(2);
  // Switching selection off removes the marks, but SelStart and SelEnd keep their values.
  viewer.SetSelectable(false);
  EXPECT_TRUE(MarkedWords().empty());
  EXPECT_EQ(viewer.SelLength(), 3);  // only the marks go; the ends stay
  viewer.SetSelectable(true);
  // The mark is set directly on the layout, so ClearSelection must remove marks it did not place
  // itself.
  viewer.TextLayout.WordSelected[4] = true;
  viewer.ClearSelection(true);
  EXPECT_TRUE(MarkedWords().empty());
  EXPECT_EQ(viewer.SelStart(), -1);
  EXPECT_EQ(viewer.SelEnd, -1);
  EXPECT_EQ(viewer.SelLength(), 0);
}

// Collects the areas the viewer is asked to repaint.
struct PaintRecorder : QObject {
  // Regions of all paint events are united, so several repaints add up to one area.
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    // Returning false passes the event on, so the viewer still paints normally.
    return false;
  }
};

TEST_F(Viewer, DragRepaintsOnlyTheWordsWhoseMarkChangedWithRoomOnBothSides) {
  ShowOneRow(8);
  // Waiting for exposure and one event cycle lets the paints from showing finish first; otherwise
  // they would be recorded as well.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  QTest::qWait(1);
  PaintRecorder recorder;
  viewer.installEventFilter(&recorder);
  // The press alone marks nothing; the move to word 4 marks words 3 and 4, so only those two word
  // boxes, each widened by 16 pixels on both sides, may be repainted.
  Press(3);
  MoveTo(4);
  QTest::qWait(1);
  auto widened = [&](int word) {
    const TRect& r = viewer.TextLayout.WordRects[word];
    return QRect(r.left - 16, r.top, r.Width() + 32, r.Height());
  };
  EXPECT_EQ(recorder.painted, QRegion(widened(3)) + widened(4));
}

// Masking off the alpha byte compares only red, green and blue, so 0xFFFFFF means opaque or
// translucent white alike.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

bool HasBluishPixel(const QImage& image, const TRect& r) {
  // Rows top to bottom - 1 and columns left to right - 1 are scanned; a pixel counts as bluish
  // when blue exceeds 150 and red and green stay below 100.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 100 && c.green() < 100) return true;
    }
  return false;
}

TEST(ViewerPaint, ShowsTheBackgroundPictureBehindItAndMarkedWordsInTheirColour) {
  TSDBackground background;
  // The picture is white in columns 0 to 149 and red from 150 on.
  background.SetBounds(0, 0, 300, 60);
  TBitmap& picture = background.BackgroundPicture();
  picture.SetSize(300, 60);
  picture.Canvas().Brush = TBrush{clWhite, bsSolid};
  picture.Canvas().FillRect(Rect(0, 0, 150, 60));
  picture.Canvas().Brush = TBrush{clRed, bsSolid};
  picture.Canvas().FillRect(Rect(150, 0, 300, 60));

  TUnizeTextViewer viewer(&background);
  viewer.SetAutoSize(false);
  // The viewer sits at x 10 on the background, so viewer column c shows picture column c + 10:
  // column 139 is picture 149 (white), column 140 is picture 150 (red).
  viewer.SetBounds(10, 5, 200, 40);
  viewer.SetLeftMargin(4);
  viewer.SetCaption(u"plain marked plain");
  // Only the middle word is marked, so only its box should hold the selected colour.
  viewer.TextLayout.WordSelected[1] = true;
  const QImage shot = viewer.grab().toImage();

  EXPECT_EQ(At(shot, 0, 39), 0xFFFFFFu);    // picture x 10
  EXPECT_EQ(At(shot, 199, 39), 0xFF0000u);  // picture x 209
  EXPECT_EQ(At(shot, 139, 39), 0xFFFFFFu);
  EXPECT_EQ(At(shot, 140, 39), 0xFF0000u);
  ASSERT_EQ(viewer.TextLayout.WordRects.size(), 3u);
  EXPECT_EQ(viewer.TextLayout.WordRects[0].left, 4);
  EXPECT_TRUE(HasBluishPixel(shot, viewer.TextLayout.WordRects[1]));
  EXPECT_FALSE(HasBluishPixel(shot, viewer.TextLayout.WordRects[0]));
  EXPECT_FALSE(HasBluishPixel(shot, viewer.TextLayout.WordRects[2]));

  // A new picture and a new place both show at the next paint.
  picture.Canvas().Brush = TBrush{clLime, bsSolid};
  // The lime strip covers picture columns 0 to 19, which includes picture column 10 under viewer
  // column 0.
  picture.Canvas().FillRect(Rect(0, 0, 20, 60));
  EXPECT_EQ(At(viewer.grab().toImage(), 0, 39), 0x00FF00u);
  // At x 100, viewer column 0 shows picture column 100 (white) and column 50 shows picture column
  // 150 (red).
  viewer.SetBounds(100, 5, 200, 40);
  EXPECT_EQ(At(viewer.grab().toImage(), 0, 39), 0xFFFFFFu);
  EXPECT_EQ(At(viewer.grab().toImage(), 50, 39), 0xFF0000u);
}

// Columns of the picture holding a pixel near the colour, in rows top..bottom - 1.
std::vector<int> ColumnsOf(const QImage& image, QColor colour, int top, int bottom) {
  // A column is taken at its first near pixel and the inner loop breaks, so each column appears
  // once and the list is ascending; near means the summed channel differences are below 60.
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x)
    for (int y = top; y < bottom; ++y) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) < 60) {
        columns.push_back(x);
        break;
      }
    }
  return columns;
}

// Tajweed colouring: a word drawn per character colours exactly the characters given
// a colour, and a marked word keeps them and shows its mark as an underline.
TEST(ViewerPaint, ColoursExactlyTheGivenCharactersAndUnderlinesAMarkedWord) {
  const QColor red(0xD0, 0, 0);
  const QColor blue(0, 0, 0xE0);
  TUnizeTextViewer viewer;
  viewer.SetAutoSize(false);
  viewer.SetBounds(0, 0, 300, 40);
  viewer.Font().SetName("DejaVu Sans");
  viewer.Font().SetSize(20);
  // Plain text is black and selected text blue, so blue pixels can only come from the selection.
  viewer.TextLayout.FontColor = RGB(0, 0, 0);
  viewer.TextLayout.SelectedFontColor = RGB(blue.red(), blue.green(), blue.blue());
  viewer.SetCaption(u"ab xyz");
  constexpr TColor None = TUnizeText::NoCharColor;
  // Word 1 is "xyz"; only its middle character gets a colour, and the other two keep the font
  // colour.
  viewer.TextLayout.WordCharColors[1] = {None, RGB(red.red(), red.green(), red.blue()), None};
  viewer.grab();
  ASSERT_EQ(viewer.TextLayout.WordRects.size(), 2u);
  const TRect word = viewer.TextLayout.WordRects[1];
  TCanvas measure;
  measure.Font.Assign(viewer.Font());
  // The y spans from the word's left plus the width of "x" to that point plus the width of "y".
  const int yLeft = word.left + measure.TextWidth(std::u16string_view(u"x"));
  const int yRight = yLeft + measure.TextWidth(std::u16string_view(u"y"));

  for (const bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    viewer.TextLayout.WordSelected[1] = marked;
    const QImage shot = viewer.grab().toImage();
    const std::vector<int> reds = ColumnsOf(shot, red, word.top, word.bottom);
    ASSERT_FALSE(reds.empty());
    EXPECT_GE(reds.front(), yLeft - 1);  // antialiasing may touch the next column
    EXPECT_LE(reds.back(), yRight);
    EXPECT_FALSE(ColumnsOf(shot, QColor(0, 0, 0), word.top, word.bottom).empty());  // x and z in the font colour
    // The underline is taken as the bottom two pixel rows of the word box; when marked, blue must
    // span exactly the columns from word.left to word.right - 1.
    const int underline = word.bottom - 2;
    const std::vector<int> blues = ColumnsOf(shot, blue, underline, word.bottom);
    if (!marked) {
      EXPECT_TRUE(blues.empty());
      continue;
    }
    ASSERT_FALSE(blues.empty());
    EXPECT_EQ(blues.front(), word.left);
    EXPECT_EQ(blues.back(), word.right - 1);
    EXPECT_TRUE(ColumnsOf(shot, blue, word.top, underline).empty());  // the letters are not recoloured
  }
}

TEST(ViewerPaint, RightToLeftTextStartsAtTheRightEdgeInTheCurrentFont) {
  TUnizeTextViewer viewer;
  viewer.SetAutoSize(false);
  viewer.SetBounds(0, 0, 300, 40);
  // Right-aligned right-to-left text puts the first word against the right edge, at 300, with the
  // second word entirely to its left.
  viewer.SetAlignment(haRight);
  viewer.SetDirection(tdRightToLeft);
  viewer.SetCaption(u"first second");
  viewer.grab();
  ASSERT_EQ(viewer.TextLayout.WordRects.size(), 2u);
  EXPECT_EQ(viewer.TextLayout.WordRects[0].right, 300);
  EXPECT_LT(viewer.TextLayout.WordRects[1].right, viewer.TextLayout.WordRects[0].left);

  // After the font grows, the next paint measures words in the new size, so the first word's box
  // equals the width of "first" at size 20.
  viewer.Font().SetSize(20);
  viewer.grab();
  TCanvas measure;
  measure.Font.Assign(viewer.Font());
  EXPECT_EQ(viewer.TextLayout.WordRects[0].Width(), measure.TextWidth(std::u16string_view(u"first")));
}

TEST(ViewerPaint, AutoSizeFitsTheControlToOneLineOfTheTextPlusMargins) {
  const std::u16string text = u"one two three four five six seven";
  // AutoSize stays on, its default, so the control fits the text on one line whether wrap is off
  // or on.
  for (const bool wrap : {false, true}) {
    TUnizeTextViewer viewer;
    viewer.SetWordWrap(wrap);
    viewer.SetLeftMargin(3);
    viewer.SetTopMargin(2);
    viewer.SetCaption(text);
    viewer.grab();
    TCanvas measure;
    measure.Font.Assign(viewer.Font());
    // The width adds the left margin on both sides (3 × 2 = 6) and the height adds the top margin
    // on both sides (2 × 2 = 4).
    EXPECT_EQ(viewer.Width(), measure.TextWidth(std::u16string_view(text)) + 6) << "wrap " << wrap;
    EXPECT_EQ(viewer.Height(), measure.TextHeight(std::u16string_view(text)) + 4) << "wrap " << wrap;
  }
}

}  // namespace
}  // namespace lumaqi
