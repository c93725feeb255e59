#include "multiline/MultiLinePlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "multiline/BandFill.h"
#include "multiline/CleanOffset.h"
#include "multiline/EndCaps.h"
#include "util/Tolerances.h"

namespace {

// True when some point lies farther from the first than the distance at
// which the ends of picked pieces meet: a base path whose points all lie
// that close together has no length to cap or fill along.
bool HasLength(std::span<const TCrossPoint> points) {
  if (points.size() < 2) return false;
  auto reach = [](const TCrossPoint& p) {
    return tolerance::MeetReach(std::max(std::fabs(p.x), std::fabs(p.y)));
  };
  const TCrossPoint& first = points[0];
  const double r0 = reach(first);
  for (const TCrossPoint& p : points.subspan(1)) {
    if (!tolerance::EndsMeet(first.x, first.y, r0, p.x, p.y, reach(p))) return true;
  }
  return false;
}

}  // namespace

double RowDistance(const TLineRow& row, double paperScale) {
  return row.PaperF ? row.Dist * paperScale : row.Dist;
}

double RowRadius(const TLineRow& row, double paperScale) {
  return row.PaperF ? row.Rad * paperScale : row.Rad;
}

MultiLinePlan PlanMultiLine(const TLineTable& table, std::span<const TCrossPoint> points,
                            double paperScale) {
  // A base path without length draws nothing: its rows set their
  // attributes only, and it gets no caps or fill, clean rows or not.
  const bool hasLength = HasLength(points);
  if (table.Options.CleanRows && hasLength) {
    return PlanCleanPath(table, PolylinePath(points), paperScale);
  }
  MultiLinePlan plan;
  const bool closed = IsClosedPath(points);
  PlanRows(plan.Rows, table, paperScale, [&](double distance, double radius) {
    return hasLength ? OffsetPath(points, closed, distance, radius) : std::vector<OffsetPiece>{};
  });
  if (hasLength) {
    AddCapsAndFills(plan, table.Options, PolylineShape(points), paperScale,
                    FillChordsPerDegree(FillArcDegrees(plan.Rows, table.Options)));
  }
  return plan;
}

void AddCapsAndFills(MultiLinePlan& plan, const TTableOptions& options, const BasePathShape& base,
                     double paperScale, double chordsPerDegree) {
  for (PlannedFill& fill : PlanFills(plan.Rows, options, base, paperScale, chordsPerDegree)) {
    plan.Fills.push_back(std::move(fill));
  }
  for (PlannedRow& cap : PlanCaps(plan.Rows, options, base)) plan.Caps.push_back(std::move(cap));
}
