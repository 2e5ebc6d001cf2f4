#pragma once
// The control that shows a wide text through one layout engine: a page of at
// most MaxRow rows from row StartIndex, painted in one step through an
// off-screen bitmap over the piece of the skinned background behind it, with a
// run of whole words marked by dragging the left button.
//
// Word numbers of the selection (SelStart, SelEnd, WordIndex) count from the
// first word of the first visible row, as the engine's hit tests do; add the
// RowFirstWord entry of row StartIndex to get an index into Words.
#include <QFont>
#include <QImage>
#include <QtGlobal>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qt/CustomControl.h"
#include "text/UnizeText.h"

namespace lumaqi {

class TCustomSDBackground;

class TUnizeTextViewer : public TCustomControl {
 public:
  explicit TUnizeTextViewer(QWidget* parent = nullptr);

  // A new text is laid out anew and shown from its first row without marks;
  // the same text again keeps paging and marks.
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& caption);
  // Breaks the rows again in the current font and width, keeping StartIndex.
  void Relayout();

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  THorizontalAlignment Alignment() const { return alignment_; }
  void SetAlignment(THorizontalAlignment alignment);
  THorizontalAlignment FirstLineAlignment() const { return firstLineAlignment_; }
  void SetFirstLineAlignment(THorizontalAlignment alignment);
  THorizontalAlignment LastLineAlignment() const { return lastLineAlignment_; }
  void SetLastLineAlignment(THorizontalAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  TVerticalLayout Layout() const { return layout_; }
  void SetLayout(TVerticalLayout layout);
  // Margins take effect on the page at once and on the rows at the next breaking.
  int LeftMargin() const { return leftMargin_; }
  void SetLeftMargin(int margin);
  int TopMargin() const { return topMargin_; }
  void SetTopMargin(int margin);
  TTextDirection Direction() const { return TextLayout.Direction; }
  void SetDirection(TTextDirection direction);

  // Paging: StartIndex stays within 0 .. RowCount - MaxRow.
  int StartIndex() const { return startIndex_; }
  void SetStartIndex(int row);
  int MaxRow() const { return maxRow_; }
  // At least 1; StartIndex is left as it is.
  void SetMaxRow(int rows);
  void ScrollDown();
  void ScrollUp();
  // The row holding word `word` of Words.
  int RowOfWord(int word) const;
  void ScrollToWord(int word, int rowOffset);

  bool Selectable() const { return selectable_; }
  // Switching selection off also clears every mark, without repainting.
  void SetSelectable(bool selectable);
  int WordIndex() const { return wordIndex_; }
  int CharIndex() const { return charIndex_; }
  int SelStart() const { return selStart_; }
  int SelLength() const { return GetSelLength(); }
  int GetSelLength() const;
  void ClearSelection(bool repaint);
  // The selection as indices into Words; false when nothing is selected.
  bool SelectedWords(int& first, int& last) const;
  // True between a left press and its release.
  bool Pressed() const { return pressed_; }

  // What a screen reader reads of the viewer; unset, the caption. A viewer of
  // the Arabic font's private-use text gives the real Arabic letters here.
  std::function<std::u16string()> ReadableText;
  std::u16string ReadText() const { return ReadableText ? ReadableText() : caption_; }

  // Small round signs, each in its own colour, just after words (indices into
  // TextLayout.Words) on the side where the reading goes on;
  // the Arabic page marks memorized verses at their number marks this way.
  const std::map<int, TColor>& WordSigns() const { return wordSigns_; }
  void SetWordSigns(std::map<int, TColor> signs);

  TUnizeText TextLayout;
  int RowCount = 0;
  int SelEnd = -1;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BreakRows();
  void ApplyAutoSize();
  void PaintPage(QPainter& painter);
  void PaintBackground(QPainter& painter);
  void PaintWordSigns(QPainter& painter);
  const QImage& BackgroundPiece(const TCustomSDBackground& background);
  void ClearMarksOnPress();
  void MarkSelectedWords();
  int FirstVisibleWord() const;
  void InvalidateChangedWords(const std::vector<bool>& marksBefore);

  std::u16string caption_;
  bool autoSize_ = true;
  THorizontalAlignment alignment_ = haLeft;
  THorizontalAlignment firstLineAlignment_ = haCenter;
  THorizontalAlignment lastLineAlignment_ = haCenter;
  bool wordWrap_ = false;
  TVerticalLayout layout_ = vltop;
  int wordIndex_ = 0;
  int charIndex_ = 0;
  int leftMargin_ = 0;
  int topMargin_ = 0;
  int startIndex_ = 0;
  int maxRow_ = 1;
  bool selectable_ = false;
  int selStart_ = -1;
  bool pressed_ = false;
  std::map<int, TColor> wordSigns_;

  // Widths of the words and characters painted so far in paintFont_; a page
  // paint measures them all again, mostly the same few hundred strings.
  std::unordered_map<std::u16string, int> paintWidths_;
  QFont paintFont_;
  // The piece of the background picture behind the viewer in the bitmap's
  // format, made again only when the picture or the place behind the viewer changes.
  QImage backgroundPiece_;
  qint64 backgroundPictureKey_ = 0;
  TRect backgroundSource_;
};

}  // namespace lumaqi
