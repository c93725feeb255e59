#include "app/MultiLinePlan.h"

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
    plan.Rows.push_back({j,
                         {row.ColIdx, row.LtpIdx, row.LineWid},
                         OffsetPath(points, closed, RowDistance(row, paperScale),
                                    RowRadius(row, paperScale))});
  }
  return plan;
}
