// The plan of a table with clean rows: the rows, their caps at the cuts
// they reach, and the fill between two of them.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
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

// The clean plan of a table along one path, made in two steps so that the
// fills of all the paths of a drawing can share one budget of chords: made,
// it holds the rows and their caps; Finish adds the fill. Its work is
// counted in effort, which the planners of a drawing share.
class CleanPathPlanner {
 public:
  CleanPathPlanner(const TLineTable& table, const CurvePath& path, double paperScale,
                   clean::Effort& effort);

  // The degrees of arc the fill may follow, at most (FillArcDegrees,
  // CleanRows.h); 0 without a fill.
  double FillDegrees() const { return fillDegrees_; }
  // Lets go of what only the fill needs and Finish can make again, so that
  // a drawing of many paths holds little more than their rows while the
  // others are planned.
  void Compact();
  // The plan, the fill's arcs followed by at most chordsPerDegree chords a
  // degree. Once only.
  MultiLinePlan Finish(double chordsPerDegree);

 private:
  // The base path in its frame, and the regions the fill needs.
  void MakeBase();
  clean::FillRow FillRowAt(int32_t i);

  const CurvePath& path_;
  const TTableOptions options_;
  clean::Effort& effort_;
  double largest_ = 0.0;  // the largest |distance| of a switched-on row
  std::vector<double> fillDistances_;  // local
  std::unique_ptr<LocalBase> base_;
  std::unique_ptr<Regions> regions_;
  MultiLinePlan plan_;
  std::vector<CleanRow> rows_;
  // The fill: between rows ia_ and ib_ (of plan_.Rows), chords within
  // tolerance_ (drawing units).
  int32_t ia_ = -1, ib_ = -1;
  double tolerance_ = 0.0;
  double fillDegrees_ = 0.0;
};

CleanPathPlanner::CleanPathPlanner(const TLineTable& table, const CurvePath& path,
                                   double paperScale, clean::Effort& effort)
    : path_(path), options_(table.Options), effort_(effort) {
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    const double d = RowDistance(row, paperScale);
    if (row.Use && std::isfinite(d)) largest_ = std::max(largest_, std::fabs(d));
  }
  base_ = std::make_unique<LocalBase>(clean::MakeLocalBase(path, largest_, &effort_));
  const LocalBase& base = *base_;
  // The distances (local) of the rows a fill lies between.
  const TTableOptions& o = options_;
  for (const int32_t j : {o.FillRowA, o.FillRowB}) {
    if (o.FillRowA == o.FillRowB || j < 1 || j > kRowCount) continue;
    const TLineRow& row = table.Rows[static_cast<size_t>(j)];
    if (row.Use) fillDistances_.push_back(std::fabs(RowDistance(row, paperScale) / base.frame.scale));
  }
  regions_ = std::make_unique<Regions>(base, fillDistances_);
  PlanRows(plan_.Rows, table, paperScale, [&](double distance, double radius) {
    rows_.emplace_back();
    if (!std::isfinite(distance) || base.pieces.empty() || effort_.Over()) {
      return std::vector<OffsetPiece>{};
    }
    const double d = distance / base.frame.scale;
    rows_.back() = clean::MakeCleanRow(base, regions_->For(std::fabs(d)), d,
                                       clean::LocalRadius(radius, base.frame));
    return clean::WorldPieces(rows_.back(), base.frame);
  });
  if (effort_.Over()) return;
  AddCaps(plan_, rows_, o, base);

  if (o.FillRowA == o.FillRowB || base.pieces.empty()) return;
  for (size_t i = 0; i < plan_.Rows.size(); ++i) {
    if (plan_.Rows[i].Row == o.FillRowA) ia_ = static_cast<int32_t>(i);
    if (plan_.Rows[i].Row == o.FillRowB) ib_ = static_cast<int32_t>(i);
  }
  if (ia_ < 0 || ib_ < 0 ||
      !FillTolerance(plan_.Rows[static_cast<size_t>(ia_)], plan_.Rows[static_cast<size_t>(ib_)],
                     paperScale, tolerance_)) {
    ia_ = ib_ = -1;
    return;
  }
  fillDegrees_ = clean::FillArcDegrees(base, FillRowAt(ia_), FillRowAt(ib_));
}

void CleanPathPlanner::MakeBase() {
  base_ = std::make_unique<LocalBase>(clean::MakeLocalBase(path_, largest_, &effort_));
  regions_ = std::make_unique<Regions>(*base_, fillDistances_);
}

clean::FillRow CleanPathPlanner::FillRowAt(int32_t i) {
  const double d = plan_.Rows[static_cast<size_t>(i)].Distance / base_->frame.scale;
  return {regions_->For(std::fabs(d)), &rows_[static_cast<size_t>(i)], d};
}

void CleanPathPlanner::Compact() {
  regions_.reset();
  base_.reset();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (static_cast<int32_t>(i) != ia_ && static_cast<int32_t>(i) != ib_) rows_[i] = {};
  }
}

MultiLinePlan CleanPathPlanner::Finish(double chordsPerDegree) {
  if (ia_ >= 0 && !effort_.Over()) {
    // What is made again after Compact is not counted twice.
    const uint64_t spent = effort_.spent;
    const bool again = !base_;
    if (again) MakeBase();
    const clean::FillRow a = FillRowAt(ia_), b = FillRowAt(ib_);
    if (again) effort_.spent = spent;
    const double s = base_->frame.scale;
    PlannedFill fill{options_.FillColIdx, {}};
    for (const clean::LocalSolid& ls :
         clean::FillBetween(*base_, a, b, {tolerance_ / s, chordsPerDegree})) {
      PlannedSolid solid;
      solid.Count = ls.n;
      for (int32_t k = 0; k < ls.n; ++k) {
        solid.Corners[static_cast<size_t>(k)] = base_->frame.World(ls.at[static_cast<size_t>(k)]);
      }
      if (SoundSolid(solid)) fill.Solids.push_back(solid);
    }
    if (!fill.Solids.empty()) plan_.Fills.push_back(std::move(fill));
  }
  return std::move(plan_);
}

// The plans along paths, the fills sharing one budget of chords; nothing
// once effort is over its limit.
std::optional<MultiLinePlan> PlanPaths(const TLineTable& table, std::span<const CurvePath> paths,
                                       double paperScale, clean::Effort& effort) {
  std::vector<std::optional<CleanPathPlanner>> each(paths.size());
  double arcDegrees = 0.0;
  for (size_t k = 0; k < paths.size(); ++k) {
    each[k].emplace(table, paths[k], paperScale, effort);
    if (effort.Over()) return std::nullopt;
    arcDegrees += each[k]->FillDegrees();
    if (paths.size() > 1) each[k]->Compact();
  }
  const double chordsPerDegree = FillChordsPerDegree(arcDegrees);
  MultiLinePlan plan;
  for (std::optional<CleanPathPlanner>& planner : each) {
    MultiLinePlan one = planner->Finish(chordsPerDegree);
    planner.reset();
    if (effort.Over()) return std::nullopt;
    for (PlannedFill& f : one.Fills) plan.Fills.push_back(std::move(f));
    for (PlannedRow& r : one.Rows) plan.Rows.push_back(std::move(r));
    for (PlannedRow& c : one.Caps) plan.Caps.push_back(std::move(c));
  }
  return plan;
}

}  // namespace

uint64_t CleanEffortLimit(size_t pieces) {
  return 5000000 + 1000 * static_cast<uint64_t>(pieces);
}

std::optional<MultiLinePlan> PlanCleanPaths(const TLineTable& table,
                                            std::span<const CurvePath> paths, double paperScale,
                                            uint64_t effortLimit) {
  clean::Effort effort;
  effort.limit = effortLimit;
  return PlanPaths(table, paths, paperScale, effort);
}

MultiLinePlan PlanCleanPath(const TLineTable& table, const CurvePath& path, double paperScale) {
  clean::Effort unbounded;
  return std::move(*PlanPaths(table, std::span<const CurvePath>(&path, 1), paperScale, unbounded));
}
