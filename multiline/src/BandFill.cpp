#include "multiline/BandFill.h"

#include <algorithm>
#include <array>
#include <cmath>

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

// Where the rows cross, the strip folds over itself and solids from either
// side of the fold cover the same ground. Keeps each solid that overlaps
// none kept before it (solids that only share an edge or a corner do not
// overlap). A grid of cells over the solids' bounds keeps it linear.
class OverlapFilter {
 public:
  explicit OverlapFilter(const std::vector<PlannedSolid>& solids) {
    boxes_.reserve(solids.size());
    Box all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const PlannedSolid& s : solids) {
      const Box b = BoxOf(s);
      boxes_.push_back(b);
      all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
             std::max(all.y1, b.y1)};
    }
    minX_ = all.x0;
    minY_ = all.y0;
    tol_ = 1e-9 * std::max({1.0, std::fabs(all.x0), std::fabs(all.y0), std::fabs(all.x1),
                            std::fabs(all.y1)});
    const double extent = std::max(all.x1 - all.x0, all.y1 - all.y0);
    side_ = static_cast<int32_t>(
        std::clamp(std::sqrt(static_cast<double>(solids.size())), 1.0, 1024.0));
    cell_ = extent > 0.0 ? extent / side_ : 1.0;
    head_.assign(static_cast<size_t>(side_) * static_cast<size_t>(side_), -1);
  }

  std::vector<PlannedSolid> Keep(const std::vector<PlannedSolid>& solids) {
    std::vector<PlannedSolid> kept;
    std::vector<size_t> keptIndex;  // into solids and boxes_
    kept.reserve(solids.size());
    for (size_t n = 0; n < solids.size(); ++n) {
      const PlannedSolid& s = solids[n];
      const Box& box = boxes_[n];
      const int32_t x0 = Index(box.x0 - tol_, minX_), x1 = Index(box.x1 + tol_, minX_);
      const int32_t y0 = Index(box.y0 - tol_, minY_), y1 = Index(box.y1 + tol_, minY_);
      bool clash = false;
      for (int32_t y = y0; y <= y1 && !clash; ++y) {
        for (int32_t x = x0; x <= x1 && !clash; ++x) {
          for (int32_t e = head_[Cell(x, y)]; e >= 0 && !clash; e = entries_[static_cast<size_t>(e)].next) {
            const size_t k = entries_[static_cast<size_t>(e)].solid;
            clash = BoxesMeet(boxes_[keptIndex[k]], box) && Overlap(kept[k], s);
          }
        }
      }
      if (clash) continue;
      for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
          int32_t& head = head_[Cell(x, y)];
          entries_.push_back({kept.size(), head});
          head = static_cast<int32_t>(entries_.size() - 1);
        }
      }
      kept.push_back(s);
      keptIndex.push_back(n);
    }
    return kept;
  }

 private:
  struct Box {
    double x0, y0, x1, y1;
  };
  struct Entry {
    size_t solid;  // into the kept solids
    int32_t next;  // the next entry of the same cell, -1 at the end
  };

  static Box BoxOf(const PlannedSolid& s) {
    Box b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int32_t k = 0; k < s.Count; ++k) {
      const TCrossPoint& p = s.Corners[static_cast<size_t>(k)];
      b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
  }

  bool BoxesMeet(const Box& a, const Box& b) const {
    return a.x0 < b.x1 - tol_ && b.x0 < a.x1 - tol_ && a.y0 < b.y1 - tol_ && b.y0 < a.y1 - tol_;
  }

  size_t Cell(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(side_) + static_cast<size_t>(x);
  }

  int32_t Index(double v, double origin) const {
    const double i = std::floor((v - origin) / cell_);
    return static_cast<int32_t>(std::clamp(i, 0.0, static_cast<double>(side_ - 1)));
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

  std::vector<Box> boxes_;
  std::vector<int32_t> head_;  // per cell its last entry, -1 for none
  std::vector<Entry> entries_;
  double minX_ = 0.0, minY_ = 0.0, cell_ = 1.0, tol_ = 0.0;
  int32_t side_ = 1;
};

}  // namespace

std::vector<PlannedSolid> FillBand(std::span<const OffsetPiece> a,
                                   std::span<const OffsetPiece> b, const BasePathShape& base,
                                   double chordTolerance) {
  std::vector<PlannedSolid> solids;
  const std::vector<TCrossPoint> pa = RowPolyline(a, TracePieces(a, base), chordTolerance);
  const std::vector<TCrossPoint> pb = RowPolyline(b, TracePieces(b, base), chordTolerance);
  if (pa.empty() || pb.empty() || pa.size() + pb.size() < 3) return solids;
  const double area2 = BandArea2(pa, pb);
  if (!std::isfinite(area2) || area2 == 0.0) return solids;
  StripFiller(pa, pb, area2 > 0.0 ? 1.0 : -1.0, solids).Run();
  if (solids.size() < 2) return solids;
  return OverlapFilter(solids).Keep(solids);
}

double FillChordTolerance(double da, double db, double paperScale) {
  const double widthShare = std::fabs(da - db) / 1000.0;
  const double paper = 0.01 * paperScale;
  return paper > 0.0 && paper < widthShare ? paper : widthShare;
}

std::vector<PlannedFill> PlanFills(std::span<const PlannedRow> rows, const TTableOptions& options,
                                   const BasePathShape& base, double paperScale) {
  std::vector<PlannedFill> fills;
  if (options.FillRowA == options.FillRowB) return fills;
  const PlannedRow* ra = nullptr;
  const PlannedRow* rb = nullptr;
  for (const PlannedRow& row : rows) {
    if (row.Row == options.FillRowA) ra = &row;
    if (row.Row == options.FillRowB) rb = &row;
  }
  if (!ra || !rb) return fills;
  PlannedFill fill{options.FillColIdx,
                   FillBand(ra->Pieces, rb->Pieces, base,
                            FillChordTolerance(ra->Distance, rb->Distance, paperScale))};
  if (!fill.Solids.empty()) fills.push_back(std::move(fill));
  return fills;
}
