#pragma once
// A sheet with every skinned control of the program in each of its looks
// (idle, hovered, pressed, disabled, latched, focused, default), over a
// background picture, drawn offscreen into one labelled picture.
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "controls/SDBackground.h"
#include "tools/lumaqi-gallery/SampleContent.h"

namespace lumaqi {

class TSDButton;
class TUnizeTextViewer;

class TGallery {
 public:
  explicit TGallery(const QString& contentFolder);

  // Shows the sheet offscreen, puts the controls into their looks and grabs it.
  QImage Render();

 private:
  // The control at (x, y) of the sheet with its label below it.
  template <class Control>
  Control* Add(int x, int y, int width, int height, const std::string& label);
  void Title(int x, int y, const QString& text);

  void LoadBackground(const QString& contentFolder);
  void PaintCaptionStrip(const QRect& area);
  void AddSpeedButtons(int top);
  void AddSymbolButtons(int top);
  void AddPushButtons(int top);
  void AddImageButtons(int top);
  void AddPanels(int top);
  void AddScrollBars(int top);
  void AddTextViewers(int top);
  void AddLabels(int top);
  void SelectByDragging(TUnizeTextViewer& viewer, int fromWord, int toWord);
  void DrawLabels(QImage& picture) const;

  TSDBackground sheet_;
  // The main window's picture from the content, when there is one.
  QImage mainPicture_;
  TSampleArabic arabic_;
  std::vector<std::u16string> translation_;
  TSDImage nineSlice_;
  TSDButton* focused_ = nullptr;
  struct TLabelText {
    QRect under;
    QString text;
    bool title;
  };
  std::vector<TLabelText> labels_;
  // Looks that need the sheet on screen first: hovering, pressing, focus.
  std::vector<std::function<void()>> looks_;
};

}  // namespace lumaqi
