/*
 * Pins down the string helpers, which count and index in UTF-16 code units rather than characters,
 * along with the width, surrogate and colour helpers built for the same text code. Most checks sit
 * at the edges: empty text, out-of-range positions, extreme integers and the first and last values
 * of a range. Every test is independent and shares no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/StrUtil.h"

namespace {

TEST(StrUtil, LengthAndCharacters) {
  EXPECT_EQ(StrLen(u""), 0);
  EXPECT_EQ(StrLen(u"abc"), 3);
  EXPECT_EQ(StrLen(u"\U0001F600"), 2);  // one character outside the BMP
  EXPECT_EQ(StrLen(u"a\u3042"), 2);
  const std::u16string_view s = u"a\U0001F600b";
  EXPECT_EQ(CharAt(s, 0), u"a");
  EXPECT_EQ(CharAt(s, 1), std::u16string(1, u'\xD83D'));
  EXPECT_EQ(CharAt(s, 2), std::u16string(1, u'\xDE00'));
  EXPECT_EQ(CharAt(s, 3), u"b");
}

TEST(StrUtil, StrPos0) {
  EXPECT_EQ(StrPos0(u"lg", u"lg1"), 0);
  EXPECT_EQ(StrPos0(u"ln", u"hp"), -1);
  // An empty search text counts as not found, unlike std::u16string_view::find, which would return
  // 0.
  EXPECT_EQ(StrPos0(u"", u"abc"), -1);
  EXPECT_EQ(StrPos0(u"a", u""), -1);
  EXPECT_EQ(StrPos0(u"b", u"abcb"), 1);
  EXPECT_EQ(StrPos0(u"B", u"abcb"), -1);
  EXPECT_EQ(StrPos0(u"abcd", u"abc"), -1);
  EXPECT_EQ(StrPos0(u"\u3042", u"x\u3042"), 1);
}

TEST(StrUtil, StrFromAndStrMidClamp) {
  struct FromRow {
    std::u16string_view s;
    int start;
    std::u16string_view out;
  };
  const FromRow from[] = {
      {u"hp12", 2, u"12"}, {u"abc", 0, u"abc"}, {u"abc", 3, u""}, {u"abc", 7, u""},
      {u"abc", -5, u"abc"}, {u"", 0, u""}, {u"abc", 2147483647, u""},
  };
  for (const FromRow& r : from) EXPECT_EQ(StrFrom(r.s, r.start), r.out) << r.start;

  struct MidRow {
    std::u16string_view s;
    int start, count;
    std::u16string_view out;
  };
  // The largest count with start 1 would overflow int if the two were simply added. The smallest
  // int is written as a subtraction because 2147483648 does not fit in int.
  const MidRow mid[] = {
      {u"lg3", 2, 1, u"3"},
      {u"abc", -1, 2, u"ab"},  // start clamps, count is not shortened
      {u"abc", 1, 10, u"bc"},
      {u"abc", 0, -1, u""},
      {u"abc", 0, 0, u""},
      {u"abc", 3, 1, u""},
      {u"abc", 9, 1, u""},
      {u"abc", 1, 2147483647, u"bc"},
      {u"abc", -2147483647 - 1, 2, u"ab"},
      {u"abcdef", 2, 3, u"cde"},
  };
  for (const MidRow& r : mid) EXPECT_EQ(StrMid(r.s, r.start, r.count), r.out) << r.start << "," << r.count;
}

// Spaces inside the text go too, not just those at the ends, and so do control characters below
// U+0020.
TEST(StrUtil, StripSpaces) {
  EXPECT_EQ(StripSpaces(u"\u3000 \t"), u"");
  EXPECT_EQ(StripSpaces(u" a\u3000b "), u"ab");
  EXPECT_EQ(StripSpaces(u"\r\n\x01\x1F"), u"");
  // DEL and the no-break space stay.
  EXPECT_EQ(StripSpaces(u"\x7F\u00A0"), u"\x7F\u00A0");
  EXPECT_EQ(StripSpaces(u""), u"");
  EXPECT_EQ(StripSpaces(u"\U0001F600"), u"\U0001F600");
}

TEST(StrUtil, IsHalfWidthChar) {
  for (std::u16string_view s : {u"A", u" ", u"~", u"\uFF71", u"\uFF61", u"\uFF9F", u"0"}) {
    EXPECT_TRUE(IsHalfWidthChar(s));
  }
  for (std::u16string_view s : {u"\u3042", u"\t", u"\x7F", u"", u"\uFF60", u"\uFFA0", u"\u00E9",
                                u"\xD83D"}) {
    EXPECT_FALSE(IsHalfWidthChar(s));
  }
  // Longer texts are compared as a whole against the range bounds.
  EXPECT_TRUE(IsHalfWidthChar(u"AB"));
  // "~A" sorts after "~", the upper bound, because it continues it, while "AB" sorts between " "
  // and "~".
  EXPECT_FALSE(IsHalfWidthChar(u"~A"));
}

TEST(StrUtil, SurrogateKind) {
  EXPECT_EQ(SurrogateKind(u"a"), 0);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xD83D')), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDE00')), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xD800')), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDBFF')), 1);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDC00')), 2);
  EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDFFF')), 2);
  // U+D7FF and U+E000 are the direct neighbours of the surrogate range.
  EXPECT_EQ(SurrogateKind(u"\uD7FF"), 0);
  EXPECT_EQ(SurrogateKind(u"\uE000"), 0);
  EXPECT_EQ(SurrogateKind(u"\U0001F600"), 1);  // decided by the first unit
}

TEST(StrUtil, MakeRGB) {
  EXPECT_EQ(MakeRGB(0, 0, 0), 0);
  EXPECT_EQ(MakeRGB(255, 255, 255), 0xFFFFFF);
  EXPECT_EQ(MakeRGB(1, 2, 3), 0x030201);
  // Red is the lowest byte: 255 + 128 * 256 + 0 * 65536 = 33023.
  EXPECT_EQ(MakeRGB(255, 128, 0), 33023);
  EXPECT_EQ(MakeRGB(256, 0, 0), 256);  // no clamping, no masking
  EXPECT_EQ(MakeRGB(-1, 0, 0), -1);
}

}  // namespace
