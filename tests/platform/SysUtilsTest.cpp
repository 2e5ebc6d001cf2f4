#include "platform/base/SysUtils.h"

#include <gtest/gtest.h>

#include <climits>

namespace lumaqi {
namespace {

struct ValidCase {
  const char* text;
  std::int32_t value;
};

TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
  const ValidCase cases[] = {
      {"0", 0},
      {"42", 42},
      {"  -17", -17},
      {"+5", 5},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"$1F", 31},
      {"0x1f", 31},
      {"0X00FF00", 0xFF00},
      {"$7FFFFFFF", INT_MAX},
      {"$80000000", INT_MIN},         // 32-bit hexadecimal wraps
      {"$FFFFFFFF", -1},              // colour values are written this way
      {"$000000000000FF", 255},       // leading zeros do not count against 32 bits
      {"-$10", -16},
      {" -0x80000000", INT_MIN},
      {"-$FFFFFFFF", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsAnythingElseNamingTheText) {
  const char* const cases[] = {
      "", " ", "-", "+", "$", "0x", "12 ", "1 2", "12a", "a12", "\t12", "--1", "+-1",
      "2147483648", "-2147483649", "99999999999999999999", "$100000000", "$FFFFFFFFF", "$G", "0x-1",
      "1.0", "1e3", "x10", "$ 10",
  };
  for (const char* text : cases) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

TEST(StrToInt, ErrorIsALumaqiException) {
  EXPECT_THROW(StrToInt("junk"), Exception);
  // Unlike the C library, an embedded NUL does not end the text early.
  EXPECT_THROW(StrToInt(std::string("12\0", 3)), EConvertError);
}

TEST(ZeroPadded, PadsToTheWidthAndNeverCuts) {
  EXPECT_EQ(ZeroPadded(1, 3), "001");
  EXPECT_EQ(ZeroPadded(78, 3), "078");
  EXPECT_EQ(ZeroPadded(286, 3), "286");
  EXPECT_EQ(ZeroPadded(1234, 3), "1234");
  EXPECT_EQ(ZeroPadded(-7, 3), "-007");
  EXPECT_EQ(ZeroPadded(INT_MIN, 3), "-2147483648");
}

TEST(SameText, FoldsTheLettersOfTheCodePage) {
  EXPECT_TRUE(SameText("Main.Exit", "MAIN.exit"));
  EXPECT_TRUE(SameText("\xC0\x8A", "\xE0\x9A"));  // A grave, S caron
  EXPECT_FALSE(SameText("Main.Exit", "Main.Exit "));
  EXPECT_FALSE(SameText("\xD7", "\xF7"));  // multiplication and division signs are not letters
  EXPECT_TRUE(WideSameText(u"\u0178", u"\u00FF"));
}

}  // namespace
}  // namespace lumaqi
