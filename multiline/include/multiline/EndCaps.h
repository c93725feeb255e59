// Caps across the ends of an open multi-line: a line or a half circle
// joining the ends of the two outermost rows.
//
// Units: drawing units, x to the right and y up; arc angles in degrees,
// counter-clockwise from +x. The outermost rows are those of the largest
// and the smallest distance (positive to the left of the base path's
// direction).
// Tolerances: ends closer than 1e-10 in both coordinates (bound excluded)
// get no cap.
// Left out: closed paths, ends that are not finite, rows that draw nothing,
// and any trimming of the rows themselves: a cap joins their ends as they
// are.
// Pure functions of their arguments.
#pragma once

#include <span>
#include <vector>

#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"
#include "multiline/RowPath.h"

// The pieces of one cap across the points a and b: the line from a to b,
// or the half circle through both, centred midway between them, on the side
// outward points to. Nothing for CapStyle::None, or when a and b are closer
// than 1e-10 in both coordinates, are not finite, or lie so far apart that
// the half circle's radius would not be.
std::vector<OffsetPiece> CapAcross(CapStyle style, const TCrossPoint& a, const TCrossPoint& b,
                                   const TCrossPoint& outward);

// The caps of rows (the switched-on rows as planned, each with its distance
// and pieces) at the ends options asks for: at most one entry, drawn in the
// style of options.CapRow when that row is among rows, else of the first
// row. Each cap joins the ends of the rows of the largest and the smallest
// distance (the first of them in row order where several share it), from
// the former to the latter. A closed path, fewer than two rows and a row
// that draws nothing (RowDrawn, multiline/RowPath.h) get no cap.
std::vector<PlannedRow> PlanCaps(std::span<const PlannedRow> rows, const TTableOptions& options,
                                 const BasePathShape& base);
