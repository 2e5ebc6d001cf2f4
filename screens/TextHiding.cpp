/*
 * THideState holds the mode, the highest word reached in each verse, the resting verse, the peeks
 * and the revealed verse, and ShowOf decides each word from them. Each mutator calls OnChange only
 * when the drawing can change. THideVeil maps a viewer's word indices to verse and number in
 * Index, then sends ShowOf and PeekAt on to the shared state. The free functions link the state to
 * the player's globals and the viewer's layout.
 */
#include "screens/TextHiding.h"

#include <algorithm>

#include "screens/Recitation.h"
#include "screens/ReciteHighlight.h"
#include "text/QuranSigns.h"
#include "text/UnizeTextViewer.h"

namespace lumaqi {

namespace {

// The single signs the recitation timing does not number, as NthWord tells them.
bool IsUnnumberedSign(const std::u16string& word) { return word.size() == 1 && word[0] >= UnnumberedSignFirst; }

// These words never receive a place, so no mode hides them.
bool IsAlwaysShown(const std::u16string& word) {
  return IsUnnumberedSign(word) || IsVerseNumberMark(word) || IsPauseSign(word);
}

}  // namespace

void THideState::SetMode(THideMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // Mode changes clear peeks and the reveal but keep reached_.
  peeks_.clear();
  revealedVerse_ = -1;
  Changed();
}

void THideState::FollowRecitation(int verse, const ReciteSegment* segment, bool resting) {
  // The first call after a stop, or ever, clears what the previous recitation reached.
  if (!reciting_) reached_.clear();
  reciting_ = true;
  restingVerse_ = resting ? verse : -1;
  if (segment != nullptr) {
    // The maximum is kept, so when the reached number is 7, a replayed segment ending at word 4
    // leaves it at 7.
    const auto [at, added] = reached_.try_emplace(verse, segment->LastWord);
    if (!added) at->second = std::max(at->second, segment->LastWord);
  }
  // Without a mode nothing drawn depends on the recitation's progress.
  if (mode_ != THideMode::Off) Changed();
}

void THideState::EndRecitation() {
  // A second stop in a row neither clears nor redraws.
  if (!reciting_) return;
  reciting_ = false;
  reached_.clear();
  restingVerse_ = -1;
  if (mode_ != THideMode::Off) Changed();
}

void THideState::FollowVerse(int verse) {
  if (verse == currentVerse_) return;
  currentVerse_ = verse;
  // Moving to another verse with no peek or reveal only records the verse.
  if (peeks_.empty() && revealedVerse_ < 0) return;
  peeks_.clear();
  revealedVerse_ = -1;
  Changed();
}

void THideState::Peek(int verse, int number) {
  // A repeated peek inserts nothing and causes no redraw.
  if (peeks_.insert({verse, number}).second) Changed();
}

void THideState::RevealVerse(int verse) {
  // Revealing the verse already revealed causes no redraw.
  if (std::exchange(revealedVerse_, verse) != verse) Changed();
}

TWordShow THideState::ShowOf(int verse, int number) const {
  // Off wins over everything; next, resting hides the verse even over peeks and a reveal; then
  // come peeks and the reveal, and only then the mode.
  if (mode_ == THideMode::Off) return TWordShow::Whole;
  // The user says the verse just heard from memory.
  if (verse == restingVerse_) return TWordShow::Bar;
  if (verse == revealedVerse_ || peeks_.contains({verse, number})) return TWordShow::Whole;
  switch (mode_) {
    // If word 3 of a verse was reached, words 0 to 3 show whole and word 4 onwards as bars.
    case THideMode::Recited: return Reached(verse, number) ? TWordShow::Whole : TWordShow::Bar;
    case THideMode::Hint: return TWordShow::FirstCluster;
    // This case is already handled above and only completes the switch.
    case THideMode::Off: return TWordShow::Whole;
    case THideMode::Hidden: break;
  }
  return TWordShow::Bar;
}

bool THideState::Reached(int verse, int number) const {
  const auto at = reached_.find(verse);
  return at != reached_.end() && number <= at->second;
}

void THideState::Changed() {
  if (OnChange) OnChange();
}

void THideVeil::Index(const std::vector<std::u16string>& words, const std::vector<std::int32_t>& verseFirstWords,
                      int firstVerse) {
  // Places of -1 mark words never hidden, including the heading before the first verse.
  places_.assign(words.size(), {-1, -1});
  for (std::size_t i = 0; i < verseFirstWords.size(); ++i) {
    // A negative first word is clamped to 0.
    const std::size_t begin = static_cast<std::size_t>(std::max(verseFirstWords[i], 0));
    const std::size_t end = i + 1 < verseFirstWords.size() ? static_cast<std::size_t>(verseFirstWords[i + 1])
                                                           : words.size();
    // Numbered as the recitation numbers them: every word but the unnumbered signs.
    int number = 0;
    // The min keeps a verse start beyond the words from reading past them.
    for (std::size_t w = begin; w < std::min(end, words.size()); ++w) {
      // Unnumbered signs take no number, while marks and pause signs take one but get no place:
      // word, pause sign, word are numbered 0, 1 and 2, and only 0 and 2 are placed.
      if (IsUnnumberedSign(words[w])) continue;
      if (!IsAlwaysShown(words[w])) places_[w] = {firstVerse + static_cast<int>(i), number};
      ++number;
    }
  }
}

std::optional<std::pair<int, int>> THideVeil::PlaceOf(int word) const {
  // Out-of-range indices and always-shown words both give nothing.
  if (word < 0 || static_cast<std::size_t>(word) >= places_.size() || places_[word].first < 0) return std::nullopt;
  return places_[word];
}

TWordShow THideVeil::ShowOf(int word) const {
  const auto place = PlaceOf(word);
  return place ? state_.ShowOf(place->first, place->second) : TWordShow::Whole;
}

void FollowRecitation(THideState& state, const TRecitationPlayer& player) {
  // The verse and segment come from the globals CurrentVerse, ReciteSegments and CurrentSegment,
  // not from the player.
  state.FollowRecitation(CurrentVerse, SegmentAt(ReciteSegments, CurrentSegment), player.Resting());
}

void THideVeil::PeekAt(const TUnizeTextViewer& viewer, int x, int y) {
  const int word = WordIndexAt(viewer, x, y);
  // A gap gives -1, which has no place and shows whole, so the dereference below always has a
  // value.
  if (ShowOf(word) == TWordShow::Whole) return;
  const auto [verse, number] = *PlaceOf(word);
  state_.Peek(verse, number);
}

namespace {

// The first row the viewer drew: StartIndex, or row 0 when it lies past the rows.
int FirstDrawnRow(const TUnizeTextViewer& viewer) {
  const int rows = static_cast<int>(viewer.TextLayout.RowFirstWord.size());
  // A StartIndex outside the rows falls back to row 0.
  return viewer.StartIndex() >= 0 && viewer.StartIndex() < rows ? viewer.StartIndex() : 0;
}

}  // namespace

int WordIndexAt(const TUnizeTextViewer& viewer, int x, int y) {
  const int onPage = viewer.TextLayout.WordAtPoint(x, y);
  if (onPage < 0 || viewer.TextLayout.RowFirstWord.empty()) return -1;
  // WordAtPoint counts from the first drawn row: row start 120 and hit 5 give word 125.
  return viewer.TextLayout.RowFirstWord[FirstDrawnRow(viewer)] + onPage;
}

int VeiledWordsOnPage(const TUnizeTextViewer& viewer) {
  const TUnizeText& layout = viewer.TextLayout;
  if (layout.Veil == nullptr || layout.RowFirstWord.empty()) return 0;
  const int rows = static_cast<int>(layout.RowFirstWord.size());
  const int firstRow = FirstDrawnRow(viewer);
  // A page holds MaxRow rows, cut off at the last row.
  const int endRow = std::min(firstRow + viewer.MaxRow(), rows);
  // The page ends at the next page's first word, or at the end of Words.
  const int end = endRow < rows ? layout.RowFirstWord[endRow] : static_cast<int>(layout.Words.size());
  int veiled = 0;
  for (int w = layout.RowFirstWord[firstRow]; w < end; ++w) veiled += layout.Veil->ShowOf(w) != TWordShow::Whole;
  return veiled;
}

}  // namespace lumaqi
