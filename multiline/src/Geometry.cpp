#include "multiline/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "util/Tolerances.h"

namespace {

// The full turn and the degree divisor are the 15-digit values the drawing
// code has always used; results (and so the files written) depend on them.
constexpr double kFullTurn = 6.28318530717958;
constexpr double kRadPerDeg = 3.14159265358979 / 180.0;
constexpr double kGrid = tolerance::kIntersectionGrid;
constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

// Differences in line intersection are taken on a grid of 1e-8, rounding by
// adding one half and truncating toward zero (so the window that snaps to
// zero is -1.5e-8 < v < 0.5e-8).
double Snap(double v) { return std::trunc(v / kGrid + 0.5) * kGrid; }

bool InBox(double x, double y, double xa, double ya, double xb, double yb) {
  return std::min(xa, xb) - kGrid <= x && x <= std::max(xa, xb) + kGrid &&
         std::min(ya, yb) - kGrid <= y && y <= std::max(ya, yb) + kGrid;
}

}  // namespace

void SwapFloat(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

double RotateY(double x, double y, double cx, double cy, double angle) {
  return cy + (x - cx) * std::sin(angle) + (y - cy) * std::cos(angle);
}

double LineAngle(double dx, double dy) {
  if (tolerance::IsZeroVector(dx, dy)) return 0.0;
  const double a = std::atan2(dy, dx);
  if (tolerance::IsZero(a)) return 0.0;
  if (a < 0.0) return a + kFullTurn;
  return a;
}

double LineAngleDeg(double dx, double dy) { return LineAngle(dx, dy) / kRadPerDeg; }

double PointDist(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool SameValueEps(double a, double b) { return tolerance::SameValue(a, b); }

bool SamePointEps(double x1, double y1, double x2, double y2) {
  return tolerance::SamePoint(x1, y1, x2, y2);
}

int32_t PointSide(double x1, double y1, double x2, double y2, double px, double py) {
  const double a = LineAngle(x2 - x1, y2 - y1);
  const double d = RotateY(px, py, x1, y1, -a) - y1;
  if (tolerance::IsZero(d)) return 0;
  return d > 0.0 ? 1 : -1;
}

int32_t LineCross(double x1, double y1, double x2, double y2,
                  double x3, double y3, double x4, double y4,
                  double& cx, double& cy) {
  const bool vertical1 = Snap(x1 - x2) == 0.0;
  const bool vertical2 = Snap(x3 - x4) == 0.0;
  double px, py;
  if (vertical1 && vertical2) return 0;
  if (vertical1) {
    const double m2 = (y4 - y3) / (x4 - x3);
    px = x1;
    py = (x1 - x3) * m2 + y3;
  } else if (vertical2) {
    const double m1 = (y2 - y1) / (x2 - x1);
    px = x3;
    py = (x3 - x1) * m1 + y1;
  } else {
    const double m1 = (y2 - y1) / (x2 - x1);
    const double b1 = y1 - m1 * x1;
    const double m2 = (y4 - y3) / (x4 - x3);
    const double b2 = y3 - m2 * x3;
    if (Snap(m1 - m2) == 0.0) return 0;
    px = (b2 - b1) / (m1 - m2);
    py = m1 * px + b1;
  }
  cx = px;
  cy = py;
  return InBox(px, py, x1, y1, x2, y2) && InBox(px, py, x3, y3, x4, y4) ? 1 : 2;
}

bool FilletArc(int32_t side1, int32_t side2, double r,
               double ax1, double ay1, double ax2, double ay2,
               double bx1, double by1, double bx2, double by2,
               double& cx, double& cy, double& tax, double& tay,
               double& tbx, double& tby) {
  cx = cy = tax = tay = tbx = tby = 0.0;
  if (SamePointEps(ax1, ay1, ax2, ay2) || SamePointEps(bx1, by1, bx2, by2)) return false;
  const double aA = LineAngle(ax2 - ax1, ay2 - ay1);
  const double aB = LineAngle(bx2 - bx1, by2 - by1);
  const double nA = side1 == 0 ? aA + kHalfPi : aA - kHalfPi;
  const double nB = side2 == 0 ? aB + kHalfPi : aB - kHalfPi;
  const double sAx = r * std::cos(nA), sAy = r * std::sin(nA);
  const double sBx = r * std::cos(nB), sBy = r * std::sin(nB);
  double px = 0.0, py = 0.0;
  if (LineCross(ax1 + sAx, ay1 + sAy, ax2 + sAx, ay2 + sAy,
                bx1 + sBx, by1 + sBy, bx2 + sBx, by2 + sBy, px, py) == 0) {
    return false;
  }
  cx = px;
  cy = py;
  tax = px + r * std::cos(nA + kPi);
  tay = py + r * std::sin(nA + kPi);
  tbx = px + r * std::cos(nB + kPi);
  tby = py + r * std::sin(nB + kPi);
  return true;
}
