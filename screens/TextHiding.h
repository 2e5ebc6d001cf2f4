#pragma once
// The hide modes of the Arabic text, for a user who tests themselves: what of
// each word is drawn, decided from the mode, the recitation's progress and the
// user's peeks. THideState is one for the whole program and knows words by
// verse index and recited word number (as the segment table counts them);
// THideVeil is the drawing policy one text viewer consults, mapping its word
// indices onto those numbers.
//   recited  a word shows once this recitation has reached it; a stop hides all again
//   hint     each word shows its first cluster, a letter with its marks
//   hidden   no word shows
// In every mode the verse just recited is hidden during the silence after it,
// a peeked word shows until the current verse changes, and so does a revealed
// verse. Verse-number marks, pause signs and the heading always show. Hiding is
// drawing only: what is recited, copied and read to a screen reader stays whole.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/HideSetting.h"
#include "core/UGlobal.h"
#include "text/WordVeil.h"

namespace lumaqi {

class TRecitationPlayer;
class TUnizeTextViewer;

class THideState {
 public:
  THideMode Mode() const { return mode_; }
  // Peeks and a revealed verse end with the mode; the recitation's progress stays.
  void SetMode(THideMode mode);

  // The recitation moved on: the words of `segment` (none between segments)
  // of the verse are being recited, or, resting, the silence after the verse
  // has begun. The first move after a stop begins a new recitation.
  void FollowRecitation(int verse, const ReciteSegment* segment, bool resting);
  // The recitation stopped: every word it reached is hidden again.
  void EndRecitation();

  // The verse now current; another one than before ends the peeks and the reveal.
  void FollowVerse(int verse);
  // Shows one word, or the whole current verse, until the current verse changes.
  void Peek(int verse, int number);
  void RevealVerse(int verse);

  TWordShow ShowOf(int verse, int number) const;

  // Called after every change that alters what is drawn.
  std::function<void()> OnChange;

 private:
  bool Reached(int verse, int number) const;
  void Changed();

  THideMode mode_ = THideMode::Off;
  bool reciting_ = false;
  // The highest recited word number this recitation reached in each verse.
  std::unordered_map<int, int> reached_;
  int restingVerse_ = -1;
  int currentVerse_ = -1;
  int revealedVerse_ = -1;
  std::set<std::pair<int, int>> peeks_;
};

class THideVeil : public TWordVeil {
 public:
  explicit THideVeil(THideState& state) : state_(state) {}

  // Learns the viewer's words: verse firstVerse + i starts at word
  // verseFirstWords[i]; words before the first verse are a heading.
  void Index(const std::vector<std::u16string>& words, const std::vector<std::int32_t>& verseFirstWords,
             int firstVerse);
  // The verse index and recited word number of word `word`; nothing for a sign,
  // a verse-number mark, the heading or a word past the text.
  std::optional<std::pair<int, int>> PlaceOf(int word) const;
  TWordShow ShowOf(int word) const override;
  // A press on a word the viewer draws hidden or as a hint shows it (a peek).
  void PeekAt(const TUnizeTextViewer& viewer, int x, int y);

 private:
  THideState& state_;
  // Per word: its verse and number, or verse -1 when it is always shown.
  std::vector<std::pair<int, int>> places_;
};

// Tells the state where the player's recitation is: the current verse, its
// recited segment and whether the silence after it runs.
void FollowRecitation(THideState& state, const TRecitationPlayer& player);

// How many words of the page on show the viewer draws hidden or as a hint.
int VeiledWordsOnPage(const TUnizeTextViewer& viewer);
// The index in Words of the viewer's word under the point; -1 in a gap.
int WordIndexAt(const TUnizeTextViewer& viewer, int x, int y);

}  // namespace lumaqi
