#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "multiline/Geometry.h"

namespace {

constexpr double kFullTurn = 6.28318530717958;

TEST(Geometry, SwapAndRotate) {
  double a = 1.5, b = -2.0;
  SwapFloat(a, b);
  EXPECT_EQ(a, -2.0);
  EXPECT_EQ(b, 1.5);
  // (3, 1) about (1, 1) by a quarter turn lands at (1, 3).
  EXPECT_NEAR(RotateY(3, 1, 1, 1, std::numbers::pi / 2), 3.0, 1e-15);
  EXPECT_NEAR(RotateY(3, 1, 1, 1, -std::numbers::pi / 2), -1.0, 1e-15);
  EXPECT_EQ(RotateY(5, 7, 0, 0, 0), 7.0);
}

TEST(Geometry, LineAngle) {
  struct Row {
    double dx, dy, angle;
  };
  const Row rows[] = {
      {0, 0, 0},
      {1e-15, -1e-15, 0},           // below the zero-vector threshold
      {1e-14, 0, 0},                // at the threshold: a real vector, angle 0
      {1, -1e-12, 0},               // tiny negative angle snaps to 0, not a full turn
      {1, -1e-9, kFullTurn - 1e-9},  // beyond 1e-10 it is a full turn less a little
      {1, 1e-11, 0},
      {1, 0, 0},
      {-1, 0, std::numbers::pi},
      {0, 1, std::numbers::pi / 2},
      {0, -1, -std::numbers::pi / 2 + kFullTurn},
      {-1, -1, -3 * std::numbers::pi / 4 + kFullTurn},
      {1, 1, std::numbers::pi / 4},
  };
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(LineAngle(r.dx, r.dy), r.angle) << r.dx << ", " << r.dy;
  }
  // The 15-digit full turn: just below 2*pi, and exactly the sum.
  EXPECT_EQ(LineAngle(0, -1), -std::numbers::pi / 2 + 6.28318530717958);
  EXPECT_LT(LineAngle(1, -1e-9), 2 * std::numbers::pi);
}

TEST(Geometry, LineAngleDeg) {
  EXPECT_NEAR(LineAngleDeg(-1, 0), 180.0, 2e-13);
  EXPECT_EQ(LineAngleDeg(1, 0), 0.0);
  // The divisor is 3.14159265358979 / 180, so straight up is a hair above 90.
  EXPECT_EQ(LineAngleDeg(0, 1), 90.00000000000009);
  EXPECT_EQ(LineAngleDeg(0, 1), std::numbers::pi / 2 / (3.14159265358979 / 180));
}

TEST(Geometry, DistanceAndTolerantEquality) {
  EXPECT_EQ(PointDist(1, 1, 4, 5), 5.0);
  EXPECT_EQ(PointDist(-1, -1, -1, -1), 0.0);
  EXPECT_TRUE(SameValueEps(0.0, 1e-10));
  EXPECT_TRUE(SameValueEps(1e-10, 0.0));
  EXPECT_TRUE(SameValueEps(1.0 + 0.5e-10, 1.0));
  EXPECT_FALSE(SameValueEps(0.0, 1.0000001e-10));
  EXPECT_FALSE(SameValueEps(1.0, 1.0 + 1.1e-10));
  EXPECT_TRUE(SamePointEps(0, 0, 1e-10, -1e-10));
  EXPECT_FALSE(SamePointEps(0, 0, 1e-10, -1.1e-10));
  EXPECT_FALSE(SamePointEps(0, 0, 2e-10, 0));
}

TEST(Geometry, PointSide) {
  EXPECT_EQ(PointSide(0, 0, 10, 0, 5, 1), 1);
  EXPECT_EQ(PointSide(0, 0, 10, 0, 5, -1), -1);
  EXPECT_EQ(PointSide(0, 0, 10, 0, 5, 1e-11), 0);
  EXPECT_EQ(PointSide(0, 0, 10, 0, 50, -1e-10), 0);
  EXPECT_EQ(PointSide(0, 0, 10, 0, 5, 2e-10), 1);
  // The direction decides: reversed line, reversed sides.
  EXPECT_EQ(PointSide(10, 0, 0, 0, 5, 1), -1);
  EXPECT_EQ(PointSide(0, 0, 0, 10, -3, 5), 1);
  EXPECT_EQ(PointSide(0, 0, 0, 10, 3, 5), -1);
  EXPECT_EQ(PointSide(0, 0, 3, 3, 0, 1), 1);
  // Coinciding line points: the direction is +x.
  EXPECT_EQ(PointSide(2, 2, 2, 2, 0, 3), 1);
  EXPECT_EQ(PointSide(2, 2, 2, 2, 9, 1), -1);
}

TEST(Geometry, LineCrossResults) {
  struct Row {
    double x3, y3, x4, y4;
    int result;
    double cx, cy;
  };
  // Line 1 is (0, 0)-(10, 0) throughout.
  const Row rows[] = {
      {5, -5, 5, 5, 1, 5, 0},
      {20, -5, 20, 5, 2, 20, 0},
      {5, 1, 5, 5, 2, 5, 0},          // outside segment 2 only
      {0, -5, 10, 5, 1, 5, 0},
      {10, 3, 12, 5, 2, 7, 0},        // outside both
      {10 + 0.5e-8, -1, 10 + 0.5e-8, 1, 1, 10 + 0.5e-8, 0},  // within the widened box
      {10 + 2e-8, -1, 10 + 2e-8, 1, 2, 10 + 2e-8, 0},
  };
  for (const Row& r : rows) {
    double cx = -99, cy = -99;
    EXPECT_EQ(LineCross(0, 0, 10, 0, r.x3, r.y3, r.x4, r.y4, cx, cy), r.result) << r.x3;
    EXPECT_NEAR(cx, r.cx, 1e-12) << r.x3;
    EXPECT_NEAR(cy, r.cy, 1e-12) << r.x3;
  }
  // Line 1 vertical, line 2 oblique.
  double cx = 0, cy = 0;
  EXPECT_EQ(LineCross(2, -10, 2, 10, 0, 0, 4, 2, cx, cy), 1);
  EXPECT_DOUBLE_EQ(cx, 2.0);
  EXPECT_DOUBLE_EQ(cy, 1.0);
}

TEST(Geometry, LineCrossParallelLeavesOutputsAlone) {
  double cx = 7.25, cy = -3.5;
  EXPECT_EQ(LineCross(0, 0, 10, 0, 0, 1, 10, 1, cx, cy), 0);
  EXPECT_EQ(cx, 7.25);
  EXPECT_EQ(cy, -3.5);
  EXPECT_EQ(LineCross(0, 0, 0, 10, 5, 0, 5, 3, cx, cy), 0);  // both vertical
  EXPECT_EQ(LineCross(0, 0, 1, 1, 5, 5, 7, 7, cx, cy), 0);   // collinear
  // Slopes that differ by less than the grid count as parallel.
  EXPECT_EQ(LineCross(0, 0, 1, 1, 0, 5, 1, 6 + 0.4e-8, cx, cy), 0);
  EXPECT_EQ(cx, 7.25);
  EXPECT_EQ(cy, -3.5);
}

TEST(Geometry, LineCrossSnapWindowIsAsymmetric) {
  // x1 - x2 = -1e-8 snaps to zero: line 1 is vertical, the crossing is at x1.
  double cx = 0, cy = 0;
  EXPECT_EQ(LineCross(0, -5, 1e-8, 5, -5, 1, 5, 1, cx, cy), 1);
  EXPECT_EQ(cx, 0.0);
  EXPECT_DOUBLE_EQ(cy, 1.0);
  // x1 - x2 = +1e-8 does not: the steep line is used as it is.
  cx = cy = 0;
  EXPECT_EQ(LineCross(1e-8, -5, 0, 5, -5, 1, 5, 1, cx, cy), 1);
  EXPECT_NE(cx, 1e-8);
  EXPECT_NEAR(cx, 0.4e-8, 1e-12);
  // The same for line 2, and both vertical only through the window.
  EXPECT_EQ(LineCross(-5, 1, 5, 1, 0, -5, 1e-8, 5, cx, cy), 1);
  EXPECT_EQ(cx, 0.0);
  EXPECT_EQ(LineCross(0, -5, 1e-8, 5, 3, -5, 3 + 1e-8, 5, cx, cy), 0);
  EXPECT_EQ(LineCross(1e-8, -5, 0, 5, 3 + 1e-8, -5, 3, 5, cx, cy), 2);
  // The window edges: -1.4e-8 is zero, +0.6e-8 is not.
  EXPECT_EQ(LineCross(0, -5, 1.4e-8, 5, 3, -5, 3 + 1.4e-8, 5, cx, cy), 0);
  EXPECT_NE(LineCross(0.6e-8, -5, 0, 5, 3 + 0.6e-8, -5, 3, 5, cx, cy), 0);
}

struct Fillet {
  bool ok;
  double cx, cy, tax, tay, tbx, tby;
};

Fillet RunFillet(int s1, int s2, double r, double ax1, double ay1, double ax2, double ay2,
                 double bx1, double by1, double bx2, double by2) {
  Fillet f{false, 9, 9, 9, 9, 9, 9};
  f.ok = FilletArc(s1, s2, r, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, f.cx, f.cy, f.tax, f.tay,
                   f.tbx, f.tby);
  return f;
}

TEST(Geometry, FilletArcBothSides) {
  // Line A along +x to (10, 0), line B up from there.
  Fillet left = RunFillet(0, 0, 2, 0, 0, 10, 0, 10, 0, 10, 10);
  ASSERT_TRUE(left.ok);
  EXPECT_NEAR(left.cx, 8, 1e-12);
  EXPECT_NEAR(left.cy, 2, 1e-12);
  EXPECT_NEAR(left.tax, 8, 1e-12);
  EXPECT_NEAR(left.tay, 0, 1e-12);
  EXPECT_NEAR(left.tbx, 10, 1e-12);
  EXPECT_NEAR(left.tby, 2, 1e-12);

  Fillet right = RunFillet(1, 1, 2, 0, 0, 10, 0, 10, 0, 10, 10);
  ASSERT_TRUE(right.ok);
  EXPECT_NEAR(right.cx, 12, 1e-12);
  EXPECT_NEAR(right.cy, -2, 1e-12);
  EXPECT_NEAR(right.tax, 12, 1e-12);
  EXPECT_NEAR(right.tay, 0, 1e-12);
  EXPECT_NEAR(right.tbx, 10, 1e-12);
  EXPECT_NEAR(right.tby, -2, 1e-12);

  // Any non-zero side means right; mixed sides are honoured.
  Fillet minus = RunFillet(-7, 5, 2, 0, 0, 10, 0, 10, 0, 10, 10);
  ASSERT_TRUE(minus.ok);
  EXPECT_NEAR(minus.cx, 12, 1e-12);
  EXPECT_NEAR(minus.cy, -2, 1e-12);
  Fillet mixed = RunFillet(0, 1, 2, 0, 0, 10, 0, 10, 0, 10, 10);
  ASSERT_TRUE(mixed.ok);
  EXPECT_NEAR(mixed.cx, 12, 1e-12);
  EXPECT_NEAR(mixed.cy, 2, 1e-12);

  // The centre may lie beyond the segments (LineCross result 2).
  Fillet beyond = RunFillet(0, 0, 5, 0, 0, 1, 0, 10, 0, 10, 1);
  ASSERT_TRUE(beyond.ok);
  EXPECT_NEAR(beyond.cx, 5, 1e-12);
  EXPECT_NEAR(beyond.cy, 5, 1e-12);
}

TEST(Geometry, FilletArcFailuresZeroAllOutputs) {
  const Fillet fails[] = {
      RunFillet(0, 0, 2, 0, 0, 10, 0, 0, 5, 10, 5),            // parallel
      RunFillet(0, 1, 2, 0, 0, 10, 0, 10, 0, 0, 0),             // antiparallel
      RunFillet(0, 0, 2, 3, 3, 3 + 1e-11, 3, 10, 0, 10, 10),    // A coincides
      RunFillet(0, 0, 2, 0, 0, 10, 0, 4, 0, 4, 1e-10),          // B coincides (1e-10 apart)
      RunFillet(0, 0, 2, 0, 0, 0, 10, 5, 0, 5, 10),             // both vertical
  };
  for (const Fillet& f : fails) {
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.cx, 0.0);
    EXPECT_EQ(f.cy, 0.0);
    EXPECT_EQ(f.tax, 0.0);
    EXPECT_EQ(f.tay, 0.0);
    EXPECT_EQ(f.tbx, 0.0);
    EXPECT_EQ(f.tby, 0.0);
  }
}

}  // namespace
