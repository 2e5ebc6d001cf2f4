/*
 * Checks the Windows-1252 table and the conversions between ANSI bytes, UTF-16 and UTF-8 that go
 * through it. AnsiToWide and AnsiToUtf8 read whatever page SetAnsiCodePage last set. A test that
 * changes the page must therefore set CodePage1252 back before later checks rely on it.
 */
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace lumaqi {
namespace {

TEST(CodePage, Windows1252MapsTheHighControlRange) {
  const TCodePage& page = CodePage1252();
  EXPECT_EQ(page[0x41], u'A');
  EXPECT_EQ(page[0x80], 0x20AC);
  EXPECT_EQ(page[0x9F], 0x0178);
  EXPECT_EQ(page[0xA0], 0x00A0);
  EXPECT_EQ(page[0xFF], 0x00FF);
  // The five bytes Windows-1252 leaves undefined map to the code point equal to the byte.
  for (unsigned undefined : {0x81u, 0x8Du, 0x8Fu, 0x90u, 0x9Du}) EXPECT_EQ(page[undefined], undefined);
}

TEST(CodePage, AnsiTextFollowsTheConfiguredPage) {
  EXPECT_EQ(AnsiToWide("a\x80"), u"a\u20AC");
  TCodePage latin1{};
  // An identity table: byte b becomes U+00bb, so 0x80 turns into U+0080 rather than U+20AC.
  for (unsigned b = 0; b < 256; ++b) latin1[b] = char16_t(b);
  SetAnsiCodePage(latin1);
  EXPECT_EQ(AnsiToWide("a\x80"), u"a\u0080");
  // Restores the default page, which the next conversion and later tests expect.
  SetAnsiCodePage(CodePage1252());
  EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

// What Windows-1252 has maps back to its byte; the rest, also outside the BMP, to "?" per code unit.
TEST(CodePage, Utf8ToAnsiKeepsWhatThePageHas) {
  EXPECT_EQ(Utf8ToAnsi("Ab \xE2\x82\xAC\xC3\xA9 \xE2\x80\x94"), "Ab \x80\xE9 \x97");
  EXPECT_EQ(Utf8ToAnsi("Mish\xC4\x81r\xC4\xAB"), "Mish?r?");
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80!"), "?" "?!");
}

TEST(CodePage, Utf8RoundTripsAndReplacesLoneSurrogates) {
  const std::u16string text = u"a\u00E9\uE17D\U0001F600";
  EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
  // An unpaired surrogate becomes the three UTF-8 bytes of U+FFFD, whether it leads or trails;
  // this line and the next cover one of each.
  EXPECT_EQ(WideToUtf8(std::u16string{u'x', char16_t(0xD800)}), "x\xEF\xBF\xBD");
  EXPECT_EQ(WideToUtf8(std::u16string{char16_t(0xDC00), u'y'}), "\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace lumaqi
