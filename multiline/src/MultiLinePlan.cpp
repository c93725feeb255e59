#include "multiline/MultiLinePlan.h"

#include "multiline/BandFill.h"
#include "multiline/EndCaps.h"

double RowDistance(const TLineRow& row, double paperScale) {
  return row.PaperF ? row.Dist * paperScale : row.Dist;
}

double RowRadius(const TLineRow& row, double paperScale) {
  return row.PaperF ? row.Rad * paperScale : row.Rad;
}

MultiLinePlan PlanMultiLine(const TLineTable& table, std::span<const TCrossPoint> points,
                            double paperScale) {
  MultiLinePlan plan;
  const bool closed = IsClosedPath(points);
  PlanRows(plan.Rows, table, paperScale, [&](double distance, double radius) {
    return OffsetPath(points, closed, distance, radius);
  });
  AddCapsAndFills(plan, table.Options, PolylineShape(points), paperScale);
  return plan;
}

void AddCapsAndFills(MultiLinePlan& plan, const TTableOptions& options, const BasePathShape& base,
                     double paperScale) {
  for (PlannedFill& fill : PlanFills(plan.Rows, options, base, paperScale)) {
    plan.Fills.push_back(std::move(fill));
  }
  for (PlannedRow& cap : PlanCaps(plan.Rows, options, base)) plan.Caps.push_back(std::move(cap));
}
