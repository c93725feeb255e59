// The multi-line's commands: the points taken, each row's attributes before
// its geometry, and the scaling of rows in paper millimetres. The geometry
// itself: app_multiline_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "app_test_util.h"

namespace {

using namespace app_test;
using Pt = std::pair<double, double>;

struct Draw {
  TForm1 form{u"/nonexistent-folder/vemora", {}};

  Draw() {
    form.JG = std::make_unique<TJGdata>();
    form.JG->S_Init();
  }
  // Indicated points 1, 2, ... (a point given as NaN is left unset).
  void Points(const std::vector<Pt>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
      TJgIndPoint& p = form.JG->IPoints[i + 1];
      p.flg = !std::isnan(pts[i].first);
      p.x = pts[i].first;
      p.y = pts[i].second;
    }
  }
  TLineRow& Row(int j, double dist, double rad) {
    TLineRow& r = form.LinTbl[static_cast<size_t>(form.LinN)].pa[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = dist;
    r.Rad = rad;
    return r;
  }
  std::vector<std::string> Run(int maxSeg = 98) {
    form.DrawLines(maxSeg);
    return Commands(*form.JG);
  }
};

struct Case {
  const char* name;
  std::vector<Pt> points;
  double dist, rad;
  int maxSeg;
  std::vector<std::string> expected;  // after "lc1", "lt1"
};
// Test names show the case's name, not a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DrawLinesCases : public ::testing::TestWithParam<Case> {};

TEST_P(DrawLinesCases, EmitsTheseCommands) {
  const Case& c = GetParam();
  Draw d;
  d.Points(c.points);
  d.Row(1, c.dist, c.rad);
  std::vector<std::string> expected{"lc1", "lt1"};
  expected.insert(expected.end(), c.expected.begin(), c.expected.end());
  ExpectCommands(d.Run(c.maxSeg), expected);
}

const double kGap = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    Points, DrawLinesCases,
    ::testing::Values(
        // Run with 1: one segment only, whatever else is indicated.
        Case{"base_line_of_five_points", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}, 10, 5, 1,
             {"0 10 100 10"}},
        // Points 1, 2 and 4 set: the gap ends the polyline.
        Case{"gap_after_point_2", {{0, 0}, {100, 0}, {kGap, kGap}, {0, 100}}, 10, 5, 98,
             {"0 10 100 10"}},
        // One point: only the attribute commands.
        Case{"one_point", {{5, 5}}, 10, 5, 98, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DrawLines, WorkedExampleKeepsTheResidueOfTheCosineInScientificNotation) {
  Draw d;
  d.Points({{0, 0}, {100, 0}, {100, 100}});
  d.Row(1, 10, 5);
  const auto out = d.Run();
  ASSERT_EQ(out.size(), 5u);
  // cos of a quarter turn is not exactly 0: the start's x is a tiny value.
  EXPECT_EQ(out[2].substr(out[2].find(' ')), " 10 85 10");
  EXPECT_NE(out[2].find("E-"), std::string::npos) << out[2];
  EXPECT_EQ(out[3], "ci 85 15 5 270 0 1 0");
  EXPECT_EQ(out[4], "90 15 90 100");
}

TEST(DrawLines, NoRowSwitchedOnEmitsNothing) {
  Draw d;
  d.Points({{0, 0}, {100, 0}, {100, 100}});
  EXPECT_TRUE(d.Run().empty());
}

TEST(DrawLines, EachRowHasItsAttributesThenItsGeometry) {
  Draw d;
  d.form.JG->WidF = true;
  d.form.JG->CurWid = 7;
  d.Points({{0, 0}, {100, 0}});
  TLineRow& r1 = d.Row(1, 10, 0);
  r1.ColIdx = 2;
  r1.LtpIdx = 10;
  r1.LineWid = 50;
  TLineRow& r3 = d.Row(3, -20, 0);
  r3.ColIdx = 26;  // SXF 17
  r3.LtpIdx = 19;  // SXF 1
  r3.LineWid = -1;
  ExpectCommands(d.Run(), {"lc2", "lt11", "lw50", "0 10 100 10", "lc117", "lt31", "lw7",
                           "0 -20 100 -20"});
}

TEST(DrawLines, PaperSizeRowsAreScaledByTheCurrentLayerGroup) {
  Draw d;
  d.form.JG->CurLGrp = 3;
  d.form.JG->LGrpScale[3] = 50;
  d.form.JG->LGrpScale[0] = 2;
  d.Points({{0, 0}, {1000, 0}, {1000, 1000}});
  d.Row(1, 2, 1).PaperF = true;
  d.Row(2, 2, 1);  // drawing units: not scaled
  ExpectCommands(d.Run(), {"lc1", "lt1", "0 100 850 100", "ci 850 150 50 270 0 1 0",
                           "900 150 900 1000", "0 2 997 2", "ci 997 3 1 270 0 1 0",
                           "998 3 998 1000"});
}

}  // namespace
