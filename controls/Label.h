#pragma once
// A see-through text label: draws its caption in its font over whatever lies
// behind it, aligned left, right or centred and placed at the top, centre or
// bottom of its bounds. It keeps its size (no auto size) and shows every
// character as it is, "&" included (no accelerator characters).
#include <string>
#include <vector>

#include "platform/qt/GraphicControl.h"

namespace lumaqi {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(QWidget* parent = nullptr);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  // With word wrap the caption is broken at spaces into rows that fit the
  // width; a word wider than the label stands on a row of its own.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

  // The rows the caption is drawn in, measured in the label's font. A line
  // break in the caption always starts a new row.
  std::vector<std::string> Lines() const;

 protected:
  void Paint() override;

 private:
  void AppendWrapped(const std::string& paragraph, std::vector<std::string>& lines) const;
  int LineLeft(int lineWidth) const;
  int TextTop(int textHeight) const;

  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
};

}  // namespace lumaqi
