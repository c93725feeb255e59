// One line of the multi-line: a base line or polyline shifted sideways by a
// distance, neighbouring segments joined at their intersection and the joins
// rounded by tangent arcs of a radius.
//
// Units: coordinates, distance and radius in the host's drawing units, x to
// the right and y up; arc angles in degrees, counter-clockwise from +x. A
// positive distance lies to the left of the direction from one point to
// the next, a negative one to the right.
// Tolerances: a path is closed when its last point repeats its first within
// 1e-10 in each coordinate (bound included); a corner is rounded when both
// its segments have more than radius + 1e-10 left. Joins and arcs come
// from LineCross and FilletArc (multiline/Geometry.h) with their
// tolerances.
// Left out: attributes, paper millimetres, caps and fills
// (multiline/MultiLinePlan.h), and any filtering of degenerate pieces (a
// line of no length, an arc of radius 0), which the exchange library's
// commands leave out (TJGdata::S_Line, S_Arc).
// A pure function of its arguments: no files, no exchange object, no text.
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "multiline/Geometry.h"

// A straight piece from start to end.
struct OffsetLine {
  TCrossPoint start;
  TCrossPoint end;
};

// A rounded corner: the arc of the circle around centre that runs
// counter-clockwise from startDeg to endDeg (degrees from +x), the short
// way between the lines it joins.
struct OffsetArc {
  TCrossPoint centre;
  double radius = 0.0;
  double startDeg = 0.0;
  double endDeg = 0.0;
};

using OffsetPiece = std::variant<OffsetLine, OffsetArc>;

// True when the path is closed: at least three points and the last repeats
// the first within 1e-10 in each coordinate.
bool IsClosedPath(std::span<const TCrossPoint> points);

// The pieces of one parallel line along points (the base line or polyline,
// in the order the user picked them; a closed path keeps its repeated last
// point), in drawing order: per segment its line, followed by the arc of
// the corner at its end; for a closed path the arc of the closing corner
// comes after the last line.
//
// distance: positive to the left of the direction from one point to the
// next, negative to the right. radius: the rounding of every corner whose
// two segments still have more than radius + 1e-10 of length left after
// the corners before it took theirs (corners are served in order, the
// closing corner last); other corners stay sharp, and where the closing
// corner stays sharp the last line ends where the first one starts.
//
// Fewer than two points give no piece. Degenerate input is not filtered:
// a radius of 0 gives arcs of radius 0 at the corners (the host draws
// none, see TJGdata::S_Arc), two coinciding points a line whose ends
// coincide, and parallel neighbours keep their own ends.
std::vector<OffsetPiece> OffsetPath(std::span<const TCrossPoint> points, bool closed,
                                    double distance, double radius);
