// UTF-8 <-> UTF-16 and the ASCII fast paths of the text reader and writer.
#include "util/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char16_t kBad = util::kReplacementChar;

std::u16string Bad(int n) { return std::u16string(static_cast<std::size_t>(n), kBad); }

TEST(Utf8ToUtf16, DecodesAndReplacesEachMaximalInvalidPart) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"a\xE3\x83\xAC\xF0\x9F\x98\x80", u"aレ😀"},
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"},  // the last values of each length
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"\xF0\x9F\x98", Bad(1)},                   // cut short: one U+FFFD
      {"\xE3\x83x", Bad(1) + u"x"},               // the byte that breaks a sequence starts the next
      {"\xE3\xE3\x83\xAC", Bad(1) + u"レ"},
      {"\xE0\x80\x80", Bad(3)},                   // overlong
      {"\xC0\xAF", Bad(2)},                       // overlong "/"
      {"\xED\xA0\x80", Bad(3)},                   // a surrogate
      {"\xF4\x90\x80\x80", Bad(4)},               // above U+10FFFF
      {"\x80\xBFz\xFF", Bad(2) + u"z" + Bad(1)},  // trail bytes and a byte UTF-8 never uses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(util::Utf8ToUtf16(c.bytes), c.text);
    std::u16string appended = u"<";
    util::AppendUtf8AsUtf16(c.bytes, appended);
    EXPECT_EQ(appended, u"<" + c.text);
  }
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const std::u16string high(1, char16_t(0xD83D)), low(1, char16_t(0xDE00));
  const std::vector<Case> cases = {
      {u"aé\u0800レ\uFFFF😀", "a\xC3\xA9\xE0\xA0\x80\xE3\x83\xAC\xEF\xBF\xBF\xF0\x9F\x98\x80"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {high, "\xEF\xBF\xBD"},
      {low + high, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the wrong order is no pair
      {high + u"x", "\xEF\xBF\xBDx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(util::Utf16ToUtf8(c.text), c.bytes);
  }
}

// The fast paths work four units (or all bytes) at a time; a character that
// is not ASCII at any position must stop them there. U+3041 has the low byte
// of "A" and U+0100 the low byte NUL: narrowing by truncation would pass them.
TEST(AsciiFastPaths, StopAtTheFirstUnitThatIsNotAscii) {
  for (char16_t odd : {u'\u0080', u'\u0100', u'\u3041', u'\uFFFD'}) {
    for (std::size_t at = 0; at < 11; ++at) {
      SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(odd) << " at " << std::dec << at);
      std::u16string text = u"0123456789";
      text.insert(at, 1, odd);
      std::string out = "<";
      EXPECT_EQ(util::AppendAsciiPrefix(text, out), at);
      EXPECT_EQ(out, "<" + std::string("0123456789").substr(0, at));

      std::string bytes = "0123456789";
      bytes.insert(at, 1, static_cast<char>(0x80 | (odd & 0x7F)));
      EXPECT_FALSE(util::IsAscii(bytes));
    }
  }
  EXPECT_TRUE(util::IsAscii(std::string("\x7F\x00 az", 5)));
  std::string out;
  EXPECT_EQ(util::AppendAsciiPrefix(u"0123456789", out), 10u);
  EXPECT_EQ(out, "0123456789");
  std::u16string wide = u"<";
  util::AppendAscii(std::string("a\0\x7F", 3), wide);
  EXPECT_EQ(wide, std::u16string(u"<a\0\x7F", 4));
}

}  // namespace
