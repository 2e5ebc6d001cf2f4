/*
 * Parses one Tajweed.qtx line into per-word rule spans and per-cluster rules, and maps rule names
 * to TTajweedRule and back. ParseTajweedLine trims the line and splits it on blanks; ParseWord
 * splits each entry at its one slash into span texts and cluster rules; ParseSpan reads
 * start-end:rule with Offset and Rule. Any malformed piece throws Exception quoting the whole word
 * entry.
 */
#include "core/TajweedText.h"

#include <array>
#include <charconv>

#include "platform/base/Types.h"

namespace lumaqi {

namespace {

// Indexed by the enumeration value, so the order must follow TTajweedRule; slot 0 is None's empty
// name.
constexpr std::array<const char*, TajweedRuleCount + 1> kRuleNames = {
    "", "hamzat_wasl", "lam_shamsiyyah", "silent", "madd_2", "madd_246", "madd_muttasil", "madd_munfasil", "madd_6",
    "ghunnah", "ikhfa", "ikhfa_shafawi", "idghaam_ghunnah", "idghaam_no_ghunnah", "idghaam_shafawi",
    "idghaam_mutajanisayn", "idghaam_mutaqaribayn", "iqlab", "qalqalah"};

// Splits at every separator and keeps empty parts: "a,,b" gives three parts and "a," gives "a" and
// "". Only an empty text gives no parts.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  if (text.empty()) return parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

TTajweedRule Rule(std::string_view name, std::string_view word) {
  const std::optional<TTajweedRule> rule = TajweedRuleNamed(name);
  if (!rule) throw Exception("unknown rule \"" + std::string(name) + "\" in \"" + std::string(word) + "\"");
  return *rule;
}

int Offset(std::string_view digits, std::string_view word) {
  int value = 0;
  // The checks refuse an empty text, an out-of-range number and trailing characters, so "12a"
  // throws; "-3" parses as negative and is then refused by the span's range check.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw Exception("\"" + std::string(digits) + "\" is no offset in \"" + std::string(word) + "\"");
  return value;
}

TTajweedSpan ParseSpan(std::string_view text, std::string_view word) {
  // The first dash and first colon divide it: "3-7:ghunnah" gives start 3, end 7, rule ghunnah; a
  // colon before the dash throws.
  const std::size_t dash = text.find('-');
  const std::size_t colon = text.find(':');
  if (dash == std::string_view::npos || colon == std::string_view::npos || colon < dash)
    throw Exception("\"" + std::string(text) + "\" is no span (start-end:rule) in \"" + std::string(word) + "\"");
  TTajweedSpan span{Offset(text.substr(0, dash), word), Offset(text.substr(dash + 1, colon - dash - 1), word),
                    Rule(text.substr(colon + 1), word)};
  // A span must cover at least one code point: 5-5 and 7-3 both throw.
  if (span.Start >= span.End || span.Rule == TTajweedRule::None)
    throw Exception("the span \"" + std::string(text) + "\" in \"" + std::string(word) + "\" is empty");
  return span;
}

TTajweedWord ParseWord(std::string_view text) {
  const std::size_t slash = text.find('/');
  // Exactly one slash: none or two throw.
  if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos)
    throw Exception("\"" + std::string(text) + "\" is no word entry (spans/cluster rules)");
  TTajweedWord word;
  // An empty span part gives a word with no spans ("/ghunnah"); a stray comma gives an empty span
  // text, which throws.
  for (std::string_view span : Split(text.substr(0, slash), ',')) word.Spans.push_back(ParseSpan(span, text));
  for (std::string_view rule : Split(text.substr(slash + 1), ','))
    word.Clusters.push_back(rule == "-" ? TTajweedRule::None : Rule(rule, text));
  // Reached when nothing follows the slash, since Split gives no parts for an empty text.
  if (word.Clusters.empty()) throw Exception("\"" + std::string(text) + "\" names no cluster");
  return word;
}

}  // namespace

const char* TajweedRuleName(TTajweedRule rule) { return kRuleNames[static_cast<std::size_t>(rule)]; }

std::optional<TTajweedRule> TajweedRuleNamed(std::string_view name) {
  // None's empty name is never compared, so "" gives nullopt.
  for (int number = 1; number <= TajweedRuleCount; ++number)
    if (name == kRuleNames[number]) return TajweedRuleAt(number);
  return std::nullopt;
}

std::vector<TTajweedWord> ParseTajweedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  std::vector<TTajweedWord> words;
  for (std::string_view word : Split(line, ' ')) words.push_back(ParseWord(word));
  return words;
}

}  // namespace lumaqi
