#pragma once
// The surah chooser: a borderless modal window showing all 114 surahs as a
// 6 x 19 grid of numbered names drawn over the board picture, filled column by
// column. Surahs the program carries (1 and 78..114) react to the pointer and
// a click on one closes the window with mrOk; the others are grey, and their
// tooltip (shown also on a click) says the program carries only those.
// From the keyboard the arrow keys move the highlight over the carried surahs,
// typing a surah's number moves it there and Enter chooses. The current surah
// is highlighted when the window opens; Esc, Alt+F4, a click outside it or the
// window system's close closes it without a choice. Under each carried surah a
// thin bar shows how much of it the user has memorized, and a dot at its end
// that the surah is due for review.
#include <QElapsedTimer>
#include <string>

#include "platform/base/Types.h"
#include "platform/qt/Bitmap.h"
#include "screens/ModalForm.h"

namespace lumaqi {

class TFormSurah : public TModalForm {
 public:
  static constexpr int GridColumns = 6;
  static constexpr int GridRows = 19;

  // clientOrigin is the screen position of the main window's client area; the
  // skin places the chooser relative to it. Reads the board picture.
  explicit TFormSurah(TPoint clientOrigin, QWidget* owner = nullptr);

  // The surah drawn highlighted and, after a click or Enter, the one chosen; -1
  // while none is.
  int ChosenSurah() const { return chosenSurah_; }
  int ChosenVerse() const { return chosenVerse_; }
  // The number of the cell under the pointer; 0 outside the grid.
  int HoverSurah() const { return hoverSurah_; }

  static int SurahOfCell(int column, int row) { return column * GridRows + row + 1; }
  static bool IsSurahPresent(int surah);
  // The top-left corner of a surah's cell in the window, and the cells' size.
  TPoint CellOrigin(int surah) const;
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  // What the window shows.
  const TBitmap& Picture() const { return picture_; }
  // "078.  An-Naba'": the number in three digits and the surah's name.
  std::string CellText(int surah) const;
  // "5/40 memorized, due for review" in the interface language, for screen
  // readers; "" for a surah the program does not carry.
  static std::string ProgressText(int surah);
  // Chooses a carried surah as a click on its cell does and closes the window;
  // any other number does nothing.
  void Choose(int surah);

 protected:
  void FormShow() override;

  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormMouseMove(int x, int y);
  void FormClick();
  static QString NotCarriedText();
  void Highlight(int surah);
  // Moves the highlight by step cells, on to the nearest carried surah beyond.
  void MoveHighlight(int step);
  void TypeDigit(int digit);
  void PaintBoard();
  void PaintGrid();
  void PaintCell(int surah, TColor color);
  void PaintProgress(int surah);

  TPoint clientOrigin_;
  TBitmap boardPicture_;
  TBitmap picture_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int gridLeft_ = 0;
  int gridTop_ = 0;
  TColor normalColor_ = 0;
  TColor hoverColor_ = 0;
  TColor progressColor_ = 0;
  TColor progressBackColor_ = 0;
  TColor dueColor_ = 0;
  int hoverSurah_ = 0;
  int chosenSurah_ = -1;
  int chosenVerse_ = 0;
  bool leftPressed_ = false;
  // The digits typed so far; a pause starts a new number.
  int typedNumber_ = 0;
  QElapsedTimer sinceDigit_;
};

}  // namespace lumaqi
