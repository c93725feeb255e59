// Clean rows: each row of a table drawn as the clean offset of its base
// path, which has no loops, no inverted pieces and nothing closer to the
// base path than the row's distance; and the plan of a table drawn so
// (the table option TTableOptions::CleanRows).
//
// Contract. Coordinates are the host's drawing units, x to the right and y
// up; angles in degrees counter-clockwise from +x. A positive distance lies
// left of the direction of travel, a negative one right of it.
//
// The clean offset at distance d is the part of the edge of one region on
// d's side of the base path: the points within |d| of the path, each corner
// filled out to where its two shifted neighbours cross (a mitre; where two
// shifted arcs, or a line and an arc, do not cross, the arc of radius |d|
// around the corner instead), each end of an open path cut straight across
// at its end point, at right angles to its first or last piece. The cuts
// themselves are not drawn. Where the path turns straight back on itself,
// the region ends beyond the turn in the half disc of radius |d| around it,
// which the rows of both sides go round. A mitre belongs to the row of its
// corner's outside, except where it reaches through the base path: there,
// beyond the path, it belongs to the row of the side it lies on of the
// piece crossed last on the way from its corner (its own where pieces
// lying on one another both ways are crossed there), so that the row it
// interrupts goes round its tip. Every point drawn lies at least |d| from
// the base path (within its end cuts), apart from rounding arcs larger than
// |d|; no row crosses itself or the base path. A row may come apart into
// several chains (one after another in the pieces, each in the order along
// the path), and a row inside a figure narrower than 2 |d| draws nothing.
//
// With a radius, the corners of the clean offset (those the row turns at
// and the points where cut-off loops met) are rounded, in order along each
// chain (a closed chain's closing corner last), where both tangent points
// lie on what is left of the two pieces and the arc crosses neither the
// base path nor the row; other corners stay sharp.
//
// What is left out: base pieces that are not finite (they end the path
// there) or have no length; pieces of the output holding a number that is
// not finite. The path is scaled to a frame about one unit across (a power
// of two, so exactly): lengths below 1e-9 of the drawing's size count as
// none, points that close count as one, and a radius more than a million
// times the drawing's size rounds nothing.
//
// Pure functions of their arguments: no files, no exchange object, no text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "multiline/CurvePath.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLine.h"
#include "multiline/MultiLinePlan.h"

// The base line or polyline through points (in picking order; a closed
// path repeats its first point last) as a path of lines.
CurvePath PolylinePath(std::span<const TCrossPoint> points);

// The pieces of one clean row, in drawing order: lines, and arcs stored
// counter-clockwise (a whole circle from its start angle through a full
// turn). A distance of 0 gives the base path itself, rounded as above.
std::vector<OffsetPiece> CleanOffsetCurvePath(const CurvePath& path, double distance,
                                              double radius);
std::vector<OffsetPiece> CleanOffsetPath(std::span<const TCrossPoint> points, double distance,
                                         double radius);

// The plan of table along one path with every switched-on row clean, as
// PlanMultiLine and PlanCurvePaths make it otherwise: the fill, then the
// rows in row order, then the caps.
//
// Caps: at each end of an open path the options ask for, a cap joins the
// two outermost rows whose clean rows still reach the cut there, drawn (the
// largest and the smallest distance, the first in row order where several
// share one), from the former to the latter; none where fewer than two
// distances reach it, none on a closed path.
//
// Fill: the band between its two clean rows as drawn and nothing else. Rows
// on one side: the points of that side between their two distances from
// the path; rows on both sides: the points within each row's distance on
// its side. A point's side is that of the band or wedge of the region
// holding it that lies nearest (a band's half it lies in; beyond the path,
// a mitre's as for rows). Arcs become chords as a fill's do
// (FillTolerance, multiline/BandFill.h: no fill where either row draws
// nothing or the band is narrower than its floor), never more than
// FillChordsPerDegree of the degrees the fill may follow
// (the arcs of its rows or, where it follows the edges of the regions
// around the path, of those edges); the solids are convex,
// counter-clockwise, and never overlap.
MultiLinePlan PlanCleanPath(const TLineTable& table, const CurvePath& path, double paperScale);

// The clean plans of table along paths, one after another as
// PlanCurvePaths makes them (the fills of every path, then their rows,
// then their caps; the fills of all paths share one budget of chords,
// FillChordsPerDegree), or nothing when they would take more work than
// effortLimit (CleanEffortLimit).
std::optional<MultiLinePlan> PlanCleanPaths(const TLineTable& table,
                                            std::span<const CurvePath> paths, double paperScale,
                                            uint64_t effortLimit);

// The work the clean plans of a drawing of this many pieces may take,
// counted in looks their searches take at what lies near (finding where
// two edges cross, or whether a point lies inside a band or corner, counts
// as several). Ordinary drawings need a small share of it (a wandering
// path of 100,000 lines and arcs with ten rows and a fill, less than a
// tenth); where the pieces lie so close together, against the rows'
// distances, that each meets most of the others, the work grows with the
// square of their number, and the limit is reached after a few hundredths
// of a second and some microseconds a piece (on the development machine;
// the fuzzing build, some fifteen times slower, stays within a second on
// inputs of 64 KB).
uint64_t CleanEffortLimit(size_t pieces);
