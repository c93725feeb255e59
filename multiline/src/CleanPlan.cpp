// The plan of a table with clean rows: the rows, their caps at the cuts
// they reach, and the fill between two of them.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "CleanRows.h"
#include "multiline/BandFill.h"
#include "multiline/CleanOffset.h"
#include "multiline/CurveOffset.h"
#include "multiline/CurvePlan.h"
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
    if (!RowDrawn(plan.Rows[static_cast<size_t>(hi)].Pieces) ||
        !RowDrawn(plan.Rows[static_cast<size_t>(lo)].Pieces)) {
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

}  // namespace

struct CleanPathPlanner::State {
  State(const TLineTable& t, const CurvePath& p, double scale)
      : table(t), path(p), options(table.Options), paperScale(scale) {}

  // The base path in its frame, and the regions of the rows; made again
  // after Compact where the fill needs them.
  void MakeBase() {
    base = std::make_unique<LocalBase>(clean::MakeLocalBase(path, largest, &effort));
    regions = std::make_unique<Regions>(*base, fillDistances);
  }

  clean::FillRow FillRowAt(int32_t i) {
    const double d = plan.Rows[static_cast<size_t>(i)].Distance / base->frame.scale;
    return {regions->For(std::fabs(d)), &rows[static_cast<size_t>(i)], d};
  }

  // Plans the rows again by the join rule, as without clean rows; their
  // caps and fill follow in Finish.
  void JoinRule() {
    regions.reset();
    base.reset();
    rows.clear();
    ia = ib = -1;
    plan = {};
    PlanRows(plan.Rows, table, paperScale, [this](double distance, double radius) {
      return OffsetCurvePath(path, distance, radius);
    });
    fillDegrees = FillArcDegrees(plan.Rows, options);
    joined = true;
  }

  const TLineTable table;
  const CurvePath& path;
  const TTableOptions& options;
  double paperScale;
  double largest = 0.0;  // the largest |distance| of a switched-on row
  std::vector<double> fillDistances;  // local
  clean::Effort effort;
  std::unique_ptr<LocalBase> base;
  std::unique_ptr<Regions> regions;
  MultiLinePlan plan;
  std::vector<CleanRow> rows;
  // The fill: between rows ia and ib (of plan.Rows), chords within
  // tolerance (drawing units), along fillDegrees of arc at most.
  int32_t ia = -1, ib = -1;
  double tolerance = 0.0;
  double fillDegrees = 0.0;
  bool joined = false;  // planned by the join rule
};

uint64_t CleanEffortLimit(size_t pieces) {
  return 300000000 + 1000 * static_cast<uint64_t>(pieces);
}

CleanPathPlanner::CleanPathPlanner(const TLineTable& table, const CurvePath& path,
                                   double paperScale, uint64_t effortLimit)
    : state_(std::make_unique<State>(table, path, paperScale)) {
  State& st = *state_;
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    const double d = RowDistance(row, paperScale);
    if (row.Use && std::isfinite(d)) st.largest = std::max(st.largest, std::fabs(d));
  }
  st.base = std::make_unique<LocalBase>(clean::MakeLocalBase(path, st.largest, &st.effort));
  const LocalBase& base = *st.base;
  st.effort.limit = effortLimit;
  // The distances (local) of the rows a fill lies between.
  const TTableOptions& o = table.Options;
  for (const int32_t j : {o.FillRowA, o.FillRowB}) {
    if (o.FillRowA == o.FillRowB || j < 1 || j > kRowCount) continue;
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    if (row.Use) st.fillDistances.push_back(std::fabs(RowDistance(row, paperScale) / base.frame.scale));
  }
  st.regions = std::make_unique<Regions>(base, st.fillDistances);
  PlanRows(st.plan.Rows, table, paperScale, [&](double distance, double radius) {
    st.rows.emplace_back();
    if (!std::isfinite(distance) || base.pieces.empty() || st.effort.Over()) {
      return std::vector<OffsetPiece>{};
    }
    const double d = distance / base.frame.scale;
    st.rows.back() = clean::MakeCleanRow(base, st.regions->For(std::fabs(d)), d,
                                         clean::LocalRadius(radius, base.frame));
    return clean::WorldPieces(st.rows.back(), base.frame);
  });
  if (st.effort.Over()) {
    st.JoinRule();
    return;
  }
  AddCaps(st.plan, st.rows, o, base);

  if (o.FillRowA == o.FillRowB || base.pieces.empty()) return;
  for (size_t i = 0; i < st.plan.Rows.size(); ++i) {
    if (st.plan.Rows[i].Row == o.FillRowA) st.ia = static_cast<int32_t>(i);
    if (st.plan.Rows[i].Row == o.FillRowB) st.ib = static_cast<int32_t>(i);
  }
  if (st.ia < 0 || st.ib < 0 ||
      !FillTolerance(st.plan.Rows[static_cast<size_t>(st.ia)],
                     st.plan.Rows[static_cast<size_t>(st.ib)], paperScale, st.tolerance)) {
    st.ia = st.ib = -1;
    return;
  }
  st.fillDegrees = clean::FillArcDegrees(base, st.FillRowAt(st.ia), st.FillRowAt(st.ib));
}

CleanPathPlanner::~CleanPathPlanner() = default;
CleanPathPlanner::CleanPathPlanner(CleanPathPlanner&&) noexcept = default;
CleanPathPlanner& CleanPathPlanner::operator=(CleanPathPlanner&&) noexcept = default;

double CleanPathPlanner::FillDegrees() const { return state_->fillDegrees; }

void CleanPathPlanner::Compact() {
  State& st = *state_;
  st.regions.reset();
  st.base.reset();
  for (size_t i = 0; i < st.rows.size(); ++i) {
    if (static_cast<int32_t>(i) != st.ia && static_cast<int32_t>(i) != st.ib) st.rows[i] = {};
  }
}

MultiLinePlan CleanPathPlanner::Finish(double chordsPerDegree) {
  State& st = *state_;
  if (st.ia >= 0) {
    // What is made again after Compact is not counted twice.
    const uint64_t spent = st.effort.spent;
    const bool again = !st.base;
    if (again) st.MakeBase();
    const clean::FillRow a = st.FillRowAt(st.ia), b = st.FillRowAt(st.ib);
    if (again) st.effort.spent = spent;
    const double s = st.base->frame.scale;
    PlannedFill fill{st.options.FillColIdx, {}};
    for (const clean::LocalSolid& ls :
         clean::FillBetween(*st.base, a, b, {st.tolerance / s, chordsPerDegree})) {
      PlannedSolid solid;
      solid.Count = ls.n;
      for (int32_t k = 0; k < ls.n; ++k) {
        solid.Corners[static_cast<size_t>(k)] = st.base->frame.World(ls.at[static_cast<size_t>(k)]);
      }
      if (SoundSolid(solid)) fill.Solids.push_back(solid);
    }
    if (!fill.Solids.empty()) st.plan.Fills.push_back(std::move(fill));
    if (st.effort.Over()) st.JoinRule();
  }
  if (st.joined) {
    AddCapsAndFills(st.plan, st.options, CurvePathShape(st.path), st.paperScale, chordsPerDegree);
  }
  return std::move(st.plan);
}

MultiLinePlan PlanCleanPath(const TLineTable& table, const CurvePath& path, double paperScale) {
  CleanPathPlanner planner(table, path, paperScale);
  return planner.Finish(FillChordsPerDegree(planner.FillDegrees()));
}
