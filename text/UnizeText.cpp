#include "text/UnizeText.h"

#include <algorithm>

#include "text/QuranSigns.h"

namespace lumaqi {

namespace {

// Measured for the row height: two Latin letters, one with an ascender and one
// with a descender, and two glyphs of the Arabic font, so every row is tall
// enough for either script.
const std::u16string RowHeightSample = u"kj\uE305\uE3EA";

bool EndsWithReturn(const std::u16string& s) { return !s.empty() && s.back() == u'\r'; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Right and bottom edges are outside the rectangle, so a zero-wide one holds nothing.
int IndexOfRectAt(const TArrayRect& rects, int x, int y) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int SplitWords(std::vector<std::u16string>& words, const std::u16string& text) {
  words.clear();
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;

  // A word is a run of non-space characters; a space ends it and is dropped, a
  // carriage return ends it and stays as its last character.
  std::size_t wordStart = begin;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] == u' ') {
      if (i > wordStart) words.push_back(text.substr(wordStart, i - wordStart));
      wordStart = i + 1;
    } else if (text[i] == u'\r') {
      words.push_back(text.substr(wordStart, i + 1 - wordStart));
      wordStart = i + 1;
    }
  }
  if (end > wordStart) words.push_back(text.substr(wordStart, end - wordStart));
  return static_cast<int>(words.size());
}

std::u16string JoinWords(const std::vector<std::u16string>& words, int first, int count) {
  const auto size = static_cast<std::int64_t>(words.size());
  if (first < 0 || count < 1 || std::int64_t{first} + count > size) return {};
  std::u16string joined = words[first];
  for (int i = first + 1; i < first + count; ++i) {
    joined += u' ';
    joined += words[i];
  }
  return joined;
}

int NthWord(const std::vector<std::u16string>& words, char16_t threshold, int count, int start) {
  if (start < 0) return -1;
  int number = -1;
  for (std::size_t i = start; i < words.size(); ++i) {
    const bool unnumberedSign = words[i].size() == 1 && words[i][0] >= threshold;
    if (unnumberedSign) continue;
    if (++number == count) return static_cast<int>(i);
  }
  return -1;
}

int TUnizeCanvas::LineHeight() { return TextExtent(RowHeightSample).cy; }

int WideTextWidth(TUnizeCanvas& canvas, const std::u16string& s) { return canvas.TextExtent(s).cx; }

int WideTextHeight(TUnizeCanvas& canvas, const std::u16string& s) { return canvas.TextExtent(s).cy; }

void DrawWideText(TUnizeCanvas& canvas, const std::u16string& s, const TRect& r) { canvas.TextOut(r.left, r.top, s); }

std::u16string FirstClusterOf(const std::u16string& word) {
  if (word.empty()) return {};
  const bool pair = word.size() > 1 && IsHighSurrogate(word[0]) && IsLowSurrogate(word[1]);
  return word.substr(0, pair ? 2 : 1);
}

std::u16string ReverseWide(const std::u16string& s) {
  std::u16string reversed(s.rbegin(), s.rend());
  // Reversing turned each surrogate pair around; put its halves back in order.
  for (std::size_t i = 0; i + 1 < reversed.size(); ++i) {
    if (IsLowSurrogate(reversed[i]) && IsHighSurrogate(reversed[i + 1])) {
      std::swap(reversed[i], reversed[i + 1]);
      ++i;
    }
  }
  return reversed;
}

void AppendRects(TArrayRect& dest, const TArrayRect& source) { dest.insert(dest.end(), source.begin(), source.end()); }

void TUnizeText::SetText(const std::u16string& text) {
  if (text == Text) return;
  Text = text;
  SplitWords(Words, Text);
  WordRects.clear();
  CharRects.clear();
  WordSelected.assign(Words.size(), false);
  WordColors.clear();
  WordCharColors.clear();
}

int TUnizeText::BreakRows(TUnizeCanvas& canvas, int width, bool wrap) {
  RowFirstWord.clear();
  RowHeight = canvas.LineHeight() + RowSpacing;
  Rows.clear();
  if (!wrap || (!BreakAtEveryLineEnd && WideTextWidth(canvas, Text) <= width)) {
    // Forced breaks only count once the text has to wrap anyway.
    Rows.push_back(Text);
    RowFirstWord.push_back(0);
    return 1;
  }

  // Grow the row [first, first + length) one word at a time until it is too
  // wide or its last word ends a line; the word that did not fit then opens the
  // next row, so every row keeps at least one word. A sign never stands apart
  // from the word it keeps to: the break moves back to before both.
  const int count = static_cast<int>(Words.size());
  int first = 0;
  int length = 1;
  candidate_.clear();
  while (first + length <= count) {
    const int tried = first + length - 1;
    if (length > 1) candidate_ += u' ';
    candidate_ += Words[tried];

    const bool lineEnded = length > 1 && EndsWithReturn(Words[tried - 1]);
    bool overflow = lineEnded || WideTextWidth(canvas, candidate_) > width;
    int nextFirst = tried;
    if (overflow && !lineEnded) {
      nextFirst = RowStartAtOrBefore(first, tried);
      // The row is one word with its signs: it stays whole, however wide.
      if (nextFirst == first && length > 1) overflow = false;
    }
    const bool last = tried == count - 1;
    if (!overflow && !last) {
      ++length;
      continue;
    }
    // With a first word too wide for the row this adds an empty first row.
    if (overflow) {
      Rows.push_back(JoinWords(Words, first, nextFirst - first));
      RowFirstWord.push_back(first);
      first = nextFirst;
    }
    if (last) {
      Rows.push_back(JoinWords(Words, first, count - first));
      RowFirstWord.push_back(first);
      break;
    }
    // The new row already holds the words from its first up to the one tried.
    length = tried - first + 2;
    candidate_ = JoinWords(Words, first, length - 1);
  }
  return static_cast<int>(Rows.size());
}

// The word a row may begin with to put word `word` on a new row: `word`
// itself, or the first of the words and signs that keep together with it.
// Never before the row's first word.
int TUnizeText::RowStartAtOrBefore(int rowFirst, int word) const {
  while (word > rowFirst && (KeepsToWordBefore(Words[word]) || KeepsToWordAfter(Words[word - 1]))) --word;
  return word;
}

void TUnizeText::DrawRows(TUnizeCanvas& canvas, const TRect& box, THorizontalAlignment lastLineAlignment,
                          THorizontalAlignment firstLineAlignment, int rowCount, int firstRow, TVerticalLayout layout,
                          THorizontalAlignment alignment) {
  VisibleWords.clear();
  WordRects.clear();
  CharRects.clear();

  const int total = static_cast<int>(Rows.size());
  if (firstRow < 0 || firstRow > total - 1) firstRow = 0;
  if (rowCount <= 0 || rowCount > total) rowCount = total;

  const int height = rowCount * RowHeight;
  int top = box.top;
  if (layout == vlBottom) top = box.bottom - height;
  // Centred from the canvas origin: the box top does not enter the sum, which
  // centres exactly only a box that starts at the top of its canvas.
  if (layout == vlCenter) top = (box.bottom - height) / 2;

  const int end = std::min(firstRow + rowCount, total);
  for (int row = firstRow; row < end; ++row) {
    const TRect rowRect{box.left, top, box.right, top + RowHeight};
    DrawRow(canvas, Rows[row], RowFirstWord[row],
            RowAlignment(row, lastLineAlignment, firstLineAlignment, alignment), rowRect);
    VisibleWords.insert(VisibleWords.end(), rowWords_.begin(), rowWords_.end());
    AppendRects(WordRects, rowRects_);
    // Every word but the text's very last is followed by a separator position.
    PlaceRowChars(canvas, row != total - 1, CharRects);
    top = rowRect.bottom;
  }
}

THorizontalAlignment TUnizeText::RowAlignment(int row, THorizontalAlignment lastLineAlignment,
                                              THorizontalAlignment firstLineAlignment,
                                              THorizontalAlignment alignment) const {
  if (alignment != haJustify) return alignment;
  const bool endsLine = EndsWithReturn(Rows[row]);
  const bool lastRow = row == static_cast<int>(Rows.size()) - 1;
  if (endsLine && row == 0) return firstLineAlignment;
  // A line that ends early is not stretched: it sits at the side reading starts from.
  if (endsLine && !lastRow) return Direction == tdLeftToRight ? haLeft : haRight;
  if (lastRow) return lastLineAlignment;
  return haJustify;
}

void TUnizeText::DrawRow(TUnizeCanvas& canvas, const std::u16string& rowText, int firstWord,
                         THorizontalAlignment alignment, const TRect& rowRect) {
  PlaceWords(canvas, rowText, alignment, rowRect);
  for (std::size_t i = 0; i < rowWords_.size(); ++i) {
    const int index = firstWord + static_cast<int>(i);
    const TWordShow show = Veil != nullptr ? Veil->ShowOf(index) : TWordShow::Whole;
    if (show != TWordShow::Whole) {
      DrawVeiledWord(canvas, rowWords_[i], rowRects_[i], index, show);
      continue;
    }
    const std::u16string& word = rowWords_[i];
    const std::vector<TColor>* chars = CharColorsOf(index, word);
    if (chars != nullptr) {
      DrawCharColoured(canvas, word, *chars, WordColor(index), rowRects_[i]);
      continue;
    }
    canvas.SetFontColor(WordColor(index));
    const bool reverse = Direction == tdRightToLeft && ReverseRightToLeftWords;
    DrawWideText(canvas, reverse ? ReverseWide(word) : word, rowRects_[i]);
  }
}

// Each character at the pen position the whole word would give it, so the word looks
// as drawn in one piece. A word marked in another colour than the font's is
// underlined in that colour: its letters keep theirs.
void TUnizeText::DrawCharColoured(TUnizeCanvas& canvas, const std::u16string& word, const std::vector<TColor>& colors,
                                  TColor wordColor, const TRect& wordRect) {
  const bool reverse = Direction == tdRightToLeft && ReverseRightToLeftWords;
  int x = wordRect.left;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const std::size_t at = reverse ? word.size() - 1 - k : k;
    const std::u16string ch(1, word[at]);
    canvas.SetFontColor(colors[at] == NoCharColor ? FontColor : colors[at]);
    canvas.TextOut(x, wordRect.top, ch);
    x += canvas.TextExtent(ch).cx;
  }
  if (wordColor == FontColor) return;
  const int thickness = std::max(2, wordRect.Height() / 16);
  canvas.FillRect(TRect{wordRect.left, wordRect.bottom - thickness, wordRect.right, wordRect.bottom}, wordColor);
}

// The bar takes the middle of the row, where the letters' bodies sit, so the
// row still reads as a line of text. A hint draws its first cluster where the
// word starts and the bar over the rest of the word's width. The bar hides
// the letters' own colours with the rest of the word.
void TUnizeText::DrawVeiledWord(TUnizeCanvas& canvas, const std::u16string& word, const TRect& wordRect, int index,
                                TWordShow show) {
  TRect rest = wordRect;
  if (show == TWordShow::FirstCluster) {
    const std::u16string first = FirstClusterOf(word);
    const int width = WideTextWidth(canvas, first);
    canvas.SetFontColor(FirstClusterColor(index, word));
    DrawWideText(canvas, first, ReadingSpan(wordRect, 0, width));
    rest = ReadingSpan(wordRect, width, std::max(wordRect.Width() - width, 0));
  }
  if (rest.Width() <= 0) return;
  const int height = wordRect.Height();
  rest.top = wordRect.top + height * 3 / 8;
  rest.bottom = wordRect.top + height * 3 / 4;
  canvas.FillBar(rest, IsMarked(index) ? SelectedFontColor : VeilColor);
}

// A hint's letter keeps a colour of its own, as it would in the whole word;
// without one it takes the word's colour, the marking colour while marked.
TColor TUnizeText::FirstClusterColor(int index, const std::u16string& word) const {
  const std::vector<TColor>* chars = CharColorsOf(index, word);
  if (chars != nullptr && chars->front() != NoCharColor) return chars->front();
  return WordColor(index);
}

// A colour list that does not match the word, letter for letter, is not used.
const std::vector<TColor>* TUnizeText::CharColorsOf(int index, const std::u16string& word) const {
  const auto chars = WordCharColors.find(index);
  if (chars == WordCharColors.end() || chars->second.empty()) return nullptr;
  if (chars->second.size() != word.size()) return nullptr;
  return &chars->second;
}

void TUnizeText::PlaceWords(TUnizeCanvas& canvas, const std::u16string& rowText, THorizontalAlignment alignment,
                            const TRect& rowRect) {
  rowRects_.clear();
  rowWidths_.clear();
  // The split's trim also drops the carriage return that ends a line, so the
  // last word is measured without it.
  if (SplitWords(rowWords_, rowText) == 0) return;
  int wordsWidth = 0;
  for (const std::u16string& word : rowWords_) {
    rowWidths_.push_back(WideTextWidth(canvas, word));
    wordsWidth += rowWidths_.back();
  }
  if (alignment == haJustify) {
    PlaceJustified(rowRect, wordsWidth, WideTextWidth(canvas, u" "));
  } else {
    PlaceAligned(canvas, rowText, alignment, rowRect);
  }
}

void TUnizeText::PlaceJustified(const TRect& rowRect, int wordsWidth, int space) {
  // A pause sign is not moved away from its word: it keeps the single space
  // it has in an unjustified row, and the slack goes to the other gaps.
  const int count = static_cast<int>(rowWidths_.size());
  int keptGaps = 0;
  for (int k = 1; k < count; ++k) keptGaps += IsPauseSign(rowWords_[k]) ? 1 : 0;

  // The first word sits at the start edge and the last at the end edge; the
  // slack is shared by the gaps, one rounding pixel each to the first gaps.
  // Division and remainder truncate toward zero, so an overfull row (negative
  // slack) gets no rounding pixels.
  const int gaps = count - 1 - keptGaps;
  const int slack = rowRect.Width() - wordsWidth - keptGaps * space;
  const int gap = gaps > 0 ? slack / gaps : 0;
  const int roundingPixels = gaps > 0 ? slack % gaps : 0;
  const int lastRunStart = LastRunStart();
  int previousEnd = 0;
  int stretched = 0;  // gaps stretched so far
  for (int k = 0; k < count; ++k) {
    int offset = 0;
    if (k > 0 && IsPauseSign(rowWords_[k])) {
      offset = previousEnd + space;
    } else if (k > 0 && k == lastRunStart) {
      offset = rowRect.Width() - RunWidth(k, space);
    } else if (k > 0) {
      ++stretched;
      offset = previousEnd + gap + (stretched <= roundingPixels ? 1 : 0);
    }
    rowRects_.push_back(ReadingSpan(rowRect, offset, rowWidths_[k]));
    previousEnd = offset + rowWidths_[k];
  }
}

// The last word of the row that is not a pause sign: with its signs it is
// pinned to the end edge.
int TUnizeText::LastRunStart() const {
  int k = static_cast<int>(rowWords_.size()) - 1;
  while (k > 0 && IsPauseSign(rowWords_[k])) --k;
  return k;
}

// Width of word `first` with the pause signs that follow it, a space before each.
int TUnizeText::RunWidth(int first, int space) const {
  int width = rowWidths_[first];
  for (std::size_t k = first + 1; k < rowWords_.size() && IsPauseSign(rowWords_[k]); ++k) {
    width += space + rowWidths_[k];
  }
  return width;
}

void TUnizeText::PlaceAligned(TUnizeCanvas& canvas, const std::u16string& rowText, THorizontalAlignment alignment,
                              const TRect& rowRect) {
  const int slack = rowRect.Width() - WideTextWidth(canvas, rowText);
  const int space = WideTextWidth(canvas, u" ");
  const THorizontalAlignment startSide = Direction == tdLeftToRight ? haLeft : haRight;
  int offset = slack;
  if (alignment == startSide) offset = 0;
  if (alignment == haCenter) offset = slack / 2;
  for (std::size_t i = 0; i < rowWidths_.size(); ++i) {
    rowRects_.push_back(ReadingSpan(rowRect, offset, rowWidths_[i]));
    offset += rowWidths_[i] + space;
  }
}

void TUnizeText::PlaceRowChars(TUnizeCanvas& canvas, bool lastWordSeparator, TArrayRect& charRects) const {
  for (std::size_t i = 0; i < rowWords_.size(); ++i) {
    const bool separator = i + 1 < rowWords_.size() || lastWordSeparator;
    PlaceChars(canvas, rowWords_[i], rowRects_[i], separator, charRects);
  }
}

void TUnizeText::PlaceChars(TUnizeCanvas& canvas, const std::u16string& word, const TRect& wordRect,
                            bool separator, TArrayRect& charRects) const {
  int offset = 0;
  for (char16_t c : word) {
    const int width = WideTextWidth(canvas, std::u16string(1, c));
    charRects.push_back(ReadingSpan(wordRect, offset, width));
    offset += width;
  }
  // Zero wide, so it marks the position between words without ever holding a point.
  if (separator) charRects.push_back(ReadingSpan(wordRect, offset, 0));
}

// A span `width` wide, `offset` pixels in from the edge reading starts at: the
// left edge for left-to-right text, the right edge for right-to-left text.
TRect TUnizeText::ReadingSpan(const TRect& box, int offset, int width) const {
  if (Direction == tdLeftToRight) return {box.left + offset, box.top, box.left + offset + width, box.bottom};
  return {box.right - offset - width, box.top, box.right - offset, box.bottom};
}

// Flags may lag behind the rows if the text changed without new rows; a word
// without a flag is drawn unmarked.
bool TUnizeText::IsMarked(int word) const {
  return word >= 0 && word < static_cast<int>(WordSelected.size()) && WordSelected[word];
}

TColor TUnizeText::WordColor(int word) const {
  if (IsMarked(word)) return MarksAreSelection ? SelectionFontColor : SelectedFontColor;
  const auto own = WordColors.find(word);
  return own != WordColors.end() ? own->second : FontColor;
}

int TUnizeText::WordAtPoint(int x, int y) const { return IndexOfRectAt(WordRects, x, y); }

int TUnizeText::CharAtPoint(int x, int y) const { return IndexOfRectAt(CharRects, x, y); }

void TUnizeText::UnselectAll() { std::fill(WordSelected.begin(), WordSelected.end(), false); }

}  // namespace lumaqi
