// Drawing mode: the indicated points it takes, the commands it writes for
// the rows of a table, and the whole exchange through the host's file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/DrawingMode.h"
#include "app/Settings.h"
#include "app_test_util.h"

namespace {

using namespace app_test;

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// Indicated points 1, 2, ... (a point given as NaN is left unset).
void SetPoints(TJGdata& jg, const std::vector<TCrossPoint>& pts) {
  for (size_t i = 0; i < pts.size(); ++i) {
    TJgIndPoint& p = jg.IPoints[i + 1];
    p.flg = !std::isnan(pts[i].x);
    p.x = pts[i].x;
    p.y = pts[i].y;
  }
}

TEST(IndicatedPoints, RunFromPointOneToTheFirstGapOrTheLimit) {
  const std::vector<TCrossPoint> five{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}};
  std::vector<TCrossPoint> all(99);
  for (size_t i = 0; i < all.size(); ++i) all[i] = {double(i), -double(i)};
  const struct {
    const char* what;
    std::vector<TCrossPoint> set;
    int max;
    size_t count;
  } cases[] = {
      {"base line of five points", five, 2, 2},
      {"polyline of five points", five, 99, 5},
      {"gap after point 2", {{0, 0}, {100, 0}, {kGap, kGap}, {0, 100}}, 99, 2},
      {"point 1 missing", {{kGap, kGap}, {100, 0}}, 99, 0},
      {"all 99", all, 99, 99},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    SetPoints(jg, c.set);
    const auto got = IndicatedPoints(jg, c.max);
    ASSERT_EQ(got.size(), c.count) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.set[i].x) << c.what;
      EXPECT_EQ(got[i].y, c.set[i].y) << c.what;
    }
  }
}

// A table and an exchange object ready for commands.
struct Draw {
  TJGdata jg;
  TLineTable table;

  Draw() { jg.S_Init(); }
  TLineRow& Row(int j, double dist, double rad) {
    TLineRow& r = table.Rows[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = dist;
    r.Rad = rad;
    return r;
  }
  std::vector<std::string> Run(const std::vector<TCrossPoint>& points) {
    WriteMultiLine(jg, table, points, PaperScale(jg));
    return Commands(jg);
  }
};

TEST(WriteMultiLine, WorkedExampleKeepsTheResidueOfTheCosineInScientificNotation) {
  Draw d;
  d.Row(1, 10, 5);
  const auto out = d.Run({{0, 0}, {100, 0}, {100, 100}});
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], "lc1");
  EXPECT_EQ(out[1], "lt1");
  // cos of a quarter turn is not exactly 0: the start's x is a tiny value.
  EXPECT_EQ(out[2].substr(out[2].find(' ')), " 10 85 10");
  EXPECT_NE(out[2].find("E-"), std::string::npos) << out[2];
  EXPECT_EQ(out[3], "ci 85 15 5 270 0 1 0");
  EXPECT_EQ(out[4], "90 15 90 100");
}

TEST(WriteMultiLine, NoRowSwitchedOnWritesNothing) {
  Draw d;
  d.table.Rows[2].Dist = 10;  // set up but off
  EXPECT_TRUE(d.Run({{0, 0}, {100, 0}, {100, 100}}).empty());
}

TEST(WriteMultiLine, EachRowHasItsAttributesThenItsGeometry) {
  Draw d;
  d.jg.WidF = true;
  d.jg.CurWid = 7;
  TLineRow& r1 = d.Row(1, 10, 0);
  r1.ColIdx = 2;
  r1.LtpIdx = 10;
  r1.LineWid = 50;
  TLineRow& r3 = d.Row(3, -20, 0);
  r3.ColIdx = 26;  // SXF 17
  r3.LtpIdx = 19;  // SXF 1
  r3.LineWid = -1;
  ExpectCommands(d.Run({{0, 0}, {100, 0}}), {"lc2", "lt11", "lw50", "0 10 100 10", "lc117",
                                             "lt31", "lw7", "0 -20 100 -20"});
}

TEST(WriteMultiLine, FewerThanTwoPointsStillWriteEachRowsAttributes) {
  for (const std::vector<TCrossPoint>& points : {std::vector<TCrossPoint>{}, {{5, 5}}}) {
    Draw d;
    d.jg.WidF = true;  // the host passed a width: widths are written
    d.Row(1, 10, 5).ColIdx = 3;
    TLineRow& r2 = d.Row(2, 20, 5);
    r2.LtpIdx = 2;
    r2.LineWid = 40;
    ExpectCommands(d.Run(points), {"lc3", "lt1", "lw0", "lc1", "lt2", "lw40"});
  }
}

TEST(WriteMultiLine, PaperSizeRowsAreScaledByTheCurrentLayerGroup) {
  Draw d;
  d.jg.CurLGrp = 3;
  d.jg.LGrpScale[3] = 50;
  d.jg.LGrpScale[0] = 2;
  d.Row(1, 2, 1).PaperF = true;
  d.Row(2, 2, 1);  // drawing units: not scaled
  ExpectCommands(d.Run({{0, 0}, {1000, 0}, {1000, 1000}}),
                 {"lc1", "lt1", "0 100 850 100", "ci 850 150 50 270 0 1 0", "900 150 900 1000",
                  "0 2 997 2", "ci 997 3 1 270 0 1 0", "998 3 998 1000"});
}

// Rows as a damaged settings file can hold them reach drawing unchecked;
// what goes to the host must still be defined and readable.
TEST(WriteMultiLine, ListPositionsNearTwoToThe31WrapRoundWithoutOverflowing) {
  Draw d;
  d.table.Rows[1] = {true, 10, 0, false, INT32_MAX, INT32_MAX, -1};
  ExpectCommands(d.Run({{0, 0}, {100, 0}, {100, 100}}),
                 {"lc-2147483558", "lt-2147483637", "0 10 90 10", "90 10 90 100"});
}

TEST(WriteMultiLine, OffsetsThatOverflowWriteNoInfinityOrNaN) {
  const struct {
    const char* what;
    TLineRow row;
  } cases[] = {
      {"distance and radius 1e308", {true, 1e308, 1e308, false, 0, 0, -1}},
      {"distance -1e308, radius 1e308", {true, -1e308, 1e308, false, 0, 0, -1}},
      {"1e308 paper millimetres at scale 10", {true, 1e308, 1e307, true, 0, 0, -1}},
  };
  for (const auto& c : cases) {
    Draw d;
    d.jg.LGrpScale[0] = 10;
    d.table.Rows[1] = c.row;
    // The bundled example's polyline: a sharp turn and a short segment.
    const auto out = d.Run({{0, 0}, {200, 0}, {200, 120}, {80, 40}, {84, 30}, {20, 100}});
    ASSERT_GE(out.size(), 2u) << c.what;
    EXPECT_EQ(out[0], "lc1") << c.what;
    EXPECT_EQ(out[1], "lt1") << c.what;
    for (size_t i = 2; i < out.size(); ++i) {
      const auto tokens = Tokens(out[i]);
      for (size_t k = tokens[0] == "ci" ? 1 : 0; k < tokens.size(); ++k) {
        double v = 0;
        EXPECT_TRUE(ParseNumber(tokens[k], v) && std::isfinite(v)) << c.what << ": " << out[i];
      }
    }
  }
}

TEST(PaperScale, IsOneWhenTheCurrentLayerGroupIsNoneOfTheSixteen) {
  TJGdata jg;
  jg.LGrpScale.fill(20);
  for (const auto& [group, scale] : {std::pair{0, 20.0}, {15, 20.0}, {16, 1.0}, {-1, 1.0}}) {
    jg.CurLGrp = group;
    EXPECT_EQ(PaperScale(jg), scale) << group;
  }
}

// ---- the whole exchange ----------------------------------------------------

TEST(RunDrawingMode, EmptyTableAnswersWithTheLayerCommandsOnly) {
  for (RunMode mode : {RunMode::BaseLine, RunMode::Polyline}) {
    ProgramFolder f;
    WriteBytes(f.Temp(), CrLf({"lg2", "ly3", "hp1 0 0", "hp2 100 0"}));
    EXPECT_TRUE(RunDrawingMode(f.files, mode));
    EXPECT_EQ(ReadBytes(f.Temp()), CrLf({"lg2", "ly3"}));
    EXPECT_EQ(f.dir.Entries(), std::set<std::string>{"JWC_TEMP.TXT"});  // no settings written
  }
}

TEST(RunDrawingMode, WithoutAHostFileWritesTheLayerCommandsAndEachRowsAttributes) {
  ProgramFolder f;
  Settings s;
  s.TableInUse = 4;
  s.Tables[4].Rows[2].Use = true;
  s.Tables[4].Rows[2].ColIdx = 3;
  s.Tables[1].Rows[1].Use = true;  // not the table in use
  ASSERT_TRUE(SaveSettings(f.files.settings, s));
  const std::string settings = ReadBytes(f.Dat());

  EXPECT_TRUE(RunDrawingMode(f.files, RunMode::Polyline));
  EXPECT_EQ(ReadBytes(f.Temp()), CrLf({"lg0", "ly0", "lc3", "lt1"}));  // no host encoding: ANSI
  EXPECT_EQ(ReadBytes(f.Dat()), settings);  // drawing mode only reads the settings
}

TEST(RunDrawingMode, AnswersInTheHostsEncoding) {
  ProgramFolder f;
  WriteBytes(f.Temp(), "\xEF\xBB\xBF" + CrLf({"lgA", "ly1"}));
  EXPECT_TRUE(RunDrawingMode(f.files, RunMode::BaseLine));
  EXPECT_EQ(ReadBytes(f.Temp()), "\xEF\xBB\xBF" + CrLf({"lgA", "ly1"}));
}

}  // namespace
