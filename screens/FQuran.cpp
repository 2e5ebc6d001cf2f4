/*
 * Runs the Arabic text page. ShowSurah first builds a TSurahView through PrepareSurah and only
 * then puts it on the viewer. After that it brings the tajweed colours, the hidden-word index, the
 * row-to-verse map and the marks up to date for the new words. Moves such as GoToVerse, the line
 * scrolls and the surah steps set the globals CurrentSurah and CurrentVerse and then redraw the
 * verse marks. verseWordOffsets_ holds each verse's first word in the viewer's Words, and
 * VerseOfWord, VerseFirstWord and VerseNumberWord convert between words and verses. The mouse
 * handlers run through RunAction, so their exceptions reach OnError.
 */
#include "screens/FQuran.h"

#include <algorithm>
#include <map>
#include <utility>

#include "controls/LibGraph.h"
#include "core/SurahText.h"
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
#include "screens/UserProgress.h"

namespace lumaqi {

namespace {

constexpr int kFaatihah = 1;

}  // namespace

// Everything the page shows of one surah, made before any of it is shown.
struct TFormQuran::TSurahView {
  // The whole surah's text as the viewer takes it.
  std::u16string text;
  // For each verse in order, the index in Words of its first word; verseWordOffsets_ takes this
  // over.
  std::vector<std::int32_t> wordOffsets;
  // Each header picture already combined with the background, in the order HeaderPictures gives.
  std::array<TBitmap, HeaderPictureCount> pictures;
};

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
  // This is the design size; ApplySkin replaces it with the skin's board size when it succeeds.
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
  // The text is drawn in the font's private-use letters; a screen reader gets the real ones.
  PanelAyat.ReadableText = [] { return ReadableVerse(CurrentVerse); };
  PanelAyat.OnMouseDown = [this](TMouseButton button, TShiftState, int x, int y) {
    // Capturing by reference is fine here because the action runs before the handler returns.
    RunAction([&] { PanelAyatMouseDown(button, x, y); });
  };

  tajweed_.On = ReadUserTajweed();
  // A bad skin value is shown and the page keeps its design values from there on.
  ApplyLanguage();
  // Calls the namespace's RunAction, not the member. If ApplySkin throws, the move to the origin
  // is skipped.
  lumaqi::RunAction([this] {
    ApplySkin();
    move(0, 0);
  });
}

void TFormQuran::ApplyLanguage() {
  setAccessibleName(AnsiToQString(LanguageText("Quran", "Page")));
  PanelAyat.setAccessibleName(AnsiToQString(LanguageText("Quran", "Text")));
  ImgSuratKe.setAccessibleName(AnsiToQString(LanguageText("Compare", "Chapter")));
  ImgJumlahAyat.setAccessibleName(AnsiToQString(LanguageText("Compare", "Verses")));
}

// The header's pictures are named by what they show.
void TFormQuran::NameHeaderPictures(int surah) {
  // A surah number past the end of the name list gets an empty name, but the verse count below is
  // still indexed by surah - 1.
  ImgSurat.setAccessibleName(AnsiToQString(surah <= SurahNames.Count() ? SurahNames[surah - 1] : ""));
  NoSuratKe.setAccessibleName(QString::number(surah));
  NoJumlahAyat.setAccessibleName(QString::number(SurahVerseCount[surah - 1]));
}

void TFormQuran::ApplySkin() {
  // A throw at any step stops the steps after it, so those keep their design values.
  resize(SkinInteger("Main.Board", "Width"), SkinInteger("Main.Board", "Height"));
  ReadArchiveBackground(bg, "BgQuran.jpg");
  tajweed_.LoadColours();
  SkinBounds(ImgSurat, "Quran.ImgSurat");
  SkinBounds(ImgSuratKe, "Quran.ImgSuratKe");
  SkinBounds(ImgJumlahAyat, "Quran.ImgJumlahAyat");
  SkinBounds(NoSuratKe, "Quran.LblSuratKe");
  SkinBounds(NoJumlahAyat, "Quran.LblJumlahAyat");
  SkinTextViewer(PanelAyat, "Quran.pnlAyat", TextKindQuran);
  PanelAyat.SetLastLineAlignment(haCenter);
  rangeColor_ = SkinInteger("Quran.pnlAyat", "RangeFontColor");
  PanelAyat.TextLayout.VeilColor = SkinInteger("Quran.pnlAyat", "HiddenWordColor");
  memorizedColor_ = SkinInteger("Quran.pnlAyat", "MemorizedSignColor");
}

void TFormQuran::SetHiding(THideState& state) {
  hiding_ = &state;
  // emplace destroys any earlier veil and builds the new one in the same storage, so the viewer's
  // pointer always refers to the current veil.
  veil_.emplace(state);
  PanelAyat.TextLayout.Veil = &*veil_;
  // Indexing happens now only if a surah is already shown; otherwise ShowSurah does it later.
  IndexHiddenWords();
}

void TFormQuran::IndexHiddenWords() {
  // The surah's first global verse ties the offsets to global verse numbers.
  if (veil_ && shownSurah_ != 0)
    veil_->Index(PanelAyat.TextLayout.Words, verseWordOffsets_, SurahFirstVerse[shownSurah_ - 1]);
}

// Only std::exception is caught; the message goes to OnError when it is set, and to the message
// box otherwise.
void TFormQuran::RunAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    (OnError ? OnError : ShowMessageBox)(MessageOf(error));
  }
}

// When the other page has gone to a surah this page cannot show, the current
// verse comes back to what this page shows, so that what is seen is what plays.
void TFormQuran::FormShow() {
  try {
    GoToVerse(CurrentVerse, true);
  } catch (const Exception&) {
    // When the reload fails, the globals go back to the surah still on screen and its top verse,
    // and the error still propagates. Before the first surah was shown they are left untouched.
    if (shownSurah_ != 0) {
      CurrentSurah = shownSurah_;
      CurrentVerse = TopVerse();
    }
    throw;
  }
  // During a recitation the current segment is marked again on the text just shown.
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
  // Without the Al-Faatihah keys the text is laid out from the top, not centred.
  PanelAyat.SetLayout(vltop);
}

// A surah whose text or pictures cannot be made is not shown at all: the page,
// CurrentSurah and CurrentVerse stay as they were.
void TFormQuran::ShowSurah(int surah) {
  TSurahView view;
  // The reading that can fail happens here, into view, before anything on the page changes.
  PrepareSurah(surah, view);
  ApplyViewerSkin(surah == kFaatihah);
  PanelAyat.SetLastLineAlignment(haCenter);
  CurrentSurah = surah;
  shownSurah_ = surah;
  const auto header = HeaderPictures(surah);
  // header and view.pictures share the HeaderPictures order, so index i pairs each control with
  // its composed picture.
  for (std::size_t i = 0; i < header.size(); ++i) header[i].first->SetPicture(view.pictures[i]);
  NameHeaderPictures(surah);
  PanelAyat.SetAlignment(surah == kFaatihah ? haCenter : haJustify);
  // The offsets are moved, not copied, because view is not used for them again.
  verseWordOffsets_ = std::move(view.wordOffsets);
  // The same text again keeps the view where it was.
  PanelAyat.SetCaption(view.text);
  // The tajweed colours, the hidden-word index and the row map all depend on the new Words and
  // offsets, so they must come after SetCaption.
  ShowTajweed();
  IndexHiddenWords();
  BuildRowVerseMap();
  // The current verse starts at the surah's first verse; GoToVerse then replaces it with its own
  // target.
  CurrentVerse = SurahFirstVerse[CurrentSurah - 1];
  ShowVerseMarks();
  ShowMemorizedSigns();
}

void TFormQuran::PrepareSurah(int surah, TSurahView& view) {
  try {
    ComposeSurahText(surah, view.wordOffsets, view.text);
    const auto header = HeaderPictures(surah);
    for (std::size_t i = 0; i < header.size(); ++i) {
      ComposePicture(*header[i].first, header[i].second, view.pictures[i]);
    }
  } catch (const Exception& error) {
    // The error is thrown again with the surah number put in front of the original message.
    throw Exception("Surah " + std::to_string(surah) + " cannot be shown: " + error.what());
  }
}

// The title, the verse count under its heading and the surah's number under its heading.
std::array<std::pair<TImage*, std::string>, TFormQuran::HeaderPictureCount> TFormQuran::HeaderPictures(int surah) {
  // The picture file names are built from the surah number and its verse count.
  return {{{&ImgSurat, ZeroPadded(surah, 3) + ".jpg"},
           {&ImgJumlahAyat, InterfacePictureEntry("JumlahAyat.bmp")},
           {&NoJumlahAyat, "No" + ZeroPadded(SurahVerseCount[surah - 1], 3) + ".bmp"},
           {&ImgSuratKe, InterfacePictureEntry("SuratKe.bmp")},
           {&NoSuratKe, "No" + ZeroPadded(surah, 3) + ".bmp"}}};
}

// The picture over the page background under the target, combined with AND:
// white areas of the picture show the background, dark strokes darken it.
void TFormQuran::ComposePicture(const TImage& target, const std::string& entryName, TBitmap& composed) const {
  TBitmap picture;
  ReadArchivePicture(picture, entryName);
  const int width = picture.Width();
  const int height = picture.Height();
  // The composed picture takes the source picture's own size, not the target's bounds.
  composed.SetSize(width, height);
  // Copies the part of the background that the picture will cover at the target's position, so the
  // result blends into the page.
  PaintBackgroundPart(bg, composed.Canvas(), Rect(0, 0, width, height),
                      Bounds(target.Left(), target.Top(), width, height), 0);
  composed.Canvas().BitBlt(0, 0, width, height, picture, 0, 0, cmSrcAnd);
}

void TFormQuran::SetTajweed(bool on) {
  tajweed_.On = on;
  ShowTajweed();
}

void TFormQuran::ShowTajweed() {
  // Before any surah is shown there are no words to colour.
  if (shownSurah_ == 0) return;
  PanelAyat.TextLayout.WordCharColors =
      tajweed_.WordColours(PanelAyat.TextLayout.Words, verseWordOffsets_, SurahFirstVerse[shownSurah_ - 1]);
  PanelAyat.Invalidate();
}

void TFormQuran::BuildRowVerseMap() { rowVerseMap_.Build(PanelAyat.TextLayout.Rows); }

int TFormQuran::TopVerse() const {
  // rowVerseMap_ gives the 0-based offset within the surah of the verse on the first visible row.
  // For example, a surah starting at global verse 8 with offset 3 gives verse 11.
  const int base = SurahFirstVerse[CurrentSurah - 1];
  return base + rowVerseMap_.TopVerse(PanelAyat.StartIndex(), PanelAyat.MaxRow(), SurahVerseCount[CurrentSurah - 1]);
}

bool TFormQuran::ShowsVerse(int verse) const { return shownSurah_ != 0 && SurahOfVerse(verse) == shownSurah_; }

// VerseInSurah is 1-based, so the surah's first verse reads offset 0.
int TFormQuran::VerseFirstWord(int verse) const { return verseWordOffsets_[VerseInSurah(verse) - 1]; }

int TFormQuran::VerseNumberWord(int verse) const {
  const std::vector<std::u16string>& words = PanelAyat.TextLayout.Words;
  const bool last = VerseInSurah(verse) == SurahVerseCount[shownSurah_ - 1];
  // Starts from the word before the next verse's first word, or from the surah's last word. It
  // then steps back over one-character signs, but never past the verse's first word. For a verse
  // with words 10..14 where 14 is such a sign, the result is 13.
  int w = (last ? static_cast<int>(words.size()) : VerseFirstWord(verse + 1)) - 1;
  while (w > VerseFirstWord(verse) && words[w].size() == 1 && words[w][0] >= UnnumberedSignFirst) --w;
  return w;
}

void TFormQuran::SetMarkedRange(const std::optional<TVerseRange>& range) {
  markedRange_ = range;
  ShowVerseMarks();
}

void TFormQuran::ShowVerseMarks() {
  // The hide state follows the current verse even during a recitation.
  if (hiding_ != nullptr) hiding_->FollowVerse(CurrentVerse);
  std::map<int, TColor> colors;
  // During a recitation colors stays empty, which clears every mark.
  if (!host_.IsPlaying() && shownSurah_ != 0) {
    // The range is drawn only when its first verse lies in the shown surah.
    if (markedRange_ && ShowsVerse(markedRange_->First)) {
      for (int verse = markedRange_->First; verse <= markedRange_->Last; ++verse)
        colors[VerseNumberWord(verse)] = rangeColor_;
    }
    // Written after the range, so the current verse's colour wins where both apply.
    if (ShowsVerse(CurrentVerse)) colors[VerseNumberWord(CurrentVerse)] = PanelAyat.TextLayout.SelectedFontColor;
  }
  // An unchanged map skips the repaint.
  if (colors == PanelAyat.TextLayout.WordColors) return;
  PanelAyat.TextLayout.WordColors = std::move(colors);
  PanelAyat.Invalidate();
}

void TFormQuran::ShowMemorizedSigns() {
  std::map<int, TColor> signs;
  if (shownSurah_ != 0) {
    const TVerseRange verses = SurahRange(shownSurah_);
    for (int verse = verses.First; verse <= verses.Last; ++verse) {
      // Every verse of the shown surah is checked against the user's stored progress.
      if (UserProgress().Progress().IsMemorized(verse)) signs[VerseNumberWord(verse)] = memorizedColor_;
    }
  }
  PanelAyat.SetWordSigns(std::move(signs));
}

std::optional<TVerseRange> TFormQuran::SelectedVerses() const {
  if (shownSurah_ == 0 || PanelAyat.GetSelLength() == 0) return std::nullopt;
  const auto& rowFirstWord = PanelAyat.TextLayout.RowFirstWord;
  // Selection positions count from the first visible row, so adding that row's first word turns
  // them into indices of Words. minmax keeps a selection made backwards in the right order.
  const int top = PanelAyat.StartIndex() < static_cast<int>(rowFirstWord.size()) ? rowFirstWord[PanelAyat.StartIndex()] : 0;
  const auto [from, to] = std::minmax({top + PanelAyat.SelStart(), top + PanelAyat.SelEnd});
  // Words of the opening formula lie before the first offset and give 0, which is raised to verse
  // 1.
  const int first = std::max(VerseOfWord(from), 1);
  const int last = VerseOfWord(to);
  // When even the selection's end lies in the opening formula, no verse is selected.
  if (last < 1) return std::nullopt;
  const int base = SurahFirstVerse[shownSurah_ - 1] - 1;
  return TVerseRange{base + first, base + last};
}

int TFormQuran::VerseOfWord(int w) const {
  // Counts the offsets at or below w. With offsets {4, 9, 15}, word 10 gives 2 and word 2 gives 0,
  // the heading.
  return static_cast<int>(std::count_if(verseWordOffsets_.begin(), verseWordOffsets_.end(),
                                        [w](std::int32_t offset) { return offset <= w; }));
}

void TFormQuran::GoToVerse(int verse, bool reload) {
  const int surah = SurahOfVerse(verse);
  // The surah is rebuilt only when asked or when the verse is in another surah. If ShowSurah
  // throws, CurrentVerse keeps its old value.
  if (reload || surah != shownSurah_) ShowSurah(surah);
  CurrentVerse = verse;
  EnsureWordsVisible(verse, 0, 0);
  ShowVerseMarks();
}

void TFormQuran::EnsureWordsVisible(int verse, int first, int last) {
  // A verse outside the shown surah has nothing to scroll to.
  if (!ShowsVerse(verse)) return;
  EnsureRecitedWordsVisible(PanelAyat, VerseFirstWord(verse), first, last);
}

void TFormQuran::PrevLine() {
  PanelAyat.ScrollUp();
  // After the scroll the current verse follows the top row.
  CurrentVerse = TopVerse();
  ShowVerseMarks();
}

void TFormQuran::NextLine() {
  PanelAyat.ScrollDown();
  CurrentVerse = TopVerse();
  ShowVerseMarks();
}

void TFormQuran::ShowSurahAt(int surah) {
  // A 0 from the cycle means there is no surah to go to, and nothing changes.
  if (surah != 0) ShowSurah(surah);
}

void TFormQuran::NextSurah() { ShowSurahAt(NextSurahInCycle(CurrentSurah)); }

void TFormQuran::PrevSurah() { ShowSurahAt(PrevSurahInCycle(CurrentSurah)); }

void TFormQuran::AdvanceVerse() {
  int target = CurrentVerse + 1;
  // At a surah's last verse the target becomes the first verse of the next surah in the cycle;
  // when there is none, the position stays.
  if (VerseInSurah(CurrentVerse) == SurahVerseCount[CurrentSurah - 1]) {
    const int next = NextSurahInCycle(CurrentSurah);
    if (next == 0) return;
    target = SurahFirstVerse[next - 1];
  }
  GoToVerse(target, false);
}

void TFormQuran::ChooseSurah() {
  // The chooser is placed at the main window's top-left corner in screen coordinates.
  const QPoint origin = window()->mapToGlobal(QPoint(0, 0));
  TFormSurah chooser({origin.x(), origin.y()}, window());
  if (chooser.ShowModal() != mrOk) return;
  // The chooser's click set the hourglass; it goes when the surah is shown or the step fails.
  TBusyCursor busy;
  host_.StopIfPlaying();
  // The chosen surah and its 1-based verse make a global verse: the surah's first verse plus the
  // verse minus 1.
  GoToVerse(SurahFirstVerse[chooser.ChosenSurah() - 1] + chooser.ChosenVerse() - 1, false);
}

void TFormQuran::PanelSuratClick() { ChooseSurah(); }

// A verse of a surah the page could not show has nothing here to mark.
void TFormQuran::ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) {
  if (!ShowsVerse(verse)) return;
  // An existing segment is scrolled into view first; the marking happens either way.
  if (const ReciteSegment* segment = SegmentAt(segments, k)) {
    EnsureWordsVisible(verse, segment->FirstWord, segment->LastWord);
  }
  MarkRecitedSegment(PanelAyat, VerseFirstWord(verse), segments, k);
}

// A right press on a word starts the recitation from that word's verse; a
// left press on a hidden word shows it.
void TFormQuran::PanelAyatMouseDown(TMouseButton button, int x, int y) {
  // Peeking works even during a recitation; only a right press goes further.
  if (button == mbLeft && veil_) veil_->PeekAt(PanelAyat, x, y);
  if (host_.IsPlaying() || button != mbRight) return;
  const int onPage = PanelAyat.TextLayout.WordAtPoint(x, y);
  if (onPage < 0) return;
  // On a surah's top row, the first HeadingWordCount words belong to the opening formula and start
  // nothing.
  const bool heading = PanelAyat.StartIndex() == 0 && onPage < HeadingWordCount && CurrentSurah != kFaatihah;
  if (heading) return;
  // onPage counts from the first visible row; adding that row's first word gives the index in
  // Words.
  const int w = onPage + PanelAyat.TextLayout.RowFirstWord[PanelAyat.StartIndex()];
  const int v = VerseOfWord(w);
  if (v < 1) return;
  GoToVerse(SurahFirstVerse[CurrentSurah - 1] + v - 1, false);
  // Starts the recitation from the verse just made current.
  host_.btnPlayClick();
}

}  // namespace lumaqi
