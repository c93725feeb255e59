// Plane geometry primitives: directions, distances, sides, the intersection
// of two lines and the tangent arc between two lines, on which the
// multi-line is built.
//
// Units: coordinates and lengths in the host's drawing units, x to the
// right and y up; angles counter-clockwise from +x, in radians (degrees
// for LineAngleDeg). Left and right are as seen along a directed line,
// from its first point to its second.
// Tolerances, part of the behaviour (the coordinates written to the host
// depend on them): values and points are equal within 1e-10, bound
// included, and a point within 1e-10 of a line lies on it; a vector below
// 1e-14 in both components has no direction; LineCross takes its
// differences on a grid of 1e-8 and widens the segments' boxes by 1e-8. A
// full turn is 6.28318530717958 and a degree 3.14159265358979 / 180 (the
// 15-digit values, not pi to full precision); FilletArc turns by pi and
// pi/2 to full precision.
// Left out: nothing is allocated, kept or reported, and nothing is clipped
// to the segments given: the lines are the infinite lines through their
// points. Degenerate input gets the fixed result stated with each function.
#pragma once

#include <cstdint>

struct TCrossPoint {
  double x = 0.0;
  double y = 0.0;
};

void SwapFloat(double& a, double& b);
double RotateY(double x, double y, double cx, double cy, double angle);
// Radians in [0, 2*pi) with a full turn of 6.28318530717958; 0 for a vector
// below 1e-14 in both components and for |angle| <= 1e-10.
double LineAngle(double dx, double dy);
double LineAngleDeg(double dx, double dy);
double PointDist(double x1, double y1, double x2, double y2);
bool SameValueEps(double a, double b);
bool SamePointEps(double x1, double y1, double x2, double y2);
// 1 left of the directed line (x1,y1)->(x2,y2), -1 right, 0 within 1e-10.
int32_t PointSide(double x1, double y1, double x2, double y2, double px, double py);
// 0 parallel (cx, cy untouched), 1 inside both segments, 2 outside at least one.
int32_t LineCross(double x1, double y1, double x2, double y2,
                  double x3, double y3, double x4, double y4,
                  double& cx, double& cy);
// The circle of radius r touching line A and line B on the chosen sides
// (0 left, anything else right). False, with all outputs 0, when a line has
// coinciding points or the shifted lines are parallel.
bool FilletArc(int32_t side1, int32_t side2, double r,
               double ax1, double ay1, double ax2, double ay2,
               double bx1, double by1, double bx2, double by2,
               double& cx, double& cy, double& tax, double& tay,
               double& tbx, double& tby);
