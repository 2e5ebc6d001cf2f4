#pragma once
// The translation page: one verse at a time in two columns, a translation (or
// commentary) read left to right on the left and the Arabic text read right to
// left on the right, each column a text viewer with its own scroll bar for a
// verse longer than a page. Above them the surah's name and meaning, its number
// and verse count, and a title and source line over each column. Either side
// may hold any kind of text (LeftTextKind, RightTextKind); the recitation
// highlight goes to the side that holds the Arabic text.
//
// The page keeps no position of its own: CurrentSurah and CurrentVerse are it,
// and every verse change goes through GoToVerse.
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "controls/Label.h"
#include "controls/SDBackground.h"
#include "controls/SDScrollBar.h"
#include "screens/Page.h"
#include "screens/TextHiding.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

class TFormCompare : public QWidget, public TPage {
 public:
  // Side numbers, as LoadCompareText counts them.
  static constexpr int LeftSide = 0;
  static constexpr int RightSide = 1;

  // Builds the controls and applies the skin; the page stays hidden until the
  // main window puts it on its board. A skin error goes to the message box and
  // leaves the design values from there on.
  explicit TFormCompare(TPageHost& host, QWidget* parent = nullptr);

  // Refreshes the captions and the current verse; while a recitation runs,
  // shows the highlight of its current segment. Runs at every show.
  void FormShow();

  // The previous or next verse of the surah; never crosses into another surah.
  void PrevLine() override;
  void NextLine() override;
  // The first verse of the previous or next surah in the product's order.
  void PrevSurah() override;
  void NextSurah() override;
  // Makes the verse current and shows it in both columns.
  void GoToVerse(int verse);
  // The reload flag belongs to the Arabic page; this page always recaptions.
  void GoToVerse(int verse, bool reload) override;
  void ChooseSurah() override;
  // The next verse in reading order, on into the next surah after the last.
  void AdvanceVerse() override;
  void ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) override;
  // Shows the next translation the archive carries (after the last, the first)
  // and remembers it for the user. A click on a translation column's title and
  // F8 call it.
  void NextTranslation();
  // T: the transliteration on or off, remembered for the user.
  void ToggleTransliteration();
  // The Arabic column draws its words as the state's hide mode says from now on.
  void SetHiding(THideState& state);
  // The Arabic column's words by verse and recited number; null without an
  // Arabic column or before SetHiding.
  const THideVeil* RecitedWords() const { return veil_ ? &*veil_ : nullptr; }
  // The column that shows the Arabic text; null when neither does.
  TUnizeTextViewer* ArabicViewer();

  // The text side `side` shows for verse index v: the Arabic verse with its
  // number mark (kind 0), "(n). " and the side's own line (kinds 1 and 2), or
  // nothing (any other kind). A translation's line follows the transliteration
  // on a line of its own when that is shown.
  static std::u16string ComposeSideText(int side, int v);
  // The verse's transliteration when the page shows it (ShowTransliteration
  // and an archive that carries it); empty otherwise.
  static std::u16string ShownTransliteration(int v);

  // The components, in form order; the background holds all the others.
  TSDBackground* bg;
  TLabel* lblSurat;
  TLabel* lblArtiSurat;
  TLabel* lblTitleSuratKe;
  TLabel* lblSuratKe;
  TLabel* lblTitleJumlahAyat;
  TLabel* lblJumlahAyat;
  TLabel* lblLeftCaption;
  TLabel* lblRightCaption;
  TLabel* lblLeftAuthor;
  TLabel* lblRightAuthor;
  TUnizeTextViewer* pnlLeft;
  TUnizeTextViewer* pnlRight;
  TSDScrollBar* SBLeft;
  TSDScrollBar* SBRight;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The controls and the kind of text of one side.
  struct TSide {
    TUnizeTextViewer& viewer;
    TSDScrollBar& bar;
    TLabel& caption;
    TLabel& author;
    std::uint8_t kind;
  };

  void CreateLabels();
  void CreateColumns();
  void ApplySkin();
  // The page's picture is read and decoded when the page is first shown, not
  // at start, where the Arabic page is usually the one on the board.
  void ReadBackgroundOnce();
  // The skin's translation variant and the translation's own look, for each
  // side that holds a translation.
  void SkinTranslationColumns();
  void ApplyLanguage();
  void ShowSurahLabels(int surah);
  void ShowSideTitles();
  void ShowVersePosition(const std::string& position);
  void SyncScrollBar(TUnizeTextViewer& viewer, TSDScrollBar& bar);
  // Brings recited words first..last of the Arabic column into view and puts
  // its scroll bar where the column now starts.
  void EnsureWordsVisible(int verse, int first, int last);
  void GoToSurah(int surah);
  void IndexHiddenWords(int verse);
  void ViewerPressed(TUnizeTextViewer& viewer, TMouseButton button, int x, int y);

  TSide Side(int side);
  // The side that shows the Arabic text, the left one first; -1 when neither does.
  static int ArabicSide();
  // The name of the verse's surah, " : " and the verse's number in three digits.
  static std::string VersePositionText(int verse);

  TPageHost& host_;
  bool backgroundRead_ = false;
  THideState* hiding_ = nullptr;
  std::optional<THideVeil> veil_;
};

}  // namespace lumaqi
