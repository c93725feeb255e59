// Table files: one preset table in a file of its own. The layout as
// written, every value read back exactly, and the strict reading that
// refuses a damaged or foreign file whole.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "app/TableFile.h"
#include "app_test_util.h"

namespace {

using namespace app_test;

// A table with a value of every kind in every field, the ends of the ranges
// among them.
TLineTable Sample() {
  TLineTable t;
  t.Comment = u"外壁 200\u3000(A&B) ";
  t.Rows[1] = {true, 100, 0, false, 1, 1, -1};
  t.Rows[2] = {true, -100, 12.5, true, 265, 50, 30000};
  t.Rows[3] = {false, 0.1, 1e-5, false, -1, -1, 0};
  t.Rows[4] = {false, 123456789012345, 1e20, false, 26, 19, 50};
  t.Options = {CapStyle::Arc, CapEnds::End, 10, 1, 2, 265, true};
  return t;
}

const std::vector<std::string> kSampleLines{
    "vemora-table 1",
    "外壁 200\u3000(A&B) ",
    "1 100 0 0 1 1 -1",
    "1 -100 12.5 1 265 50 30000",
    "0 0.1 1E-5 0 -1 -1 0",
    "0 123456789012345 1E20 0 26 19 50",
    "0 0 0 0 0 0 -1",
    "0 0 0 0 0 0 -1",
    "0 0 0 0 0 0 -1",
    "0 0 0 0 0 0 -1",
    "0 0 0 0 0 0 -1",
    "0 0 0 0 0 0 -1",
    "2 2 10 1 2 265 1",
};

const std::string kBom = "\xEF\xBB\xBF";

std::string SampleBytes() { return kBom + CrLf(kSampleLines); }

// The sample's lines with line (1..13) replaced.
std::string SampleWith(int line, const std::string& text) {
  std::vector<std::string> lines = kSampleLines;
  lines[static_cast<size_t>(line - 1)] = text;
  return kBom + CrLf(lines);
}

struct Read {
  bool ok = false;
  TLineTable table;
  std::string problem;
};

// Reads bytes as a table file into a table that holds a mark of its own.
Read ReadBytesAsTableFile(const std::string& bytes) {
  ScratchDir dir;
  WriteBytes(dir / "t.vtbl", bytes);
  Read r;
  r.table.Comment = u"untouched";
  std::u16string problem;
  r.ok = ReadTableFile((dir / "t.vtbl").u16string(), r.table, problem);
  r.problem = U8(problem);
  return r;
}

TEST(TableFile, WritesTheLayoutInUtf8WithItsMarkAndCrLf) {
  ScratchDir dir;
  std::u16string problem;
  ASSERT_TRUE(WriteTableFile((dir / "wall.vtbl").u16string(), Sample(), problem)) << U8(problem);
  EXPECT_EQ(ReadBytes(dir / "wall.vtbl"), SampleBytes());
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"wall.vtbl"}));  // nothing else left
}

TEST(TableFile, EveryValueReadsBackExactly) {
  const Read r = ReadBytesAsTableFile(SampleBytes());
  ASSERT_TRUE(r.ok) << r.problem;
  EXPECT_TRUE(r.table == Sample());

  // Numbers that need all fifteen digits, in plain and in scientific
  // notation, and the extremes of a double's range.
  TLineTable t;
  t.Rows[1] = {true, -1234.56789012345, 0.001, true, 0, 0, 0};
  t.Rows[7] = {false, 999999999999999, 0.000123456789012345, false, 9, 9, 9};
  t.Rows[10] = {true, 1.5e-300, 2.5e300, true, 265, 50, 30000};
  const std::vector<std::u16string> lines = TableFileLines(t);
  std::vector<std::string> narrow;
  for (const auto& l : lines) narrow.push_back(U8(l));
  const Read back = ReadBytesAsTableFile(kBom + CrLf(narrow));
  ASSERT_TRUE(back.ok) << back.problem;
  EXPECT_TRUE(back.table == t);
}

// Any cut of the file is refused, even one inside a line, except a cut that
// takes only the last line break: every value is still there then.
TEST(TableFile, AFileCutAnywhereIsRefused) {
  const std::string whole = SampleBytes();
  for (size_t n = 0; n < whole.size(); ++n) {
    const Read r = ReadBytesAsTableFile(whole.substr(0, n));
    const bool onlyTheLastBreak = n >= whole.size() - 2;
    EXPECT_EQ(r.ok, onlyTheLastBreak) << n << " of " << whole.size() << " bytes: " << r.problem;
    if (!r.ok) {
      EXPECT_EQ(U8(r.table.Comment), "untouched");
    }
  }
  // Cut after each whole line, the message says where it ends.
  for (int kept = 1; kept < 13; ++kept) {
    const std::vector<std::string> lines(kSampleLines.begin(), kSampleLines.begin() + kept);
    const Read r = ReadBytesAsTableFile(kBom + CrLf(lines));
    EXPECT_EQ(r.problem, "the file ends after line " + std::to_string(kept) +
                             " of 13: it is cut short")
        << kept;
  }
}

// Files that are refused whole, and what the message says about them.
TEST(TableFile, BadFilesAreRefusedSayingWhy) {
  std::u16string utf16le = u"\uFEFF";
  for (const std::string& l : kSampleLines) utf16le += util::Utf8ToUtf16(l) + u"\r\n";
  std::string le, be;
  for (char16_t c : utf16le) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  const std::pair<std::string, std::string> cases[] = {
      {"", "the file is empty"},
      {kBom, "the file is empty"},
      {kBom + "hello\r\n", "this is not a table file (its first line is not \"vemora-table 1\")"},
      {SampleWith(1, "vemora-table-options 1"), "this is not a table file (its first line is not \"vemora-table 1\")"},
      {SampleWith(1, "vemora-table 2"),
       "it is a table file of version 2, which this program does not read (it reads version 1)"},
      {SampleWith(1, "vemora-table one"), "its first line is not \"vemora-table\" and a version number"},
      {SampleWith(1, "vemora-table 1 x"), "its first line is not \"vemora-table\" and a version number"},
      {le, "the file is in UTF-16; a table file is UTF-8 with a byte-order mark"},
      {be, "the file is in UTF-16; a table file is UTF-8 with a byte-order mark"},
      {CrLf(kSampleLines), "the file has no byte-order mark; a table file is UTF-8 with a byte-order mark"},
      {SampleBytes() + "\r\n", "the file has more than the 13 lines of a table file"},
      {SampleWith(3, "1 100 0 0 1 1"), "line 3 (row 1) holds 6 values instead of 7"},
      {SampleWith(12, "0 0 0 0 0 0 -1 0"), "line 12 (row 10) holds 8 values instead of 7"},
      {SampleWith(3, "2 100 0 0 1 1 -1"), "line 3 (row 1): the use flag \"2\" is not 0 or 1"},
      {SampleWith(3, "TRUE 100 0 0 1 1 -1"), "line 3 (row 1): the use flag \"TRUE\" is not 0 or 1"},
      {SampleWith(4, "1 1,5 0 0 1 1 -1"), "line 4 (row 2): the distance \"1,5\" is not a number"},
      {SampleWith(4, "1 INF 0 0 1 1 -1"), "line 4 (row 2): the distance \"INF\" is not a number"},
      {SampleWith(5, "1 1 -0.5 0 1 1 -1"), "line 5 (row 3): the radius \"-0.5\" is out of range (0 or more)"},
      {SampleWith(5, "1 1 x 0 1 1 -1"), "line 5 (row 3): the radius \"x\" is not a number"},
      {SampleWith(6, "1 1 1 5 1 1 -1"), "line 6 (row 4): the paper-units flag \"5\" is not 0 or 1"},
      {SampleWith(7, "1 1 1 0 266 1 -1"), "line 7 (row 5): the colour \"266\" is out of range (-1 to 265)"},
      {SampleWith(7, "1 1 1 0 -2 1 -1"), "line 7 (row 5): the colour \"-2\" is out of range (-1 to 265)"},
      {SampleWith(8, "1 1 1 0 1 51 -1"), "line 8 (row 6): the line type \"51\" is out of range (-1 to 50)"},
      {SampleWith(9, "1 1 1 0 1 1 30001"), "line 9 (row 7): the width \"30001\" is out of range (-1 to 30000)"},
      {SampleWith(9, "1 1 1 0 1 1 -1.5"), "line 9 (row 7): the width \"-1.5\" is not a whole number"},
      {SampleWith(13, "2 2 10 1 2 265"), "line 13 (the options): it holds 6 values instead of 7"},
      {SampleWith(13, "3 0 0 0 0 0 0"), "line 13 (the options): the cap \"3\" is out of range (0 to 2)"},
      {SampleWith(13, "0 3 0 0 0 0 0"), "line 13 (the options): the cap ends \"3\" is out of range (0 to 2)"},
      {SampleWith(13, "0 0 11 0 0 0 0"), "line 13 (the options): the cap row \"11\" is out of range (0 to 10)"},
      {SampleWith(13, "0 0 0 -1 0 0 0"), "line 13 (the options): the first fill row \"-1\" is out of range (0 to 10)"},
      {SampleWith(13, "0 0 0 0 11 0 0"), "line 13 (the options): the second fill row \"11\" is out of range (0 to 10)"},
      {SampleWith(13, "0 0 0 0 0 266 0"), "line 13 (the options): the fill colour \"266\" is out of range (0 to 265)"},
      {SampleWith(13, "0 0 0 0 0 0 2"), "line 13 (the options): the clean flag \"2\" is out of range (0 to 1)"},
      {SampleWith(13, "0 0 0 0 0 x 0"), "line 13 (the options): the fill colour \"x\" is not a whole number"},
      {std::string(kTableFileMaxBytes + 1, 'x'), "the file is larger than a table file can be"},
  };
  for (const auto& [bytes, problem] : cases) {
    const Read r = ReadBytesAsTableFile(bytes);
    EXPECT_FALSE(r.ok) << problem;
    EXPECT_EQ(r.problem, problem);
    EXPECT_EQ(U8(r.table.Comment), "untouched") << problem;
  }
}

TEST(TableFile, MissingFilesAndFoldersAreRefused) {
  ScratchDir dir;
  TLineTable t;
  std::u16string problem;
  EXPECT_FALSE(ReadTableFile((dir / "none.vtbl").u16string(), t, problem));
  EXPECT_EQ(U8(problem), "there is no such file");
  EXPECT_FALSE(ReadTableFile(dir.path().u16string(), t, problem));
  EXPECT_EQ(U8(problem), "it is a folder");
  EXPECT_FALSE(WriteTableFile(dir.path().u16string(), Sample(), problem));
  EXPECT_EQ(U8(problem), "it is a folder");
  EXPECT_FALSE(WriteTableFile((dir / "no" / "such.vtbl").u16string(), Sample(), problem));
  EXPECT_EQ(U8(problem), "the file cannot be written there");
  EXPECT_TRUE(dir.Entries().empty());
}

// A table file of any version, or an empty file, is replaced; any other
// file under the name (the settings file picked by mistake) is left as it is.
TEST(TableFile, WritingReplacesOnlyATableFileOrNothing) {
  ScratchDir dir;
  std::u16string problem;
  const auto path = (dir / "t.vtbl").u16string();
  for (const std::string& before :
       {SampleWith(1, "vemora-table 7"), SampleWith(2, "older"), std::string()}) {
    WriteBytes(dir / "t.vtbl", before);
    EXPECT_TRUE(WriteTableFile(path, Sample(), problem)) << U8(problem);
    EXPECT_EQ(ReadBytes(dir / "t.vtbl"), SampleBytes());
  }
  ASSERT_TRUE(SaveSettings((dir / "vemora.dat").u16string(), Settings{}));
  WriteBytes(dir / "notes.vtbl", "notes\r\n");
  for (const std::string name : {"vemora.dat", "notes.vtbl"}) {
    const std::string before = ReadBytes(dir / name);
    EXPECT_FALSE(WriteTableFile((dir / name).u16string(), Sample(), problem)) << name;
    EXPECT_EQ(U8(problem), "a file that is not a table file is there; it is left as it is");
    EXPECT_EQ(ReadBytes(dir / name), before) << name;
  }
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"t.vtbl", "vemora.dat", "notes.vtbl"}));
}

TEST(TableFile, ACommentWithALineBreakIsNotWritten) {
  ScratchDir dir;
  for (const char16_t* comment : {u"a\nb", u"a\rb", u"a\r\n"}) {
    TLineTable t = Sample();
    t.Comment = comment;
    std::u16string problem;
    EXPECT_FALSE(WriteTableFile((dir / "t.vtbl").u16string(), t, problem));
    EXPECT_EQ(U8(problem), "the comment holds a line break, which a table file cannot keep");
  }
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(TableFile, StoredAsTheDialogStoresIt) {
  TLineTable t = Sample();
  t.Rows[1] = {true, -5, -5, false, 266, 51, 30001};
  t.Rows[2] = {true, 5, 0, true, -7, -2, -2};
  const TLineTable s = TableAsStored(t);
  EXPECT_TRUE(s.Rows[1] == (TLineRow{true, -5, 0, false, -1, -1, -1}));
  EXPECT_TRUE(s.Rows[2] == (TLineRow{true, 5, 0, true, -1, -1, -1}));
  for (int i = 3; i <= 10; ++i) EXPECT_TRUE(s.Rows[i] == t.Rows[i]) << i;
  EXPECT_EQ(s.Comment, t.Comment);
  EXPECT_TRUE(s.Options == t.Options);
}

TEST(TableFile, FileNamesComeFromTheComment) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"外壁 200", u"外壁 200.vtbl"},
      {u"a/b\\c:d*e?f\"g<h>i|j\tk", u"a_b_c_d_e_f_g_h_i_j_k.vtbl"},
      {u"  . wall .. ", u"wall.vtbl"},
      {u"", u"table3.vtbl"},
      {u" ... ", u"table3.vtbl"},
      {std::u16string(63, u'x') + u"\U0001F600", std::u16string(63, u'x') + u".vtbl"},
  };
  for (const auto& [comment, name] : cases) {
    TLineTable t;
    t.Comment = comment;
    EXPECT_EQ(U8(TableFileNameFor(t, 3)), U8(name)) << U8(comment);
  }
}

}  // namespace
