#pragma once
// The tajweed colours of the Arabic text. When the user has them on, every glyph
// cluster that a rule of recitation governs (TajweedLines) is drawn in the rule's
// skin colour, and the words being recited are underlined instead of recoloured:
//   Tajweed.<rule>=$00BBGGRR    one per rule, named as in Tajweed.qtx ("Tajweed.madd_2")
// A rule whose key is absent or malformed is drawn in the text's own colour.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/TajweedText.h"
#include "platform/base/Types.h"

namespace lumaqi {

class TTajweedLook {
 public:
  TTajweedLook();
  // The skin key of a rule's colour.
  static std::string ColourKey(TTajweedRule rule);
  // Reads the rules' colours from the skin.
  void LoadColours();
  TColor Colour(TTajweedRule rule) const { return colours_[static_cast<std::size_t>(rule)]; }

  // The colours of each character of the recited words of a text of whole verses (words
  // and offsets as OriginOfWord reads them), for TUnizeText::WordCharColors; none for
  // signs and verse-number marks, and none at all while off or without the entry.
  std::map<int, std::vector<TColor>> WordColours(const std::vector<std::u16string>& words,
                                                 const std::vector<std::int32_t>& offsets, int firstVerse) const;

  bool On = false;

 private:
  std::vector<TTajweedWord> VerseWords(int verse) const;

  std::array<TColor, TajweedRuleCount + 1> colours_{};
};

}  // namespace lumaqi
