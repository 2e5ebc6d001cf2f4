#pragma once
// The Arabic text page: the Arabic text of one surah, right to left, under a
// header of pictures (the surah's title, its verse count and its number), on
// the main window's board. It keeps CurrentSurah and CurrentVerse in step with
// the view, walks the surahs, opens the surah chooser, starts a recitation on a
// right click and marks the words being recited.
//
// The host calls FormShow every time it puts the page on the board; it and the
// page operations raise lumaqi::Exception for the host to show. Failures in the
// page's own mouse handlers go to OnError, by default the program's message box.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/SDBackground.h"
#include "core/Memorization.h"
#include "platform/qt/Control.h"
#include "screens/Image.h"
#include "screens/Page.h"
#include "screens/RowVerseMap.h"
#include "screens/TajweedLook.h"
#include "screens/TextHiding.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

class TFormQuran : public TControl, public TPage {
 public:
  // The opening formula above every surah but Al-Faatihah: a heading, no verse.
  static constexpr int HeadingWordCount = 4;
  // The title, the verse count and the surah number with their headings.
  static constexpr std::size_t HeaderPictureCount = 5;

  // Applies the skin: size, background picture, header places and the viewer.
  // A skin error goes to the message box; the page is built all the same.
  explicit TFormQuran(TPageHost& host, QWidget* parent = nullptr);

  void FormShow();

  void PrevLine() override;
  void NextLine() override;
  void PrevSurah() override;
  void NextSurah() override;
  void GoToVerse(int verse, bool reload) override;
  void ChooseSurah() override;
  void AdvanceVerse() override;
  void ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) override;

  // Shows the surah whole, or throws lumaqi::Exception saying what failed and changes nothing.
  void ShowSurah(int surah);
  // The verse index the current view makes current.
  int TopVerse() const;
  // Scrolls so that the word numbers first..last of the verse (counted as the
  // recitation timing counts them) are in view, when they are not already.
  void EnsureWordsVisible(int verse, int first, int last);

  // While no recitation runs, the verse-number marks show the current verse
  // (where Enter starts) in the highlight colour and the verses of the range
  // in RangeFontColor. The page shows them again after every move; the host
  // calls this when the recitation starts or stops.
  void ShowVerseMarks();
  void SetMarkedRange(const std::optional<TVerseRange>& range);
  // The tajweed colours (see TajweedLook.h), on at first as the user left them.
  bool Tajweed() const { return tajweed_.On; }
  void SetTajweed(bool on);
  // A small sign in MemorizedSignColor beside the number mark of every verse
  // the user has memorized; shown again after each change of the marks.
  void ShowMemorizedSigns();
  // The verses the mouse selection touches; nothing without a selection or
  // when it holds only the opening formula.
  std::optional<TVerseRange> SelectedVerses() const;

  const TRowVerseMap& RowVerseMap() const { return rowVerseMap_; }
  const std::vector<std::int32_t>& VerseWordOffsets() const { return verseWordOffsets_; }
  // The viewer draws its words as the state's hide mode says from now on.
  void SetHiding(THideState& state);
  // The viewer's words by verse and recited number; null before SetHiding.
  const THideVeil* RecitedWords() const { return veil_ ? &*veil_ : nullptr; }

  std::function<void(const std::string& message)> OnError;

  TSDBackground bg;
  TImage ImgSurat;
  TImage ImgJumlahAyat;
  TImage ImgSuratKe;
  TImage NoJumlahAyat;
  TImage NoSuratKe;
  TUnizeTextViewer PanelAyat;

 private:
  struct TSurahView;

  // Names for screen readers.
  void ApplyLanguage();
  void NameHeaderPictures(int surah);
  void ApplySkin();
  void ApplyViewerSkin(bool faatihah);
  void PrepareSurah(int surah, TSurahView& view);
  std::array<std::pair<TImage*, std::string>, HeaderPictureCount> HeaderPictures(int surah);
  void ComposePicture(const TImage& target, const std::string& entryName, TBitmap& composed) const;
  void BuildRowVerseMap();
  void ShowTajweed();
  // Whether the verse belongs to the surah whose text the page holds.
  bool ShowsVerse(int verse) const;
  // Index into Words of the verse's first word.
  int VerseFirstWord(int verse) const;
  // Index into Words of the verse's number mark: its last word that is not an unnumbered sign.
  int VerseNumberWord(int verse) const;
  // The 1-based number of the verse that word w of Words belongs to.
  int VerseOfWord(int w) const;
  void ShowSurahAt(int surah);
  void PanelSuratClick();
  void PanelAyatMouseDown(TMouseButton button, int x, int y);
  void RunAction(const std::function<void()>& action);
  void IndexHiddenWords();

  TPageHost& host_;
  // The surah of the text on the page; 0 before the first one was shown.
  int shownSurah_ = 0;
  TRowVerseMap rowVerseMap_;
  std::vector<std::int32_t> verseWordOffsets_;
  std::optional<TVerseRange> markedRange_;
  TTajweedLook tajweed_;
  TColor rangeColor_ = RGB(0xC9, 0xA4, 0x5C);
  TColor memorizedColor_ = RGB(0x2E, 0x8B, 0x57);
  THideState* hiding_ = nullptr;
  std::optional<THideVeil> veil_;
};

}  // namespace lumaqi
