#include "text/UnizeTextViewer.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "controls/SDBackground.h"
#include "platform/qt/QtText.h"
#include "text/QtUnizeCanvas.h"

namespace lumaqi {

namespace {

// A word whose mark changes is repainted with this much room on either side,
// so that glyph parts reaching past the measured extent are redrawn too.
constexpr int kMarkRepaintSlack = 16;

// The colour shown where no skinned background lies behind the viewer: the
// parent's, so the viewer still looks see-through on a plain control.
TColor ParentColor(const QWidget& viewer) {
  if (const auto* parent = dynamic_cast<const TControl*>(viewer.parentWidget())) return parent->Color();
  return clBtnFace;
}

QColor QColorOf(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The engine's surface for one page paint: draws through one painter held open
// for the whole page and remembers the width of every string it measures. It
// measures as TCanvas::TextExtent does, so rows broken on the control's canvas
// are placed with the same widths.
class TPagePaintCanvas : public TUnizeCanvas {
 public:
  TPagePaintCanvas(QPainter& painter, std::unordered_map<std::u16string, int>& widths)
      : painter_(painter), metrics_(painter.font()), widths_(widths) {}

  TSize TextExtent(const std::u16string& s) override {
    const auto [at, added] = widths_.try_emplace(s, 0);
    if (added) at->second = metrics_.horizontalAdvance(WideToQString(s));
    return {at->second, metrics_.ascent() + metrics_.descent()};
  }
  void TextOut(int x, int y, const std::u16string& s) override {
    painter_.drawText(QPoint(x, y + metrics_.ascent()), WideToQString(s));
  }
  void SetFontColor(TColor c) override { painter_.setPen(QColorOf(c)); }
  void FillRect(const TRect& r, TColor c) override {
    painter_.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), QColorOf(c));
  }
  void FillBar(const TRect& r, TColor c) override {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColorOf(c));
    const qreal radius = r.Height() / 2.0;
    painter_.drawRoundedRect(QRectF(r.left, r.top, r.Width(), r.Height()), radius, radius);
    painter_.restore();
  }

 private:
  QPainter& painter_;
  QFontMetrics metrics_;
  std::unordered_map<std::u16string, int>& widths_;
};

}  // namespace

TUnizeTextViewer::TUnizeTextViewer(QWidget* parent) : TCustomControl(parent) { resize(182, 60); }

void TUnizeTextViewer::SetCaption(const std::u16string& caption) {
  if (!StoreIfChanged(caption_, caption)) return;
  TextLayout.SetText(caption_);
  paintWidths_.clear();  // only the words of the text on show are kept
  BreakRows();
  startIndex_ = 0;
  Invalidate();
}

void TUnizeTextViewer::Relayout() {
  BreakRows();
  Invalidate();
}

void TUnizeTextViewer::BreakRows() {
  Canvas().Font.Assign(Font());
  TQtUnizeCanvas canvas(Canvas());
  RowCount = TextLayout.BreakRows(canvas, Width() - 2 * leftMargin_, wordWrap_);
}

void TUnizeTextViewer::SetAutoSize(bool autoSize) {
  if (!StoreIfChanged(autoSize_, autoSize)) return;
  if (autoSize_) Relayout();
}

void TUnizeTextViewer::SetWordWrap(bool wordWrap) {
  if (StoreIfChanged(wordWrap_, wordWrap)) Relayout();
}

void TUnizeTextViewer::SetAlignment(THorizontalAlignment alignment) {
  if (StoreIfChanged(alignment_, alignment)) Invalidate();
}

void TUnizeTextViewer::SetFirstLineAlignment(THorizontalAlignment alignment) {
  if (StoreIfChanged(firstLineAlignment_, alignment)) Invalidate();
}

void TUnizeTextViewer::SetLastLineAlignment(THorizontalAlignment alignment) {
  if (StoreIfChanged(lastLineAlignment_, alignment)) Invalidate();
}

void TUnizeTextViewer::SetLayout(TVerticalLayout layout) {
  if (StoreIfChanged(layout_, layout)) Invalidate();
}

void TUnizeTextViewer::SetLeftMargin(int margin) {
  if (StoreIfChanged(leftMargin_, margin)) Invalidate();
}

void TUnizeTextViewer::SetTopMargin(int margin) {
  if (StoreIfChanged(topMargin_, margin)) Invalidate();
}

void TUnizeTextViewer::SetDirection(TTextDirection direction) {
  if (StoreIfChanged(TextLayout.Direction, direction)) Invalidate();
}

void TUnizeTextViewer::SetStartIndex(int row) {
  row = std::min(row, static_cast<int>(TextLayout.Rows.size()) - maxRow_);
  startIndex_ = std::max(row, 0);
  Invalidate();
}

void TUnizeTextViewer::SetMaxRow(int rows) {
  maxRow_ = std::max(rows, 1);
  Invalidate();
}

void TUnizeTextViewer::ScrollDown() {
  if (RowCount - startIndex_ - maxRow_ > 0) SetStartIndex(startIndex_ + 1);
}

void TUnizeTextViewer::ScrollUp() {
  if (startIndex_ > 0) SetStartIndex(startIndex_ - 1);
}

int TUnizeTextViewer::RowOfWord(int word) const {
  const std::vector<int>& firstWords = TextLayout.RowFirstWord;
  const auto after = std::upper_bound(firstWords.begin(), firstWords.end(), word);
  return static_cast<int>(after - firstWords.begin()) - 1;
}

void TUnizeTextViewer::ScrollToWord(int word, int rowOffset) { SetStartIndex(RowOfWord(word) - rowOffset); }

// Words are marked by the user's selection only while the viewer is selectable.
void TUnizeTextViewer::SetSelectable(bool selectable) {
  selectable_ = selectable;
  TextLayout.MarksAreSelection = selectable;
  if (!selectable_) TextLayout.UnselectAll();
}

int TUnizeTextViewer::GetSelLength() const {
  if (selStart_ < 0 || SelEnd < 0) return 0;
  return std::abs(SelEnd - selStart_) + 1;
}

bool TUnizeTextViewer::SelectedWords(int& first, int& last) const {
  if (GetSelLength() == 0) return false;
  const auto& rowFirstWord = TextLayout.RowFirstWord;
  const int top = startIndex_ < static_cast<int>(rowFirstWord.size()) ? rowFirstWord[startIndex_] : 0;
  first = top + selStart_;
  last = top + SelEnd;
  return true;
}

void TUnizeTextViewer::ClearSelection(bool repaint) {
  TextLayout.UnselectAll();
  selStart_ = -1;
  SelEnd = -1;
  if (repaint) Repaint();
}

// The size follows the text before the page is painted. The words go straight
// onto the window's own buffer: on a scaled screen they are drawn with its
// device pixels, so they stay sharp.
void TUnizeTextViewer::paintEvent(QPaintEvent*) {
  ApplyAutoSize();
  QPainter painter(this);
  PaintPage(painter);
}

// One line of the whole text, whatever the wrapping, plus the margins.
void TUnizeTextViewer::ApplyAutoSize() {
  if (!autoSize_ || Align() != alNone) return;
  Canvas().Font.Assign(Font());
  TQtUnizeCanvas canvas(Canvas());
  const int width = WideTextWidth(canvas, TextLayout.Text) + 2 * leftMargin_;
  const int height = WideTextHeight(canvas, TextLayout.Text) + 2 * topMargin_;
  if (width != Width() || height != Height()) resize(width, height);
}

// Background first, then the page of rows over it; nothing is erased before.
void TUnizeTextViewer::PaintPage(QPainter& painter) {
  PaintBackground(painter);

  TRect box = ClientRect();
  box.left += leftMargin_;
  box.right -= leftMargin_;
  box.top += topMargin_;
  box.bottom -= topMargin_;
  const QFont& font = Font().ToQFont();
  if (!(font == paintFont_)) {
    paintWidths_.clear();
    paintFont_ = font;
  }
  painter.setFont(font);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  TPagePaintCanvas pageCanvas(painter, paintWidths_);
  TextLayout.DrawRows(pageCanvas, box, lastLineAlignment_, firstLineAlignment_, maxRow_, startIndex_, layout_,
                      alignment_);
  PaintWordSigns(painter);
}

void TUnizeTextViewer::SetWordSigns(std::map<int, TColor> signs) {
  if (signs == wordSigns_) return;
  wordSigns_ = std::move(signs);
  Invalidate();
}

// WordRects hold the words of the page just drawn, from the first word of its
// top row. The sign stands at the word's edge where the gap after it begins,
// at the height of the letters' middle.
void TUnizeTextViewer::PaintWordSigns(QPainter& painter) {
  const auto& rowFirstWord = TextLayout.RowFirstWord;
  if (wordSigns_.empty() || startIndex_ >= static_cast<int>(rowFirstWord.size())) return;
  const int top = rowFirstWord[startIndex_];
  const int radius = std::max(2, TextLayout.RowHeight / 12);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  for (const auto& [word, color] : wordSigns_) {
    const int shown = word - top;
    if (shown < 0 || shown >= static_cast<int>(TextLayout.WordRects.size())) continue;
    const TRect& rect = TextLayout.WordRects[shown];
    const int x = TextLayout.Direction == tdRightToLeft ? rect.left : rect.right;
    painter.setBrush(QColorOf(color));
    painter.drawEllipse(QPoint(x, rect.top + rect.Height() * 3 / 5), radius, radius);
  }
}

// The viewer has no colour of its own: it shows the background picture behind it.
void TUnizeTextViewer::PaintBackground(QPainter& painter) {
  if (const TCustomSDBackground* background = FindSkinBackground(this)) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != 1);
    painter.drawImage(0, 0, BackgroundPiece(*background));
    return;
  }
  // Fill it so old words do not show through.
  painter.fillRect(rect(), QColorOf(ParentColor(*this)));
}

// Converting the 24-bit picture costs more than drawing a page of words, and
// the piece behind the viewer stays the same from paint to paint. Any change of
// the picture's pixels gives it a new cache key.
const QImage& TUnizeTextViewer::BackgroundPiece(const TCustomSDBackground& background) {
  const TRect source = MapRectFromControl(background, *this, ClientRect());
  const qint64 pictureKey = background.BackgroundPicture().Image().cacheKey();
  if (backgroundPiece_.size() == size() && pictureKey == backgroundPictureKey_ && source == backgroundSource_)
    return backgroundPiece_;
  backgroundPiece_ = QImage(size(), QImage::Format_RGB32);
  backgroundPiece_.fill(QColorOf(ParentColor(*this)));  // where the picture ends
  TCanvas canvas(&backgroundPiece_);
  PaintBackgroundPart(background, canvas, ClientRect(), source, 0);
  backgroundPictureKey_ = pictureKey;
  backgroundSource_ = source;
  return backgroundPiece_;
}

void TUnizeTextViewer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // The page's OnMouseDown runs first; it may clear the selection itself.
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  pressed_ = true;
  if (!selectable_) return;
  if (GetSelLength() > 0) ClearMarksOnPress();
  wordIndex_ = TextLayout.WordAtPoint(x, y);
  selStart_ = wordIndex_;
  SelEnd = -1;
}

void TUnizeTextViewer::ClearMarksOnPress() {
  const std::vector<bool> marksBefore = TextLayout.WordSelected;
  TextLayout.UnselectAll();
  InvalidateChangedWords(marksBefore);
  selStart_ = -1;
  SelEnd = -1;
}

void TUnizeTextViewer::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (!pressed_ || !selectable_) return;
  wordIndex_ = TextLayout.WordAtPoint(x, y);
  charIndex_ = TextLayout.CharAtPoint(x, y);
  // A press beside the text starts no selection; a pointer over a gap keeps the last extent.
  if (selStart_ == -1 || wordIndex_ == -1) return;
  SelEnd = wordIndex_;
  // The lower end becomes the start; the press point is not kept as an anchor.
  if (SelEnd < selStart_) std::swap(selStart_, SelEnd);
  MarkSelectedWords();
}

void TUnizeTextViewer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (button == mbLeft) pressed_ = false;
}

// Marks exactly the words of the selection; every other word, on the page or
// not, loses its mark.
void TUnizeTextViewer::MarkSelectedWords() {
  const std::vector<bool> marksBefore = TextLayout.WordSelected;
  const int first = FirstVisibleWord();
  std::vector<bool>& marks = TextLayout.WordSelected;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const int onPage = static_cast<int>(i) - first;
    marks[i] = onPage >= selStart_ && onPage <= SelEnd;
  }
  InvalidateChangedWords(marksBefore);
}

// The word drawn first by the last paint: that of row StartIndex, or of row 0
// when StartIndex lies past the rows (the engine draws from row 0 then).
int TUnizeTextViewer::FirstVisibleWord() const {
  const std::vector<int>& firstWords = TextLayout.RowFirstWord;
  if (firstWords.empty()) return 0;
  const bool inRows = startIndex_ >= 0 && startIndex_ < static_cast<int>(firstWords.size());
  return firstWords[inRows ? startIndex_ : 0];
}

// Repaints only the boxes of the visible words whose mark changed.
void TUnizeTextViewer::InvalidateChangedWords(const std::vector<bool>& marksBefore) {
  const std::vector<bool>& marks = TextLayout.WordSelected;
  const std::size_t first = static_cast<std::size_t>(FirstVisibleWord());
  for (std::size_t i = 0; i < TextLayout.WordRects.size(); ++i) {
    const std::size_t word = first + i;
    if (word >= marks.size() || word >= marksBefore.size()) break;
    if (marks[word] == marksBefore[word]) continue;
    const TRect& r = TextLayout.WordRects[i];
    update(r.left - kMarkRepaintSlack, r.top, r.Width() + 2 * kMarkRepaintSlack, r.Height());
  }
}

}  // namespace lumaqi
