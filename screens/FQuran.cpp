#include "screens/FQuran.h"

#include <algorithm>

#include "controls/LibGraph.h"
#include "core/SurahText.h"
#include "core/UGlobal.h"
#include "core/USkin.h"
#include "core/VerseIndex.h"
#include "platform/base/SysUtils.h"
#include "platform/qt/BmpImage.h"
#include "screens/FSurah.h"
#include "screens/MessageBox.h"
#include "screens/ReciteHighlight.h"
#include "screens/ScreenCursor.h"
#include "screens/SurahCycle.h"

namespace lumaqi {

namespace {

constexpr int kFaatihah = 1;

// A picture of the archive, JPEG or BMP by its name.
void ReadPicture(TBitmap& picture, const std::string& entryName) {
  const std::vector<std::uint8_t> data = ReadArchiveEntry(ArchiveFileName(), entryName);
  if (entryName.ends_with(".jpg")) {
    LoadJpegBitmap(picture, data);
  } else {
    LoadBmp(picture, data, entryName);
  }
}

}  // namespace

TFormQuran::TFormQuran(TPageHost& host, QWidget* parent)
    : TControl(parent),
      bg(this),
      ImgSurat(&bg),
      ImgJumlahAyat(&bg),
      ImgSuratKe(&bg),
      NoJumlahAyat(&bg),
      NoSuratKe(&bg),
      PanelAyat(&bg),
      host_(host) {
  resize(772, 431);
  bg.SetAlign(alClient);
  bg.Border().HideAllSides();
  ImgSurat.SetBounds(283, 17, 205, 55);
  ImgSurat.SetCursor(crHandPoint);
  ImgSurat.OnClick = [this] { RunAction([this] { PanelSuratClick(); }); };
  ImgJumlahAyat.SetBounds(132, 18, 45, 28);
  ImgSuratKe.SetBounds(594, 18, 45, 28);
  NoJumlahAyat.SetBounds(139, 46, 31, 16);
  NoSuratKe.SetBounds(601, 46, 32, 16);

  PanelAyat.SetBounds(32, 112, 708, 280);
  PanelAyat.SetAutoSize(false);
  PanelAyat.SetAlignment(haJustify);
  PanelAyat.SetWordWrap(true);
  PanelAyat.SetLayout(vlCenter);
  PanelAyat.SetMaxRow(4);
  PanelAyat.SetSelectable(true);
  PanelAyat.SetDirection(tdRightToLeft);
  PanelAyat.Font().SetName("Velmoran Quran");
  PanelAyat.Font().SetSize(20);  // 27 pixels at 96 dpi
  PanelAyat.OnMouseDown = [this](TMouseButton button, TShiftState, int x, int y) {
    RunAction([&] { PanelAyatMouseDown(button, x, y); });
  };

  // A bad skin value is shown and the page keeps its design values from there on.
  lumaqi::RunAction([this] {
    ApplySkin();
    move(0, 0);
  });
}

void TFormQuran::ApplySkin() {
  resize(SkinInteger("Main.Board", "Width"), SkinInteger("Main.Board", "Height"));
  LoadBackgroundJpeg(bg, ReadArchiveEntry(ArchiveFileName(), "BgQuran.jpg"));
  SkinBounds(ImgSurat, "Quran.ImgSurat");
  SkinBounds(ImgSuratKe, "Quran.ImgSuratKe");
  SkinBounds(ImgJumlahAyat, "Quran.ImgJumlahAyat");
  SkinBounds(NoSuratKe, "Quran.LblSuratKe");
  SkinBounds(NoJumlahAyat, "Quran.LblJumlahAyat");
  SkinTextViewer(PanelAyat, "Quran.pnlAyat", TextKindQuran);
  PanelAyat.SetLastLineAlignment(haCenter);
}

void TFormQuran::RunAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    (OnError ? OnError : ShowMessageBox)(error.what());
  }
}

void TFormQuran::FormShow() {
  GoToVerse(CurrentVerse, true);
  if (host_.IsPlaying()) ShowReciteHighlight(CurrentVerse, ReciteSegments, CurrentSegment);
}

// Al-Faatihah may have viewer keys of its own, centred on the page; without
// them (or with a bad value) it takes the common keys from the top.
void TFormQuran::ApplyViewerSkin(bool faatihah) {
  if (faatihah) {
    try {
      SkinTextViewer(PanelAyat, "Quran.pnlAyatUtama", TextKindQuran);
      PanelAyat.SetLayout(vlCenter);
      return;
    } catch (const EConvertError&) {
    }
  }
  SkinTextViewer(PanelAyat, "Quran.pnlAyat", TextKindQuran);
  PanelAyat.SetLayout(vltop);
}

void TFormQuran::ShowSurah(int surah) {
  ApplyViewerSkin(surah == kFaatihah);
  PanelAyat.SetLastLineAlignment(haCenter);
  CurrentSurah = surah;
  ShowSurahTitle();
  ShowSurahHeader(surah);
  PanelAyat.SetAlignment(surah == kFaatihah ? haCenter : haJustify);
  std::u16string text;
  ComposeSurahText(CurrentSurah, verseWordOffsets_, text);
  // The same text again keeps the view where it was.
  PanelAyat.SetCaption(text);
  BuildRowVerseMap();
  CurrentVerse = SurahFirstVerse[CurrentSurah - 1];
}

// The picture over the page background under the target, combined with AND:
// white areas of the picture show the background, dark strokes darken it.
void TFormQuran::ComposePicture(TImage& target, const std::string& entryName) {
  TBitmap picture;
  ReadPicture(picture, entryName);
  const int width = picture.Width();
  const int height = picture.Height();
  TBitmap composed(width, height);
  PaintBackgroundPart(bg, composed.Canvas(), Rect(0, 0, width, height),
                      Bounds(target.Left(), target.Top(), width, height), 0);
  composed.Canvas().BitBlt(0, 0, width, height, picture, 0, 0, cmSrcAnd);
  target.SetPicture(composed);
}

void TFormQuran::ShowSurahTitle() { ComposePicture(ImgSurat, ZeroPadded(CurrentSurah, 3) + ".jpg"); }

void TFormQuran::ShowSurahHeader(int surah) {
  ComposePicture(ImgJumlahAyat, "JumlahAyat.bmp");
  ComposePicture(NoJumlahAyat, "No" + ZeroPadded(SurahVerseCount[surah - 1], 3) + ".bmp");
  ComposePicture(ImgSuratKe, "SuratKe.bmp");
  ComposePicture(NoSuratKe, "No" + ZeroPadded(surah, 3) + ".bmp");
}

void TFormQuran::BuildRowVerseMap() { rowVerseMap_.Build(PanelAyat.TextLayout.Rows); }

int TFormQuran::TopVerse() const {
  const int base = SurahFirstVerse[CurrentSurah - 1];
  return base + rowVerseMap_.TopVerse(PanelAyat.StartIndex(), PanelAyat.MaxRow(), SurahVerseCount[CurrentSurah - 1]);
}

int TFormQuran::VerseFirstWord(int verse) const { return verseWordOffsets_.at(VerseInSurah(verse) - 1); }

int TFormQuran::VerseOfWord(int w) const {
  return static_cast<int>(std::count_if(verseWordOffsets_.begin(), verseWordOffsets_.end(),
                                        [w](std::int32_t offset) { return offset <= w; }));
}

void TFormQuran::GoToVerse(int verse, bool reload) {
  const int surah = SurahOfVerse(verse);
  // Before its first surah the page has no text to keep.
  if (reload || surah != CurrentSurah || verseWordOffsets_.empty()) ShowSurah(surah);
  CurrentVerse = verse;
  EnsureWordsVisible(verse, 0, 0);
}

void TFormQuran::EnsureWordsVisible(int verse, int first, int last) {
  EnsureRecitedWordsVisible(PanelAyat, VerseFirstWord(verse), first, last);
}

void TFormQuran::PrevLine() {
  PanelAyat.ScrollUp();
  CurrentVerse = TopVerse();
}

void TFormQuran::NextLine() {
  PanelAyat.ScrollDown();
  CurrentVerse = TopVerse();
}

void TFormQuran::ShowSurahAt(int surah) {
  if (surah != 0) ShowSurah(surah);
}

void TFormQuran::NextSurah() { ShowSurahAt(NextSurahInCycle(CurrentSurah)); }

void TFormQuran::PrevSurah() { ShowSurahAt(PrevSurahInCycle(CurrentSurah)); }

void TFormQuran::AdvanceVerse() {
  int target = CurrentVerse + 1;
  if (VerseInSurah(CurrentVerse) == SurahVerseCount[CurrentSurah - 1]) {
    const int next = NextSurahInCycle(CurrentSurah);
    if (next == 0) return;
    target = SurahFirstVerse[next - 1];
  }
  GoToVerse(target, false);
}

void TFormQuran::ChooseSurah() {
  const QPoint origin = window()->mapToGlobal(QPoint(0, 0));
  TFormSurah chooser({origin.x(), origin.y()}, window());
  if (chooser.ShowModal() != mrOk) return;
  // The chooser's click set the hourglass; it goes when the surah is shown or the step fails.
  TBusyCursor busy;
  host_.StopIfPlaying();
  GoToVerse(SurahFirstVerse[chooser.ChosenSurah() - 1] + chooser.ChosenVerse() - 1, false);
}

void TFormQuran::PanelSuratClick() { ChooseSurah(); }

void TFormQuran::ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) {
  if (const ReciteSegment* segment = SegmentAt(segments, k)) {
    EnsureWordsVisible(verse, segment->FirstWord, segment->LastWord);
  }
  MarkRecitedSegment(PanelAyat, VerseFirstWord(verse), segments, k);
}

// A right press on a word starts the recitation from that word's verse.
void TFormQuran::PanelAyatMouseDown(TMouseButton button, int x, int y) {
  if (host_.IsPlaying() || button != mbRight) return;
  const int onPage = PanelAyat.TextLayout.WordAtPoint(x, y);
  if (onPage < 0) return;
  const bool heading = PanelAyat.StartIndex() == 0 && onPage < HeadingWordCount && CurrentSurah != kFaatihah;
  if (heading) return;
  const int w = onPage + PanelAyat.TextLayout.RowFirstWord[PanelAyat.StartIndex()];
  const int v = VerseOfWord(w);
  if (v < 1) return;
  GoToVerse(SurahFirstVerse[CurrentSurah - 1] + v - 1, false);
  host_.btnPlayClick();
}

}  // namespace lumaqi
