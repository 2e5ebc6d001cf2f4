#include "controls/Label.h"

#include <algorithm>
#include <sstream>

namespace lumaqi {

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent) {
  resize(65, 17);
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (StoreIfChanged(alignment_, alignment)) Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
  if (StoreIfChanged(layout_, layout)) Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap) {
  if (StoreIfChanged(wordWrap_, wordWrap)) Invalidate();
}

// A line break (CR, LF or CR LF) always ends a row, so a run of breaks leaves
// blank rows; a break at the very end adds none.
std::vector<std::string> TLabel::Lines() const {
  std::vector<std::string> lines;
  const std::string& caption = Caption();
  std::size_t start = 0;
  while (start < caption.size()) {
    const std::size_t end = std::min(caption.find_first_of("\r\n", start), caption.size());
    AppendWrapped(caption.substr(start, end - start), lines);
    start = end;
    if (start < caption.size() && caption[start] == '\r') ++start;
    if (start < caption.size() && caption[start] == '\n') ++start;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// One paragraph, cut at spaces into rows that fit when word wrap is on.
void TLabel::AppendWrapped(const std::string& paragraph, std::vector<std::string>& lines) const {
  if (!wordWrap_) {
    lines.push_back(paragraph);
    return;
  }
  TCanvas measure;
  measure.Font.Assign(Font());
  std::istringstream words(paragraph);
  std::string word;
  std::string line;
  while (words >> word) {
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (line.empty() || measure.TextWidth(candidate) <= Width()) {
      line = candidate;
      continue;
    }
    lines.push_back(line);
    line = word;
  }
  lines.push_back(line);
}

int TLabel::LineLeft(int lineWidth) const {
  switch (alignment_) {
    case taRightJustify: return Width() - lineWidth;
    case taCenter: return (Width() - lineWidth) / 2;
    default: return 0;
  }
}

int TLabel::TextTop(int textHeight) const {
  switch (layout_) {
    case tlCenter: return (Height() - textHeight) / 2;
    case tlBottom: return Height() - textHeight;
    default: return 0;
  }
}

// No fill: the clear brush leaves whatever lies behind the label.
void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsClear;
  canvas.SetClipRect(ClientRect());
  const std::vector<std::string> lines = Lines();
  const int rowHeight = canvas.TextHeight(std::string_view(" "));
  int y = TextTop(rowHeight * static_cast<int>(lines.size()));
  for (const std::string& line : lines) {
    canvas.TextOut(LineLeft(canvas.TextWidth(line)), y, line);
    y += rowHeight;
  }
}

}  // namespace lumaqi
