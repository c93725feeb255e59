// A base path made of lines and circular arcs, as the host's picked
// entities give it, and the chaining of loose entities into such paths.
//
// Units: coordinates and radii in the host's drawing units, x to the right
// and y up; angles in radians, counter-clockwise from +x; a sweep is
// positive counter-clockwise. Directions are unit vectors along travel.
// Tolerances: two ends are the same point within ChainTolerance, half of
// 1e-8 of each end's own size added (a line end's coordinates, an arc end's
// centre coordinates plus its radius) and never less than 1e-10; an arc
// sweeping a full turn less 1e-12 or more is a whole circle.
// Left out: the host's records. A program reads its lines, circles and
// circular arcs into pieces; elliptic and tilted arcs have no piece.
// Pure functions: no files, no exchange object, no text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "multiline/Geometry.h"

// One piece of a base path, directed from start to end. A line runs
// straight; an arc runs around centre at radius from startRad through
// sweepRad (positive counter-clockwise, negative clockwise, at most a full
// turn in magnitude). start and end are the piece's ends as the path runs.
struct BasePiece {
  bool isArc = false;
  TCrossPoint start;
  TCrossPoint end;
  TCrossPoint centre;  // arcs only
  double radius = 0.0;
  double startRad = 0.0;
  double sweepRad = 0.0;
};

BasePiece LinePiece(TCrossPoint start, TCrossPoint end);
BasePiece ArcPiece(TCrossPoint centre, double radius, double startRad, double sweepRad);
// The same piece run the other way.
BasePiece Reversed(const BasePiece& p);
// A whole circle: an arc of a full turn, its start and end the same point.
bool IsWholeCircle(const BasePiece& p);
// Unit direction of travel at the piece's start and at its end.
TCrossPoint StartDirection(const BasePiece& p);
TCrossPoint EndDirection(const BasePiece& p);
// Distance from q to the nearest point of the piece.
double DistanceToPiece(const BasePiece& p, TCrossPoint q);

// Pieces one after another, each starting where the one before ends; a
// closed path also comes back from its last piece to its first.
struct CurvePath {
  std::vector<BasePiece> pieces;
  bool closed = false;
};

// The distance (in each coordinate) within which two ends count as the same
// point, for ends placed by numbers of these sizes (the largest magnitude
// among them: a line end's own coordinates, an arc end's centre
// coordinates plus its radius): half of 1e-8 of each size, added, and never
// less than 1e-10. Local: what else is drawn, however far away, does not
// change it.
double ChainTolerance(double sizeA, double sizeB);

// Joins pieces whose ends meet (within ChainTolerance) into paths, whatever
// direction each was given in. Pieces whose points all lie within that
// distance of their start (without length) are left out first, and so is
// each repeat of a piece before it: the same kind with the same ends (a
// line either way round) and, for an arc, the same circle, all within that
// distance. Different pieces between the same two points (a line and an
// arc, arcs of two circles) still close a path. Only where exactly two ends
// meet do they join: a fork (three or more ends at one place) or a gap ends
// a path there. A path that comes back to its start is closed; a whole
// circle is a closed path of its own.
//
// Paths come in the order of their first piece. Each keeps the direction
// of its first piece, except the path nearest to pick (when given): an
// open one starts at its end nearest pick (a closed one has no end and
// stays as its first piece runs).
std::vector<CurvePath> ChainPieces(std::span<const BasePiece> pieces,
                                   std::optional<TCrossPoint> pick);
