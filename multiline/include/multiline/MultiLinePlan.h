// What a table draws along one base path, as values: its fills, its rows
// and its caps, each with the attributes it is drawn with.
//
// A program turns the plan into the host's commands, one attribute command
// per attribute and one line or arc command per piece, in the plan's order
// (Vemora's drawing mode does), or into a picture (the settings dialog's
// preview does), so the two never disagree.
//
// Units: drawing units. paperScale is what a paper millimetre is in drawing
// units (the current layer group's scale), applied to the rows whose PaperF
// is set. Distances as in multiline/LineTable.h: positive to the left of
// the base path's direction, negative to the right. Attributes stay as the
// table numbers them (list positions, -1 for the host's current width).
// Tolerances: those of the offsets, caps and fills it is made of
// (multiline/MultiLine.h, CurveOffset.h, EndCaps.h, BandFill.h); it adds
// none.
// Left out: rows that are switched off, anything the table's options do not
// ask for, and whatever would be drawn along a base path without length.
// Planning is pure: no files, no exchange object, no text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "multiline/Geometry.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLine.h"
#include "multiline/RowPath.h"

// The attributes a stroke is drawn with, as the host's lists number them:
// colour and line-type positions (0 = the host's current one) and the width
// (-1 = the host's current width).
struct StrokeStyle {
  int32_t ColIdx = 0;
  int32_t LtpIdx = 0;
  int32_t LineWid = -1;
};

// One row of the table as drawn: its attributes and its pieces in drawing
// order. Row is the row's number in the table, 1..10; Distance the signed
// distance from the base path it is drawn at, in drawing units.
struct PlannedRow {
  int32_t Row = 0;
  StrokeStyle Style;
  std::vector<OffsetPiece> Pieces;
  double Distance = 0.0;
};

// A filled triangle (Count 3) or quadrilateral (Count 4), its corners in
// order around it.
struct PlannedSolid {
  int32_t Count = 0;
  std::array<TCrossPoint, 4> Corners{};
};

// A fill between two rows: its colour position and its solids.
struct PlannedFill {
  int32_t ColIdx = 0;
  std::vector<PlannedSolid> Solids;
};

// The plan, in the order it is drawn: fills, then the rows, then the caps
// (lines or arcs across the ends, each with its own attributes).
struct MultiLinePlan {
  std::vector<PlannedFill> Fills;
  std::vector<PlannedRow> Rows;
  std::vector<PlannedRow> Caps;
};

// The distance and radius a row is drawn with: rows in paper millimetres
// are multiplied by paperScale, the others are taken as they stand.
double RowDistance(const TLineRow& row, double paperScale);
double RowRadius(const TLineRow& row, double paperScale);

// Appends to rows every switched-on row of table in row order, drawn with
// its attributes and distance and with the pieces offsetRow(distance,
// radius) gives for it (its distance and radius as RowDistance and
// RowRadius take them). The one place that walks the rows, for every kind
// of base path.
template <typename OffsetRow>
void PlanRows(std::vector<PlannedRow>& rows, const TLineTable& table, double paperScale,
              OffsetRow&& offsetRow) {
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    if (!row.Use) continue;
    const double distance = RowDistance(row, paperScale);
    rows.push_back({j,
                    {row.ColIdx, row.LtpIdx, row.LineWid},
                    offsetRow(distance, RowRadius(row, paperScale)),
                    distance});
  }
}

// The plan of table along points (the base line or polyline in the order
// the user picked them; a closed path repeats its first point last): every
// switched-on row in row order with the pieces of OffsetPath, also when
// there are fewer than two points (a row without pieces still sets its
// attributes); then the caps and fills of the table's options
// (AddCapsAndFills). When the points all lie within the distance at which
// picked ends meet (ChainTolerance, multiline/CurvePath.h) of the first,
// the base path has no length and draws nothing: its rows get no pieces
// (they still set their attributes), and there are no caps or fills. With
// the table's CleanRows, a base path with length is planned by
// PlanCleanPath (multiline/CleanOffset.h).
MultiLinePlan PlanMultiLine(const TLineTable& table, std::span<const TCrossPoint> points,
                            double paperScale);

// Adds to a plan whose Rows are in place the caps (PlanCaps, multiline/EndCaps.h)
// and the fill (PlanFills, multiline/BandFill.h) that options ask for, from the
// rows' pieces and the base path's shape alone. With every option off the
// plan stays as it is.
// chordsPerDegree bounds the chords of the fill's arcs (PlanFills).
void AddCapsAndFills(MultiLinePlan& plan, const TTableOptions& options, const BasePathShape& base,
                     double paperScale, double chordsPerDegree = kChordsPerDegree);
