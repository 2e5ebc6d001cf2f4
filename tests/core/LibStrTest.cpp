/*
 * Tests SplitString and WidePos. SplitString cuts text at any byte of a delimiter set into a
 * TStringList and returns the number of pieces. WidePos looks for a UTF-16 part in a text and
 * counts positions from one.
 */
#include "core/LibStr.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumaqi {
namespace {

// Copies the list into a vector so gtest can compare and print it whole.
std::vector<std::string> Items(const TStringList& list) { return {list.begin(), list.end()}; }

struct SplitCase {
  std::string text;
  std::string delimiters;
  std::vector<std::string> pieces;
};

TEST(SplitString, CutsAtDelimitersAndDropsEmptyPieces) {
  const SplitCase cases[] = {
      {"", ";", {}},
      {";;;", ";", {}},
      {";;a;;;b;", ";", {"a", "b"}},
      {"078001.mp3;0;5200;1;2;0;900", ";", {"078001.mp3", "0", "5200", "1", "2", "0", "900"}},
      {"a,b;c d", ",; ", {"a", "b", "c", "d"}},
      {"no delimiter", ";", {"no delimiter"}},
      {"a;b", "", {"a;b"}},
      {"x\xFFy", "\xFF", {"x", "y"}},  // high bytes are members like any other
  };
  for (const auto& c : cases) {
    TStringList list;
    // The list starts with a stale item, so the expected pieces show that SplitString empties the
    // list before adding.
    list.Add("stale");
    EXPECT_EQ(SplitString(c.text, c.delimiters, list), static_cast<int>(c.pieces.size())) << c.text;
    EXPECT_EQ(Items(list), c.pieces) << c.text;
  }
}

TEST(SplitString, GeneralFormKeepsDelimitersOutsideTheSecondSet) {
  TStringList list;
  // With the flag set, delimiters outside the second set are kept as pieces: "+" stays and "-"
  // goes. The doubled "--" yields no empty piece, which gives a, +, b, c and + as five pieces.
  EXPECT_EQ(SplitString("a+b--c+", "+-", list, true, "-"), 5);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "+", "b", "c", "+"}));
  // An empty second set keeps every delimiter, so each ';' becomes a piece of its own.
  SplitString(";a;;b;", ";", list, true, "");
  EXPECT_EQ(Items(list), (std::vector<std::string>{";", "a", ";", ";", "b", ";"}));
}

struct PosCase {
  std::u16string part;
  std::u16string text;
  int position;
};

TEST(WidePos, FindsTheFirstOccurrenceFromOne) {
  // In the long case the part's first unit also appears at 3, but only the run starting at 8
  // matches all three. An empty part is found at 1, and no match gives 0.
  const PosCase cases[] = {
      {u"", u"", 1},
      {u"", u"abc", 1},
      {u"abc", u"abc", 1},
      {u"abcd", u"abc", 0},
      {u"c", u"abcabc", 3},
      {u"\uE17D\uE185\uE17C", u"x \uE17D\uE180\uE17F\uE17C \uE17D\uE185\uE17C", 8},
      {u"A", u"a", 0},
      {u"x", u"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WidePos(c.part, c.text), c.position);
}

}  // namespace
}  // namespace lumaqi
