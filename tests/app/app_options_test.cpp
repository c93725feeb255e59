// Table options as drawing mode writes them (the caps and the fill in the
// command file, after and before the rows), and the options' block in the
// settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DrawingMode.h"
#include "app/Settings.h"
#include "app_test_util.h"
#include "tests/multiline/table_fixtures.h"

namespace {

using namespace app_test;
using namespace multiline_test;

std::vector<std::string> Write(const TLineTable& table, const Points& points) {
  TJGdata jg;
  jg.S_Init();
  WriteMultiLine(jg, table, points, 1.0);
  return Commands(jg);
}

// ------------------------------------------------------------------ caps

// With caps the commands are those without them followed by the caps'.
TEST(EndCaps, FiguresAndOptionsGiveTheseCapCommandsAfterTheRows) {
  const std::vector<RowSpec> pair{{1, 10, 0, 2}, {2, -10, 0, 3}};
  const std::vector<RowSpec> corner{{1, 10, 5, 2}, {2, -10, 0, 3}};
  const std::vector<RowSpec> oneSide{{4, 5, 2, 2}, {7, 20, 0, 3}, {9, 12, 0, 4}};
  const struct {
    const char* what;
    Points points;
    std::vector<RowSpec> rows;
    TTableOptions options;
    std::vector<std::string> extra;
  } cases[] = {
      {"straight, lines at both ends", kStraight, pair, Caps(CapStyle::Line),
       {"lc2", "0 10 0 -10", "100 10 100 -10"}},
      {"straight, arcs bulge beyond both ends", kStraight, pair, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 100 0 10 270 90 1 0"}},
      {"straight, start only", kStraight, pair, Caps(CapStyle::Line, CapEnds::Start),
       {"lc2", "0 10 0 -10"}},
      {"straight, end only", kStraight, pair, Caps(CapStyle::Arc, CapEnds::End),
       {"lc2", "ci 100 0 10 270 90 1 0"}},
      {"cap row 2: its colour is already in force", kStraight, pair,
       Caps(CapStyle::Line, CapEnds::Both, 2), {"0 10 0 -10", "100 10 100 -10"}},
      {"cap row off: the first switched-on row's style", kStraight, pair,
       Caps(CapStyle::Line, CapEnds::Both, 5), {"lc2", "0 10 0 -10", "100 10 100 -10"}},
      {"right angle, lines", kRightAngle, corner, Caps(CapStyle::Line),
       {"lc2", "0 10 0 -10", "90 100 110 100"}},
      {"right angle, arcs", kRightAngle, corner, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 100 100 10 0 180 1 0"}},
      {"right turn, arcs", {{0, 0}, {100, 0}, {100, -100}}, pair, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 100 -100 10 180 0 1 0"}},
      {"acute corner, lines", kAcute, pair, Caps(CapStyle::Line),
       {"lc2", "0 10 0 -10", "15.5278640450004 31.0557280900008 24.4721359549996 48.9442719099992"}},
      {"acute corner, arcs", kAcute, pair, Caps(CapStyle::Arc),
       {"lc2", "ci 0 0 10 90 270 1 0", "ci 20 40 10 63.434948822922 243.434948822922 1 0"}},
      {"rows on one side: the outermost two", kStraight, oneSide, Caps(CapStyle::Line),
       {"lc2", "0 20 0 5", "100 20 100 5"}},
      {"closed square: no ends", kSquare, corner, Caps(CapStyle::Line), {}},
      {"one row only", kStraight, {{3, 10, 0, 2}}, Caps(CapStyle::Arc), {}},
      {"two rows at one distance", kStraight, {{1, 10, 0, 2}, {2, 10, 0, 3}},
       Caps(CapStyle::Line), {}},
      {"fewer than two points", {{5, 5}}, pair, Caps(CapStyle::Line), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> plain = Write(Table(c.rows, {}), c.points);
    const std::vector<std::string> capped = Write(Table(c.rows, c.options), c.points);
    ASSERT_GE(capped.size(), plain.size());
    EXPECT_EQ(std::vector<std::string>(capped.begin(),
                                       capped.begin() + static_cast<ptrdiff_t>(plain.size())),
              plain);
    ExpectCommands(std::vector<std::string>(
                       capped.begin() + static_cast<ptrdiff_t>(plain.size()), capped.end()),
                   c.extra);
  }
}

TEST(EndCaps, ACapTakesLineTypeAndWidthOfItsRow) {
  TLineTable t = Table({{1, 10, 0, 2}, {2, -10, 0, 3}}, Caps(CapStyle::Line, CapEnds::End, 1));
  t.Rows[1].LtpIdx = 4;
  t.Rows[1].LineWid = 30;
  t.Rows[2].LtpIdx = 2;
  t.Rows[2].LineWid = 20;
  TJGdata jg;
  jg.WidF = true;
  jg.S_Init();
  WriteMultiLine(jg, t, kStraight, 1.0);
  ExpectCommands(Commands(jg), {"lc2", "lt4", "lw30", "0 10 100 10", "lc3", "lt2", "lw20",
                                "0 -10 100 -10", "lc2", "lt4", "lw30", "100 10 100 -10"});
}

TEST(EndCaps, PaperMillimetreRowsAreCappedWhereTheyAreDrawn) {
  TLineTable t = Table({{1, 2, 0, 2}, {2, -1, 0, 3}}, Caps(CapStyle::Line, CapEnds::Start));
  t.Rows[1].PaperF = true;  // 2 paper mm at 1:50 is 100
  TJGdata jg;
  jg.S_Init();
  WriteMultiLine(jg, t, kStraight, 50.0);
  const auto out = Commands(jg);
  ASSERT_FALSE(out.empty());
  ExpectCommands({out.back()}, {"0 100 0 -1"});
}

// ----------------------------------------------------------------- fills

TEST(BandFill, IsWrittenFirstInItsColourAsOneSolidPerStraightPiece) {
  const std::vector<std::string> out =
      Write(Table({{1, 10, 0, 2}, {2, -10, 0, 3}}, Fill(1, 2, 5)), kStraight);
  ExpectCommands(out, {"lc5", "sl 0 -10 100 -10 100 10 0 10", "lc2", "lt1", "0 10 100 10",
                       "lc3", "0 -10 100 -10"});
}


// Offsets beyond the range of a double: the host gets no INF or NAN from
// the caps or the fill.
TEST(TableOptions, OffsetsThatOverflowWriteNoInfinityOrNaN) {
  TTableOptions o = Fill(1, 2, 3);
  o.Cap = CapStyle::Arc;
  for (double d : {1e308, 1e200}) {
    const std::vector<std::string> out =
        Write(Table({{1, d, 0, 2}, {2, -d, 5, 3}, {3, d / 3, 0, 4}}, o), kRightAngle);
    for (const std::string& line : out) {
      EXPECT_EQ(line.find("INF"), std::string::npos) << line;
      EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
    }
  }
}

// The bundled wall: its settings file carries the options, and drawing
// mode answers with the fill first, then the rows, then the caps.
TEST(TableOptions, DrawingModeAnswersTheWallWithFillRowsAndCaps) {
  ProgramFolder d;
  fs::copy(fs::path(VEMORA_SOURCE_DIR) / "examples" / "wall", d.dir.path());
  ASSERT_TRUE(RunDrawingMode(d.files, RunMode::Polyline));
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile(d.Temp().u16string(), lines), platform::ReadOutcome::Read);
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(U8(l));
  ASSERT_GT(out.size(), 10u);
  EXPECT_EQ(out[0], "lg1");
  EXPECT_EQ(out[1], "ly4");
  EXPECT_EQ(out[2], "lc115");  // S/明灰色
  size_t k = 3;
  while (k < out.size() && out[k].rfind("sl ", 0) == 0) ++k;
  EXPECT_GT(k, 10u) << "the fill's solids";
  EXPECT_EQ(out[k], "lc1");  // row 1
  for (size_t m = k; m < out.size(); ++m) EXPECT_NE(out[m].rfind("sl ", 0), 0u) << m;
  // The caps, in row 1's style, close both ends across rows 1 and 2.
  ASSERT_GE(out.size(), k + 5);
  const std::vector<std::string> tail(out.end() - 5, out.end());
  ExpectCommands(tail, {"lc1", "lt1", "lw35", "0 10 0 -10",
                        "308.682431421245 24.9613893835683 291.317568578755 15.0386106164317"});
}

// --------------------------------------------------------- settings file

std::string FileWithBlock(const std::vector<std::string>& block) {
  Settings s;
  std::vector<std::u16string> lines = SettingsLines(s);
  lines.resize(kSettingsLineCount);
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(U8(l));
  out.insert(out.end(), block.begin(), block.end());
  return "\xEF\xBB\xBF" + CrLf(out);
}

TEST(TableOptionsFile, TheBlockIsReadLeniently) {
  const TTableOptions def;
  const auto opt = [](int cap, int ends, int capRow, int a, int b, int col, bool clean = false) {
    TTableOptions o;
    o.Cap = static_cast<CapStyle>(cap);
    o.Ends = static_cast<CapEnds>(ends);
    o.CapRow = capRow;
    o.FillRowA = a;
    o.FillRowB = b;
    o.FillColIdx = col;
    o.CleanRows = clean;
    return o;
  };
  const std::string header = "vemora-table-options 1";
  const struct {
    const char* what;
    std::vector<std::string> block;
    TTableOptions table1, table2;
  } cases[] = {
      {"no block", {}, def, def},
      {"the block", {header, "2 1 3 4 5 26", "1 2 0 10 1 265"}, opt(2, 1, 3, 4, 5, 26),
       opt(1, 2, 0, 10, 1, 265)},
      {"another version", {"vemora-table-options 2", "2 1 3 4 5 26"}, def, def},
      {"another name", {"vemora-options 1", "2 1 3 4 5 26"}, def, def},
      {"header garbled", {"vemora-table-options", "2 1 3 4 5 26"}, def, def},
      {"short lines", {header, "2 1", ""}, opt(2, 1, 0, 0, 0, 0), def},
      {"values that do not convert", {header, "x 1 3.5 4 five 26", "1 2 0 10 1 265 extra"},
       opt(0, 1, 0, 4, 0, 26), opt(1, 2, 0, 10, 1, 265)},
      {"out of range", {header, "3 -1 11 -2 99 266", "2 2 10 10 10 -1"}, def,
       opt(2, 2, 10, 10, 10, 0)},
      {"extra blanks", {header, " 2  1 3 4 5 26 "}, opt(2, 1, 3, 4, 5, 26), def},
      // The clean field, seventh: a line of six (an older copy's) reads as off.
      {"clean rows", {header, "0 0 0 0 0 0 1", "2 1 3 4 5 26 1"}, opt(0, 0, 0, 0, 0, 0, true),
       opt(2, 1, 3, 4, 5, 26, true)},
      {"clean out of range", {header, "0 0 0 0 0 0 2", "2 1 3 4 5 26 x"}, def,
       opt(2, 1, 3, 4, 5, 26)},
      {"block cut short", {header}, def, def},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder d;
    WriteBytes(d.Dat(), FileWithBlock(c.block));
    const Settings s = LoadSettings(d.files.settings);
    for (const auto& [table, want] : {std::pair{1, c.table1}, std::pair{2, c.table2}}) {
      const TTableOptions& got = s.Tables[static_cast<size_t>(table)].Options;
      EXPECT_EQ(got.Cap, want.Cap) << table;
      EXPECT_EQ(got.Ends, want.Ends) << table;
      EXPECT_EQ(got.CapRow, want.CapRow) << table;
      EXPECT_EQ(got.FillRowA, want.FillRowA) << table;
      EXPECT_EQ(got.FillRowB, want.FillRowB) << table;
      EXPECT_EQ(got.FillColIdx, want.FillColIdx) << table;
      EXPECT_EQ(got.CleanRows, want.CleanRows) << table;
    }
    EXPECT_EQ(s.Tables[20].Options.Cap, CapStyle::None);
  }
}

TEST(TableOptionsFile, AnOldFileLoadsUnchangedAndIsWrittenWithTheBlock) {
  ProgramFolder d;
  const std::string old = FileWithBlock({});
  WriteBytes(d.Dat(), old);
  Settings s = LoadSettings(d.files.settings);
  s.Tables[20].Options = {CapStyle::Arc, CapEnds::End, 7, 2, 9, 117};
  ASSERT_TRUE(SaveSettings(d.files.settings, s));
  std::string expected = old;
  expected += "vemora-table-options 1\r\n";
  for (int t = 1; t <= 19; ++t) expected += "0 0 0 0 0 0 0\r\n";
  expected += "2 2 7 2 9 117 0\r\n";
  EXPECT_EQ(ReadBytes(d.Dat()), expected);
  const Settings back = LoadSettings(d.files.settings);
  EXPECT_EQ(back.Tables[20].Options.FillColIdx, 117);
  EXPECT_EQ(back.Tables[20].Options.Cap, CapStyle::Arc);
}

}  // namespace