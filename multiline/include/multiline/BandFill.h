// The fill between two rows of a multi-line: the band between them as
// drawn, closed across the ends of an open path by straight lines (for a
// closed path the ring between them), as convex triangles and
// quadrilaterals the host fills.
//
// Units: drawing units, x to the right and y up; paperScale is what a paper
// millimetre is in drawing units. Distances are signed as the rows'
// (positive to the left of the base path's direction).
// Tolerances: arcs are followed by chords at most 0.01 paper millimetres
// from them, never more than a thousandth of the band's width, yet never
// closer than 1e-9 of the rows' largest coordinate, never more than four a
// degree, and all fills of a drawing within kFillChordBudget chords; corners
// closer than 1e-10 in both coordinates (bound excluded) are one corner,
// and a solid must turn at every corner by more than a trillionth of the
// product of its two edges there.
// Left out: the folded parts where the rows cross each other, bands that
// enclose no area or are narrower than 1e-9 of the rows' largest
// coordinate, and rows that draw nothing.
// Pure functions of their arguments.
#pragma once

#include <span>
#include <vector>

#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"
#include "multiline/RowPath.h"

// The solids that cover the band between the rows of pieces a and b, arcs
// replaced by chords at most chordTolerance from them, never more than
// chordsPerDegree a degree (RowPolyline, multiline/RowPath.h). Each solid is a
// triangle or a convex quadrilateral with finite corners, counter-clockwise,
// no two corners closer than 1e-10 in both coordinates; the solids do not
// overlap and leave no gap. Where the rows cross each other the band is not
// one simple area: the parts whose solids keep the band's orientation are
// filled, the folded parts are left out.
std::vector<PlannedSolid> FillBand(std::span<const OffsetPiece> a,
                                   std::span<const OffsetPiece> b, const BasePathShape& base,
                                   double chordTolerance,
                                   double chordsPerDegree = kChordsPerDegree);

// The chord tolerance of a fill between rows at distances da and db: 0.01
// paper millimetres at paperScale, never more than a thousandth of the
// band's width |da - db|.
double FillChordTolerance(double da, double db, double paperScale);

// The chord tolerance of a fill between the rows a and b as planned:
// FillChordTolerance of their distances, yet no finer than 1e-9 of the
// largest coordinate the two rows reach (below that the host's numbers no
// longer tell the points apart). False, and no fill, when either row draws
// nothing (RowDrawn, multiline/RowPath.h) or the rows lie closer to each
// other than that floor.
bool FillTolerance(const PlannedRow& a, const PlannedRow& b, double paperScale,
                   double& tolerance);

// The fill options asks for between rows (the switched-on rows as
// planned): at most one entry, in the colour options.FillColIdx, when
// FillRowA and FillRowB are two different rows that are both among rows
// and both draw something (RowDrawn, multiline/RowPath.h). Its chords keep
// FillChordTolerance, but none is finer than 1e-9 of the largest
// coordinate the two rows reach, and rows closer to each other than that
// are not filled. chordsPerDegree bounds the chords of its arcs
// (RowPolyline, multiline/RowPath.h).
std::vector<PlannedFill> PlanFills(std::span<const PlannedRow> rows, const TTableOptions& options,
                                   const BasePathShape& base, double paperScale,
                                   double chordsPerDegree = kChordsPerDegree);

// All the fills of one drawing together get at most this many chords along
// their arcs (some 65,000 solids, about 7 MB of the host's commands; a
// drawing would need some forty filled whole circles of fine chords to
// reach it): a drawing of more large arcs gets fewer chords a degree on
// each, alike, rather than an answer that grows with each arc.
inline constexpr double kFillChordBudget = 65536.0;

// The degrees of arc along the rows a fill of options would follow (the
// rows FillRowA and FillRowB among rows), added.
double FillArcDegrees(std::span<const PlannedRow> rows, const TTableOptions& options);

// The chords a degree that keep fills along arcs of this many degrees in
// all within kFillChordBudget: kChordsPerDegree, or fewer.
double FillChordsPerDegree(double arcDegrees);
