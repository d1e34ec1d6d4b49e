/*
 * Pins down the text conversions, fixed-size fields, number parsing and printf-like formatting at
 * their edges: malformed input, full buffers, overflow and patterns that do not fit their
 * arguments.
 */
#include <base/format.h>
#include <base/numbers.h>
#include <base/text.h>

#include <gtest/gtest.h>

namespace base {
namespace {

using namespace std::literals;

TEST(Text, ConvertsBothWaysAndReplacesWhatIsMalformed) {
  EXPECT_EQ(ToUtf8String(u"m³/h 𝄞"), "m³/h 𝄞");
  EXPECT_EQ(ToWideString("m³/h 𝄞"), u"m³/h 𝄞");
  // The view includes the embedded null, and the conversion stops there.
  EXPECT_EQ(ToUtf8String(u"ab\0c"sv), "ab");
  EXPECT_EQ(ToWideString("ab\0c"sv), u"ab");
  EXPECT_EQ(ToUtf8String(std::u16string{u'a', 0xD834}), "a\uFFFD");
  // The cut-off sequence E2 82 becomes one replacement character, not two; the stray FF and the
  // final E2 give one each.
  EXPECT_EQ(ToWideString("a\xE2\x82z\xFF\xE2"), u"a\uFFFDz\uFFFD\uFFFD");
}

TEST(Text, IsValidUtf16WhenEverySurrogateIsOneOfAPair) {
  EXPECT_TRUE(isValidUtf16(u""));
  EXPECT_TRUE(isValidUtf16(u"m³/h 𝄞\uFFFD"));
  for (const std::u16string bad : {u"\xD800", u"a\xDFFF", u"\xDC00\xD800", u"𝄞\xDBFF",
                                   u"\xD800"
                                   u"a\xDC00"}) {
    EXPECT_FALSE(isValidUtf16(bad));
  }
}

TEST(Text, FixedFieldsAreBoundedAndKeepSurrogatePairsWhole) {
  char16_t field[4] = {1, 1, 1, 1};
  // After "ab" two units are left, but the pair and the terminator need three, so the whole pair
  // is dropped and the rest zeroed.
  copyText(field, u"ab𝄞");
  EXPECT_EQ(std::u16string_view(field, 4), u"ab\0\0"sv);
  copyText(field, u"abcdef");
  EXPECT_EQ(textOf(field), u"abc");
  // This overwrites the terminator, yet textOf still stops after three units.
  field[3] = u'd';
  EXPECT_EQ(textOf(field), u"abc");
}

TEST(Numbers, OnlyFiniteDecimalsAreRead) {
  EXPECT_EQ(parseNumber(u" +1.5e1 "), 15.0);
  for (const auto text : {u"", u"1,5", u"2x", u"nan", u"inf", u"1e999", u"+-1"}) EXPECT_FALSE(parseNumber(text));
  EXPECT_EQ(parseLeadingNumber(u"-2.5xp"), -2.5);
  EXPECT_EQ(parseLeadingNumber(u"xp"), 0.0);
  // No number at all reads as 0, but one that overflows gives no value.
  EXPECT_FALSE(parseLeadingNumber(u"1e999x"));
}

TEST(Format, PrintsLikePrintf) {
  EXPECT_EQ(format(u"%ls: %d, %0.2f m³/h, %X, 5%%", u"fan"s, -3, 1234.567, 418u), u"fan: -3, 1234.57 m³/h, 1A2, 5%");
  // The integer 2 is accepted for %.0f, and a negated kNotSet prints as nan without a sign.
  EXPECT_EQ(format(u"[%-4s|%03d|%.0f|%f]", u"ab", 7, 2, -kNotSet), u"[ab  |007|2|nan]");
  EXPECT_EQ(format(u"%llu", UINT64_MAX), u"18446744073709551615");
}

TEST(Format, AHostilePatternIsCopiedAsItStands) {
  // The first conversion, %s, meets an integer, and the whole pattern comes back unformatted.
  EXPECT_EQ(format(u"%s %d %n %f 100%", 1, u"text"), u"%s %d %n %f 100%");
  EXPECT_LE(format(u"%99999999999d", 1).size(), 512u);
}

}  // namespace
}  // namespace base
