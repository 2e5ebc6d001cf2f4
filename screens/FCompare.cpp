#include "screens/FCompare.h"

#include <QShowEvent>
#include <algorithm>
#include <vector>

#include "core/ReadingChoice.h"
#include "core/TajweedSetting.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "core/VerseWords.h"
#include "platform/base/SysUtils.h"
#include "platform/qt/QtText.h"
#include "screens/ArchivePicture.h"
#include "screens/FSurah.h"
#include "screens/MessageBox.h"
#include "screens/ReciteHighlight.h"
#include "screens/ScreenCursor.h"
#include "screens/SurahCycle.h"
#include "screens/TranslationLook.h"
#include "screens/UserProgress.h"

namespace lumaqi {

namespace {

constexpr const char* QuranTitle = "Al-Qur'an";

// Font sizes are points at 96 pixels per inch: 11 px is 8 pt, 13 px 10 pt, 27 px 20 pt.
void SetFont(TFont& font, const std::string& name, int points, TFontStyles style, TColor color = clBlack) {
  font.SetName(name);
  font.SetSize(points);
  font.SetStyle(style);
  font.SetColor(color);
}

TLabel* MakeLabel(TSDBackground* parent, TRect bounds, TAlignment alignment, TFontStyles style) {
  auto* label = new TLabel(parent);
  label->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  label->SetAlignment(alignment);
  SetFont(label->Font(), "MS Sans Serif", 8, style);
  return label;
}

TUnizeTextViewer* MakeViewer(TSDBackground* parent, TRect bounds, TTextDirection direction,
                             THorizontalAlignment lastLineAlignment) {
  auto* viewer = new TUnizeTextViewer(parent);
  viewer->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  viewer->SetAutoSize(false);
  viewer->SetAlignment(haJustify);
  viewer->SetLastLineAlignment(lastLineAlignment);
  viewer->SetWordWrap(true);
  viewer->SetLeftMargin(8);
  viewer->SetTopMargin(8);
  viewer->SetSelectable(true);
  viewer->SetDirection(direction);
  return viewer;
}

TSDScrollBar* MakeScrollBar(TSDBackground* parent, TRect bounds) {
  auto* bar = new TSDScrollBar(parent);
  bar->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  bar->SetOrientation(osVertical);
  bar->SetFixBar(false);
  bar->SetColor(16114652);
  bar->Colors().SetButton(16114653);
  bar->Colors().SetBar(15650756);
  bar->Colors().SetBackground(16114653);
  bar->Colors().SetBorderLine(13198913);
  bar->Brightness().SetBackground(-4);
  bar->Brightness().SetBorderLine(-24);
  return bar;
}

// A click into a column that holds a selection clears every mark of it first,
// recitation marks included; a plain click keeps them.
void ClearSelectionOnPress(TUnizeTextViewer& viewer) {
  if (viewer.SelLength() > 0) viewer.ClearSelection(true);
}

std::string Decimal(int n) { return std::to_string(n); }

}  // namespace

TFormCompare::TFormCompare(TPageHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  if (parent == nullptr) setWindowFlags(Qt::FramelessWindowHint);
  // The background covers the page, so nothing is erased before it paints.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(772, 430);
  bg = new TSDBackground(this);
  bg->SetAlign(alClient);
  bg->Border().HideAllSides();
  CreateLabels();
  CreateColumns();
  tajweed_.On = ReadUserTajweed();
  // A bad skin value is shown and the page keeps its design values from there on.
  RunAction([this] {
    ApplySkin();
    move(0, 0);
  });
}

void TFormCompare::CreateLabels() {
  lblSurat = MakeLabel(bg, Bounds(244, 23, 283, 16), taCenter, fsBold);
  lblSurat->SetLayout(tlCenter);
  SetFont(lblSurat->Font(), "Tahoma", 10, fsBold);
  lblArtiSurat = MakeLabel(bg, Bounds(244, 41, 283, 16), taCenter, 0);
  lblArtiSurat->SetLayout(tlCenter);
  SetFont(lblArtiSurat->Font(), "Tahoma", 8, 0);
  lblTitleSuratKe = MakeLabel(bg, Bounds(582, 23, 69, 16), taCenter, fsBold);
  lblSuratKe = MakeLabel(bg, Bounds(582, 41, 69, 16), taCenter, 0);
  lblTitleJumlahAyat = MakeLabel(bg, Bounds(120, 23, 69, 16), taCenter, fsBold);
  lblJumlahAyat = MakeLabel(bg, Bounds(120, 41, 69, 16), taCenter, 0);
  lblLeftCaption = MakeLabel(bg, Bounds(60, 70, 317, 16), taLeftJustify, fsBold);
  lblRightCaption = MakeLabel(bg, Bounds(388, 70, 329, 16), taRightJustify, fsBold);
  lblLeftAuthor = MakeLabel(bg, Bounds(60, 54, 317, 16), taLeftJustify, 0);
  lblRightAuthor = MakeLabel(bg, Bounds(388, 54, 329, 16), taRightJustify, 0);
  // A chooser that fails is reported like every other action's failure.
  lblSurat->OnClick = [this] { RunAction([this] { ChooseSurah(); }); };
  lblArtiSurat->OnClick = [this] { RunAction([this] { ChooseSurah(); }); };
  lblLeftCaption->OnClick = [this] {
    if (LeftTextKind == TextKindTranslation) RunAction([this] { NextTranslation(); });
  };
  lblRightCaption->OnClick = [this] {
    if (RightTextKind == TextKindTranslation) RunAction([this] { NextTranslation(); });
  };
}

void TFormCompare::CreateColumns() {
  pnlLeft = MakeViewer(bg, Bounds(40, 100, 344, 305), tdLeftToRight, haLeft);
  pnlLeft->SetMaxRow(18);
  SetFont(pnlLeft->Font(), "Tahoma", 10, fsBold);
  pnlRight = MakeViewer(bg, Bounds(387, 100, 344, 305), tdRightToLeft, haRight);
  pnlRight->SetMaxRow(4);
  SetFont(pnlRight->Font(), "Velmoran Quran", 20, 0);
  // The transliteration stands on a line of its own, however short the verse.
  for (TUnizeTextViewer* viewer : {pnlLeft, pnlRight}) viewer->TextLayout.BreakAtEveryLineEnd = true;
  SBLeft = MakeScrollBar(bg, Bounds(23, 100, 18, 306));
  SBRight = MakeScrollBar(bg, Bounds(731, 100, 18, 306));
  // A screen reader reads the Arabic column in real Arabic letters.
  for (int number : {LeftSide, RightSide}) {
    TUnizeTextViewer* viewer = number == LeftSide ? pnlLeft : pnlRight;
    viewer->ReadableText = [number, viewer] {
      const std::uint8_t kind = number == LeftSide ? LeftTextKind : RightTextKind;
      return kind == TextKindQuran ? ReadableVerse(CurrentVerse) : viewer->Caption();
    };
  }

  // The viewer fires OnMouseDown before its own press handling.
  pnlLeft->OnMouseDown = [this](TMouseButton button, TShiftState, int x, int y) {
    ViewerPressed(*pnlLeft, button, x, y);
  };
  pnlRight->OnMouseDown = [this](TMouseButton button, TShiftState, int x, int y) {
    ViewerPressed(*pnlRight, button, x, y);
  };
  // After a change, bar position p shows rows p .. p + MaxRow - 1 of the verse.
  SBLeft->OnChange = [this](TCustomSDScrollBar*, int) { pnlLeft->SetStartIndex(SBLeft->Position()); };
  SBRight->OnChange = [this](TCustomSDScrollBar*, int) { pnlRight->SetStartIndex(SBRight->Position()); };
}

// A left press on a hidden word of the Arabic column shows it.
void TFormCompare::ViewerPressed(TUnizeTextViewer& viewer, TMouseButton button, int x, int y) {
  ClearSelectionOnPress(viewer);
  if (button == mbLeft && veil_ && viewer.TextLayout.Veil == &*veil_) veil_->PeekAt(viewer, x, y);
}

void TFormCompare::ToggleTransliteration() {
  ShowTransliteration = !ShowTransliteration;
  RememberTransliteration(ShowTransliteration);
  GoToVerse(CurrentVerse);
  ShowSideTitles();
}

void TFormCompare::SetHiding(THideState& state) {
  const int side = ArabicSide();
  if (side < 0) return;
  hiding_ = &state;
  veil_.emplace(state);
  Side(side).viewer.TextLayout.Veil = &*veil_;
  IndexHiddenWords(CurrentVerse);
}

TUnizeTextViewer* TFormCompare::ArabicViewer() {
  const int side = ArabicSide();
  return side < 0 ? nullptr : &Side(side).viewer;
}

// The column holds one verse: its words count from word 0.
void TFormCompare::IndexHiddenWords(int verse) {
  const int side = ArabicSide();
  if (!veil_ || side < 0) return;
  veil_->Index(Side(side).viewer.TextLayout.Words, {0}, verse);
  hiding_->FollowVerse(verse);
}

void TFormCompare::ApplySkin() {
  resize(SkinInteger("Main.Board", "Width"), SkinInteger("Main.Board", "Height"));
  SkinControl(*lblSurat, "Compare.LblSurat");
  SkinControl(*lblArtiSurat, "Compare.LblArtiSurat");
  SkinControl(*lblTitleSuratKe, "Compare.LblTitleSuratKe");
  SkinControl(*lblSuratKe, "Compare.LblSuratKe");
  SkinControl(*lblTitleJumlahAyat, "Compare.LblTitleJumlahAyat");
  SkinControl(*lblJumlahAyat, "Compare.LblJumlahAyat");
  SkinControl(*lblLeftCaption, "Compare.LblLeftCaption");
  SkinControl(*lblRightCaption, "Compare.LblRightCaption");
  SkinControl(*lblLeftAuthor, "Compare.LblLeftAuthor");
  SkinControl(*lblRightAuthor, "Compare.LblRightAuthor");
  SkinTextViewer(*pnlRight, "Compare.PnlRight", RightTextKind);
  SkinTextViewer(*pnlLeft, "Compare.PnlLeft", LeftTextKind);
  SkinTranslationColumns();
  if (const int side = ArabicSide(); side >= 0) {
    const char* prefix = side == LeftSide ? "Compare.PnlLeft" : "Compare.PnlRight";
    Side(side).viewer.TextLayout.VeilColor = SkinInteger(prefix, "HiddenWordColor");
  }
  SkinScrollBar(*SBLeft, "Compare.ScbLeft");
  SkinScrollBar(*SBRight, "Compare.ScbRight");
  ApplyScrollBarThumb(*SBLeft, "Compare.ScbLeft");
  ApplyScrollBarThumb(*SBRight, "Compare.ScbRight");
  tajweed_.LoadColours();
}

void TFormCompare::SkinTranslationColumns() {
  if (LeftTextKind == TextKindTranslation) {
    SkinTextViewer(*pnlLeft, "Compare.PnlLeft", LeftTextKind);
    ApplyTranslationLook(*pnlLeft, "Compare.PnlLeft");
  }
  if (RightTextKind == TextKindTranslation) {
    SkinTextViewer(*pnlRight, "Compare.PnlRight", RightTextKind);
    ApplyTranslationLook(*pnlRight, "Compare.PnlRight");
  }
}

void TFormCompare::NextTranslation() {
  const std::vector<std::string> codes = TranslationCodes();
  const auto current = std::find(codes.begin(), codes.end(), TranslationCode);
  const auto next = current == codes.end() || current + 1 == codes.end() ? codes.begin() : current + 1;
  ChooseTranslation(*next);
  RememberTranslation(*next);
  SkinTranslationColumns();
  GoToVerse(CurrentVerse);
  ShowSideTitles();
}

// Only a show of our own: the window system's shows (a restored main window) change no verse.
void TFormCompare::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) RunAction([this] { FormShow(); });
}

void TFormCompare::ReadBackgroundOnce() {
  if (backgroundRead_) return;
  // Set first: a picture that cannot be read is reported once, not at every show.
  backgroundRead_ = true;
  ReadArchiveBackground(*bg, "BgTranslate.jpg");
}

void TFormCompare::FormShow() {
  ReadBackgroundOnce();
  ApplyLanguage();
  GoToVerse(CurrentVerse);
  ShowSurahLabels(CurrentSurah);
  ShowSideTitles();
  if (host_.IsPlaying()) ShowReciteHighlight(CurrentVerse, ReciteSegments, CurrentSegment);
}

void TFormCompare::ApplyLanguage() {
  lblTitleSuratKe->SetCaption(LanguageText("Compare", "Chapter"));
  lblTitleJumlahAyat->SetCaption(LanguageText("Compare", "Verses"));
  for (int number : {LeftSide, RightSide}) {
    const TSide side = Side(number);
    if (side.kind == TextKindTranslation) side.caption.SetHint(LanguageText("Compare", "Choose Translation"));
  }
  setAccessibleName(AnsiToQString(LanguageText("Compare", "Page")));
  for (TSDScrollBar* bar : {SBLeft, SBRight}) {
    bar->FirstButton().setAccessibleName(AnsiToQString(LanguageText("Compare", "Scroll Up")));
    bar->SecondButton().setAccessibleName(AnsiToQString(LanguageText("Compare", "Scroll Down")));
  }
  ShowSurahLabels(CurrentSurah);
}

void TFormCompare::ShowSurahLabels(int surah) {
  lblSurat->SetCaption(SurahNames[surah - 1]);
  lblArtiSurat->SetCaption(SurahMeanings[surah - 1]);
  lblSuratKe->SetCaption(Decimal(surah));
  lblJumlahAyat->SetCaption(Decimal(SurahVerseCount[surah - 1]));
}

// A verse the user has memorized says so after its number.
std::string TFormCompare::VersePositionText(int verse) {
  std::string text = SurahNames[SurahOfVerse(verse) - 1] + " : " + ZeroPadded(VerseInSurah(verse), 3);
  if (UserProgress().Progress().IsMemorized(verse)) text += "  -  " + LanguageText("Progress", "Memorized");
  return text;
}

void TFormCompare::ShowSideTitles() {
  for (int number : {LeftSide, RightSide}) {
    const TSide side = Side(number);
    if (side.kind == TextKindQuran) {
      side.caption.SetCaption(QuranTitle);
      side.author.SetCaption(VersePositionText(CurrentVerse));
    } else if (side.kind == TextKindTranslation || side.kind == TextKindTafseer) {
      // Translation and commentary share one description; the translation's
      // names the transliteration above it.
      std::string caption = DescriptionText(ArchiveFileName(), "Description");
      if (side.kind == TextKindTranslation && !ShownTransliteration(CurrentVerse).empty())
        caption += " " + LanguageText("Compare", "With Transliteration");
      side.caption.SetCaption(caption);
      side.author.SetCaption(DescriptionText(ArchiveFileName(), "Author"));
    }
    // A column and its scroll bar are read by the column's title.
    side.viewer.setAccessibleName(AnsiToQString(side.caption.Caption()));
    side.bar.setAccessibleName(AnsiToQString(side.caption.Caption()));
  }
}

// Only the Arabic side's source line names the verse.
void TFormCompare::ShowVersePosition(const std::string& position) {
  const int side = ArabicSide();
  if (side >= 0) Side(side).author.SetCaption(position);
}

// Every text of the verse is made before any is shown, so a verse that cannot
// be shown leaves the page, CurrentSurah and CurrentVerse as they were.
void TFormCompare::GoToVerse(int verse) {
  const int surah = SurahOfVerse(verse);
  std::u16string right;
  std::u16string left;
  std::string position;
  try {
    right = ComposeSideText(RightSide, verse);
    left = ComposeSideText(LeftSide, verse);
    position = VersePositionText(verse);
  } catch (const Exception& error) {
    throw Exception("Verse " + std::to_string(VerseInSurah(verse)) + " of surah " + std::to_string(surah) +
                    " cannot be shown: " + error.what());
  }
  if (surah != CurrentSurah) ShowSurahLabels(surah);
  CurrentSurah = surah;
  CurrentVerse = verse;
  // A new text starts at its first row without marks; the same text keeps both.
  pnlRight->SetCaption(right);
  pnlLeft->SetCaption(left);
  ShowTajweed();
  IndexHiddenWords(verse);
  ShowVersePosition(position);
  SyncScrollBar(*pnlLeft, *SBLeft);
  SyncScrollBar(*pnlRight, *SBRight);
}

void TFormCompare::GoToVerse(int verse, bool) { GoToVerse(verse); }

void TFormCompare::SetTajweed(bool on) {
  tajweed_.On = on;
  ShowTajweed();
}

// The Arabic column holds the current verse and its number mark.
void TFormCompare::ShowTajweed() {
  const int side = ArabicSide();
  if (side < 0) return;
  TUnizeTextViewer& viewer = Side(side).viewer;
  viewer.TextLayout.WordCharColors = tajweed_.WordColours(viewer.TextLayout.Words, {0}, CurrentVerse);
  viewer.Invalidate();
}

std::u16string TFormCompare::ComposeSideText(int side, int v) {
  const std::uint8_t kind = side == LeftSide ? LeftTextKind : RightTextKind;
  if (kind == TextKindQuran) return QuranLines[v] + u" " + VerseNumberMark(VerseInSurah(v));
  if (kind != TextKindTranslation && kind != TextKindTafseer) return {};
  const TWideStringList& lines = side == LeftSide ? LeftTextLines : RightTextLines;
  const std::string number = "(" + Decimal(VerseInSurah(v)) + "). ";
  std::u16string text(number.begin(), number.end());
  if (kind == TextKindTranslation && !ShownTransliteration(v).empty()) text += ShownTransliteration(v) + u"\r ";
  return text + lines[v];
}

std::u16string TFormCompare::ShownTransliteration(int v) {
  if (!ShowTransliteration || v < 0 || v >= TransliterationLines.Count()) return {};
  return TransliterationLines[v];
}

// A freshly captioned viewer starts at row 0; an unchanged caption keeps its
// row, so the bar goes to the viewer's first row either way. A verse that fits
// a page disables the bar and leaves its other values alone.
void TFormCompare::SyncScrollBar(TUnizeTextViewer& viewer, TSDScrollBar& bar) {
  const bool longVerse = viewer.MaxRow() < viewer.RowCount;
  bar.SetEnabled(longVerse);
  if (!longVerse) return;
  bar.SetMinValue(0);
  bar.SetMaxValue(viewer.RowCount - viewer.MaxRow());
  bar.SetRange(viewer.MaxRow());
  bar.SetPosition(viewer.StartIndex());
}

void TFormCompare::PrevLine() {
  if (VerseInSurah(CurrentVerse) > 1) GoToVerse(CurrentVerse - 1);
}

void TFormCompare::NextLine() {
  if (VerseInSurah(CurrentVerse) < SurahVerseCount[CurrentSurah - 1]) GoToVerse(CurrentVerse + 1);
}

void TFormCompare::GoToSurah(int surah) {
  if (surah != 0) GoToVerse(SurahFirstVerse[surah - 1]);
}

void TFormCompare::PrevSurah() { GoToSurah(PrevSurahInCycle(CurrentSurah)); }

void TFormCompare::NextSurah() { GoToSurah(NextSurahInCycle(CurrentSurah)); }

void TFormCompare::AdvanceVerse() {
  if (VerseInSurah(CurrentVerse) == SurahVerseCount[CurrentSurah - 1]) {
    NextSurah();
    return;
  }
  GoToVerse(CurrentVerse + 1);
}

void TFormCompare::ChooseSurah() {
  const QPoint clientOrigin = window()->mapToGlobal(QPoint(0, 0));
  TFormSurah chooser({clientOrigin.x(), clientOrigin.y()});
  if (chooser.ShowModal() != mrOk) return;
  // The chooser's click set the hourglass; it stays until the surah is on show.
  TBusyCursor busy;
  host_.StopIfPlaying();
  GoToVerse(SurahFirstVerse[chooser.ChosenSurah() - 1]);
}

void TFormCompare::ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) {
  const int side = ArabicSide();
  if (side < 0) return;
  // The column holds this one verse, so its word numbers count from word 0.
  if (const ReciteSegment* segment = SegmentAt(segments, k)) {
    EnsureWordsVisible(verse, segment->FirstWord, segment->LastWord);
  }
  MarkRecitedSegment(Side(side).viewer, 0, segments, k);
}

void TFormCompare::EnsureWordsVisible(int, int first, int last) {
  const int side = ArabicSide();
  if (side < 0) return;
  const TSide column = Side(side);
  // Moving the thumb here raises no change event.
  if (EnsureRecitedWordsVisible(column.viewer, 0, first, last)) column.bar.SetPosition(column.viewer.StartIndex());
}

TFormCompare::TSide TFormCompare::Side(int side) {
  if (side == LeftSide) return {*pnlLeft, *SBLeft, *lblLeftCaption, *lblLeftAuthor, LeftTextKind};
  return {*pnlRight, *SBRight, *lblRightCaption, *lblRightAuthor, RightTextKind};
}

int TFormCompare::ArabicSide() {
  if (LeftTextKind == TextKindQuran) return LeftSide;
  if (RightTextKind == TextKindQuran) return RightSide;
  return -1;
}

}  // namespace lumaqi
