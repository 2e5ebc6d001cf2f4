#pragma once
// What the layout engine asks before it draws a word: whether to draw it as
// written, as its first cluster only, or not at all. A word that is not drawn
// keeps its place and width and shows as a soft bar, so nothing moves when it
// appears again; a marked word's bar takes the marking colour.
#include <string>

namespace lumaqi {

enum class TWordShow { Whole, FirstCluster, Bar };

class TWordVeil {
 public:
  virtual ~TWordVeil() = default;
  // How word `word` (an index into the engine's Words) is drawn.
  virtual TWordShow ShowOf(int word) const = 0;
};

// The leading part of a word drawn for TWordShow::FirstCluster: its first
// character, both halves of a surrogate pair. In the Arabic font every
// character is one shaped cluster, a letter with its marks.
std::u16string FirstClusterOf(const std::u16string& word);

}  // namespace lumaqi
