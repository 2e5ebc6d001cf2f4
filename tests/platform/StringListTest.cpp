/*
 * Tests TStringList, which keeps lines as 8-bit strings, and TWideStringList, which decodes bytes
 * into UTF-16 lines. LoadFromBytes splits at CR, LF and CRLF, adds no line after a final break and
 * stops at a NUL. The wide list picks UTF-8 or UTF-16 from a byte order mark and reads
 * Windows-1252 without one. Indexing out of range throws with the index, or with the line number
 * for a named list. Values finds name=value lines ignoring case.
 */
#include "platform/base/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"

namespace lumaqi {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::string> Lines8(std::string_view text) {
  TStringList list;
  list.LoadFromBytes(Bytes(text));
  // Copies the lines out through the list's iterators.
  return {list.begin(), list.end()};
}

std::vector<std::u16string> LinesWide(const std::vector<std::uint8_t>& bytes) {
  TWideStringList list;
  list.LoadFromBytes(bytes);
  return {list.begin(), list.end()};
}

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

TEST(StringList, SplitsAtEveryKindOfLineBreak) {
  // CR then CRLF counts as two breaks, and the NUL ends the text, so "c" and "d" are lost. Leading
  // and trailing blanks stay in the line.
  const SplitCase cases[] = {
      {"", {}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {" x = y ", {" x = y "}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines8(c.text), c.lines) << "text: " << c.text;
    // The same text in UTF-8 with a mark splits the same way in a wide list.
    std::vector<std::u16string> wide;
    // Widens each byte to one code unit, which equals decoding because the expected lines are
    // ASCII.
    for (const auto& line : c.lines) wide.emplace_back(line.begin(), line.end());
    // The same cases again, read by the wide list through the UTF-8 path the mark selects.
    EXPECT_EQ(LinesWide(Bytes("\xEF\xBB\xBF" + c.text)), wide) << "text: " << c.text;
  }
}

struct MarkCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::vector<std::u16string> lines;
};

TEST(StringList, WideListReadsTheByteOrderMarkAndBreaksAtLineSeparators) {
  // In UTF-16, CR and LF are whole code units, U+2028 also ends a line, a NUL code unit ends the
  // text and an odd last byte is dropped. Each bad UTF-8 byte or cut sequence becomes one U+FFFD.
  // In the last case, the encoded surrogate gives three and the overlong pair two.
  const MarkCase cases[] = {
      {"UTF-16 LE", {0xFF, 0xFE, 0x7D, 0xE1, '\r', 0, '\n', 0, 'x', 0}, {u"\uE17D", u"x"}},
      {"UTF-16 BE", {0xFE, 0xFF, 0xE1, 0x7D, 0, '\n', 0, 'x'}, {u"\uE17D", u"x"}},
      {"line separator breaks too", {0xFF, 0xFE, 'a', 0, 0x28, 0x20, 'b', 0, '\n', 0}, {u"a", u"b"}},
      {"UTF-8", {0xEF, 0xBB, 0xBF, 0xEE, 0x85, 0xBD, '\n', 'x'}, {u"\uE17D", u"x"}},
      {"no mark: Windows-1252", {0x80, 'a', 0xE9, '\n', 0x81}, {u"\u20ACa\u00E9", u"\u0081"}},
      {"UTF-16 NUL ends the text", {0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, {u"a"}},
      {"odd trailing byte dropped", {0xFF, 0xFE, 'a', 0, 'b'}, {u"a"}},
      {"mark only", {0xFE, 0xFF}, {}},
      {"malformed UTF-8 replaced", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 'b', 0xFF, 0xE2, 0x82}, {u"a\uFFFDb\uFFFD\uFFFD"}},
      {"UTF-8 beyond the BMP", {0xEF, 0xBB, 0xBF, 0xF0, 0x9F, 0x98, 0x80}, {u"\U0001F600"}},
      {"UTF-8 surrogate and overlong refused", {0xEF, 0xBB, 0xBF, 0xED, 0xA0, 0x80, 0xC0, 0xAF},
       {u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LinesWide(c.bytes), c.lines) << c.name;
}

TEST(StringList, EightBitListKeepsBytesAndIgnoresMarks) {
  // The 8-bit list keeps the three mark bytes in its first line and leaves 0x80 as it is.
  EXPECT_EQ(Lines8("\xEF\xBB\xBFKey=\x80"), (std::vector<std::string>{"\xEF\xBB\xBFKey=\x80"}));
}

TEST(StringList, ReloadReplacesTheItems) {
  TStringList list;
  list.Add("old");
  // Loading discards the line added before rather than appending to it.
  list.LoadFromBytes(Bytes("new"));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], "new");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOutOfRangeThrowsNamingTheIndex) {
  TStringList list;
  list.Add("only");
  // Both one below zero and one past the last index throw, naming the index as given.
  for (int index : {-1, 1}) {
    try {
      (void)list.Strings(index);
      ADD_FAILURE() << "no exception for " << index;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
    }
  }
  TWideStringList wide;
  // An empty wide list throws on index 0 too.
  EXPECT_THROW((void)wide[0], Exception);
}

TEST(StringList, IndexOutOfRangeOfANamedListNamesTheListAndTheLine) {
  TWideStringList quran;
  quran.SetName("Quran.qtx");
  quran.LoadFromBytes(std::vector<std::uint8_t>{'a', '\n', 'b'});
  for (const auto& [index, message] : {std::pair{2, "Quran.qtx has no line 3 (it has 2 lines)"},
                                       std::pair{-1, "Quran.qtx has no line 0 (it has 2 lines)"}}) {
    try {
      (void)quran[index];
      ADD_FAILURE() << "no exception for " << index;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

struct ValueCase {
  const char* name;
  const char* value;
};

TEST(StringList, ValuesLooksUpNamesIgnoringCase) {
  TStringList list;
  list.LoadFromBytes(Bytes(
      "Main.Title=Lumaqi\n"
      "main.exit=Keluar\n"
      "Main.Exit=Second\n"
      "Main.About =Tentang\n"
      "NoEquals\n"
      "Expr=a=b\n"
      "Blank= spaced \n"
      "\xC9t\xE9=accented\n"
      "Empty=\n"));
  // A line without '=' does not match even by its whole text, and an empty name matches no line.
  const ValueCase cases[] = {
      {"Main.Title", "Lumaqi"},
      {"MAIN.EXIT", "Keluar"},       // the first of two matches
      {"Main.About", ""},            // the blank belongs to the name
      {"Main.About ", "Tentang"},
      {"NoEquals", ""},
      {"Expr", "a=b"},               // split at the first "="
      {"Blank", " spaced "},         // not trimmed
      {"\xE9T\xC9", "accented"},     // Latin-1 letters fold too
      {"Empty", ""},
      {"Missing", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(list.Values(c.name), c.value) << c.name;
}

TEST(StringList, WideValuesLookUpNamesIgnoringCase) {
  TWideStringList list;
  // Read without a mark, and so as Windows-1252; the names fold case the same way as in the 8-bit
  // list.
  list.LoadFromBytes(Bytes("Description=Terjemahan\nAUTHOR=Depag"));
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"description", u"Terjemahan"}, {u"Author", u"Depag"}, {u"Other", u""}};
  for (const auto& [name, value] : cases) EXPECT_EQ(list.Values(name), value);
}

}  // namespace
}  // namespace lumaqi
