// The preset tables' settings file: layout, lenient reading, and writing
// that never loses the previous settings.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app_test_util.h"
#include "tests/common/ChildProcess.h"
#include "util/Convert.h"

namespace {

using namespace app_test;

// The file as the defaults write it.
std::string DefaultFileBytes() {
  std::vector<std::string> lines{"50", "50", "1"};
  for (int t = 0; t < 20; ++t) {
    lines.push_back("");
    lines.insert(lines.end(), 60, "0");
    lines.insert(lines.end(), 10, "-1");
  }
  lines.push_back("vemora-table-options 1");
  lines.insert(lines.end(), 20, "0 0 0 0 0 0 0");
  return "\xEF\xBB\xBF" + CrLf(lines);
}

// Fills every field of every table with a value of its own.
Settings Filled() {
  Settings f;
  f.WindowLeft = -30;
  f.WindowTop = 1200;
  f.TableInUse = 17;
  for (int t = 1; t <= 20; ++t) {
    TLineTable& tbl = f.Tables[t];
    tbl.Comment = u"表 " + IntToText(t) + u" \u3000comment";
    for (int i = 1; i <= 10; ++i) {
      TLineRow& r = tbl.Rows[i];
      r.Use = (t + i) % 2 == 0;
      r.Dist = -12.5 * t + i / 7.0;  // fractions need all 15 digits
      r.Rad = 1e-5 * i + t;
      r.PaperF = (t * i) % 3 == 0;
      r.ColIdx = (t * 13 + i) % 266;
      r.LtpIdx = (t * 7 + i) % 51;
      r.LineWid = t * 1000 + i;
    }
    TTableOptions& o = tbl.Options;
    o.Cap = static_cast<CapStyle>(t % 3);
    o.Ends = static_cast<CapEnds>((t / 3) % 3);
    o.CapRow = t % 11;
    o.FillRowA = (t + 3) % 11;
    o.FillRowB = (t * 7) % 11;
    o.FillColIdx = t * 13;
    o.CleanRows = t % 2 == 1;
  }
  return f;
}

void ExpectSameSettings(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.WindowLeft, b.WindowLeft);
  EXPECT_EQ(a.WindowTop, b.WindowTop);
  EXPECT_EQ(a.TableInUse, b.TableInUse);
  for (int t = 1; t <= 20; ++t) {
    EXPECT_EQ(a.Tables[t].Comment, b.Tables[t].Comment) << t;
    for (int i = 1; i <= 10; ++i) {
      const TLineRow& x = a.Tables[t].Rows[i];
      const TLineRow& y = b.Tables[t].Rows[i];
      EXPECT_EQ(x.Use, y.Use);
      EXPECT_EQ(FloatToText(x.Dist), FloatToText(y.Dist));
      EXPECT_NEAR(x.Dist, y.Dist, 1e-12);
      EXPECT_NEAR(x.Rad, y.Rad, 1e-12);
      EXPECT_EQ(x.PaperF, y.PaperF);
      EXPECT_EQ(x.ColIdx, y.ColIdx);
      EXPECT_EQ(x.LtpIdx, y.LtpIdx);
      EXPECT_EQ(x.LineWid, y.LineWid);
    }
    const TTableOptions& p = a.Tables[t].Options;
    const TTableOptions& q = b.Tables[t].Options;
    EXPECT_EQ(p.Cap, q.Cap) << t;
    EXPECT_EQ(p.Ends, q.Ends) << t;
    EXPECT_EQ(p.CapRow, q.CapRow) << t;
    EXPECT_EQ(p.FillRowA, q.FillRowA) << t;
    EXPECT_EQ(p.FillRowB, q.FillRowB) << t;
    EXPECT_EQ(p.FillColIdx, q.FillColIdx) << t;
    EXPECT_EQ(p.CleanRows, q.CleanRows) << t;
  }
}

// A folder for the settings file.
struct Folder : ProgramFolder {
  Settings Load() const { return LoadSettings(files.settings); }
  bool Save(const Settings& s) const { return SaveSettings(files.settings, s); }
};

TEST(SettingsFile, DefaultsAreWrittenAsTheFullLayout) {
  Folder d;
  ASSERT_TRUE(d.Save(d.Load()));  // no file: defaults
  EXPECT_EQ(ReadBytes(d.Dat()), DefaultFileBytes());
}

TEST(SettingsFile, EveryValueSurvivesWritingAndReading) {
  Folder a;
  const Settings f = Filled();
  ASSERT_TRUE(a.Save(f));
  const std::string bytes = ReadBytes(a.Dat());
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");

  Folder b;
  WriteBytes(b.Dat(), bytes);
  ExpectSameSettings(f, b.Load());

  // Field by field within a block: table 2 starts at line 75.
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile(a.Dat().u16string(), lines), platform::ReadOutcome::Read);
  ASSERT_EQ(lines.size(), 1444u);
  EXPECT_EQ(lines, SettingsLines(f));
  EXPECT_EQ(lines[74], f.Tables[2].Comment);
  EXPECT_EQ(lines[74 + 1 + 2], BoolToText(f.Tables[2].Rows[3].Use));
  EXPECT_EQ(lines[74 + 11 + 2], FloatToText(f.Tables[2].Rows[3].Dist));
  EXPECT_EQ(lines[74 + 61 + 9], IntToText(f.Tables[2].Rows[10].LineWid));
  EXPECT_EQ(lines[1422], IntToText(f.Tables[20].Rows[10].LineWid));
  // The options block follows the tables.
  EXPECT_EQ(lines[1423], u"vemora-table-options 1");
  EXPECT_EQ(lines[1424 + 4], u"2 1 5 8 2 65 1");  // table 5
}

TEST(SettingsFile, AShortFileSetsWhatItHolds) {
  Folder d;
  std::filesystem::copy_file(DataFile("short.dat"), d.Dat());
  const Settings f = d.Load();
  EXPECT_EQ(f.WindowLeft, 120);
  EXPECT_EQ(f.WindowTop, 80);
  EXPECT_EQ(f.TableInUse, 7);
  ASSERT_TRUE(d.Save(f));
  std::string expected = DefaultFileBytes();
  expected.replace(3, 9, "120\r\n80\r\n7");  // "50\r\n50\r\n1" -> the file's values
  EXPECT_EQ(ReadBytes(d.Dat()), expected);
}

TEST(SettingsFile, LinesAfterTheLayoutHaveNoEffect) {
  Folder a;
  const Settings f = Filled();
  ASSERT_TRUE(a.Save(f));
  std::string bytes = ReadBytes(a.Dat());
  for (int i = 1445; i <= 1500; ++i) bytes += (i % 2 ? "1\r\n" : "999\r\n");

  Folder b;
  WriteBytes(b.Dat(), bytes);
  ExpectSameSettings(f, b.Load());
}

TEST(SettingsFile, TableInUseOutsideOneToTwentyIsOne) {
  const std::pair<const char*, int> cases[] = {
      {"0", 1}, {"21", 1}, {"-3", 1}, {"word", 1}, {"", 1}, {"20", 20}, {" 7", 7}, {"$A", 10}};
  for (const auto& [text, table] : cases) {
    Folder d;
    WriteBytes(d.Dat(), std::string("1\r\n2\r\n") + text + "\r\n");
    EXPECT_EQ(d.Load().TableInUse, table) << '"' << text << '"';
  }
}

TEST(SettingsFile, GarbledFilesReadLeniently) {
  Folder d;
  // Invalid UTF-8, control characters, words where numbers belong and
  // values out of range; every line maps to its field.
  std::string bytes = "\xEF\xBB\xBF" "12x\r\n\xFF\xFE\r\n5\r\n\x01\x02 text\r\n";
  bytes += "yes\r\nTRUE\r\n";       // Use of rows 1, 2
  for (int i = 3; i <= 10; ++i) bytes += "\r\n";
  bytes += "1e999\r\n-12.5\r\n";    // Dist of rows 1, 2
  WriteBytes(d.Dat(), bytes);
  const Settings f = d.Load();
  EXPECT_EQ(f.WindowLeft, 0);
  EXPECT_EQ(f.WindowTop, 0);
  EXPECT_EQ(f.TableInUse, 5);
  EXPECT_EQ(f.Tables[1].Comment, u"\x01\x02 text");
  EXPECT_FALSE(f.Tables[1].Rows[1].Use);
  EXPECT_TRUE(f.Tables[1].Rows[2].Use);
  EXPECT_EQ(f.Tables[1].Rows[1].Dist, 0.0);
  EXPECT_EQ(f.Tables[1].Rows[2].Dist, -12.5);
  EXPECT_EQ(f.Tables[1].Rows[3].LineWid, -1);  // beyond the file: default
}

TEST(SettingsFile, Utf16FileIsRead) {
  Folder d;
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("77\r\n88\r\n4\r\n")) bytes += std::string{c, '\0'};
  WriteBytes(d.Dat(), bytes);
  const Settings f = d.Load();
  EXPECT_EQ(f.WindowLeft, 77);
  EXPECT_EQ(f.WindowTop, 88);
  EXPECT_EQ(f.TableInUse, 4);
}

// ---- a failed write keeps the previous settings --------------------------

TEST(SettingsFile, WriteFailingPartWayKeepsThePreviousFile) {
  if (!test_process::CanLimitFileSize()) GTEST_SKIP() << test_process::kNoFileSizeLimit;

  Folder d;
  Settings f = Filled();
  ASSERT_TRUE(d.Save(f));
  const std::string previous = ReadBytes(d.Dat());

  f.WindowLeft = 1;  // something new to write
  // The new file may not grow beyond 1000 bytes: the write fails part-way.
  const int r = test_process::RunChildWithFileSizeLimit(1000, [&] { return d.Save(f) ? 1 : 0; });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ReadBytes(d.Dat()), previous);
  EXPECT_EQ(d.dir.Entries(), std::set<std::string>{"vemora.dat"});  // nothing left behind
}

TEST(SettingsFile, ReplacementThatCannotHappenKeepsWhatStandsThere) {
  Folder d;
  // A folder stands where the settings file goes; renaming over it fails.
  std::filesystem::create_directory(d.Dat());
  WriteBytes(d.Dat() / "keep.txt", "kept\r\n");
  const Settings f = d.Load();
  EXPECT_EQ(f.TableInUse, 1);  // not a file: defaults
  EXPECT_FALSE(d.Save(f));
  ASSERT_TRUE(std::filesystem::is_directory(d.Dat()));
  EXPECT_EQ(ReadBytes(d.Dat() / "keep.txt"), "kept\r\n");
  EXPECT_EQ(d.dir.Entries(), std::set<std::string>{"vemora.dat"});
}

TEST(SettingsFile, ASuccessfulWriteAfterAFailedOneStillWorks) {
  if (!test_process::CanLimitFileSize()) GTEST_SKIP() << test_process::kNoFileSizeLimit;

  Folder d;
  WriteBytes(d.Dat(), "9\r\n9\r\n9\r\n");
  Settings f = d.Load();
  EXPECT_EQ(test_process::RunChildWithFileSizeLimit(100, [&] { return d.Save(f) ? 1 : 0; }), 0);
  EXPECT_EQ(ReadBytes(d.Dat()), "9\r\n9\r\n9\r\n");
  f.TableInUse = 1;
  f.WindowLeft = f.WindowTop = 50;
  ASSERT_TRUE(d.Save(f));
  EXPECT_EQ(ReadBytes(d.Dat()), DefaultFileBytes());
}

}  // namespace
