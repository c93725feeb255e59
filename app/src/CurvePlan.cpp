#include "app/CurvePlan.h"

#include "app/CurveOffset.h"

MultiLinePlan PlanCurvePaths(const TLineTable& table, std::span<const CurvePath> paths,
                             double paperScale) {
  MultiLinePlan plan;
  const CurvePath none;
  const std::span<const CurvePath> drawn = paths.empty() ? std::span<const CurvePath>(&none, 1)
                                                         : paths;
  for (const CurvePath& path : drawn) {
    for (int32_t j = 1; j <= kRowCount; ++j) {
      const TLineRow& row = table.Rows[static_cast<size_t>(j)];
      if (!row.Use) continue;
      plan.Rows.push_back({j,
                           {row.ColIdx, row.LtpIdx, row.LineWid},
                           OffsetCurvePath(path, RowDistance(row, paperScale),
                                           RowRadius(row, paperScale))});
    }
  }
  return plan;
}
