// The preset tables' settings file: layout, lenient reading, and writing
// that never loses the previous settings.
#include <gtest/gtest.h>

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
  return "\xEF\xBB\xBF" + CrLf(lines);
}

// Fills every field of every table with a value of its own.
void FillTables(TForm1& f) {
  f.Fmx = -30;
  f.Fmy = 1200;
  f.LinN = 17;
  for (int t = 1; t <= 20; ++t) {
    TLineTable& tbl = f.LinTbl[t];
    tbl.Comment = u"表 " + IntToText(t) + u" \u3000comment";
    for (int i = 1; i <= 10; ++i) {
      TLineRow& r = tbl.pa[i];
      r.Use = (t + i) % 2 == 0;
      r.Dist = -12.5 * t + i / 7.0;  // fractions need all 15 digits
      r.Rad = 1e-5 * i + t;
      r.PaperF = (t * i) % 3 == 0;
      r.ColIdx = (t * 13 + i) % 266;
      r.LtpIdx = (t * 7 + i) % 51;
      r.LineWid = t * 1000 + i;
    }
  }
}

void ExpectSameTables(const TForm1& a, const TForm1& b) {
  EXPECT_EQ(a.Fmx, b.Fmx);
  EXPECT_EQ(a.Fmy, b.Fmy);
  EXPECT_EQ(a.LinN, b.LinN);
  for (int t = 1; t <= 20; ++t) {
    EXPECT_EQ(a.LinTbl[t].Comment, b.LinTbl[t].Comment) << t;
    for (int i = 1; i <= 10; ++i) {
      const TLineRow& x = a.LinTbl[t].pa[i];
      const TLineRow& y = b.LinTbl[t].pa[i];
      EXPECT_EQ(x.Use, y.Use);
      EXPECT_EQ(FloatToText(x.Dist), FloatToText(y.Dist));
      EXPECT_NEAR(x.Dist, y.Dist, 1e-12);
      EXPECT_NEAR(x.Rad, y.Rad, 1e-12);
      EXPECT_EQ(x.PaperF, y.PaperF);
      EXPECT_EQ(x.ColIdx, y.ColIdx);
      EXPECT_EQ(x.LtpIdx, y.LtpIdx);
      EXPECT_EQ(x.LineWid, y.LineWid);
    }
  }
}

// A form that has read the settings file of its folder.
struct Settings : FormInFolder {
  TForm1& Open() {
    Make();
    form->DatFile = Dat().u16string();
    form->OpenDatFile();
    return *form;
  }
};

TEST(SettingsFile, DefaultsAreWrittenAsTheFullLayout) {
  Settings s;
  TForm1& f = s.Open();  // no file: defaults
  ASSERT_TRUE(f.SaveDatFile());
  EXPECT_EQ(ReadBytes(s.Dat()), DefaultFileBytes());
}

TEST(SettingsFile, EveryValueSurvivesWritingAndReading) {
  Settings a;
  TForm1& f = a.Open();
  FillTables(f);
  ASSERT_TRUE(f.SaveDatFile());
  const std::string bytes = ReadBytes(a.Dat());
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");

  Settings b;
  WriteBytes(b.Dat(), bytes);
  ExpectSameTables(f, b.Open());

  // Field by field within a block: table 2 starts at line 75.
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile(a.Dat().u16string(), lines), platform::ReadOutcome::Read);
  ASSERT_EQ(lines.size(), 1423u);
  EXPECT_EQ(lines[74], f.LinTbl[2].Comment);
  EXPECT_EQ(lines[74 + 1 + 2], BoolToText(f.LinTbl[2].pa[3].Use));
  EXPECT_EQ(lines[74 + 11 + 2], FloatToText(f.LinTbl[2].pa[3].Dist));
  EXPECT_EQ(lines[74 + 61 + 9], IntToText(f.LinTbl[2].pa[10].LineWid));
  EXPECT_EQ(lines[1422], IntToText(f.LinTbl[20].pa[10].LineWid));
}

TEST(SettingsFile, AShortFileSetsWhatItHolds) {
  Settings s;
  std::filesystem::copy_file(DataFile("short.dat"), s.Dat());
  TForm1& f = s.Open();
  EXPECT_EQ(f.Fmx, 120);
  EXPECT_EQ(f.Fmy, 80);
  EXPECT_EQ(f.LinN, 7);
  ASSERT_TRUE(f.SaveDatFile());
  std::string expected = DefaultFileBytes();
  expected.replace(3, 9, "120\r\n80\r\n7");  // "50\r\n50\r\n1" -> the file's values
  EXPECT_EQ(ReadBytes(s.Dat()), expected);
}

TEST(SettingsFile, LinesAfterTheLayoutHaveNoEffect) {
  Settings a;
  TForm1& f = a.Open();
  FillTables(f);
  ASSERT_TRUE(f.SaveDatFile());
  std::string bytes = ReadBytes(a.Dat());
  for (int i = 1424; i <= 1500; ++i) bytes += (i % 2 ? "1\r\n" : "999\r\n");

  Settings b;
  WriteBytes(b.Dat(), bytes);
  ExpectSameTables(f, b.Open());
}

TEST(SettingsFile, TableInUseOutsideOneToTwentyIsOne) {
  const std::pair<const char*, int> cases[] = {
      {"0", 1}, {"21", 1}, {"-3", 1}, {"word", 1}, {"", 1}, {"20", 20}, {" 7", 7}, {"$A", 10}};
  for (const auto& [text, linN] : cases) {
    Settings s;
    WriteBytes(s.Dat(), std::string("1\r\n2\r\n") + text + "\r\n");
    EXPECT_EQ(s.Open().LinN, linN) << '"' << text << '"';
  }
}

TEST(SettingsFile, GarbledFilesReadLeniently) {
  Settings s;
  // Invalid UTF-8, control characters, words where numbers belong and
  // values out of range; every line maps to its field.
  std::string bytes = "\xEF\xBB\xBF" "12x\r\n\xFF\xFE\r\n5\r\n\x01\x02 text\r\n";
  bytes += "yes\r\nTRUE\r\n";       // Use of rows 1, 2
  for (int i = 3; i <= 10; ++i) bytes += "\r\n";
  bytes += "1e999\r\n-12.5\r\n";    // Dist of rows 1, 2
  WriteBytes(s.Dat(), bytes);
  TForm1& f = s.Open();
  EXPECT_EQ(f.Fmx, 0);
  EXPECT_EQ(f.Fmy, 0);
  EXPECT_EQ(f.LinN, 5);
  EXPECT_EQ(f.LinTbl[1].Comment, u"\x01\x02 text");
  EXPECT_FALSE(f.LinTbl[1].pa[1].Use);
  EXPECT_TRUE(f.LinTbl[1].pa[2].Use);
  EXPECT_EQ(f.LinTbl[1].pa[1].Dist, 0.0);
  EXPECT_EQ(f.LinTbl[1].pa[2].Dist, -12.5);
  EXPECT_EQ(f.LinTbl[1].pa[3].LineWid, -1);  // beyond the file: default
}

TEST(SettingsFile, Utf16FileIsRead) {
  Settings s;
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("77\r\n88\r\n4\r\n")) bytes += std::string{c, '\0'};
  WriteBytes(s.Dat(), bytes);
  TForm1& f = s.Open();
  EXPECT_EQ(f.Fmx, 77);
  EXPECT_EQ(f.Fmy, 88);
  EXPECT_EQ(f.LinN, 4);
}

// ---- a failed write keeps the previous settings --------------------------

TEST(SettingsFile, WriteFailingPartWayKeepsThePreviousFile) {
  Settings s;
  Settings old;
  FillTables(old.Open());
  ASSERT_TRUE(old.form->SaveDatFile());
  const std::string previous = ReadBytes(old.Dat());
  WriteBytes(s.Dat(), previous);

  TForm1& f = s.Open();
  f.Fmx = 1;  // something new to write
  // The new file may not grow beyond 1000 bytes: the write fails part-way.
  const int r = test_process::RunChildWithFileSizeLimit(1000, [&] { return f.SaveDatFile() ? 1 : 0; });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(ReadBytes(s.Dat()), previous);
  EXPECT_EQ(s.dir.Entries(), std::set<std::string>{"vemora.dat"});  // nothing left behind
}

TEST(SettingsFile, ReplacementThatCannotHappenKeepsWhatStandsThere) {
  Settings s;
  // A folder stands where the settings file goes; renaming over it fails.
  std::filesystem::create_directory(s.Dat());
  WriteBytes(s.Dat() / "keep.txt", "kept\r\n");
  TForm1& f = s.Open();
  EXPECT_EQ(f.LinN, 1);  // not a file: defaults
  EXPECT_FALSE(f.SaveDatFile());
  ASSERT_TRUE(std::filesystem::is_directory(s.Dat()));
  EXPECT_EQ(ReadBytes(s.Dat() / "keep.txt"), "kept\r\n");
  EXPECT_EQ(s.dir.Entries(), std::set<std::string>{"vemora.dat"});
}

TEST(SettingsFile, ASuccessfulWriteAfterAFailedOneStillWorks) {
  Settings s;
  WriteBytes(s.Dat(), "9\r\n9\r\n9\r\n");
  TForm1& f = s.Open();
  EXPECT_EQ(test_process::RunChildWithFileSizeLimit(100, [&] { return f.SaveDatFile() ? 1 : 0; }), 0);
  EXPECT_EQ(ReadBytes(s.Dat()), "9\r\n9\r\n9\r\n");
  f.LinN = 1;
  f.Fmx = f.Fmy = 50;
  ASSERT_TRUE(f.SaveDatFile());
  EXPECT_EQ(ReadBytes(s.Dat()), DefaultFileBytes());
}

}  // namespace
