#include "app/MultiLinePlan.h"

#include "app/BandFill.h"
#include "app/EndCaps.h"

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
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    if (!row.Use) continue;
    const double distance = RowDistance(row, paperScale);
    plan.Rows.push_back({j,
                         {row.ColIdx, row.LtpIdx, row.LineWid},
                         OffsetPath(points, closed, distance, RowRadius(row, paperScale)),
                         distance});
  }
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
