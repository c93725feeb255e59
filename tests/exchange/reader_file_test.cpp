// OpenTempFile on whole files: encodings, line ends, a missing file, and
// inputs that must not crash, hang or read out of bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JGaibu.h"
#include "tests/common/EntityKinds.h"

namespace fs = std::filesystem;

namespace {

using std::u16string;

u16string DataPath(const std::string& name) {
  return (fs::path(VEMORA_TEST_DATA_DIR) / "exchange" / name).u16string();
}

// A file in a folder of its own, removed with the folder.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("vemora_reader_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  u16string Write(std::string_view bytes, const std::string& name = "JWC_TEMP.TXT") const {
    const fs::path p = dir_ / name;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.u16string();
  }
  fs::path Path() const { return dir_; }

 private:
  fs::path dir_;
};

std::string Utf16(std::u16string_view s, bool little_endian) {
  std::string out;
  for (char16_t c : s) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += little_endian ? lo : hi;
    out += little_endian ? hi : lo;
  }
  return out;
}

// The index and the counts agree: every kind's entries are numbered 0 to its
// count - 1 in order, every array holds its count in a multiple of 1000.
void ExpectConsistent(const TJGdata& d) {
  const test_files::KindSizes k = test_files::KindSizesOf(d);
  const int32_t* counts = k.count;
  const size_t* sizes = k.length;
  int32_t next[16] = {};
  ASSERT_GE(d.EntN, 0);
  ASSERT_GE(d.EntNo.size(), static_cast<size_t>(d.EntN));
  EXPECT_EQ(d.EntNo.size() % 1000, 0u);
  for (int32_t k = 0; k < d.EntN; ++k) {
    const TJgEntNo& e = d.EntNo[k];
    ASSERT_GE(e.yn, 1);
    ASSERT_LE(e.yn, 15);
    EXPECT_EQ(e.no, next[e.yn]) << "entry " << k;
    ++next[e.yn];
  }
  for (int yn = 1; yn <= 15; ++yn) {
    EXPECT_EQ(next[yn], counts[yn]) << "kind " << yn;
    EXPECT_GE(sizes[yn], static_cast<size_t>(counts[yn])) << "kind " << yn;
    EXPECT_EQ(sizes[yn] % 1000, 0u) << "kind " << yn;
  }
  for (int n = 1; n <= 99; ++n) {
    if (d.IPoints[n].flg) {
      EXPECT_LE(d.IPoints[n].sta, 4);
    }
  }
  EXPECT_FALSE(d.IPoints[0].flg);
}

// ---- Encodings ---------------------------------------------------------------------

struct EncodingCase {
  const char* file;
  bool moji_code;
  TJgReadResult::Encoding encoding;
};
// Test names show the fixture file, not a dump of the case's bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.file; }

class ReaderEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ReaderEncoding, ReadsTheSameDrawing) {
  TJGdata d;
  d.MojiCode = !GetParam().moji_code;
  const TJgReadResult r = d.ReadTempFile(DataPath(GetParam().file));
  EXPECT_EQ(r.outcome, TJgReadResult::Outcome::Read);
  EXPECT_EQ(r.encoding, GetParam().encoding);
  EXPECT_EQ(d.MojiCode, GetParam().moji_code);
  EXPECT_EQ(d.ZumenFile, u"C:\\\u56F3\u9762\\sample plan.drw");
  EXPECT_EQ(d.ZumenXsize, 420.0);
  EXPECT_EQ(d.ZumenYsize, 297.0);
  EXPECT_EQ(d.IPointN, 2);
  EXPECT_TRUE(d.IPoints[1].flg);
  EXPECT_EQ(d.IPoints[1].x, 100.0);
  EXPECT_EQ(d.IPoints[2].x, 300.5);
  EXPECT_EQ(d.IPoints[2].y, -40.0);
  EXPECT_EQ(d.IPoints[2].sta, 2);
  EXPECT_EQ(d.CurLGrp, 2);
  EXPECT_EQ(d.LGrpStat[2], 1);
  EXPECT_EQ(d.LGrpName[2], u" \u5E73\u9762\u8868\u793A\u30BD");  // " 平面表示ソ"
  EXPECT_EQ(d.CurLay, 3);
  EXPECT_EQ(d.LayStat[2 * 16 + 3], 2);
  EXPECT_EQ(d.CurCol, 4);
  EXPECT_EQ(d.CurLtp, 2);
  EXPECT_EQ(d.CurWid, 1);
  EXPECT_EQ(d.CurFont, u"\uFF2D\uFF33 \u660E\u671D");  // "ＭＳ 明朝"
  EXPECT_EQ(d.CurMjs, 2);
  EXPECT_EQ(d.w_Mbs, 1);
  ASSERT_EQ(d.EntN, 3);
  ASSERT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntLine[0].x2, 100.0);
  EXPECT_EQ(d.EntLine[0].att.Col, 4);
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_EQ(d.EntText[0].st, u"\u5BF8\u6CD5\u3000\u30C6\u30AD\u30B9\u30C8 ok");
  EXPECT_EQ(d.EntText[0].fo, d.CurFont);
  ASSERT_EQ(d.EntCircN, 1);
  EXPECT_EQ(d.EntCirc[0].cr, 25.0);
}

using Enc = TJgReadResult::Encoding;
INSTANTIATE_TEST_SUITE_P(
    Files, ReaderEncoding,
    ::testing::Values(EncodingCase{"reader_utf8_bom.txt", true, Enc::Utf8},
                      EncodingCase{"reader_cp932.txt", false, Enc::Ansi},
                      EncodingCase{"reader_utf16le_bom.txt", false, Enc::Utf16LE},
                      EncodingCase{"reader_utf16be_bom.txt", false, Enc::Utf16BE}));

// Without a byte-order mark the file is in the ANSI code page even when its
// bytes are UTF-8; the ASCII records still read.
TEST(ReaderFile, Utf8WithoutMarkIsReadAsAnsi) {
  TJGdata d;
  EXPECT_FALSE(d.OpenTempFile(DataPath("reader_utf8_nobom.txt")));  // false although read
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.ZumenXsize, 420.0);
  EXPECT_EQ(d.IPointN, 2);
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_NE(d.EntText[0].st, u"\u5BF8\u6CD5\u3000\u30C6\u30AD\u30B9\u30C8 ok");
  EXPECT_NE(d.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
}

// A name that gives no file to read: nothing is read, the defaults stay,
// and the result tells a missing file from one that is there but cannot be
// read.
TEST(ReaderFile, MissingAndUnreadableNamesLeaveTheDefaults) {
  using Outcome = TJgReadResult::Outcome;
  TempDir dir;
  const u16string file = dir.Write("\xEF\xBB\xBFhk 5\r\nhp1 1 2\r\n", "plain.txt");
  struct Case {
    const char* what;
    u16string path;
    Outcome outcome;
  };
  const Case cases[] = {
      {"no such file", (dir.Path() / "JWC_TEMP.TXT").u16string(), Outcome::Missing},
      {"in a missing folder", (dir.Path() / "none" / "JWC_TEMP.TXT").u16string(),
       Outcome::Missing},
      {"a name through a file", (fs::path(file) / "JWC_TEMP.TXT").u16string(),
       Outcome::Missing},
      {"empty name", u"", Outcome::Missing},
      {"a name holding NUL", file + u'\0', Outcome::Missing},
      {"a folder", dir.Path().u16string(), Outcome::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata d;
    d.MojiCode = true;
    const TJgReadResult r = d.ReadTempFile(c.path);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.encoding, TJgReadResult::Encoding::None);
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.Jikukaku, 0.0);
    EXPECT_EQ(d.IPointN, 0);
    EXPECT_EQ(d.ZumenXsize, 1189.0);
    EXPECT_EQ(d.EntN, 0);
    EXPECT_FALSE(d.OpenTempFile(c.path));
  }
  // The file itself reads.
  TJGdata d;
  EXPECT_EQ(d.ReadTempFile(file).outcome, Outcome::Read);
  EXPECT_EQ(d.Jikukaku, 5.0);
}

// Taking the file reads the same data as reading it, and leaves nothing
// under its name; what is not a plain file is neither read nor taken.
TEST(ReaderFile, TakingReadsTheSameAndLeavesNothingUnderTheName) {
  TempDir dir;
  const std::string bytes = "\xEF\xBB\xBFhk 5\r\nlg3\r\nhp1 1 2\r\nhp2 3 4\r\n0 0 10 0\r\n";
  const u16string file = dir.Write(bytes);
  TJGdata read;
  ASSERT_EQ(read.ReadTempFile(file).outcome, TJgReadResult::Outcome::Read);
  TJGdata taken;
  const TJgReadResult r = taken.TakeTempFile(file);
  EXPECT_EQ(r.outcome, TJgReadResult::Outcome::Read);
  EXPECT_EQ(r.encoding, TJgReadResult::Encoding::Utf8);
  EXPECT_FALSE(fs::exists(fs::path(file)));
  EXPECT_TRUE(taken.MojiCode);
  EXPECT_EQ(taken.Jikukaku, read.Jikukaku);
  EXPECT_EQ(taken.CurLGrp, 3);
  EXPECT_EQ(taken.IPointN, read.IPointN);
  EXPECT_EQ(taken.IPoints[2].y, 4.0);
  EXPECT_EQ(taken.EntLineN, 1);

  fs::create_directory(fs::path(file));
  EXPECT_EQ(TJGdata().TakeTempFile(file).outcome, TJgReadResult::Outcome::Unreadable);
  EXPECT_TRUE(fs::is_directory(fs::path(file)));
}

// A file without read permission is unreadable. Whoever may read every file
// anyway (root) cannot show it, and the test is skipped then.
TEST(ReaderFile, FileWithoutReadPermissionIsUnreadable) {
  TempDir dir;
  const u16string file = dir.Write("hk 5\r\n");
  fs::permissions(fs::path(file), fs::perms::none);
  if (std::ifstream(fs::path(file)).is_open()) {
    fs::permissions(fs::path(file), fs::perms::owner_all);
    GTEST_SKIP() << "this user reads files without read permission";
  }
  TJGdata d;
  const TJgReadResult r = d.ReadTempFile(file);
  fs::permissions(fs::path(file), fs::perms::owner_all);
  EXPECT_EQ(r.outcome, TJgReadResult::Outcome::Unreadable);
  EXPECT_EQ(r.encoding, TJgReadResult::Encoding::None);
  EXPECT_EQ(d.Jikukaku, 0.0);
}

TEST(ReaderFile, LinesEndAtCrLfCrOrLf) {
  TempDir dir;
  TJGdata d;
  d.OpenTempFile(dir.Write("\xEF\xBB\xBFhk 1\r\nhzs 2 3\rhp1 4 5\nhp2 6 7\r\n\r\nbz\n\r8 9 10 11"));
  EXPECT_TRUE(d.MojiCode);
  EXPECT_EQ(d.Jikukaku, 1.0);
  EXPECT_EQ(d.ZumenXsize, 2.0);
  EXPECT_EQ(d.ZumenYsize, 3.0);
  EXPECT_EQ(d.IPoints[1].y, 5.0);
  EXPECT_EQ(d.IPoints[2].x, 6.0);
  EXPECT_TRUE(d.Zusun);
  ASSERT_EQ(d.EntLineN, 1);  // the last line has no line end
  EXPECT_EQ(d.EntLine[0].y2, 11.0);
}

// Reading a file reserves room ahead for lines and the index; the lengths
// still step by 1000.
TEST(ReaderFile, GrowthStepsHoldWhenReadFromAFile) {
  TempDir dir;
  for (int lines : {999, 1000, 1001, 2500}) {
    std::string bytes = "\xEF\xBB\xBFhk 1\r\n";
    for (int k = 0; k < lines; ++k) bytes += std::to_string(k) + " 0 1 1\r\n";
    bytes += "ci 0 0 1\r\n";
    TJGdata d;
    d.OpenTempFile(dir.Write(bytes));
    ASSERT_EQ(d.EntLineN, lines);
    EXPECT_EQ(d.EntLine.size(), static_cast<size_t>((lines + 999) / 1000 * 1000)) << lines;
    EXPECT_EQ(d.EntN, lines + 1);
    EXPECT_EQ(d.EntNo.size(), static_cast<size_t>((lines + 1000) / 1000 * 1000)) << lines;
    EXPECT_EQ(d.EntLine[static_cast<size_t>(lines) - 1].x1, lines - 1.0);
    EXPECT_EQ(d.EntNo[static_cast<size_t>(lines)].yn, kEntCirc);
    ExpectConsistent(d);
  }
}

// ---- Bad input ---------------------------------------------------------------------

TEST(ReaderBadInput, EmptyAndMarkOnlyFiles) {
  TempDir dir;
  for (std::string_view bytes : {std::string_view(""), std::string_view("\xEF\xBB\xBF"),
                                 std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF"),
                                 std::string_view("\xFF"), std::string_view("\r\r\n\n\r")}) {
    TJGdata d;
    d.OpenTempFile(dir.Write(bytes));
    EXPECT_EQ(d.EntN, 0);
    EXPECT_EQ(d.IPointN, 0);
    ExpectConsistent(d);
  }
}

TEST(ReaderBadInput, NulBytesAndInvalidUtf8) {
  TempDir dir;
  std::string bytes("\xEF\xBB\xBFhk\0 5\n", 9);
  bytes += "ch 1 2 3 4 \xFF\xFE\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80\xE3\x81\n";
  bytes += std::string("\0\0\0\n", 4);
  bytes += "hzs 2 3\n";
  bytes += "\xE3";  // truncated sequence at the end of the file
  TJGdata d;
  d.OpenTempFile(dir.Write(bytes));
  EXPECT_TRUE(d.MojiCode);
  EXPECT_EQ(d.Jikukaku, 0.0);  // "hk\0" is not "hk"
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_FALSE(d.EntText[0].st.empty());
  EXPECT_EQ(d.ZumenXsize, 2.0);  // lines after the bad ones still count
  ExpectConsistent(d);
}

TEST(ReaderBadInput, OddLengthAndLoneSurrogatesInUtf16) {
  TempDir dir;
  for (bool le : {true, false}) {
    std::string bytes = le ? "\xFF\xFE" : "\xFE\xFF";
    bytes += Utf16(u"ch 1 2 3 4 a\xD800z\r\n", le);         // lone high surrogate
    bytes += Utf16(u"cv 1 2 3 4 \xDC00\xDC00\r\n", le);     // lone low surrogates
    bytes += Utf16(u"ck 1 2 3 4 \U0001F600\r\n", le);        // a proper pair
    bytes += Utf16(u"hzs 7 8\r\nct 1 2 3 4 \xD83D", le);     // high surrogate at the end
    bytes += "\x41";                                          // odd trailing byte
    TJGdata d;
    d.OpenTempFile(dir.Write(bytes));
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.ZumenXsize, 7.0) << le;
    EXPECT_EQ(d.ZumenYsize, 8.0) << le;
    ASSERT_GE(d.EntTextN, 3) << le;
    EXPECT_EQ(d.EntText[2].st, u"\U0001F600") << le;
    ExpectConsistent(d);
  }
}

TEST(ReaderBadInput, HugeLinesAndManyTokens) {
  TempDir dir;
  std::string bytes = "\xEF\xBB\xBF";
  bytes += "ch 1 2 3 4 " + std::string(4 << 20, 'x') + "\n";  // one 4 MB token
  std::string many = "hrgb";
  for (int k = 0; k < 200000; ++k) many += " 1";  // 200000 tokens
  bytes += many + "\n";
  std::string blanks(3 << 20, ' ');  // a line of blanks only
  bytes += blanks + "\n";
  std::string quoted = "BL 1 2 \"";
  for (int k = 0; k < 100000; ++k) quoted += "a b ";
  bytes += quoted + "\n";
  bytes += "hk 3\n";
  TJGdata d;
  d.OpenTempFile(dir.Write(bytes));
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_EQ(d.EntText[0].st.size(), static_cast<size_t>(4 << 20));
  EXPECT_EQ(d.RGB[0], 1);
  EXPECT_EQ(d.RGB[355], 1);
  ASSERT_EQ(d.EntBlkN, 1);
  EXPECT_EQ(d.EntBlk[0].nam.size(), 400000u);
  EXPECT_EQ(d.Jikukaku, 3.0);
  ExpectConsistent(d);
}

TEST(ReaderBadInput, NumbersOutsideTheirRange) {
  TJGdata d;
  u16string digits(400, u'9');
  d.ReadTempLine(u"hk 1e400");
  EXPECT_EQ(d.Jikukaku, 0.0);
  d.ReadTempLine(u"hk -1e99999999999999999999999");
  EXPECT_EQ(d.Jikukaku, 0.0);
  d.ReadTempLine(u"hk " + digits);
  EXPECT_EQ(d.Jikukaku, 0.0);
  d.ReadTempLine(u"hk 1e-400");
  EXPECT_EQ(d.Jikukaku, 0.0);
  d.ReadTempLine(u"lc99999999999");
  EXPECT_EQ(d.CurCol, 0);
  d.ReadTempLine(u"hp" + digits + u" 1 2");
  d.ReadTempLine(u"hhp" + digits);
  EXPECT_EQ(d.IPointN, 0);
  EXPECT_EQ(d.w_IPNo, 0);
  d.ReadTempLine(u"1e308 -1e308 1e308 -1e308");
  d.ReadTempLine(u"sl 1e308 1e308 -1e308 -1e308 1e308 -1e308 -1e308 1e308");
  ASSERT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntLine[0].x1, 1e308);
  EXPECT_EQ(d.EntSld4N, 1);  // corners this far apart never coincide
}

}  // namespace
