// One clean row in the local frame of its base path: its chains of pieces,
// the rounding arcs placed at their corners, and whether it reaches the
// cuts at the ends of an open path. Internal to the multi-line library.
#pragma once

#include <array>
#include <vector>

#include "CleanCurves.h"
#include "CleanRegion.h"
#include "multiline/MultiLine.h"

namespace clean {

// A corner rounded: the arc, and the corner it cuts off with the parts of
// the two pieces between their tangent points and it.
struct Fillet {
  Span arc;
  Box box;  // the arc's bounds
  Pt corner;
  Span before;  // from the tangent point on the piece before to the corner
  Span after;   // from the corner to the tangent point on the piece after
  // The corner pointed into the region (the row turned towards the base
  // path there): the arc takes a little of the region away. Otherwise it
  // adds a little to it.
  bool intoRegion = false;
};

struct CleanRow {
  // Each chain's pieces in drawing order (rounding arcs among them), one
  // meeting the next end to end; a closed chain comes back to its start.
  std::vector<std::vector<Span>> chains;
  std::vector<bool> closed;
  // Per chain: it begins at the cut across the open path's start, it ends
  // at the cut across its end.
  std::vector<bool> fromStartCut, toEndCut;
  std::vector<Fillet> fillets;
  // The row begins at the cut across the start of the open path (at
  // startPoint), and ends at the cut across its end.
  bool startCut = false;
  bool endCut = false;
  Pt startPoint, endPoint;
  // How many chains begin on the start cut and end on the end cut (the
  // points above: the outermost of them).
  int32_t startCuts = 0, endCuts = 0;
};

// The clean row at the signed distance d (local units) rounded with radius
// rho (local units; 0 for none). region is R(|d|) of base; for |d| within
// kTol of 0 (the base path itself) it is not used and may be null.
CleanRow MakeCleanRow(const LocalBase& base, const Region* region, double d, double rho);

// The row's pieces in world coordinates, chain after chain; pieces holding
// a number that is not finite are left out.
std::vector<OffsetPiece> WorldPieces(const CleanRow& row, const Frame& frame);

// The radius in local units a world radius is rounded with: 0 for one
// that is not positive, not finite, or so large against the drawing that
// no corner of it can be placed within the precision of doubles.
double LocalRadius(double radius, const Frame& frame);

// A row a fill is bounded by: its region (R(|d|), null for d = 0), its
// clean row and its signed distance d (local units).
struct FillRow {
  const Region* region = nullptr;
  const CleanRow* row = nullptr;
  double d = 0.0;
};

// How a fill follows arcs: by chords within tolerance (local units) of
// them, never more than perDegree a degree of an arc (ChordsAtMost,
// multiline/RowPath.h).
struct ChordRule {
  double tolerance = 0.0;
  double perDegree = 0.0;
};

// A fill's solid in the local frame: a triangle or a convex quadrilateral,
// counter-clockwise.
struct LocalSolid {
  int n = 0;
  std::array<Pt, 4> at{};
};

// The solids covering the band between two clean rows, arcs replaced by
// chords as rule says. Rows on one side: the points of
// that side between their two distances; rows on both sides: the points
// within each row's distance on its side ("side": the side of the base
// path the nearest point of it has the point on). The rows' rounding arcs
// are followed. The solids do not overlap.
std::vector<LocalSolid> FillBetween(const LocalBase& base, const FillRow& a, const FillRow& b,
                                    const ChordRule& rule);

// The degrees of arc FillBetween may turn into chords for these rows, at
// most: those of the rows, or, where it follows the edges of their regions
// instead, those of the pieces the edges are parts of and of the rows'
// rounding arcs, whichever is more. 0 where the rows bound no band.
double FillArcDegrees(const LocalBase& base, const FillRow& a, const FillRow& b);

}  // namespace clean
