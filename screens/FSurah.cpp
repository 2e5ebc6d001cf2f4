#include "screens/FSurah.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "controls/LibGraph.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "platform/base/SysUtils.h"
#include "platform/qt/QtText.h"
#include "screens/ArchivePicture.h"
#include "screens/DialogFont.h"
#include "screens/ScreenCursor.h"
#include "screens/UserProgress.h"
#include "screens/WindowPlacement.h"

namespace lumaqi {

namespace {

constexpr TColor kUnavailableColor = RGB(128, 128, 128);
// Digits typed closer together than this make one surah number.
constexpr qint64 kTypingPauseMs = 1000;

}  // namespace

TFormSurah::TFormSurah(TPoint clientOrigin, QWidget* owner) : TModalForm(owner), clientOrigin_(clientOrigin) {
  // A pop-up receives the press that lands outside it, on the main window or
  // elsewhere, which leaves the chooser without a choice.
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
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
  progressColor_ = SkinInteger("Surah", "ProgressColor");
  progressBackColor_ = SkinInteger("Surah", "ProgressBackColor");
  dueColor_ = SkinInteger("Surah", "DueColor");
  move(clientOrigin_.x + SkinInteger("Surah", "Left"), clientOrigin_.y + SkinInteger("Surah", "Top"));
  resize(SkinInteger("Surah", "Width"), SkinInteger("Surah", "Height"));
  KeepOnScreen(*this);
  // Every cell shows a name: a short list is refused here rather than failing
  // at every paint of an open window.
  if (SurahNames.Count() < SurahCount) {
    throw Exception("The surah names list holds " + std::to_string(SurahNames.Count()) + " names; the chooser needs " +
                    std::to_string(SurahCount) + ".");
  }
  typedNumber_ = 0;
  chosenSurah_ = -1;
  PaintBoard();
  if (IsSurahPresent(CurrentSurah)) Highlight(CurrentSurah);
}

std::string TFormSurah::CellText(int surah) const { return ZeroPadded(surah, 3) + ".  " + SurahNames[surah - 1]; }

void TFormSurah::PaintCell(int surah, TColor color) {
  const TPoint at = CellOrigin(surah);
  picture_.Canvas().Font.SetColor(color);
  picture_.Canvas().TextOut(at.x, at.y, CellText(surah));
}

std::string TFormSurah::ProgressText(int surah) {
  if (!IsSurahPresent(surah)) return "";
  const TProgressStore& store = UserProgress();
  std::string text = std::to_string(store.Progress().MemorizedInSurah(surah)) + "/" +
                     std::to_string(SurahVerseCount[surah - 1]) + " " + LanguageText("Progress", "Memorized");
  if (store.Progress().IsDue(surah, store.Today())) text += ", " + LanguageText("Progress", "Due");
  return text;
}

// The bar runs along the cell's foot and leaves room at its end for the due
// dot; the count ("5/40") follows the name where the cell has room for it.
void TFormSurah::PaintProgress(int surah) {
  const TProgressStore& store = UserProgress();
  const TPoint at = CellOrigin(surah);
  const int width = cellWidth_ - 16;
  const int top = at.y + cellHeight_ - 4;
  const int done = store.Progress().MemorizedInSurah(surah);
  TCanvas& canvas = picture_.Canvas();
  FillBox(canvas, Bounds(at.x, top, width, 2), progressBackColor_);
  if (done > 0) FillBox(canvas, Bounds(at.x, top, std::max(1, width * done / SurahVerseCount[surah - 1]), 2), progressColor_);
  const std::string count = std::to_string(done) + "/" + std::to_string(SurahVerseCount[surah - 1]);
  const int countLeft = at.x + width - canvas.TextWidth(count);
  if (done > 0 && countLeft >= at.x + canvas.TextWidth(CellText(surah)) + 6) {
    canvas.Font.SetColor(progressColor_);
    canvas.TextOut(countLeft, at.y, count);
  }
  if (store.Progress().IsDue(surah, store.Today())) FillBox(canvas, Bounds(at.x + width + 3, top - 3, 5, 5), dueColor_);
}

// Every cell in its normal colour; the hover colour is drawn only by a pointer move.
void TFormSurah::PaintGrid() {
  for (int surah = 1; surah <= SurahCount; ++surah) {
    PaintCell(surah, IsSurahPresent(surah) ? normalColor_ : kUnavailableColor);
    if (IsSurahPresent(surah)) PaintProgress(surah);
  }
}

void TFormSurah::PaintBoard() {
  picture_.SetScreenSize(width(), height(), devicePixelRatioF());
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
  if (IsSurahPresent(hoverSurah_)) Highlight(hoverSurah_);
  setToolTip(IsSurahPresent(hoverSurah_) ? QString() : NotCarriedText());
}

// A grey surah says why it does not answer.
QString TFormSurah::NotCarriedText() { return AnsiToQString(LanguageText("Surah", "Not Carried")); }

// The previous highlight goes back to its normal colour: the board is drawn
// anew under the grid, since smoothed text drawn over itself would thicken.
// A frame in the highlight colour marks the cell also for the keyboard.
void TFormSurah::Highlight(int surah) {
  if (surah == chosenSurah_) return;
  chosenSurah_ = surah;
  PaintBoard();
  PaintCell(surah, hoverColor_);
  const TPoint at = CellOrigin(surah);
  TCanvas& canvas = picture_.Canvas();
  canvas.Pen.Color = hoverColor_;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(Bounds(at.x - 2, at.y, cellWidth_, cellHeight_));
  // A screen reader follows the highlight as the focus among the cells.
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(surah - 1);
    QAccessible::updateAccessibility(&event);
  }
}

void TFormSurah::MoveHighlight(int step) {
  if (!IsSurahPresent(chosenSurah_)) {
    Highlight(step > 0 ? 1 : SurahCount);
    return;
  }
  const int direction = step > 0 ? 1 : -1;
  for (int surah = chosenSurah_ + step; surah >= 1 && surah <= SurahCount; surah += direction) {
    if (IsSurahPresent(surah)) {
      Highlight(surah);
      return;
    }
  }
}

void TFormSurah::TypeDigit(int digit) {
  const bool paused = !sinceDigit_.isValid() || sinceDigit_.elapsed() > kTypingPauseMs;
  sinceDigit_.restart();
  if (paused || typedNumber_ * 10 + digit > SurahCount) typedNumber_ = 0;
  typedNumber_ = typedNumber_ * 10 + digit;
  if (IsSurahPresent(typedNumber_)) Highlight(typedNumber_);
}

void TFormSurah::FormClick() {
  if (hoverSurah_ > 0 && !IsSurahPresent(hoverSurah_)) {
    QToolTip::showText(QCursor::pos(), NotCarriedText(), this);
    return;
  }
  Choose(hoverSurah_);
}

void TFormSurah::Choose(int surah) {
  if (!IsSurahPresent(surah)) return;
  chosenSurah_ = surah;
  chosenVerse_ = 1;
  SetBusyCursor();
  SetModalResult(mrOk);
}

void TFormSurah::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    TypeDigit(key - Qt::Key_0);
    return;
  }
  switch (key) {
    case Qt::Key_Up: MoveHighlight(-1); break;
    case Qt::Key_Down: MoveHighlight(1); break;
    case Qt::Key_Left: MoveHighlight(-GridRows); break;
    case Qt::Key_Right: MoveHighlight(GridRows); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: Choose(chosenSurah_); break;
    case Qt::Key_F4:
      // The pop-up holds the keyboard, so the window system's Alt+F4 comes here.
      if (event->modifiers() == Qt::AltModifier) SetModalResult(mrCancel);
      break;
    default: TModalForm::keyPressEvent(event); return;
  }
}

void TFormSurah::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

// A press counts as a move to where it happens, so a click reaches the cell
// under the pointer even when no move event came before it.
void TFormSurah::mousePressEvent(QMouseEvent* event) {
  if (!rect().contains(event->position().toPoint())) {
    SetModalResult(mrCancel);
    return;
  }
  FormMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
  leftPressed_ = event->button() == Qt::LeftButton;
}

void TFormSurah::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = leftPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  leftPressed_ = false;
  if (click) FormClick();
}

}  // namespace lumaqi
