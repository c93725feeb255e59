// The plan (multiline/MultiLinePlan.h) of a table along base paths taken from the
// host's entities: what run mode "3" draws.
//
// Units: drawing units; paperScale is what a paper millimetre is in drawing
// units. Distances are positive to the left of each path's direction.
// Tolerances: those of OffsetCurvePath (multiline/CurveOffset.h) and of the
// caps and fills (multiline/EndCaps.h, BandFill.h); it adds none.
// Left out: the chaining of loose pieces into paths (ChainPieces,
// multiline/CurvePath.h), which comes before it.
// Pure: no files, no exchange object, no text.
#pragma once

#include <span>

#include "multiline/CurvePath.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"
#include "multiline/RowPath.h"

// What caps and fills need of a path: closed or not, and its two ends with
// the directions pointing away from it there (no ends for a path without
// pieces).
BasePathShape CurvePathShape(const CurvePath& path);

// The paths one after another: for each path, every switched-on row in row
// order with the pieces of OffsetCurvePath, and the caps and fill the
// table's options ask for along that path (AddCapsAndFills). The plan
// holds the fills of every path, then the rows of every path, then the
// caps of every path. Without any path, every switched-on row once without
// pieces (it still sets its attributes), as for clicked points that make
// no segment. With the table's CleanRows, each path's rows, caps and fill
// are PlanCleanPaths' (multiline/CleanOffset.h), unless that would take
// more work than CleanEffortLimit allows for the drawing's pieces: the
// drawing is then planned as without clean rows. The fills of all paths share one budget of chords
// (FillChordsPerDegree, multiline/BandFill.h).
MultiLinePlan PlanCurvePaths(const TLineTable& table, std::span<const CurvePath> paths,
                             double paperScale);
