#include "screens/FSurah.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/LibGraph.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "platform/base/SysUtils.h"
#include "screens/ArchivePicture.h"
#include "screens/DialogFont.h"
#include "screens/ScreenCursor.h"
#include "screens/WindowPlacement.h"

namespace lumaqi {

namespace {

constexpr TColor kUnavailableColor = RGB(128, 128, 128);

}  // namespace

TFormSurah::TFormSurah(TPoint clientOrigin, QWidget* owner) : TModalForm(owner), clientOrigin_(clientOrigin) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle("Surah");
  setMouseTracking(true);
  SetMinimumWindowSize(*this);
  resize(772, 354);
  TCanvas& canvas = picture_.Canvas();
  canvas.Brush.Style = bsClear;
  canvas.Font.SetName(DialogFontName());
  canvas.Font.SetSize(8);
  ReadArchivePicture(boardPicture_, "Board.jpg");
}

bool TFormSurah::IsSurahPresent(int surah) { return IsCarriedSurah(surah); }

TPoint TFormSurah::CellOrigin(int surah) const {
  const int column = (surah - 1) / GridRows;
  const int row = (surah - 1) % GridRows;
  return {gridLeft_ + column * cellWidth_, gridTop_ + row * cellHeight_};
}

// The skin is read at every show, so the chooser follows the main window.
void TFormSurah::FormShow() {
  cellWidth_ = SkinInteger("Surah", "SWidth");
  cellHeight_ = SkinInteger("Surah", "SHeight");
  gridLeft_ = SkinInteger("Surah", "XOffset");
  gridTop_ = SkinInteger("Surah", "YOffset");
  normalColor_ = SkinInteger("Main", "FontColor");
  hoverColor_ = SkinInteger("Main", "SelectedFontColor");
  move(clientOrigin_.x + SkinInteger("Surah", "Left"), clientOrigin_.y + SkinInteger("Surah", "Top"));
  resize(SkinInteger("Surah", "Width"), SkinInteger("Surah", "Height"));
  KeepOnScreen(*this);
  // Every cell shows a name: a short list is refused here rather than failing
  // at every paint of an open window.
  if (SurahNames.Count() < SurahCount) {
    throw Exception("The surah names list holds " + std::to_string(SurahNames.Count()) + " names; the chooser needs " +
                    std::to_string(SurahCount) + ".");
  }
  PaintBoard();
}

std::string TFormSurah::CellText(int surah) const { return ZeroPadded(surah, 3) + ".  " + SurahNames[surah - 1]; }

void TFormSurah::PaintCell(int surah, TColor color) {
  const TPoint at = CellOrigin(surah);
  picture_.Canvas().Font.SetColor(color);
  picture_.Canvas().TextOut(at.x, at.y, CellText(surah));
}

// Every cell in its normal colour; the hover colour is drawn only by a pointer move.
void TFormSurah::PaintGrid() {
  for (int surah = 1; surah <= SurahCount; ++surah) {
    PaintCell(surah, IsSurahPresent(surah) ? normalColor_ : kUnavailableColor);
  }
}

void TFormSurah::PaintBoard() {
  picture_.SetSize(width(), height());
  picture_.Canvas().Draw(0, 0, boardPicture_);
  PaintGrid();
  update();
}

void TFormSurah::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, picture_.Image()); }

void TFormSurah::FormMouseMove(int x, int y) {
  const TRect grid = Bounds(gridLeft_, gridTop_, width() - 2 * gridLeft_, GridRows * cellHeight_);
  if (x < grid.left || x >= grid.right || y < grid.top || y >= grid.bottom || cellWidth_ <= 0 || cellHeight_ <= 0) {
    hoverSurah_ = 0;
    return;
  }
  hoverSurah_ = SurahOfCell((x - gridLeft_) / cellWidth_, (y - gridTop_) / cellHeight_);
  if (!IsSurahPresent(hoverSurah_) || hoverSurah_ == chosenSurah_) return;
  chosenSurah_ = hoverSurah_;
  // The previous highlight goes back to its normal colour: the board is drawn
  // anew under the grid, since smoothed text drawn over itself would thicken.
  PaintBoard();
  PaintCell(chosenSurah_, hoverColor_);
}

void TFormSurah::FormClick() {
  if (!IsSurahPresent(hoverSurah_)) return;
  chosenSurah_ = hoverSurah_;
  chosenVerse_ = 1;
  SetBusyCursor();
  SetModalResult(mrOk);
}

void TFormSurah::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

// A press counts as a move to where it happens, so a click reaches the cell
// under the pointer even when no move event came before it.
void TFormSurah::mousePressEvent(QMouseEvent* event) {
  FormMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
  leftPressed_ = event->button() == Qt::LeftButton;
}

void TFormSurah::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = leftPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  leftPressed_ = false;
  if (click) FormClick();
}

}  // namespace lumaqi
