#include "platform/base/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace lumaqi {
namespace {

TEST(ShownText, EscapesControlsAndBadBytesAndKeepsLetters) {
  const std::pair<std::string, std::string> cases[] = {
      {"078001.mp3", "078001.mp3"},
      {"a\nlumaqi-import: installed \"X\"", "a\\nlumaqi-import: installed \"X\""},
      {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
      {"tab\there\r", "tab\\there\\r"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"\xc2\x9b" "31m", "\\u009b31m"},                        // C1 CSI, encoded
      {"\x9b" "31m", "\\x9b31m"},                              // C1 CSI, a bare byte
      {"Qari \xd8\xb9\xd8\xa8\xd8\xaf", "Qari \xd8\xb9\xd8\xa8\xd8\xaf"},  // Arabic letters
      {"\xc0\xaf", "\\xc0\\xaf"},                              // an overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                     // a surrogate
      {"cut \xd8", "cut \\xd8"},                               // a character cut short
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ShownText(text), shown) << shown;
}

TEST(ShownText, CutsLongTextAtACharacter) {
  EXPECT_EQ(ShownText(std::string(kShownTextLength, 'x')), std::string(kShownTextLength, 'x'));
  EXPECT_EQ(ShownText(std::string(100000, 'x')), std::string(kShownTextLength, 'x') + "...");
  // Two-byte letters: the one that would cross the limit goes whole.
  std::string arabic;
  for (int i = 0; i < 10; ++i) arabic += "\xd8\xb9";
  EXPECT_EQ(ShownText(arabic, 5), "\xd8\xb9\xd8\xb9...");
  EXPECT_EQ(ShownText("ab\ncd", 3), "ab\\n...");
  EXPECT_EQ(ShownLine(std::string(5000, 'y') + "\n"), std::string(5000, 'y') + "\\n");
}

}  // namespace
}  // namespace lumaqi
