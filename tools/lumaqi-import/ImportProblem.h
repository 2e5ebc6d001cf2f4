#pragma once
// What the import found wrong with its input, one line each.
#include <string>
#include <vector>

namespace lumaqi {

struct TImportProblem {
  // A fatal problem stops the import before anything is written; a warning only
  // tells what was left out or replaced.
  bool fatal = false;
  std::string text;

  std::string Line() const { return (fatal ? "error: " : "warning: ") + text; }
};

using TImportProblems = std::vector<TImportProblem>;

// "78:1": surah and verse number of a verse index 0..570.
std::string VerseLabel(int verseIndex);

}  // namespace lumaqi
