#include "multiline/CurvePlan.h"

#include <optional>
#include <utility>
#include <vector>

#include "multiline/BandFill.h"
#include "multiline/CleanOffset.h"
#include "multiline/CurveOffset.h"
#include "multiline/RowPath.h"

BasePathShape CurvePathShape(const CurvePath& path) {
  BasePathShape shape;
  if (path.pieces.empty()) return shape;
  shape.closed = path.closed;
  const BasePiece& first = path.pieces.front();
  const BasePiece& last = path.pieces.back();
  const TCrossPoint in = StartDirection(first);
  shape.start = {first.start, {-in.x, -in.y}};
  shape.end = {last.end, EndDirection(last)};
  return shape;
}

MultiLinePlan PlanCurvePaths(const TLineTable& table, std::span<const CurvePath> paths,
                             double paperScale) {
  const CurvePath none;
  const std::span<const CurvePath> drawn = paths.empty() ? std::span<const CurvePath>(&none, 1)
                                                         : paths;
  if (table.Options.CleanRows) {
    size_t pieces = 0;
    for (const CurvePath& path : drawn) pieces += path.pieces.size();
    std::optional<MultiLinePlan> clean =
        PlanCleanPaths(table, drawn, paperScale, CleanEffortLimit(pieces));
    if (clean) return std::move(*clean);
    // Pieces so close together that clean rows would keep the user waiting:
    // the rows by the join rule, as without the option.
  }
  MultiLinePlan plan;
  // The rows of every path first: the fills of all paths share one budget
  // of chords (FillChordsPerDegree).
  std::vector<MultiLinePlan> each(drawn.size());
  double arcDegrees = 0.0;
  for (size_t k = 0; k < drawn.size(); ++k) {
    const CurvePath& path = drawn[k];
    PlanRows(each[k].Rows, table, paperScale, [&path](double distance, double radius) {
      return OffsetCurvePath(path, distance, radius);
    });
    arcDegrees += FillArcDegrees(each[k].Rows, table.Options);
  }
  const double chordsPerDegree = FillChordsPerDegree(arcDegrees);
  for (size_t k = 0; k < drawn.size(); ++k) {
    MultiLinePlan& one = each[k];
    AddCapsAndFills(one, table.Options, CurvePathShape(drawn[k]), paperScale, chordsPerDegree);
    for (PlannedFill& f : one.Fills) plan.Fills.push_back(std::move(f));
    for (PlannedRow& r : one.Rows) plan.Rows.push_back(std::move(r));
    for (PlannedRow& c : one.Caps) plan.Caps.push_back(std::move(c));
  }
  return plan;
}
