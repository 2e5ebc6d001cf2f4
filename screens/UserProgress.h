#pragma once
// The progress store the screens share. Until OpenUserProgress it is kept in
// memory only, so tests and lumaqi-shot without --progress never touch the
// user's file.
#include <string>

#include "core/ProgressStore.h"

namespace lumaqi {

TProgressStore& UserProgress();

// Replaces the store with one on the folder ("" in memory) and the clock, and
// reads it. A file that cannot be read goes to the message box, once.
void OpenUserProgress(const std::string& folder, TClock clock = SystemTime);

}  // namespace lumaqi
