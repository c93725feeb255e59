// The fixed tolerances of the program and the comparisons built on them, one
// rule each. The rules differ on purpose (a bound included or not, 1e-10 or
// 1e-12) and what is written to the host depends on every one of them, so a
// caller picks the rule by its name and never compares on its own.
#pragma once

#include <cmath>

namespace tolerance {

// Equal values and points, zero values and positive radii.
inline constexpr double kValue = 1e-10;
// A direction vector shorter than this in both components has no angle.
inline constexpr double kZeroVector = 1e-14;
// Line intersection takes its differences on a grid of this size.
inline constexpr double kIntersectionGrid = 1e-8;
// Corners of a solid read from the host's file coincide within this.
inline constexpr double kReadSolidCorner = 1e-12;
// Ends of picked pieces meet within this share of their size.
inline constexpr double kMeetShare = 1e-8;

// ---- Plane geometry: bounds included ---------------------------------------

// Two values are the same when they differ by at most kValue.
inline bool SameValue(double a, double b) { return std::fabs(a - b) <= kValue; }

// Two points are the same when both coordinates differ by at most kValue.
inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) <= kValue && std::fabs(y2 - y1) <= kValue;
}

// A value is zero when its magnitude is at most kValue (an angle, a side
// distance, an arc's flatness, a mark's scale, a text direction).
inline bool IsZero(double v) { return SameValue(v, 0.0); }

// A direction vector has no angle when both components are below
// kZeroVector in magnitude.
inline bool IsZeroVector(double dx, double dy) {
  return std::fabs(dx) < kZeroVector && std::fabs(dy) < kZeroVector;
}

// ---- Entities written or appended: bound excluded --------------------------

// Two points of an entity coincide when both coordinates differ by less than
// kValue: a segment of no length, solid corners that merge.
inline bool PointsCoincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kValue && std::fabs(y1 - y2) < kValue;
}

// A radius (or a magnitude) counts when it is greater than kValue.
inline bool IsPositive(double r) { return r > kValue; }

// ---- Solids read from the host's file --------------------------------------

// Two corners of a solid record are the same when both coordinates, as read,
// differ by at most kReadSolidCorner.
inline bool SameReadCorner(double px, double py, double qx, double qy) {
  return std::fabs(px - qx) <= kReadSolidCorner && std::fabs(py - qy) <= kReadSolidCorner;
}

// ---- Ends of picked pieces -----------------------------------------------

// The host writes every number with a limited count of digits, so two
// pieces drawn to meet may miss each other by the rounding of the numbers
// that place their ends: relative to their size, not in absolute units.
// An end reaches kMeetShare / 2 of its size (the largest magnitude among
// the numbers that place it) around it, never less than kValue / 2; two
// ends meet when their reaches touch in both coordinates, so ends of one
// size meet within kMeetShare of it, and never closer than kValue is
// needed.
inline double MeetReach(double size) {
  const double r = 0.5 * kMeetShare * std::fabs(size);
  return r > 0.5 * kValue ? r : 0.5 * kValue;
}

inline bool EndsMeet(double x1, double y1, double reach1, double x2, double y2, double reach2) {
  return x1 - reach1 <= x2 + reach2 && x2 - reach2 <= x1 + reach1 && y1 - reach1 <= y2 + reach2 &&
         y2 - reach2 <= y1 + reach1;
}

}  // namespace tolerance
