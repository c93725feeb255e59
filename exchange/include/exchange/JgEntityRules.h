// Which entities the entity commands (S_Line, S_Arc, S_Solid3, S_Solid4)
// write and which they leave out: numbers the host cannot read (INF, NAN)
// and degenerate geometry. The commands decide by these rules, and so does
// anything that shows what the commands would write (the settings dialog's
// preview), so the two cannot disagree.
#pragma once

#include <cmath>

#include "util/Tolerances.h"

namespace jg_rules {

// True when every value is finite. The host reads numbers as plain decimal
// text and has no reading for INF or NAN, which an overflowing computation
// (a distance of 1e308 offset once more, say) or a caller can hand over; a
// command holding such a number is not written at all, like degenerate
// geometry.
template <class... Values>
inline bool AllFinite(Values... v) {
  return (std::isfinite(static_cast<double>(v)) && ...);
}

// A line is written when its numbers are finite and its ends do not
// coincide.
inline bool LineWritten(double x1, double y1, double x2, double y2) {
  return AllFinite(x1, y1, x2, y2) && !tolerance::PointsCoincide(x1, y1, x2, y2);
}

// An arc is written when its numbers are finite, its radius is positive and
// its flatness is not zero.
inline bool ArcWritten(double x, double y, double r, double sa, double ea, double h, double ka) {
  return AllFinite(x, y, r, sa, ea, h, ka) && tolerance::IsPositive(r) && !tolerance::IsZero(h);
}

// A three-point solid needs three distinct corners.
inline bool CornersDistinct(double x1, double y1, double x2, double y2, double x3, double y3) {
  return !tolerance::PointsCoincide(x1, y1, x2, y2) && !tolerance::PointsCoincide(x1, y1, x3, y3) &&
         !tolerance::PointsCoincide(x2, y2, x3, y3);
}

// A three-point solid is written when its numbers are finite and its
// corners distinct.
inline bool Solid3Written(double x1, double y1, double x2, double y2, double x3, double y3) {
  return AllFinite(x1, y1, x2, y2, x3, y3) && CornersDistinct(x1, y1, x2, y2, x3, y3);
}

// What is left of a four-point solid whose corners coincide: nothing
// (count 0), a three-point solid of the listed corners (count 3, 0-based
// positions in their order) or the four corners unchanged (count 4). The
// first case that applies decides; corners that meet across a diagonal
// (P1 with P3, P2 with P4) enclose no area.
struct SolidCorners {
  int count;
  int corner[3];
};

inline SolidCorners ReduceFourCorners(const double x[4], const double y[4]) {
  auto same = [&](int a, int b) { return tolerance::PointsCoincide(x[a], y[a], x[b], y[b]); };
  if (same(0, 1)) return {3, {0, 2, 3}};
  if (same(0, 2)) return {0, {}};
  if (same(0, 3)) return {3, {0, 1, 2}};
  if (same(1, 2)) return {3, {0, 1, 3}};
  if (same(1, 3)) return {0, {}};
  if (same(2, 3)) return {3, {0, 1, 2}};
  return {4, {}};
}

// What S_Solid4 writes for four corners: nothing (count 0), the
// three-point solid of the listed corners (count 3) or the four corners
// (count 4). A corner dropped by the reduction coincides with one kept, so
// checking all four numbers first decides the same as checking the
// survivors.
inline SolidCorners Solid4Written(const double x[4], const double y[4]) {
  if (!AllFinite(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3])) return {0, {}};
  const SolidCorners c = ReduceFourCorners(x, y);
  if (c.count == 3) {
    const int a = c.corner[0], b = c.corner[1], d = c.corner[2];
    if (!CornersDistinct(x[a], y[a], x[b], y[b], x[d], y[d])) return {0, {}};
  }
  return c;
}

}  // namespace jg_rules
