// A row's pieces as a path: which way each piece is passed, where the row
// begins and ends, and the row as a polyline. Caps and fills are built on
// this alone, so they work for any base path whose rows are lines and arcs
// meeting end to end.
//
// Units: drawing units, x to the right and y up; arc angles in degrees,
// counter-clockwise from +x (OffsetArc, multiline/MultiLine.h); outward
// directions are unit vectors.
// Tolerances: in a polyline, points closer than 1e-10 in both coordinates
// (bound excluded) are one point, and an arc becomes chords at most the
// given tolerance from it (a thousandth of its radius when none is given),
// at most kChordsPerDegree of them a degree of its sweep; an arc of radius
// 1e-10 or less adds no chord.
// Left out: it offsets and joins nothing. It reads the pieces as the
// offsets give them, and points that are not finite are left out of a
// polyline.
// Pure functions of their arguments.
#pragma once

#include <span>
#include <vector>

#include "multiline/Geometry.h"
#include "multiline/MultiLine.h"

// One end of the base path: its point and the unit direction pointing away
// from the path beyond that end (at the start the reverse of the path's
// direction there, at the end the path's direction).
struct PathEnd {
  TCrossPoint point;
  TCrossPoint outward;
};

// What caps and fills need of the base path itself.
struct BasePathShape {
  bool closed = false;
  PathEnd start;
  PathEnd end;
};

// The shape of a base line or polyline through points, in picking order (a
// closed path repeats its first point last). The directions are those the
// rows are shifted along: a segment whose ends coincide points along +x.
// Fewer than two points give an open shape with zero directions.
BasePathShape PolylineShape(std::span<const TCrossPoint> points);

// A piece as the path passes it: entered at from, left at to. An arc is
// stored counter-clockwise; clockwise is true when the path passes it the
// other way.
struct TracedPiece {
  TCrossPoint from;
  TCrossPoint to;
  bool clockwise = false;
};

// The point of an arc at angle deg (degrees from +x).
TCrossPoint ArcPoint(const OffsetArc& arc, double deg);

// The pieces of one row, in order, as passed along the path. Lines are
// passed from start to end. An arc is passed so that it is entered at the
// end nearer to where the piece before it is left (or, at the row's start,
// left at the end nearer to where the piece after it is entered); a row of
// arcs alone takes the direction of the base path at its start.
std::vector<TracedPiece> TracePieces(std::span<const OffsetPiece> pieces,
                                     const BasePathShape& base);

// Where the row begins and ends along the path: the entry of its first
// piece and the exit of its last, as TracePieces passes them. False for a
// row without pieces.
bool RowEnds(std::span<const OffsetPiece> pieces, const BasePathShape& base, TCrossPoint& start,
             TCrossPoint& end);

// True when the host draws something of the pieces: a line whose ends do
// not coincide (closer than 1e-10 in both coordinates) or an arc of a
// radius above 1e-10, with finite numbers.
bool RowDrawn(std::span<const OffsetPiece> pieces);

// The row as a polyline from its start to its end: lines as they are, arcs
// by chords that lie at most tolerance from them (a tolerance that is not
// positive counts as a thousandth of the radius), but never more than
// chordsPerDegree chords a degree of an arc's sweep (at most
// kChordsPerDegree, 1440 for a whole circle: finer chords would only
// multiply what the host draws), and at least one an arc. Points closer
// than 1e-10 in both coordinates to the one before are left out.
inline constexpr int32_t kChordsPerDegree = 4;
std::vector<TCrossPoint> RowPolyline(std::span<const OffsetPiece> pieces,
                                     std::span<const TracedPiece> traced, double tolerance,
                                     double chordsPerDegree = kChordsPerDegree);

// The most chords an arc of sweepDeg degrees gets at chordsPerDegree a
// degree (kChordsPerDegree where that is not between 0 and
// kChordsPerDegree): at least one.
double ChordsAtMost(double sweepDeg, double chordsPerDegree);

// The sweep in degrees of an arc as stored, 0 <= sweep < 360, or 360 for a
// whole circle (an arc running a full turn from its start).
double ArcSweepDeg(const OffsetArc& arc);
