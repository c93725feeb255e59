// The plan of a table with clean rows: the rows, their caps at the cuts
// they reach, and the fill between two of them.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "CleanRows.h"
#include "multiline/BandFill.h"
#include "multiline/CleanOffset.h"
#include "multiline/EndCaps.h"

namespace {

using clean::CleanRow;
using clean::LocalBase;
using clean::Region;

// The regions of the rows: those the fill needs kept, each made once; the
// others made one after another in the same memory.
class Regions {
 public:
  Regions(const LocalBase& base, std::vector<double> kept) : base_(base), kept_(std::move(kept)), scratch_(base) {}

  const Region* For(double h) {
    if (!(h > clean::kTol)) return nullptr;
    for (const auto& [dist, region] : made_) {
      if (dist == h) return region.get();
    }
    if (std::find(kept_.begin(), kept_.end(), h) != kept_.end()) {
      made_.emplace_back(h, std::make_unique<Region>(base_, h));
      return made_.back().second.get();
    }
    scratch_.Build(h);
    return &scratch_;
  }

 private:
  const LocalBase& base_;
  std::vector<double> kept_;
  Region scratch_;
  std::vector<std::pair<double, std::unique_ptr<Region>>> made_;
};

bool CornersApart(const TCrossPoint& a, const TCrossPoint& b) {
  return !(std::fabs(a.x - b.x) < 1e-10 && std::fabs(a.y - b.y) < 1e-10);
}

// A solid as the host takes it: finite corners, none on the one before it,
// turning left at every corner.
bool SoundSolid(PlannedSolid& s) {
  std::array<TCrossPoint, 4> c{};
  int32_t n = 0;
  for (int32_t k = 0; k < s.Count; ++k) {
    const TCrossPoint& p = s.Corners[static_cast<size_t>(k)];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (n > 0 && !CornersApart(c[static_cast<size_t>(n - 1)], p)) continue;
    c[static_cast<size_t>(n++)] = p;
  }
  if (n > 1 && !CornersApart(c[static_cast<size_t>(n - 1)], c[0])) --n;
  if (n < 3) return false;
  for (int32_t k = 0; k < n; ++k) {
    const TCrossPoint& p = c[static_cast<size_t>((k + n - 1) % n)];
    const TCrossPoint& o = c[static_cast<size_t>(k)];
    const TCrossPoint& q = c[static_cast<size_t>((k + 1) % n)];
    const double turn = (o.x - p.x) * (q.y - o.y) - (o.y - p.y) * (q.x - o.x);
    if (!(turn > 0.0)) return false;
  }
  s.Count = n;
  s.Corners = c;
  return true;
}

void AddCaps(MultiLinePlan& plan, const std::vector<CleanRow>& rows, const TTableOptions& options,
             const LocalBase& base) {
  if (options.Cap != CapStyle::Line && options.Cap != CapStyle::Arc) return;
  if (plan.Rows.size() < 2 || base.runs.size() != 1 || base.runs.front().closed) return;
  const clean::Run& run = base.runs.front();
  const clean::Span& first = base.pieces[run.first];
  const clean::Span& last = base.pieces[run.first + run.count - 1];
  const PlannedRow* styleRow = &plan.Rows.front();
  for (const PlannedRow& row : plan.Rows) {
    if (row.Row == options.CapRow) styleRow = &row;
  }
  PlannedRow cap{styleRow->Row, styleRow->Style, {}, styleRow->Distance};
  for (const bool atStart : {true, false}) {
    if (atStart ? options.Ends == CapEnds::End : options.Ends == CapEnds::Start) continue;
    int32_t hi = -1, lo = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!(atStart ? rows[i].startCut : rows[i].endCut)) continue;
      const double d = plan.Rows[i].Distance;
      if (hi < 0 || d > plan.Rows[static_cast<size_t>(hi)].Distance) hi = static_cast<int32_t>(i);
      if (lo < 0 || d < plan.Rows[static_cast<size_t>(lo)].Distance) lo = static_cast<int32_t>(i);
    }
    if (hi < 0 || plan.Rows[static_cast<size_t>(hi)].Distance == plan.Rows[static_cast<size_t>(lo)].Distance) {
      continue;
    }
    const CleanRow& a = rows[static_cast<size_t>(hi)];
    const CleanRow& b = rows[static_cast<size_t>(lo)];
    const clean::Pt out = atStart ? first.k.Dir(first.u0) * -1.0 : last.k.Dir(last.u1);
    for (const OffsetPiece& p :
         CapAcross(options.Cap, base.frame.World(atStart ? a.startPoint : a.endPoint),
                   base.frame.World(atStart ? b.startPoint : b.endPoint), {out.x, out.y})) {
      cap.Pieces.push_back(p);
    }
  }
  if (!cap.Pieces.empty()) plan.Caps.push_back(std::move(cap));
}

void AddFill(MultiLinePlan& plan, const std::vector<CleanRow>& rows, const TTableOptions& options,
             const LocalBase& base, Regions& regions, double paperScale) {
  if (options.FillRowA == options.FillRowB) return;
  int32_t ia = -1, ib = -1;
  for (size_t i = 0; i < plan.Rows.size(); ++i) {
    if (plan.Rows[i].Row == options.FillRowA) ia = static_cast<int32_t>(i);
    if (plan.Rows[i].Row == options.FillRowB) ib = static_cast<int32_t>(i);
  }
  if (ia < 0 || ib < 0 || base.pieces.empty()) return;
  const double da = plan.Rows[static_cast<size_t>(ia)].Distance;
  const double db = plan.Rows[static_cast<size_t>(ib)].Distance;
  if (!std::isfinite(da) || !std::isfinite(db)) return;
  const double s = base.frame.scale;
  clean::FillRow a{regions.For(std::fabs(da / s)), &rows[static_cast<size_t>(ia)], da / s};
  clean::FillRow b{regions.For(std::fabs(db / s)), &rows[static_cast<size_t>(ib)], db / s};
  const double tol = FillChordTolerance(da, db, paperScale) / s;
  PlannedFill fill{options.FillColIdx, {}};
  for (const clean::LocalSolid& ls : clean::FillBetween(base, a, b, tol)) {
    PlannedSolid solid;
    solid.Count = ls.n;
    for (int32_t k = 0; k < ls.n; ++k) {
      solid.Corners[static_cast<size_t>(k)] = base.frame.World(ls.at[static_cast<size_t>(k)]);
    }
    if (SoundSolid(solid)) fill.Solids.push_back(solid);
  }
  if (!fill.Solids.empty()) plan.Fills.push_back(std::move(fill));
}

}  // namespace

MultiLinePlan PlanCleanPath(const TLineTable& table, const CurvePath& path, double paperScale) {
  MultiLinePlan plan;
  double largest = 0.0;
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    const double d = RowDistance(row, paperScale);
    if (row.Use && std::isfinite(d)) largest = std::max(largest, std::fabs(d));
  }
  const LocalBase base = clean::MakeLocalBase(path, largest);
  // The distances (local) of the rows a fill lies between.
  std::vector<double> fillDistances;
  const TTableOptions& o = table.Options;
  for (const int32_t j : {o.FillRowA, o.FillRowB}) {
    if (o.FillRowA == o.FillRowB || j < 1 || j > kRowCount) continue;
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    if (row.Use) fillDistances.push_back(std::fabs(RowDistance(row, paperScale) / base.frame.scale));
  }
  Regions regions(base, std::move(fillDistances));
  std::vector<CleanRow> rows;
  PlanRows(plan.Rows, table, paperScale, [&](double distance, double radius) {
    rows.emplace_back();
    if (!std::isfinite(distance) || base.pieces.empty()) return std::vector<OffsetPiece>{};
    const double d = distance / base.frame.scale;
    rows.back() = clean::MakeCleanRow(base, regions.For(std::fabs(d)), d,
                                      clean::LocalRadius(radius, base.frame));
    return clean::WorldPieces(rows.back(), base.frame);
  });
  AddFill(plan, rows, table.Options, base, regions, paperScale);
  AddCaps(plan, rows, table.Options, base);
  return plan;
}
