#pragma once
// Layout engine for wide (UTF-16) text: splits a text into words, breaks the
// words into rows of a given width, places and draws a run of rows left to right
// or right to left (aligned or justified), colours marked words and answers
// which word or character lies under a point.
//
// Right-to-left text is handled here, not by the platform: words are ordered from
// the right and each word's characters are reversed before drawing, so the canvas
// only ever draws plain left-to-right runs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "text/UnizeCanvas.h"
#include "text/WordVeil.h"

namespace lumaqi {

enum TTextDirection : std::int32_t { tdLeftToRight = 0, tdRightToLeft = 1 };
// Right comes first: stored alignment numbers follow this order.
enum THorizontalAlignment : std::int32_t { haRight = 0, haLeft = 1, haCenter = 2, haJustify = 3 };
enum TVerticalLayout : std::int32_t { vltop = 0, vlBottom = 1, vlCenter = 2 };

using TArrayRect = std::vector<TRect>;

// Single signs of the Arabic font from this code on are words of their own that
// the recitation timing does not number.
constexpr char16_t UnnumberedSignFirst = 0xE21B;

// Fills `words` with the words of `text` and returns their number. The text is
// trimmed of characters up to U+0020 at both ends and cut at spaces and after
// carriage returns; a carriage return stays the last character of its word.
// Every word index in the program comes from these rules.
int SplitWords(std::vector<std::u16string>& words, const std::u16string& text);

// Words first .. first + count - 1 joined by single spaces; empty unless all of
// them exist and count is at least 1.
std::u16string JoinWords(const std::vector<std::u16string>& words, int first, int count);

// Index of word number `count` counted from `start`, where one-character words
// whose character is at or above `threshold` are not counted. Count 0 gives the
// first counted word at or after `start`. -1 when the words run out first.
int NthWord(const std::vector<std::u16string>& words, char16_t threshold, int count, int start);

int WideTextWidth(TUnizeCanvas& canvas, const std::u16string& s);
int WideTextHeight(TUnizeCanvas& canvas, const std::u16string& s);
// Draws `s` as one unclipped line at the rectangle's top-left corner.
void DrawWideText(TUnizeCanvas& canvas, const std::u16string& s, const TRect& r);
// The characters of `s` in reverse order; a surrogate pair stays one character.
std::u16string ReverseWide(const std::u16string& s);
void AppendRects(TArrayRect& dest, const TArrayRect& source);

class TUnizeText {
 public:
  // Takes a new text: refills Words and clears every mark and word colour. Rows are left as they
  // are; call BreakRows next. The same text again changes nothing.
  void SetText(const std::u16string& text);
  // Breaks Words into Rows for rows `width` pixels wide in the canvas' current
  // font and returns the number of rows. Without wrapping, or when the whole
  // text fits (and BreakAtEveryLineEnd is off), the text is one row as it is. A verse-number mark or a pause
  // sign never opens a row after a word: the word goes down with it.
  int BreakRows(TUnizeCanvas& canvas, int width, bool wrap);
  // Places and draws rows firstRow .. firstRow + rowCount - 1 inside `box`, and
  // records VisibleWords, WordRects and CharRects for the hit tests. An invalid
  // first row becomes 0, a row count out of 1..Rows.size() becomes Rows.size().
  void DrawRows(TUnizeCanvas& canvas, const TRect& box, THorizontalAlignment lastLineAlignment,
                THorizontalAlignment firstLineAlignment, int rowCount, int firstRow, TVerticalLayout layout,
                THorizontalAlignment alignment);
  // Index into VisibleWords (WordRects) of the word under the point, -1 in a gap.
  int WordAtPoint(int x, int y) const;
  // Index into CharRects of the character under the point, -1 if none.
  int CharAtPoint(int x, int y) const;
  void UnselectAll();
  // The colour a word (index into Words) is drawn in.
  TColor WordColor(int word) const;

  std::u16string Text;
  TColor FontColor = RGB(0, 0, 0);
  TColor SelectedFontColor = RGB(0, 0, 255);
  // The colour of marked words while the marks are the user's selection, so a
  // selection does not look like the words being recited.
  TColor SelectionFontColor = RGB(0, 0, 255);
  bool MarksAreSelection = false;
  int RowHeight = 0;
  // Pixels added below the line height of every row, for text set to be read at length.
  int RowSpacing = 0;
  // A carriage return ends its row even when the whole text would fit one row.
  bool BreakAtEveryLineEnd = false;
  TTextDirection Direction = tdLeftToRight;
  // Right-to-left words are reversed before drawing because the Arabic font's
  // private-use glyphs are drawn as stored. Ordinary right-to-left text (a
  // translation in Urdu) is ordered and shaped by the platform: it is handed
  // over as written.
  bool ReverseRightToLeftWords = true;
  // One flag per entry of Words; a marked word is drawn in SelectedFontColor
  // (SelectionFontColor while the marks are a selection).
  std::vector<bool> WordSelected;
  // Words (index into Words) drawn in a colour of their own while not marked.
  std::map<int, TColor> WordColors;
  // Words (index into Words) drawn character by character, one colour per character
  // in stored order; NoCharColor leaves a character in the font colour. Marked or
  // coloured, such a word keeps these colours and is underlined in its own colour.
  // Drawn hidden, its bar covers them; a hint's first letter keeps its colour.
  static constexpr TColor NoCharColor = -1;
  std::map<int, std::vector<TColor>> WordCharColors;
  // Asked before each word is drawn; none draws every word as written.
  const TWordVeil* Veil = nullptr;
  // The bar of a word drawn hidden while it is not marked.
  TColor VeilColor = RGB(0xC8, 0xC8, 0xC8);
  std::vector<std::u16string> Rows;
  std::vector<int> RowFirstWord;
  std::vector<std::u16string> Words;
  // Words, rectangles and character rectangles of the last DrawRows; index 0 is
  // the first word of the first drawn row.
  std::vector<std::u16string> VisibleWords;
  TArrayRect CharRects;
  TArrayRect WordRects;

 private:
  int RowStartAtOrBefore(int rowFirst, int word) const;
  THorizontalAlignment RowAlignment(int row, THorizontalAlignment lastLineAlignment,
                                    THorizontalAlignment firstLineAlignment, THorizontalAlignment alignment) const;
  void DrawRow(TUnizeCanvas& canvas, const std::u16string& rowText, int firstWord, THorizontalAlignment alignment,
               const TRect& rowRect);
  void PlaceWords(TUnizeCanvas& canvas, const std::u16string& rowText, THorizontalAlignment alignment,
                  const TRect& rowRect);
  void PlaceJustified(const TRect& rowRect, int wordsWidth, int space);
  int LastRunStart() const;
  int RunWidth(int first, int space) const;
  void PlaceAligned(TUnizeCanvas& canvas, const std::u16string& rowText, THorizontalAlignment alignment,
                    const TRect& rowRect);
  void PlaceRowChars(TUnizeCanvas& canvas, bool lastWordSeparator, TArrayRect& charRects) const;
  void PlaceChars(TUnizeCanvas& canvas, const std::u16string& word, const TRect& wordRect, bool separator,
                  TArrayRect& charRects) const;
  void DrawVeiledWord(TUnizeCanvas& canvas, const std::u16string& word, const TRect& wordRect, int index,
                      TWordShow show);
  TRect ReadingSpan(const TRect& box, int offset, int width) const;
  void DrawCharColoured(TUnizeCanvas& canvas, const std::u16string& word, const std::vector<TColor>& colors,
                        TColor wordColor, const TRect& wordRect);
  const std::vector<TColor>* CharColorsOf(int index, const std::u16string& word) const;
  TColor FirstClusterColor(int index, const std::u16string& word) const;
  bool IsMarked(int word) const;

  // Scratch space reused from row to row: the words of the row being placed,
  // their widths and rectangles, and the candidate row of BreakRows.
  std::vector<std::u16string> rowWords_;
  std::vector<int> rowWidths_;
  TArrayRect rowRects_;
  std::u16string candidate_;
};

}  // namespace lumaqi
