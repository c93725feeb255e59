// The multi-line: shifted segments, joins, rounded corners and the order of
// the emitted commands.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
    Figures, DrawLinesCases,
    ::testing::Values(
        // A left turn, shifted to the left: the lines meet inside the corner.
        Case{"left_turn_left_shift", {{0, 0}, {100, 0}, {100, 100}}, 10, 5, 98,
             {"0 10 85 10", "ci 85 15 5 270 0 1 0", "90 15 90 100"}},
        // Shifted to the right: the lines meet outside the second segment.
        Case{"left_turn_right_shift", {{0, 0}, {100, 0}, {100, 100}}, -10, 5, 98,
             {"0 -10 105 -10", "ci 105 -5 5 270 0 1 0", "110 -5 110 100"}},
        // The closed square: shifted inside, four lines and four arcs, the
        // arc of the closing corner last.
        Case{"closed_square",
             {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
             10, 5, 98,
             {"15 10 85 10", "ci 85 15 5 270 0 1 0", "90 15 90 85", "ci 85 85 5 0 90 1 0",
              "85 90 15 90", "ci 15 85 5 90 180 1 0", "10 85 10 15", "ci 15 15 5 180 270 1 0"}},
        // A right turn: the arc is swapped so that it runs counter-clockwise.
        Case{"right_turn", {{0, 0}, {100, 0}, {100, -100}}, 10, 5, 98,
             {"0 10 105 10", "ci 105 5 5 0 90 1 0", "110 5 110 -100"}},
        // The first segment is 3 long, not above R: no arc, the lines meet.
        Case{"short_first_segment", {{0, 0}, {3, 0}, {3, 100}}, 0, 5, 98,
             {"0 0 3 0", "3 0 3 100"}},
        // The middle segment is above R but not above 2R: only the corner at
        // its start is rounded.
        Case{"middle_segment_between_r_and_2r", {{0, 0}, {100, 0}, {100, 8}, {0, 8}}, 0, 5, 98,
             {"0 0 95 0", "ci 95 5 5 270 0 1 0", "100 5 100 8", "100 8 0 8"}},
        // Run with 1: one segment only, whatever else is indicated.
        Case{"base_line_of_five_points", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}, 10, 5, 1,
             {"0 10 100 10"}},
        // Points 1, 2 and 4 set: the gap ends the polyline.
        Case{"gap_after_point_2", {{0, 0}, {100, 0}, {kGap, kGap}, {0, 100}}, 10, 5, 98,
             {"0 10 100 10"}},
        // R = 0: sharp corners, lines ending at the corner, no arcs.
        Case{"radius_zero", {{0, 0}, {100, 0}, {100, 100}}, 10, 0, 98,
             {"0 10 90 10", "90 10 90 100"}},
        // Collinear neighbours: no join, no trim, no arc.
        Case{"collinear", {{0, 0}, {50, 0}, {100, 0}}, 10, 5, 98,
             {"0 10 50 10", "50 10 100 10"}},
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

// When the closing corner of a closed figure stays sharp, the last segment
// ends where the first one starts, so the figure closes there.
TEST(DrawLines, ClosedFigureWithASharpClosingCornerClosesAtTheFirstVertex) {
  Draw d;
  d.Points({{0, 0}, {30, 0}, {30, 100}, {0, 100}, {0, 0}});
  d.Row(1, 10, 6);
  // Lengths 10, 80, 10, 90: the first segment is used up by its end
  // corner, so the closing corner and the one before it stay sharp.
  ExpectCommands(d.Run(), {"lc1", "lt1", "10 10 14 10", "ci 14 16 6 270 0 1 0", "20 16 20 84",
                           "ci 14 84 6 0 90 1 0", "14 90 10 90", "10 90 10 10"});
}

// ---- invariants on a few polylines --------------------------------------

struct Seg {
  double x1, y1, x2, y2;
};
struct Arc {
  double cx, cy, r, a1, a2;
  size_t after;  // index of the line it follows
};

void Parse(const std::vector<std::string>& out, std::vector<Seg>& lines, std::vector<Arc>& arcs) {
  for (const std::string& l : out) {
    const auto t = Tokens(l);
    if (t[0] == "ci") {
      ASSERT_EQ(t.size(), 8u);
      ASSERT_FALSE(lines.empty());
      arcs.push_back({std::stod(t[1]), std::stod(t[2]), std::stod(t[3]), std::stod(t[4]),
                      std::stod(t[5]), lines.size() - 1});
      EXPECT_EQ(t[6], "1");
      EXPECT_EQ(t[7], "0");
    } else if (t.size() == 4) {
      lines.push_back({std::stod(t[0]), std::stod(t[1]), std::stod(t[2]), std::stod(t[3])});
    }
  }
}

// Signed distance of (px, py) from the line a->b, positive to the left.
double SignedDist(Pt a, Pt b, double px, double py) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  return (dx * (py - a.second) - dy * (px - a.first)) / std::hypot(dx, dy);
}

Pt ArcPoint(const Arc& a, double deg) {
  const double rad = deg * (3.14159265358979 / 180);
  return {a.cx + a.r * std::cos(rad), a.cy + a.r * std::sin(rad)};
}

void ExpectNear(Pt p, double x, double y, const char* what) {
  EXPECT_NEAR(p.first, x, 1e-7) << what;
  EXPECT_NEAR(p.second, y, 1e-7) << what;
}

struct Shape {
  const char* name;
  std::vector<Pt> points;
  double dist, rad;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class DrawLinesInvariants : public ::testing::TestWithParam<Shape> {};

TEST_P(DrawLinesInvariants, LinesLieAtTheDistanceAndArcsJoinThemTangentially) {
  const Shape& s = GetParam();
  Draw d;
  d.Points(s.points);
  d.Row(1, s.dist, s.rad);
  std::vector<Seg> lines;
  std::vector<Arc> arcs;
  Parse(d.Run(), lines, arcs);

  const size_t segs = s.points.size() - 1;
  const bool closed = s.points.front() == s.points.back();
  ASSERT_EQ(lines.size(), segs);
  ASSERT_EQ(arcs.size(), closed ? segs : segs - 1) << "every corner is long enough to round";

  for (size_t m = 0; m < segs; ++m) {
    const Seg& l = lines[m];
    EXPECT_NEAR(SignedDist(s.points[m], s.points[m + 1], l.x1, l.y1), s.dist, 1e-7) << m;
    EXPECT_NEAR(SignedDist(s.points[m], s.points[m + 1], l.x2, l.y2), s.dist, 1e-7) << m;
  }
  for (const Arc& a : arcs) {
    const size_t m = a.after;
    const size_t next = (m + 1) % segs;
    EXPECT_DOUBLE_EQ(a.r, s.rad);
    // Tangent to both lines: the centre lies R from each.
    for (size_t k : {m, next}) {
      const Seg& l = lines[k];
      EXPECT_NEAR(std::fabs(SignedDist({l.x1, l.y1}, {l.x2, l.y2}, a.cx, a.cy)), s.rad, 1e-7);
    }
    // Counter-clockwise from a1 to a2 is the short way round.
    double sweep = a.a2 - a.a1;
    if (sweep < 0) sweep += 360;
    EXPECT_GT(sweep, 0);
    EXPECT_LT(sweep, 180);
    // Its ends are the end of this line and the start of the next.
    const Pt p1 = ArcPoint(a, a.a1), p2 = ArcPoint(a, a.a2);
    const Seg& l1 = lines[m];
    const Seg& l2 = lines[next];
    const bool direct = std::hypot(p1.first - l1.x2, p1.second - l1.y2) < 1e-6;
    ExpectNear(direct ? p1 : p2, l1.x2, l1.y2, "end of the line");
    ExpectNear(direct ? p2 : p1, l2.x1, l2.y1, "start of the next line");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polylines, DrawLinesInvariants,
    ::testing::Values(
        Shape{"zigzag_left", {{0, 0}, {50, 10}, {90, -20}, {140, 30}, {150, 90}}, 6, 4},
        Shape{"zigzag_right", {{0, 0}, {50, 10}, {90, -20}, {140, 30}, {150, 90}}, -6, 4},
        Shape{"pentagon_inside", {{0, 0}, {80, -10}, {120, 40}, {60, 90}, {-10, 50}, {0, 0}}, 5, 3},
        Shape{"pentagon_outside", {{0, 0}, {80, -10}, {120, 40}, {60, 90}, {-10, 50}, {0, 0}}, -5, 3},
        Shape{"clockwise_closed", {{0, 0}, {0, 60}, {70, 70}, {90, -5}, {0, 0}}, 4, 2.5}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A closed figure whose last segment starts rounded but whose closing
// corner stays sharp: the last line runs to the first line's start.
TEST(DrawLines, SharpClosingCornerAfterARoundedOneStillCloses) {
  Draw d;
  // The first segment is short (about 8.6 after the shift), so its end
  // corner uses it up and the closing corner stays sharp.
  d.Points({{0, 0}, {10, 0}, {10, 100}, {-70, 100}, {-70, -50}, {0, 0}});
  d.Row(1, 2, 5);
  std::vector<Seg> lines;
  std::vector<Arc> arcs;
  Parse(d.Run(), lines, arcs);
  ASSERT_EQ(lines.size(), 5u);
  ASSERT_EQ(arcs.size(), 4u);  // the corners at points 2 to 5
  EXPECT_EQ(arcs.back().after, 3u);
  EXPECT_NEAR(lines[4].x2, lines[0].x1, 1e-9);
  EXPECT_NEAR(lines[4].y2, lines[0].y1, 1e-9);
  // The last line still lies at the distance from its base segment, and
  // its rounded start meets the arc before it.
  EXPECT_NEAR(SignedDist({-70, -50}, {0, 0}, lines[4].x1, lines[4].y1), 2, 1e-7);
  EXPECT_NEAR(SignedDist({-70, -50}, {0, 0}, lines[4].x2, lines[4].y2), 2, 1e-7);
  const Arc& a = arcs.back();
  const Pt p1 = ArcPoint(a, a.a1), p2 = ArcPoint(a, a.a2);
  const double d1 = std::hypot(p1.first - lines[4].x1, p1.second - lines[4].y1);
  const double d2 = std::hypot(p2.first - lines[4].x1, p2.second - lines[4].y1);
  EXPECT_LT(std::min(d1, d2), 1e-6);
}

}  // namespace
