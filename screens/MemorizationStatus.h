#pragma once
// The main window's one-line account of the memorization aids in force, so a
// user sees outside the panel why verses repeat or pause:
// "Repeat 2/3 · Range 78:3–5, pass 1/2 · Pause 2 s · 0.75×" while reciting,
// "Repeat ×3 · Range 78:3–5 ×2 · ..." while stopped; "" with none in force.
// 8-bit text in the interface language.
#include <optional>
#include <string>

#include "core/Memorization.h"

namespace lumaqi {

// Where a recitation is in its counts: the verse's recitation (1 for the
// first) and the pass over the range (1 for the first).
struct TMemorizationProgress {
  int Repetition = 1;
  int Pass = 1;
};

std::string MemorizationStatus(const TMemorizationSettings& settings, std::optional<TMemorizationProgress> progress);

// The silence after a verse: "2 s", "1.5 s" (a user's file may set tenths) or "= verse".
std::string PauseText(const TMemorizationSettings& settings);

}  // namespace lumaqi
