#include "multiline/CurvePlan.h"

#include <utility>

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
  MultiLinePlan plan;
  const CurvePath none;
  const std::span<const CurvePath> drawn = paths.empty() ? std::span<const CurvePath>(&none, 1)
                                                         : paths;
  for (const CurvePath& path : drawn) {
    MultiLinePlan one;
    PlanRows(one.Rows, table, paperScale, [&path](double distance, double radius) {
      return OffsetCurvePath(path, distance, radius);
    });
    AddCapsAndFills(one, table.Options, CurvePathShape(path), paperScale);
    for (PlannedFill& f : one.Fills) plan.Fills.push_back(std::move(f));
    for (PlannedRow& r : one.Rows) plan.Rows.push_back(std::move(r));
    for (PlannedRow& c : one.Caps) plan.Caps.push_back(std::move(c));
  }
  return plan;
}
