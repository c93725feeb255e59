#include "multiline/BandFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <variant>

#include "BoxTree.h"

namespace {

constexpr double kEps = 1e-10;

double Cross(const TCrossPoint& o, const TCrossPoint& p, const TCrossPoint& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

double Dist2(const TCrossPoint& a, const TCrossPoint& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

bool SamePoint(const TCrossPoint& a, const TCrossPoint& b) {
  return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps;
}

// True when the polygon of count corners turns the way sign says at every
// corner, clearly enough to be a solid: no two corners coincide and no
// corner is straight (the turn is more than a trillionth of the product of
// its edges).
bool StrictlyConvex(const std::array<TCrossPoint, 4>& c, int32_t count, double sign) {
  for (int32_t i = 0; i < count; ++i) {
    const TCrossPoint& p = c[static_cast<size_t>((i + count - 1) % count)];
    const TCrossPoint& o = c[static_cast<size_t>(i)];
    const TCrossPoint& q = c[static_cast<size_t>((i + 1) % count)];
    if (SamePoint(o, q)) return false;
    const double turn = Cross(p, o, q) * sign;
    if (!(turn > 0.0 && turn * turn > 1e-24 * Dist2(p, o) * Dist2(o, q))) return false;
  }
  return true;
}

// Twice the signed area of the band's outline: a forwards, b backwards.
double BandArea2(const std::vector<TCrossPoint>& a, const std::vector<TCrossPoint>& b) {
  std::vector<const TCrossPoint*> ring;
  ring.reserve(a.size() + b.size());
  for (const TCrossPoint& p : a) ring.push_back(&p);
  for (size_t k = b.size(); k-- > 0;) ring.push_back(&b[k]);
  double sum = 0.0;
  for (size_t k = 0; k < ring.size(); ++k) {
    const TCrossPoint& p = *ring[k];
    const TCrossPoint& q = *ring[(k + 1) % ring.size()];
    sum += p.x * q.y - p.y * q.x;
  }
  return sum;
}

// The band as a strip: a ladder of rungs from a[i] to b[j], starting with
// (0, 0) and ending with the last points of both, each step moving one end
// of the rung one point on. Consecutive steps are gathered into one solid
// while it stays a convex quadrilateral.
class StripFiller {
 public:
  StripFiller(const std::vector<TCrossPoint>& a, const std::vector<TCrossPoint>& b, double sign,
              std::vector<PlannedSolid>& out)
      : a_(a), b_(b), sign_(sign), out_(out) {}

  void Run() {
    const size_t na = a_.size();
    const size_t nb = b_.size();
    // The share of each row's length passed at each point, to keep the two
    // ends of the rung level where neither step is clearly better.
    std::vector<double> ta = Progress(a_);
    std::vector<double> tb = Progress(b_);
    size_t i = 0, j = 0;
    while (i + 1 < na || j + 1 < nb) {
      bool stepA;
      bool good;
      if (i + 1 >= na) {
        stepA = false;
        good = Good(a_[i], b_[j + 1], b_[j]);
      } else if (j + 1 >= nb) {
        stepA = true;
        good = Good(a_[i], a_[i + 1], b_[j]);
      } else {
        const bool goodA = Good(a_[i], a_[i + 1], b_[j]);
        const bool goodB = Good(a_[i], b_[j + 1], b_[j]);
        if (goodA != goodB) {
          stepA = goodA;
        } else if (goodA) {
          // Both fit: the shorter new rung.
          stepA = Dist2(a_[i + 1], b_[j]) <= Dist2(a_[i], b_[j + 1]);
        } else {
          stepA = ta[i + 1] <= tb[j + 1];
        }
        good = stepA ? goodA : goodB;
      }
      const size_t ni = stepA ? i + 1 : i;
      const size_t nj = stepA ? j : j + 1;
      if (good) {
        if (!open_ || !Extend(ni, nj)) {
          Flush();
          open_ = true;
          si_ = i;
          sj_ = j;
        }
        ei_ = ni;
        ej_ = nj;
      } else {
        // A step that folds back or has no area: left out.
        Flush();
      }
      i = ni;
      j = nj;
    }
    Flush();
  }

 private:
  static std::vector<double> Progress(const std::vector<TCrossPoint>& p) {
    std::vector<double> t(p.size(), 0.0);
    for (size_t k = 1; k < p.size(); ++k) t[k] = t[k - 1] + std::sqrt(Dist2(p[k - 1], p[k]));
    const double total = t.empty() ? 0.0 : t.back();
    if (total > 0.0) {
      for (double& v : t) v /= total;
    }
    return t;
  }

  // A triangle of the strip that keeps the band's orientation and has area.
  bool Good(const TCrossPoint& p, const TCrossPoint& q, const TCrossPoint& r) const {
    if (SamePoint(p, q) || SamePoint(q, r) || SamePoint(p, r)) return false;
    std::array<TCrossPoint, 4> c{p, q, r, {}};
    return StrictlyConvex(c, 3, sign_);
  }

  // The corners between rung (si_, sj_) and rung (ei, ej): a forwards, then
  // b backwards.
  int32_t Corners(size_t ei, size_t ej, std::array<TCrossPoint, 4>& c) const {
    const size_t count = (ei - si_ + 1) + (ej - sj_ + 1);
    if (count > 4) return 0;
    size_t k = 0;
    for (size_t x = si_; x <= ei; ++x) c[k++] = a_[x];
    for (size_t x = ej + 1; x-- > sj_;) c[k++] = b_[x];
    return static_cast<int32_t>(count);
  }

  bool Extend(size_t ei, size_t ej) const {
    std::array<TCrossPoint, 4> c{};
    const int32_t count = Corners(ei, ej, c);
    return count == 4 && StrictlyConvex(c, 4, sign_);
  }

  void Flush() {
    if (!open_) return;
    open_ = false;
    PlannedSolid s;
    s.Count = Corners(ei_, ej_, s.Corners);
    if (s.Count < 3) return;
    if (sign_ < 0.0) std::reverse(s.Corners.begin(), s.Corners.begin() + s.Count);
    out_.push_back(s);
  }

  const std::vector<TCrossPoint>& a_;
  const std::vector<TCrossPoint>& b_;
  double sign_;
  std::vector<PlannedSolid>& out_;
  bool open_ = false;
  size_t si_ = 0, sj_ = 0, ei_ = 0, ej_ = 0;
};

// The convex hull of points, counter-clockwise, without straight corners
// (points is reordered).
void ConvexHull(std::vector<TCrossPoint>& points, std::vector<TCrossPoint>& hull) {
  std::sort(points.begin(), points.end(), [](const TCrossPoint& a, const TCrossPoint& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  hull.assign(2 * points.size() + 1, {});
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
}

// Brings a convex polygon (counter-clockwise) down to at most count
// corners, each step taking out the edge whose neighbours, extended until
// they meet, add the least area: the polygon only grows. False when no edge
// can go (the neighbours of every edge part).
bool ReduceCorners(std::vector<TCrossPoint>& poly, size_t count) {
  while (poly.size() > count) {
    const size_t n = poly.size();
    size_t best = n;
    double bestArea = HUGE_VAL;
    TCrossPoint bestMeet{};
    for (size_t i = 0; i < n; ++i) {
      const TCrossPoint& v0 = poly[(i + n - 1) % n];
      const TCrossPoint& v1 = poly[i];
      const TCrossPoint& v2 = poly[(i + 1) % n];
      const TCrossPoint& v3 = poly[(i + 2) % n];
      // v1 + t (v1 - v0) meets v2 + u (v2 - v3), both beyond the edge.
      const TCrossPoint d{v1.x - v0.x, v1.y - v0.y};
      const TCrossPoint e{v2.x - v3.x, v2.y - v3.y};
      const TCrossPoint w{v2.x - v1.x, v2.y - v1.y};
      const double den = d.x * e.y - d.y * e.x;
      if (!(den != 0.0)) continue;
      const double t = (w.x * e.y - w.y * e.x) / den;
      const double u = (w.x * d.y - w.y * d.x) / den;
      if (!(t >= 0.0 && u >= 0.0)) continue;
      const TCrossPoint meet{v1.x + t * d.x, v1.y + t * d.y};
      const double area = std::fabs(Cross(v1, v2, meet));
      if (std::isfinite(meet.x) && std::isfinite(meet.y) && area < bestArea) {
        best = i;
        bestArea = area;
        bestMeet = meet;
      }
    }
    if (best == n) return false;
    poly[best] = bestMeet;
    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>((best + 1) % n));
  }
  return true;
}

// Where the rows cross, the strip folds over itself and solids from either
// side of the fold cover the same ground. Keeps each solid that overlaps
// none kept before it (solids that only share an edge or a corner do not
// overlap).
//
// Each solid is compared only with kept solids near it: a tree of the
// solids' boxes finds them, and each branch of the tree carries a convex
// outline of a few corners around its solids, so that a branch the solid
// lies outside of is passed over even where boxes overlap a lot (the thin
// solids of a fan around one corner, strips across a slanting band). A
// branch is passed over only when the solid lies outside its outline, but
// for a hundredth of the tolerance the comparison allows: no solid of the
// branch is overlapped by more than that.
// The outlines are made only once the boxes alone have led the searches
// to many more branches and kept solids than there are solids: most bands
// never need them.
class OverlapFilter {
 public:
  explicit OverlapFilter(const std::vector<PlannedSolid>& solids)
      : solids_(solids), boxes_(Boxes(solids)) {
    double size = 1.0;
    for (const Box& b : boxes_) {
      size = std::max({size, std::fabs(b.lo[0]), std::fabs(b.lo[1]), std::fabs(b.hi[0]),
                       std::fabs(b.hi[1])});
    }
    tol_ = 1e-9 * size;
  }

  std::vector<PlannedSolid> Keep() {
    std::vector<PlannedSolid> kept;
    kept.reserve(solids_.size());
    if (solids_.size() <= kFewSolids) {
      // So few that comparing each with every kept one is cheapest.
      std::vector<size_t> keptIndex;
      for (size_t n = 0; n < solids_.size(); ++n) {
        bool clash = false;
        for (size_t j = 0; j < keptIndex.size() && !clash; ++j) {
          const size_t k = keptIndex[j];
          clash = BoxesMeet(boxes_[k], boxes_[n]) && Overlap(solids_[k], solids_[n]);
        }
        if (clash) continue;
        keptIndex.push_back(n);
        kept.push_back(solids_[n]);
      }
      return kept;
    }
    tree_.emplace(boxes_);
    size_t visits = 0;
    for (size_t n = 0; n < solids_.size(); ++n) {
      const PlannedSolid& s = solids_[n];
      const Box& box = tree_->BoxAt(n);
      if (outlines_.empty() && visits > kVisitsBeforeOutlines * (n + 64)) BuildOutlines();
      Shape shape;
      if (!outlines_.empty()) shape.Set(s.Corners.data(), static_cast<size_t>(s.Count));
      const bool clash = tree_->Search(
          box,
          [&](size_t k) {
            ++visits;
            return BoxesMeet(tree_->BoxAt(k), box) && Overlap(solids_[k], s);
          },
          // A leaf's few solids are compared by their boxes directly.
          [&](int32_t node) {
            ++visits;
            return !outlines_.empty() && tree_->Left(node) >= 0 &&
                   Outside(outlines_[static_cast<size_t>(node)], shape);
          });
      if (clash) continue;
      tree_->SwitchOn(n);
      kept.push_back(s);
    }
    return kept;
  }

 private:
  using Box = multiline_detail::Box;
  static constexpr size_t kOutlineCorners = 8;
  // Up to this many solids, each is compared with every kept one.
  static constexpr size_t kFewSolids = 32;
  // Branches and kept solids the searches may meet a solid, on the
  // average, before the outlines are made.
  static constexpr size_t kVisitsBeforeOutlines = 64;

  // A convex polygon, counter-clockwise, with the inner unit normal of
  // each edge and its offset (a point p lies on the inner side of edge k
  // by dot(p, normal[k]) - offset[k]); fewer than three corners for none.
  struct Shape {
    std::array<TCrossPoint, kOutlineCorners> corners{};
    std::array<TCrossPoint, kOutlineCorners> normal{};
    std::array<double, kOutlineCorners> offset{};
    int32_t count = 0;

    void Set(const TCrossPoint* c, size_t n) {
      count = static_cast<int32_t>(n);
      for (size_t k = 0; k < n; ++k) {
        const TCrossPoint& a = c[k];
        const TCrossPoint& b = c[(k + 1) % n];
        const double len = std::sqrt(Dist2(a, b));
        corners[k] = a;
        normal[k] = len > 0.0 ? TCrossPoint{-(b.y - a.y) / len, (b.x - a.x) / len} : TCrossPoint{};
        offset[k] = normal[k].x * a.x + normal[k].y * a.y;
      }
    }
  };
  using Outline = Shape;

  static std::vector<Box> Boxes(const std::vector<PlannedSolid>& solids) {
    std::vector<Box> boxes;
    boxes.reserve(solids.size());
    for (const PlannedSolid& s : solids) {
      double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
      for (int32_t k = 0; k < s.Count; ++k) {
        const TCrossPoint& p = s.Corners[static_cast<size_t>(k)];
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      boxes.push_back(multiline_detail::PlaneBox(x0, y0, x1, y1));
    }
    return boxes;
  }

  // Children come after their parent: from the last node to the first,
  // each outline is made from its solids' corners (a leaf) or from its
  // children's outlines.
  void BuildOutlines() {
    outlines_.assign(tree_->NodeCount(), {});
    std::vector<TCrossPoint> points, hull;
    for (size_t node = tree_->NodeCount(); node-- > 0;) {
      const int32_t id = static_cast<int32_t>(node);
      points.clear();
      if (tree_->Left(id) < 0) {
        for (const int32_t k : tree_->LeafBoxes(id)) {
          const PlannedSolid& s = solids_[static_cast<size_t>(k)];
          for (int32_t c = 0; c < s.Count; ++c) points.push_back(s.Corners[static_cast<size_t>(c)]);
        }
      } else {
        for (const int32_t child : {tree_->Left(id), tree_->Right(id)}) {
          const Outline& o = outlines_[static_cast<size_t>(child)];
          if (o.count < 3) {
            points.clear();
            break;
          }
          points.insert(points.end(), o.corners.begin(), o.corners.begin() + o.count);
        }
      }
      if (points.size() < 3) continue;
      ConvexHull(points, hull);
      if (hull.size() < 3 || !ReduceCorners(hull, kOutlineCorners)) continue;
      outlines_[node].Set(hull.data(), hull.size());
    }
  }

  // True when the solid lies outside the outline: one of the outline's
  // edges or one of the solid's has the other wholly on its outer side
  // (within a hundredth of the tolerance).
  bool Outside(const Outline& o, const Shape& s) const {
    if (o.count < 3 || s.count < 3) return false;
    const double margin = 0.01 * tol_;
    auto apart = [margin](const Shape& edges, const Shape& points) {
      for (int32_t k = 0; k < edges.count; ++k) {
        const TCrossPoint& n = edges.normal[static_cast<size_t>(k)];
        const double bound = edges.offset[static_cast<size_t>(k)] + margin;
        bool outside = true;
        for (int32_t m = 0; m < points.count && outside; ++m) {
          const TCrossPoint& p = points.corners[static_cast<size_t>(m)];
          outside = n.x * p.x + n.y * p.y <= bound;
        }
        if (outside) return true;
      }
      return false;
    };
    return apart(o, s) || apart(s, o);
  }

  // Boxes that overlap by more than the tolerance.
  bool BoxesMeet(const Box& a, const Box& b) const {
    return a.lo[0] < b.hi[0] - tol_ && b.lo[0] < a.hi[0] - tol_ && a.lo[1] < b.hi[1] - tol_ &&
           b.lo[1] < a.hi[1] - tol_;
  }

  // True when an edge of p (counter-clockwise, its inside on the left) has
  // every corner of q on or right of it.
  bool Separates(const PlannedSolid& p, const PlannedSolid& q) const {
    for (int32_t k = 0; k < p.Count; ++k) {
      const TCrossPoint& a = p.Corners[static_cast<size_t>(k)];
      const TCrossPoint& b = p.Corners[static_cast<size_t>((k + 1) % p.Count)];
      const double len = std::sqrt(Dist2(a, b));
      bool inside = false;
      for (int32_t m = 0; m < q.Count && !inside; ++m) {
        inside = Cross(a, b, q.Corners[static_cast<size_t>(m)]) > tol_ * len;
      }
      if (!inside) return true;
    }
    return false;
  }

  bool Overlap(const PlannedSolid& p, const PlannedSolid& q) const {
    return !Separates(p, q) && !Separates(q, p);
  }

  const std::vector<PlannedSolid>& solids_;
  std::vector<Box> boxes_;
  std::optional<multiline_detail::BoxTree> tree_;  // made where there are many solids
  std::vector<Outline> outlines_;  // per node of the tree
  double tol_ = 0.0;
};

// The largest magnitude of a coordinate the row reaches (an arc reaching
// its centre's plus its radius), finite ones only.
double RowsSize(std::span<const OffsetPiece> pieces) {
  double size = 0.0;
  auto take = [&size](double v) {
    if (std::isfinite(v)) size = std::max(size, std::fabs(v));
  };
  for (const OffsetPiece& piece : pieces) {
    if (const auto* l = std::get_if<OffsetLine>(&piece)) {
      for (double v : {l->start.x, l->start.y, l->end.x, l->end.y}) take(v);
    } else {
      const auto& a = std::get<OffsetArc>(piece);
      const double r = std::fabs(a.radius);
      for (double v : {a.centre.x, a.centre.y}) take(std::fabs(v) + r);
    }
  }
  return size;
}

}  // namespace

std::vector<PlannedSolid> FillBand(std::span<const OffsetPiece> a,
                                   std::span<const OffsetPiece> b, const BasePathShape& base,
                                   double chordTolerance, double chordsPerDegree) {
  std::vector<PlannedSolid> solids;
  const std::vector<TCrossPoint> pa =
      RowPolyline(a, TracePieces(a, base), chordTolerance, chordsPerDegree);
  const std::vector<TCrossPoint> pb =
      RowPolyline(b, TracePieces(b, base), chordTolerance, chordsPerDegree);
  if (pa.empty() || pb.empty() || pa.size() + pb.size() < 3) return solids;
  const double area2 = BandArea2(pa, pb);
  if (!std::isfinite(area2) || area2 == 0.0) return solids;
  StripFiller(pa, pb, area2 > 0.0 ? 1.0 : -1.0, solids).Run();
  if (solids.size() < 2) return solids;
  return OverlapFilter(solids).Keep();
}

double FillChordTolerance(double da, double db, double paperScale) {
  const double widthShare = std::fabs(da - db) / 1000.0;
  const double paper = 0.01 * paperScale;
  return paper > 0.0 && paper < widthShare ? paper : widthShare;
}

bool FillTolerance(const PlannedRow& a, const PlannedRow& b, double paperScale,
                   double& tolerance) {
  if (!RowDrawn(a.Pieces) || !RowDrawn(b.Pieces)) return false;
  const double floor = 1e-9 * std::max(RowsSize(a.Pieces), RowsSize(b.Pieces));
  if (!(std::fabs(a.Distance - b.Distance) >= floor)) return false;
  tolerance = std::max(FillChordTolerance(a.Distance, b.Distance, paperScale), floor);
  return true;
}

std::vector<PlannedFill> PlanFills(std::span<const PlannedRow> rows, const TTableOptions& options,
                                   const BasePathShape& base, double paperScale,
                                   double chordsPerDegree) {
  std::vector<PlannedFill> fills;
  if (options.FillRowA == options.FillRowB) return fills;
  const PlannedRow* ra = nullptr;
  const PlannedRow* rb = nullptr;
  for (const PlannedRow& row : rows) {
    if (row.Row == options.FillRowA) ra = &row;
    if (row.Row == options.FillRowB) rb = &row;
  }
  double tolerance = 0.0;
  if (!ra || !rb || !FillTolerance(*ra, *rb, paperScale, tolerance)) return fills;
  PlannedFill fill{options.FillColIdx,
                   FillBand(ra->Pieces, rb->Pieces, base, tolerance, chordsPerDegree)};
  if (!fill.Solids.empty()) fills.push_back(std::move(fill));
  return fills;
}

double FillArcDegrees(std::span<const PlannedRow> rows, const TTableOptions& options) {
  double degrees = 0.0;
  if (options.FillRowA == options.FillRowB) return degrees;
  for (const PlannedRow& row : rows) {
    if (row.Row != options.FillRowA && row.Row != options.FillRowB) continue;
    for (const OffsetPiece& piece : row.Pieces) {
      if (const auto* arc = std::get_if<OffsetArc>(&piece)) degrees += ArcSweepDeg(*arc);
    }
  }
  return degrees;
}

double FillChordsPerDegree(double arcDegrees) {
  return arcDegrees * kChordsPerDegree > kFillChordBudget ? kFillChordBudget / arcDegrees
                                                          : kChordsPerDegree;
}
