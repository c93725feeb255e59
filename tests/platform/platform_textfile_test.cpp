// Reading and writing text files in their encodings.
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_test_util.h"
#include "tests/common/ChildProcess.h"
#include "util/Utf.h"

namespace {

using platform::ReadOutcome;
using platform::TextEncoding;
using platform_test::DataFile;
using platform_test::ReadBytes;
using platform_test::ScratchDir;
using platform_test::U16;
using platform_test::WriteBytes;
using Lines = std::vector<std::u16string>;

std::u16string FromPath(const std::string& p) { return util::Utf8ToUtf16(p); }

struct FixtureCase {
  const char* file;
  TextEncoding encoding;
  Lines lines;
};
// Test names show the fixture file, not a dump of the case's bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class ReadFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ReadFixture, DetectsEncodingAndDecodesEveryLine) {
  const FixtureCase& c = GetParam();
  Lines lines;
  TextEncoding enc = TextEncoding::Ansi;
  ASSERT_EQ(platform::ReadTextFile(FromPath(DataFile(c.file)), lines, &enc), ReadOutcome::Read);
  EXPECT_EQ(enc, c.encoding);
  EXPECT_EQ(lines, c.lines);
}

const char16_t kBad = u'\uFFFD';

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadFixture,
    testing::Values(
        FixtureCase{"utf8_bom.txt", TextEncoding::Utf8, {u"hk 0", u"レイヤ ｱ", u"x😀y"}},
        // Without a mark the bytes are CP932, even when they were meant as
        // UTF-8: "é" in UTF-8 reads as two half-width katakana.
        FixtureCase{"cp932.txt", TextEncoding::Ansi, {u"レイヤ ｱ", u"a\\b~c", u"ﾃｩ"}},
        FixtureCase{"utf16le.txt", TextEncoding::Utf16LE, {u"a", u"レイヤ", u"b😀", u"last"}},
        FixtureCase{"utf16be.txt", TextEncoding::Utf16BE, {u"a", u"レイヤ", u"b😀", u"last"}},
        FixtureCase{"mixed_endings.txt", TextEncoding::Ansi, {u"a", u"b", u"c", u"d", u"", u"e"}},
        // Each maximal invalid part becomes one U+FFFD; the rest of the line stays.
        FixtureCase{"invalid_utf8.txt",
                    TextEncoding::Utf8,
                    {std::u16string(u"a") + kBad + u"b", std::u16string(u"c") + kBad + kBad + u"d",
                     std::u16string(u"e") + kBad + kBad + kBad + u"f", std::u16string(u"g") + kBad + u"h",
                     std::u16string(u"i") + kBad + kBad + kBad + kBad + u"j",
                     std::u16string(u"k") + kBad + u"l"}},
        FixtureCase{"invalid_cp932.txt",
                    TextEncoding::Ansi,
                    {std::u16string(u"a") + kBad + u" b", std::u16string(u"c") + kBad,
                     std::u16string(u"x") + kBad + u"y" + kBad}},
        // A lone surrogate is kept as it is; an odd last byte is U+FFFD.
        FixtureCase{"utf16le_odd.txt",
                    TextEncoding::Utf16LE,
                    {u"a", std::u16string(1, char16_t(0xD800)) + u"z", std::u16string(1, kBad)}}));

TEST(ReadTextFile, LineBreaksFollowStringListRules) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a\r\nb\r\n", {u"a", u"b"}},
      {"a\r\nb", {u"a", u"b"}},
      {"\r\n", {u""}},
      {"\r\r", {u"", u""}},
      {"\n\r", {u"", u""}},
      {"\r\n\n", {u"", u""}},
      {std::string("a\0b\r\n", 5), {std::u16string(u"a\0b", 3)}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\r\n", {u""}},
      {"\xFF\xFE", {}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    WriteBytes(dir / "t.txt", c.bytes);
    Lines lines = {u"left over"};
    ASSERT_EQ(platform::ReadTextFile(U16(dir / "t.txt"), lines), ReadOutcome::Read);
    EXPECT_EQ(lines, c.lines);
  }
}

// Many equal lines whose length is odd, so that across the file the line
// breaks and the multi-byte characters fall on every position relative to
// any power-of-two read size, including a CR LF split between two reads.
TEST(ReadTextFile, LinesSurviveEveryReadBoundary) {
  struct Case {
    const char* name;
    std::string mark;
    std::string line;  // encoded, with its break
    std::u16string text;
  };
  auto le = [](std::u16string_view s) {
    std::string b;
    for (char16_t c : s) {
      b.push_back(static_cast<char>(c & 0xFF));
      b.push_back(static_cast<char>(c >> 8));
    }
    return b;
  };
  const std::vector<Case> cases = {
      {"ansi crlf", "", "abc\r\n", u"abc"},
      {"ansi cr", "", "abcd\r", u"abcd"},
      {"cp932 two-byte", "", "\x83\x8C" "a\r\n", u"レa"},
      {"utf8 three-byte", "\xEF\xBB\xBF", "\xE3\x83\xAC\r\n", u"レ"},
      {"utf16 crlf", "\xFF\xFE", le(u"レbc\r\n"), u"レbc"},
      {"utf16 cr", "\xFF\xFE", le(u"レbcd\r"), u"レbcd"},
  };
  constexpr int kLines = 300000;
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.mark;
    bytes.reserve(c.mark.size() + c.line.size() * kLines);
    for (int i = 0; i < kLines; ++i) bytes += c.line;
    WriteBytes(dir / "big.txt", bytes);
    int count = 0, wrong = 0;
    TextEncoding enc;
    ASSERT_EQ(platform::ReadTextLines(U16(dir / "big.txt"), enc,
                                      [&](std::u16string_view line) {
                                        ++count;
                                        if (line != c.text) ++wrong;
                                      }),
              ReadOutcome::Read);
    EXPECT_EQ(count, kLines);
    EXPECT_EQ(wrong, 0);
  }
}

// Nothing under the name is Missing; a folder, or a file that cannot be
// opened or read, is Unreadable. Either way no lines and no encoding.
TEST(ReadTextFile, MissingAndUnreadableAreToldApart) {
  ScratchDir dir;
  WriteBytes(dir / "a", "x\r\n");
  platform_test::fs::create_symlink(dir / "gone", dir / "dangling");
  platform_test::fs::create_symlink(dir / "loop", dir / "loop");
  struct Case {
    const char* what;
    std::u16string path;
    ReadOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"missing file", U16(dir / "missing.txt"), ReadOutcome::Missing},
      {"missing folder", U16(dir / "no" / "x.txt"), ReadOutcome::Missing},
      {"path through a file", U16(dir / "a" / "x.txt"), ReadOutcome::Missing},
      {"dangling link", U16(dir / "dangling"), ReadOutcome::Missing},
      {"empty name", u"", ReadOutcome::Missing},
      // A name cut at a NUL would name a different file.
      {"name with NUL", U16(dir / "a") + std::u16string(1, u'\0') + u"b", ReadOutcome::Missing},
      {"folder", U16(dir.path()), ReadOutcome::Unreadable},
      {"link to itself", U16(dir / "loop"), ReadOutcome::Unreadable},
      // Reading this process's own memory at address 0 fails at once.
      {"read error", u"/proc/self/mem", ReadOutcome::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines lines = {u"x"};
    TextEncoding enc = TextEncoding::Utf16BE;
    EXPECT_EQ(platform::ReadTextFile(c.path, lines, &enc), c.outcome);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(enc, TextEncoding::Utf16BE);  // untouched
  }
}

// A taken file is gone from its name before its first line arrives, and is
// read whole all the same.
TEST(TakeTextLines, RemovesTheNameBeforeTheFirstLineAndReadsEverything) {
  ScratchDir dir;
  // More than one read chunk, so that reading goes on after the removal.
  std::string bytes = "\xEF\xBB\xBF";
  for (int i = 0; i < 40000; ++i) bytes += "hp1 " + std::to_string(i) + " 0.125\r\n";
  WriteBytes(dir / "in.txt", bytes);
  TextEncoding enc = TextEncoding::Ansi;
  int lines = 0;
  bool present_at_first_line = true;
  EXPECT_EQ(platform::TakeTextLines(U16(dir / "in.txt"), enc,
                                    [&](std::u16string_view line) {
                                      if (lines++ == 0) {
                                        present_at_first_line = platform_test::fs::exists(dir / "in.txt");
                                      }
                                      if (lines == 40000) {
                                        EXPECT_EQ(line, u"hp1 39999 0.125");
                                      }
                                    }),
            ReadOutcome::Read);
  EXPECT_FALSE(present_at_first_line);
  EXPECT_EQ(lines, 40000);
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_TRUE(dir.Entries().empty());
  // Nothing under the name: missing, as for reading.
  EXPECT_EQ(platform::TakeTextLines(U16(dir / "in.txt"), enc, [](std::u16string_view) {}),
            ReadOutcome::Missing);
}

// ------------------------------------------------------------- writing --

TEST(WriteTextFileAtomic, Utf8HasMarkAndCrLfAfterEveryLine) {
  ScratchDir dir;
  const Lines lines = {u"hk 0", u"レイヤ ｱ", u"x😀y", u""};
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "o.txt"), lines, TextEncoding::Utf8));
  EXPECT_EQ(ReadBytes(dir / "o.txt"),
            "\xEF\xBB\xBF" "hk 0\r\n"
            "\xE3\x83\xAC\xE3\x82\xA4\xE3\x83\xA4 \xEF\xBD\xB1\r\n"
            "x\xF0\x9F\x98\x80y\r\n"
            "\r\n");
  Lines back;
  TextEncoding enc;
  ASSERT_EQ(platform::ReadTextFile(U16(dir / "o.txt"), back, &enc), ReadOutcome::Read);
  EXPECT_EQ(enc, TextEncoding::Utf8);
  EXPECT_EQ(back, lines);
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"o.txt"}));
}

TEST(WriteTextFileAtomic, AnsiIsCp932WithoutMark) {
  ScratchDir dir;
  const Lines lines = {u"レイヤ ｱ", u"a\\b~c", u"1.5 -2"};
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "o.txt"), lines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / "o.txt"), "\x83\x8C\x83\x43\x83\x84 \xB1\r\na\\b~c\r\n1.5 -2\r\n");
  Lines back;
  TextEncoding enc;
  ASSERT_EQ(platform::ReadTextFile(U16(dir / "o.txt"), back, &enc), ReadOutcome::Read);
  EXPECT_EQ(enc, TextEncoding::Ansi);
  EXPECT_EQ(back, lines);
}

TEST(WriteTextFileAtomic, UnencodableCharactersBecomeQuestionMarks) {
  ScratchDir dir;
  const Lines lines = {u"a😀b", u"éレ", std::u16string(u"x") + char16_t(0xDC00) + u"y"};
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "a.txt"), lines, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a?b\r\n?\x83\x8C\r\nx?y\r\n");
  // In UTF-8 only the lone surrogate is lost.
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "u.txt"), lines, TextEncoding::Utf8));
  EXPECT_EQ(ReadBytes(dir / "u.txt"),
            "\xEF\xBB\xBF" "a\xF0\x9F\x98\x80" "b\r\n\xC3\xA9\xE3\x83\xAC\r\nx\xEF\xBF\xBDy\r\n");
}

TEST(WriteTextFileAtomic, Utf16HasMarkAndReadsBack) {
  ScratchDir dir;
  const Lines lines = {u"aレ", u"😀"};
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "le.txt"), lines, TextEncoding::Utf16LE));
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "be.txt"), lines, TextEncoding::Utf16BE));
  EXPECT_EQ(ReadBytes(dir / "le.txt"),
            std::string("\xFF\xFE" "a\0\xEC\x30\r\0\n\0\x3D\xD8\x00\xDE\r\0\n\0", 18));
  EXPECT_EQ(ReadBytes(dir / "be.txt"),
            std::string("\xFE\xFF" "\0a\x30\xEC\0\r\0\n\xD8\x3D\xDE\x00\0\r\0\n", 18));
  Lines back;
  TextEncoding enc;
  ASSERT_EQ(platform::ReadTextFile(U16(dir / "be.txt"), back, &enc), ReadOutcome::Read);
  EXPECT_EQ(enc, TextEncoding::Utf16BE);
  EXPECT_EQ(back, lines);
}

TEST(WriteTextFileAtomic, NoLinesGiveMarkOnlyOrEmptyFile) {
  ScratchDir dir;
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "u.txt"), {}, TextEncoding::Utf8));
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "a.txt"), {}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / "u.txt"), "\xEF\xBB\xBF");
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "");
}

TEST(WriteTextFileAtomic, ReplacesAnExistingFile) {
  ScratchDir dir;
  WriteBytes(dir / "t.txt", std::string(100000, 'o'));
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / "t.txt"), Lines{u"hq"}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / "t.txt"), "hq\r\n");
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt"}));
}

TEST(WriteTextFileAtomic, TargetNameNearTheLengthLimit) {
  ScratchDir dir;
  const std::string name(250, 'n');  // the new file's name must be shorter than "." + name + suffix
  ASSERT_TRUE(platform::WriteTextFileAtomic(U16(dir / name), Lines{u"a"}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / name), "a\r\n");
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{name}));
}

// Every failure leaves the old file as it was and no new file behind. The
// failures chosen hold for root as well.
TEST(WriteTextFileAtomic, FailureLeavesTargetAndFolderUntouched) {
  const std::string old = "old\r\ncontent\r\n";
  const Lines lines(20000, u"0.123456789 1.23456789 2.3456789 3.456789");  // about 1 MB

  {
    SCOPED_TRACE("target is a folder");
    ScratchDir dir;
    platform_test::fs::create_directory(dir / "sub");
    WriteBytes(dir / "sub" / "inner.txt", old);
    EXPECT_FALSE(platform::WriteTextFileAtomic(U16(dir / "sub"), lines, TextEncoding::Utf8));
    EXPECT_TRUE(platform_test::fs::is_directory(dir / "sub"));
    EXPECT_EQ(ReadBytes(dir / "sub" / "inner.txt"), old);
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"sub"}));
  }
  {
    SCOPED_TRACE("folder path runs through a file");
    ScratchDir dir;
    WriteBytes(dir / "file.txt", old);
    EXPECT_FALSE(platform::WriteTextFileAtomic(U16(dir / "file.txt" / "x.txt"), lines, TextEncoding::Ansi));
    EXPECT_EQ(ReadBytes(dir / "file.txt"), old);
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"file.txt"}));
  }
  {
    SCOPED_TRACE("missing folder");
    ScratchDir dir;
    EXPECT_FALSE(platform::WriteTextFileAtomic(U16(dir / "no" / "x.txt"), lines, TextEncoding::Utf8));
    EXPECT_TRUE(dir.Entries().empty());
  }
  for (TextEncoding enc : {TextEncoding::Utf8, TextEncoding::Ansi}) {
    SCOPED_TRACE("write fails part-way");
    ScratchDir dir;
    WriteBytes(dir / "t.txt", old);
    const std::u16string target = U16(dir / "t.txt");
    // Files may grow to 64 KiB only, so the 1 MB write fails in the middle.
    const int r = test_process::RunChildWithFileSizeLimit(
        64 * 1024, [&] { return platform::WriteTextFileAtomic(target, lines, enc) ? 1 : 0; });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ReadBytes(dir / "t.txt"), old);
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.txt"}));
  }
  {
    SCOPED_TRACE("name with NUL");
    ScratchDir dir;
    EXPECT_FALSE(platform::WriteTextFileAtomic(U16(dir / "a") + std::u16string(1, u'\0') + u"b", lines,
                                               TextEncoding::Utf8));
    EXPECT_TRUE(dir.Entries().empty());
  }
}

// The same limit with a small file succeeds, so the test above fails for
// the reason it names.
TEST(WriteTextFileAtomic, SmallWriteWithinSizeLimitSucceeds) {
  ScratchDir dir;
  const std::u16string target = U16(dir / "t.txt");
  const int r = test_process::RunChildWithFileSizeLimit(
      64 * 1024, [&] { return platform::WriteTextFileAtomic(target, Lines{u"ok"}, TextEncoding::Utf8) ? 1 : 0; });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(ReadBytes(dir / "t.txt"), "\xEF\xBB\xBFok\r\n");
}

// ---------------------------------------------------------- conversions --

TEST(Conversions, AnsiBothWays) {
  EXPECT_EQ(platform::AnsiToUtf16("\x83\x8C\x83\x43\x83\x84\xB1\\~"), u"レイヤｱ\\~");
  EXPECT_EQ(platform::Utf16ToAnsi(u"レイヤｱ\\~"), "\x83\x8C\x83\x43\x83\x84\xB1\\~");
  EXPECT_EQ(platform::Utf16ToAnsi(u"😀😀x"), "??x");
  EXPECT_EQ(platform::Utf16ToAnsi(std::u16string(u"x") + char16_t(0xD83D)), "x?");
  EXPECT_EQ(platform::AnsiToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

}  // namespace

namespace {

// ASCII text skips the converter entirely, which is only right when the
// system's CP932 converter maps 00..7F to U+0000..U+007F both ways. A
// non-ASCII character in the same text sends the ASCII through the converter,
// so comparing with the plain widening checks the converter itself.
TEST(AnsiCodePage, ConverterKeepsAsciiAsIs) {
  std::string bytes;
  std::u16string units;
  for (int i = 1; i < 0x80; ++i) {
    bytes.push_back(static_cast<char>(i));
    units.push_back(static_cast<char16_t>(i));
  }
  EXPECT_EQ(platform::AnsiToUtf16(bytes + "\x82\xA0"), units + u"\u3042");
  EXPECT_EQ(platform::Utf16ToAnsi(u"\u3042" + units), "\x82\xA0" + bytes);
}

}  // namespace
