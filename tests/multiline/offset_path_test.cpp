// One line of the multi-line as a pure function: shifted segments, joins,
// rounded corners and the order of the pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "multiline/MultiLine.h"

namespace {

using Pts = std::vector<TCrossPoint>;

OffsetPiece L(double x1, double y1, double x2, double y2) {
  return OffsetLine{{x1, y1}, {x2, y2}};
}
OffsetPiece A(double cx, double cy, double r, double a1, double a2) {
  return OffsetArc{{cx, cy}, r, a1, a2};
}

std::string Show(const OffsetPiece& p) {
  if (const auto* l = std::get_if<OffsetLine>(&p)) {
    return "line " + std::to_string(l->start.x) + " " + std::to_string(l->start.y) + " " +
           std::to_string(l->end.x) + " " + std::to_string(l->end.y);
  }
  const auto& a = std::get<OffsetArc>(p);
  return "arc " + std::to_string(a.centre.x) + " " + std::to_string(a.centre.y) + " r " +
         std::to_string(a.radius) + " " + std::to_string(a.startDeg) + " " +
         std::to_string(a.endDeg);
}
std::string Show(const std::vector<OffsetPiece>& v) {
  std::string s;
  for (const auto& p : v) s += "\n  " + Show(p);
  return s;
}

// A piece's numbers: a line's start and end, an arc's centre, radius and
// angles.
std::vector<double> Numbers(const OffsetPiece& p) {
  if (const auto* l = std::get_if<OffsetLine>(&p)) {
    return {l->start.x, l->start.y, l->end.x, l->end.y};
  }
  const auto& a = std::get<OffsetArc>(p);
  return {a.centre.x, a.centre.y, a.radius, a.startDeg, a.endDeg};
}

// Same kinds in the same order, every number within 1e-9 (computed values
// carry the residue of sines and cosines).
void ExpectPieces(const std::vector<OffsetPiece>& actual,
                  const std::vector<OffsetPiece>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << Show(actual);
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].index(), expected[i].index()) << "piece " << i << Show(actual);
    const std::vector<double> a = Numbers(actual[i]), e = Numbers(expected[i]);
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_NEAR(a[k], e[k], 1e-9) << "piece " << i << ": " << Show(actual[i]);
    }
  }
}

struct Figure {
  const char* name;
  Pts points;
  double dist, rad;
  std::vector<OffsetPiece> expected;
};
// Test names show the case's name, not a dump of its bytes.
void PrintTo(const Figure& c, std::ostream* os) { *os << c.name; }

class OffsetPathFigures : public ::testing::TestWithParam<Figure> {};

TEST_P(OffsetPathFigures, GivesThesePieces) {
  const Figure& c = GetParam();
  ExpectPieces(OffsetPath(c.points, IsClosedPath(c.points), c.dist, c.rad), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, OffsetPathFigures,
    ::testing::Values(
        // A left turn, shifted to the left: the lines meet inside the corner.
        Figure{"left_turn_left_shift", {{0, 0}, {100, 0}, {100, 100}}, 10, 5,
               {L(0, 10, 85, 10), A(85, 15, 5, 270, 0), L(90, 15, 90, 100)}},
        // Shifted to the right: the lines meet outside the second segment.
        Figure{"left_turn_right_shift", {{0, 0}, {100, 0}, {100, 100}}, -10, 5,
               {L(0, -10, 105, -10), A(105, -5, 5, 270, 0), L(110, -5, 110, 100)}},
        // The closed square: shifted inside, four lines and four arcs, the
        // arc of the closing corner last.
        Figure{"closed_square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 10, 5,
               {L(15, 10, 85, 10), A(85, 15, 5, 270, 0), L(90, 15, 90, 85), A(85, 85, 5, 0, 90),
                L(85, 90, 15, 90), A(15, 85, 5, 90, 180), L(10, 85, 10, 15),
                A(15, 15, 5, 180, 270)}},
        // A right turn: the arc is swapped so that it runs counter-clockwise.
        Figure{"right_turn", {{0, 0}, {100, 0}, {100, -100}}, 10, 5,
               {L(0, 10, 105, 10), A(105, 5, 5, 0, 90), L(110, 5, 110, -100)}},
        // The first segment is 3 long, not above R: no arc, the lines meet.
        Figure{"short_first_segment", {{0, 0}, {3, 0}, {3, 100}}, 0, 5,
               {L(0, 0, 3, 0), L(3, 0, 3, 100)}},
        // The middle segment is above R but not above 2R: only the corner at
        // its start is rounded.
        Figure{"middle_segment_between_r_and_2r", {{0, 0}, {100, 0}, {100, 8}, {0, 8}}, 0, 5,
               {L(0, 0, 95, 0), A(95, 5, 5, 270, 0), L(100, 5, 100, 8), L(100, 8, 0, 8)}},
        // R = 0: the lines end at the corner, with an arc of radius 0 there
        // (which the host does not draw).
        Figure{"radius_zero", {{0, 0}, {100, 0}, {100, 100}}, 10, 0,
               {L(0, 10, 90, 10), A(90, 10, 0, 0, 0), L(90, 10, 90, 100)}},
        // Collinear neighbours: no join, no trim, no arc.
        Figure{"collinear", {{0, 0}, {50, 0}, {100, 0}}, 10, 5,
               {L(0, 10, 50, 10), L(50, 10, 100, 10)}},
        // Lengths 10, 80, 10, 90: the first segment is used up by its end
        // corner, so the closing corner and the one before it stay sharp, and
        // the last line ends where the first starts.
        Figure{"closed_with_sharp_closing_corner",
               {{0, 0}, {30, 0}, {30, 100}, {0, 100}, {0, 0}}, 10, 6,
               {L(10, 10, 14, 10), A(14, 16, 6, 270, 0), L(20, 16, 20, 84), A(14, 84, 6, 0, 90),
                L(14, 90, 10, 90), L(10, 90, 10, 10)}},
        // Fewer than two points: nothing.
        Figure{"one_point", {{5, 5}}, 10, 5, {}},
        Figure{"no_point", {}, 10, 5, {}}),
    [](const ::testing::TestParamInfo<Figure>& info) { return std::string(info.param.name); });

TEST(IsClosedPath, LastPointRepeatsTheFirstWithinTheToleranceAndThreePointsAtLeast) {
  const struct {
    Pts points;
    bool closed;
  } cases[] = {
      {{{0, 0}, {10, 0}, {0, 0}}, true},
      {{{0, 0}, {10, 0}, {10, 10}, {1e-10, -1e-10}}, true},
      {{{0, 0}, {10, 0}, {10, 10}, {1.1e-10, 0}}, false},
      {{{0, 0}, {0, 0}}, false},
      {{{0, 0}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsClosedPath(c.points), c.closed) << c.points.size();
}

// ---- invariants on a few polylines --------------------------------------

// Signed distance of p from the line a->b, positive to the left.
double SignedDist(TCrossPoint a, TCrossPoint b, TCrossPoint p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return (dx * (p.y - a.y) - dy * (p.x - a.x)) / std::hypot(dx, dy);
}

TCrossPoint ArcPoint(const OffsetArc& a, double deg) {
  const double rad = deg * (3.14159265358979 / 180);
  return {a.centre.x + a.radius * std::cos(rad), a.centre.y + a.radius * std::sin(rad)};
}

double Gap(TCrossPoint p, TCrossPoint q) { return std::hypot(p.x - q.x, p.y - q.y); }

// The lines and arcs of pieces; each arc with the index of the line it follows.
struct Split {
  std::vector<OffsetLine> lines;
  std::vector<std::pair<OffsetArc, size_t>> arcs;
};
Split SplitPieces(const std::vector<OffsetPiece>& pieces) {
  Split s;
  for (const auto& p : pieces) {
    if (const auto* l = std::get_if<OffsetLine>(&p)) {
      s.lines.push_back(*l);
    } else {
      EXPECT_FALSE(s.lines.empty()) << "an arc before any line";
      s.arcs.push_back({std::get<OffsetArc>(p), s.lines.size() - 1});
    }
  }
  return s;
}

struct Shape {
  const char* name;
  Pts points;
  double dist, rad;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class OffsetPathInvariants : public ::testing::TestWithParam<Shape> {};

TEST_P(OffsetPathInvariants, LinesLieAtTheDistanceAndArcsJoinThemTangentially) {
  const Shape& s = GetParam();
  const bool closed = IsClosedPath(s.points);
  const Split out = SplitPieces(OffsetPath(s.points, closed, s.dist, s.rad));

  const size_t segs = s.points.size() - 1;
  ASSERT_EQ(out.lines.size(), segs);
  ASSERT_EQ(out.arcs.size(), closed ? segs : segs - 1) << "every corner is long enough to round";

  for (size_t m = 0; m < segs; ++m) {
    const OffsetLine& l = out.lines[m];
    EXPECT_NEAR(SignedDist(s.points[m], s.points[m + 1], l.start), s.dist, 1e-7) << m;
    EXPECT_NEAR(SignedDist(s.points[m], s.points[m + 1], l.end), s.dist, 1e-7) << m;
  }
  for (const auto& [a, m] : out.arcs) {
    const size_t next = (m + 1) % segs;
    EXPECT_DOUBLE_EQ(a.radius, s.rad);
    // Tangent to both lines: the centre lies R from each.
    for (size_t k : {m, next}) {
      const OffsetLine& l = out.lines[k];
      EXPECT_NEAR(std::fabs(SignedDist(l.start, l.end, a.centre)), s.rad, 1e-7);
    }
    // Counter-clockwise from start to end is the short way round.
    double sweep = a.endDeg - a.startDeg;
    if (sweep < 0) sweep += 360;
    EXPECT_GT(sweep, 0);
    EXPECT_LT(sweep, 180);
    // Its ends are the end of this line and the start of the next.
    const TCrossPoint p1 = ArcPoint(a, a.startDeg), p2 = ArcPoint(a, a.endDeg);
    const OffsetLine& l1 = out.lines[m];
    const OffsetLine& l2 = out.lines[next];
    const bool direct = Gap(p1, l1.end) < 1e-6;
    EXPECT_LT(Gap(direct ? p1 : p2, l1.end), 1e-7) << "end of the line " << m;
    EXPECT_LT(Gap(direct ? p2 : p1, l2.start), 1e-7) << "start of the next line " << next;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polylines, OffsetPathInvariants,
    ::testing::Values(
        Shape{"zigzag_left", {{0, 0}, {50, 10}, {90, -20}, {140, 30}, {150, 90}}, 6, 4},
        Shape{"zigzag_right", {{0, 0}, {50, 10}, {90, -20}, {140, 30}, {150, 90}}, -6, 4},
        Shape{"pentagon_inside", {{0, 0}, {80, -10}, {120, 40}, {60, 90}, {-10, 50}, {0, 0}}, 5, 3},
        Shape{"pentagon_outside", {{0, 0}, {80, -10}, {120, 40}, {60, 90}, {-10, 50}, {0, 0}}, -5,
              3},
        Shape{"clockwise_closed", {{0, 0}, {0, 60}, {70, 70}, {90, -5}, {0, 0}}, 4, 2.5}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A closed path whose last segment starts rounded but whose closing corner
// stays sharp: the last line runs to the first line's start.
TEST(OffsetPath, SharpClosingCornerAfterARoundedOneStillCloses) {
  // The first segment is short (about 8.6 after the shift), so its end
  // corner uses it up and the closing corner stays sharp.
  const Pts base{{0, 0}, {10, 0}, {10, 100}, {-70, 100}, {-70, -50}, {0, 0}};
  const Split out = SplitPieces(OffsetPath(base, IsClosedPath(base), 2, 5));
  ASSERT_EQ(out.lines.size(), 5u);
  ASSERT_EQ(out.arcs.size(), 4u);  // the corners at points 2 to 5
  EXPECT_EQ(out.arcs.back().second, 3u);
  const OffsetLine& last = out.lines[4];
  EXPECT_LT(Gap(last.end, out.lines[0].start), 1e-9);
  // The last line still lies at the distance from its base segment, and
  // its rounded start meets the arc before it.
  EXPECT_NEAR(SignedDist({-70, -50}, {0, 0}, last.start), 2, 1e-7);
  EXPECT_NEAR(SignedDist({-70, -50}, {0, 0}, last.end), 2, 1e-7);
  const OffsetArc& a = out.arcs.back().first;
  EXPECT_LT(std::min(Gap(ArcPoint(a, a.startDeg), last.start),
                     Gap(ArcPoint(a, a.endDeg), last.start)),
            1e-6);
}

}  // namespace
