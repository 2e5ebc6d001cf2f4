#pragma once
// The rules of recitation tagged in the Arabic text (entry Tajweed.qtx), one line per
// verse: per recited word, the spans a rule governs, in code points of the word's
// Unicode text (Uthmani.qtx), and the rule each glyph cluster of the drawn word
// (Quran.qtx) is coloured by. A word's entry reads "start-end:rule,…/rule-or-dash,…".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumaqi {

enum class TTajweedRule : std::uint8_t {
  None, HamzatWasl, LamShamsiyyah, Silent, Madd2, Madd246, MaddMuttasil, MaddMunfasil, Madd6, Ghunnah,
  Ikhfa, IkhfaShafawi, IdghaamGhunnah, IdghaamNoGhunnah, IdghaamShafawi, IdghaamMutajanisayn,
  IdghaamMutaqaribayn, Iqlab, Qalqalah
};
constexpr int TajweedRuleCount = 18;  // the rules after None

// The rule's name as the entry writes it ("madd_2"); "" for None.
const char* TajweedRuleName(TTajweedRule rule);
std::optional<TTajweedRule> TajweedRuleNamed(std::string_view name);
// Rule 1..TajweedRuleCount, in the order of the enumeration.
inline TTajweedRule TajweedRuleAt(int number) { return static_cast<TTajweedRule>(number); }

struct TTajweedSpan {
  int Start = 0;  // first code point, from 0
  int End = 0;    // exclusive
  TTajweedRule Rule = TTajweedRule::None;
  bool operator==(const TTajweedSpan&) const = default;
};

struct TTajweedWord {
  std::vector<TTajweedSpan> Spans;
  std::vector<TTajweedRule> Clusters;  // one per character of the drawn word, in reading order
};

// The words of one line. A malformed line throws lumaqi::Exception saying what is wrong.
std::vector<TTajweedWord> ParseTajweedLine(std::string_view line);

}  // namespace lumaqi
