#pragma once
// What the main window and the recitation player ask of the page on show, and
// what a page asks of the main window. Both pages (the Arabic text page and the
// translation page) implement TPage; the main window implements TPageHost.
#include "core/UGlobal.h"

namespace lumaqi {

class TPage {
 public:
  virtual ~TPage() = default;

  virtual void PrevLine() = 0;
  virtual void NextLine() = 0;
  virtual void PrevSurah() = 0;
  virtual void NextSurah() = 0;
  // The Arabic page also takes a reload flag; the main window always passes false.
  virtual void GoToVerse(int verse, bool reload) = 0;
  virtual void ChooseSurah() = 0;
  // Makes the next verse in reading order current (continuous recitation).
  virtual void AdvanceVerse() = 0;
  // Highlights segment k of the verse's segments and keeps its words in view;
  // k = -1 only removes the highlight.
  virtual void ShowReciteHighlight(int verse, const TAyatReciteSegment& segments, int k) = 0;
};

class TPageHost {
 public:
  virtual ~TPageHost() = default;

  // True from the moment a recitation starts until it is stopped; paused counts.
  virtual bool IsPlaying() const = 0;
  // Stops a running recitation; does nothing when none runs.
  virtual void StopIfPlaying() = 0;
  // Starts, pauses or resumes the recitation of CurrentVerse.
  virtual void btnPlayClick() = 0;
};

}  // namespace lumaqi
