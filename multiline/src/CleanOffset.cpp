#include "multiline/CleanOffset.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CleanRows.h"
#include "multiline/MultiLine.h"

namespace clean {

namespace {

// As for the region's corners (CleanRegion.cpp).
constexpr double kTangentSine = 1e-6;
// Ends of pieces closer than this (local units) are one point, unless the
// gap is more than this share of either piece: there two short parts end
// near each other without meeting (the tip of a mitre just beyond a band),
// and joining them would turn one onto the other.
constexpr double kLink = 1e-6;
constexpr double kLinkShare = 1.0 / 16.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// A chain's end this near a cut's line (local units) lies on the cut.
constexpr double kOnCut = 1e-8;
// A rounding arc this near the base path (local units) touches it.
constexpr double kTouch = 1e-8;

double NormDeg(double rad) {
  double d = std::fmod(rad * kDegPerRad, 360.0);
  if (d < 0.0) d += 360.0;
  if (d >= 360.0) d = 0.0;
  return d;
}

// A line moved so that it begins (or ends) at p.
Span LineFrom(Pt p, const Span& s) { return LineSpan(p, s.B()); }
Span LineTo(const Span& s, Pt p) { return LineSpan(s.A(), p); }

// Links the parts of the edge end to end into chains: each part's end to
// the part whose start lies there.
void Link(const std::vector<Bound>& bounds, CleanRow& row) {
  const size_t n = bounds.size();
  std::vector<int32_t> succ(n, -1), pred(n, -1);
  std::vector<size_t> byX(n);
  for (size_t i = 0; i < n; ++i) byX[i] = i;
  std::vector<Pt> starts(n);
  std::vector<double> lengths(n);
  for (size_t i = 0; i < n; ++i) {
    starts[i] = bounds[i].s.A();
    lengths[i] = bounds[i].s.Length();
  }
  std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return starts[a].x < starts[b].x; });
  std::vector<double> xs(n);
  for (size_t i = 0; i < n; ++i) xs[i] = starts[byX[i]].x;
  for (size_t i = 0; i < n; ++i) {
    const Pt e = bounds[i].s.B();
    if (bounds[i].endCut) continue;
    const auto lo = std::lower_bound(xs.begin(), xs.end(), e.x - kLink);
    int32_t best = -1;
    double bestD = HUGE_VAL;
    for (auto it = lo; it != xs.end() && *it <= e.x + kLink; ++it) {
      const size_t j = byX[static_cast<size_t>(it - xs.begin())];
      if (pred[j] >= 0 || bounds[j].startCut) continue;
      const double dd = Dist(starts[j], e);
      if (dd > kLinkShare * std::min(lengths[i], lengths[j])) continue;
      // Of equally near starts, the next one along the path.
      const bool after = j > i;
      if (dd <= kLink && (dd < bestD || (dd == bestD && after && static_cast<size_t>(best) < i))) {
        best = static_cast<int32_t>(j);
        bestD = dd;
      }
    }
    if (best >= 0) {
      succ[i] = best;
      pred[static_cast<size_t>(best)] = static_cast<int32_t>(i);
    }
  }
  std::vector<bool> seen(n, false);
  auto walk = [&](size_t from) {
    std::vector<Span> chain;
    bool closed = false;
    size_t i = from;
    for (;;) {
      seen[i] = true;
      chain.push_back(bounds[i].s);
      const int32_t j = succ[i];
      if (j < 0) break;
      if (static_cast<size_t>(j) == from) {
        closed = true;
        break;
      }
      if (seen[static_cast<size_t>(j)]) break;
      i = static_cast<size_t>(j);
    }
    const bool fromStart = bounds[from].startCut && !closed;
    const bool toEnd = bounds[i].endCut && !closed;
    if (fromStart) {
      row.startCut = true;
      row.startPoint = bounds[from].s.A();
    }
    if (toEnd) {
      row.endCut = true;
      row.endPoint = bounds[i].s.B();
    }
    row.chains.push_back(std::move(chain));
    row.closed.push_back(closed);
    row.fromStartCut.push_back(fromStart);
    row.toEndCut.push_back(toEnd);
  };
  // The chains that begin somewhere, then the closed ones, each from its
  // first part along the path; then all in the order of their first parts.
  std::vector<size_t> firstPart;
  for (size_t i = 0; i < n; ++i) {
    if (pred[i] < 0 && !seen[i]) {
      walk(i);
      firstPart.push_back(i);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    if (!seen[i]) {
      walk(i);
      firstPart.push_back(i);
    }
  }
  std::vector<size_t> order(firstPart.size());
  for (size_t c = 0; c < order.size(); ++c) order[c] = c;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return firstPart[a] < firstPart[b]; });
  CleanRow sorted = std::move(row);
  row = CleanRow{};
  row.startCut = sorted.startCut;
  row.endCut = sorted.endCut;
  row.startPoint = sorted.startPoint;
  row.endPoint = sorted.endPoint;
  for (const size_t c : order) {
    row.chains.push_back(std::move(sorted.chains[c]));
    row.closed.push_back(sorted.closed[c]);
    row.fromStartCut.push_back(sorted.fromStartCut[c]);
    row.toEndCut.push_back(sorted.toEndCut[c]);
  }
}

// Chains that begin on the cut across the open path's start or end on the
// one across its end, anywhere along it (where the row meets the region's
// flat end beside a piece that reaches back over it, too).
void MarkCutEnds(const LocalBase& base, double h, CleanRow& row) {
  if (base.runs.size() != 1 || base.runs.front().closed || base.runs.front().count == 0) return;
  const Run& run = base.runs.front();
  const Span& first = base.pieces[run.first];
  const Span& last = base.pieces[run.first + run.count - 1];
  const Pt s0 = first.A(), d0 = first.k.Dir(first.u0);
  const Pt s1 = last.B(), d1 = last.k.Dir(last.u1);
  // How far across the cut p lies, or a negative value when it is not on it.
  auto across = [h](Pt p, Pt at, Pt dir) {
    const Pt w = p - at;
    const double side = std::fabs(Cross(dir, w));
    return std::fabs(Dot(w, dir)) <= kOnCut && side <= h + kOnCut ? side : -1.0;
  };
  // Whether a chain's end at reaches the cut (linked there, or on it at
  // the given distance across), counted, and the outermost kept.
  auto reaches = [](bool linked, double side, Pt at, int32_t& count, double& outermost, Pt& point) {
    if (!linked && side < 0.0) return false;
    ++count;
    if (std::max(side, 0.0) > outermost) {
      outermost = std::max(side, 0.0);
      point = at;
    }
    return true;
  };
  row.startCuts = row.endCuts = 0;
  double outStart = -1.0, outEnd = -1.0;
  for (size_t c = 0; c < row.chains.size(); ++c) {
    if (row.closed[c] || row.chains[c].empty()) continue;
    const Pt a = row.chains[c].front().A();
    const Pt b = row.chains[c].back().B();
    if (reaches(row.fromStartCut[c], across(a, s0, d0), a, row.startCuts, outStart, row.startPoint)) {
      row.fromStartCut[c] = true;
    }
    if (reaches(row.toEndCut[c], across(b, s1, d1), b, row.endCuts, outEnd, row.endPoint)) {
      row.toEndCut[c] = true;
    }
  }
  row.startCut = row.startCuts > 0;
  row.endCut = row.endCuts > 0;
}

// Sharp joints of a chain meet exactly where one side is a line.
void CloseJoints(std::vector<Span>& chain, bool closed) {
  const size_t m = chain.size();
  for (size_t i = 0; i + 1 < m || (closed && m > 1 && i < m); ++i) {
    Span& a = chain[i];
    Span& b = chain[(i + 1) % m];
    if (!b.k.arc) {
      b = LineFrom(a.B(), b);
    } else if (!a.k.arc) {
      a = LineTo(a, b.A());
    }
  }
}

// The rounding of a chain's corners: what it needs to see around it.
class Rounder {
 public:
  Rounder(const LocalBase& base, const Region* region, double side, double rho, CleanRow& row)
      : base_(base), region_(region), side_(side), rho_(rho), row_(row) {
    grid_.CountIn(base.effort);
    // The row's pieces are looked at only around arcs that may cut into the
    // region (Clear); the arcs placed always.
    if (!(region != nullptr && rho > region->H() + kTol)) {
      if (region) grid_.Reset(region->CellSize(), region->Bounds(), region->Components().size());
      return;
    }
    std::vector<double> sizes;
    Box all;
    for (const std::vector<Span>& chain : row.chains) {
      for (const Span& s : chain) {
        const Box b = s.Bounds();
        sizes.push_back(b.Size());
        all.Add(b);
      }
    }
    const size_t count = sizes.size();
    grid_.Reset(Grid::CellFor(std::move(sizes)), all, 2 * count);
    for (size_t c = 0; c < row.chains.size(); ++c) {
      for (size_t i = 0; i < row.chains[c].size(); ++i) {
        items_.push_back({c, i, -1});
        grid_.AddSpan(static_cast<int32_t>(items_.size() - 1), row.chains[c][i], 0.0);
      }
    }
  }

  void Run() {
    size_t pieces = 0;
    for (const std::vector<Span>& chain : row_.chains) pieces += chain.size();
    row_.fillets.reserve(pieces);
    items_.reserve(items_.size() + pieces);
    for (size_t c = 0; c < row_.chains.size(); ++c) {
      std::vector<Span>& chain = row_.chains[c];
      const size_t m = chain.size();
      std::vector<int32_t> filletAfter(m, -1);
      const size_t corners = row_.closed[c] ? (m > 1 ? m : 0) : (m > 0 ? m - 1 : 0);
      for (size_t i = 0; i < corners && !Exhausted(base_.effort); ++i) {
        const size_t j = (i + 1) % m;
        Fillet f;
        if (Place(c, i, j, f)) {
          filletAfter[i] = static_cast<int32_t>(row_.fillets.size());
          items_.push_back({0, 0, static_cast<int32_t>(row_.fillets.size())});
          grid_.Add(static_cast<int32_t>(items_.size() - 1), f.box);
          row_.fillets.push_back(f);
        }
      }
      std::vector<Span> drawn;
      drawn.reserve(m + row_.fillets.size());
      for (size_t i = 0; i < m; ++i) {
        drawn.push_back(chain[i]);
        if (filletAfter[i] >= 0) drawn.push_back(row_.fillets[static_cast<size_t>(filletAfter[i])].arc);
      }
      chain = std::move(drawn);
    }
  }

 private:
  struct Item {
    size_t chain;
    size_t index;
    int32_t fillet;  // or -1 for a piece
  };

  const Span& ItemSpan(const Item& it) const {
    return it.fillet >= 0 ? row_.fillets[static_cast<size_t>(it.fillet)].arc
                          : row_.chains[it.chain][it.index];
  }

  // The rounding arc at the corner from chain[i] into chain[j], where both
  // tangent points lie on what is left of the two pieces and the arc meets
  // nothing it must not.
  bool Place(size_t c, size_t i, size_t j, Fillet& f) {
    Span& p = row_.chains[c][i];
    Span& q = row_.chains[c][j];
    const Pt dp = p.k.Dir(p.u1);
    const Pt dq = q.k.Dir(q.u0);
    const double cr = Cross(dp, dq);
    if (std::fabs(cr) <= kTangentSine) return false;
    const double t = cr > 0.0 ? 1.0 : -1.0;
    Curve mp, mq;
    if (!p.k.Moved(t * rho_, mp) || !q.k.Moved(t * rho_, mq)) return false;
    const Meet m = CrossCurves(mp, mq);
    if (m.same || m.count == 0) return false;
    const Pt corner = p.B();
    int order[2] = {0, 1};
    if (m.count == 2 && Dist(m.at[1], corner) < Dist(m.at[0], corner)) std::swap(order[0], order[1]);
    for (int o = 0; o < m.count; ++o) {
      const Pt centre = m.at[static_cast<size_t>(order[o])];
      Pt tp, tq;
      if (!p.k.Foot(centre, tp) || !q.k.Foot(centre, tq)) continue;
      const double up = p.k.ParamNear(tp, p.u1);
      const double uq = q.k.ParamNear(tq, q.u0);
      const double sp = p.k.Scale(), sq = q.k.Scale();
      const bool room = (up - p.u0) * sp > kTol && (p.u1 - up) * sp >= -kTol &&
                        (q.u1 - uq) * sq > kTol && (uq - q.u0) * sq >= -kTol;
      if (!room) continue;
      const double a0 = std::atan2(tp.y - centre.y, tp.x - centre.x);
      const double a1 = std::atan2(tq.y - centre.y, tq.x - centre.x);
      double sweep = std::fmod(t * (a1 - a0), kTwoPi);
      if (sweep < 0.0) sweep += kTwoPi;
      if (!(sweep > 0.0 && sweep < kPi)) continue;
      f.arc.k = CircleCurve(centre, rho_, a0, t);
      f.arc.u0 = 0.0;
      f.arc.u1 = sweep;
      f.box = ArcBox(centre, rho_, t > 0.0 ? a0 : a0 - sweep, sweep, tp, tq);
      f.corner = corner;
      f.before = p;
      f.before.u0 = std::min(up, p.u1);
      f.after = q;
      f.after.u1 = std::max(uq, q.u0);
      f.intoRegion = t != side_;
      if (side_ != 0.0 && !Clear(c, i, j, f)) continue;
      p.u1 = std::max(up, p.u0);
      q.u0 = std::min(uq, q.u1);
      // The pieces end exactly where the arc begins and ends.
      if (!p.k.arc) p = LineTo(p, tp);
      if (!q.k.arc) q = LineFrom(tq, q);
      return true;
    }
    return false;
  }

  // The arc crosses neither the base path nor the row (another of its
  // pieces or rounding arcs). An arc no larger than the distance, and any
  // arc at a corner that points away from the region, must also cross no
  // edge of a band or wedge (other than those along the two pieces it
  // joins): so it stays out of the region, or within the corner it rounds,
  // and keeps its distance from the base path; that also keeps it off the
  // base path and off the row, which lies on the region's edge. A larger
  // arc at a corner pointing into the region cuts the corner by design and
  // is checked against the base path and the row themselves.
  bool Clear(size_t c, size_t i, size_t j, const Fillet& f) const {
    const double slack = std::max(1e-7, 1e-6 * rho_);
    const bool cutsIn = region_ == nullptr || (f.intoRegion && rho_ > region_->H() + kTol);
    const Box near = f.box.Grown(kTol);
    const bool hit = grid_.Visit(near, [&](int32_t id) {
      const Item& it = items_[static_cast<size_t>(id)];
      if (!cutsIn && it.fillet < 0) return false;
      if (it.fillet < 0 && it.chain == c && (it.index == i || it.index == j)) return false;
      return MeetsInside(f.arc, ItemSpan(it), slack);
    });
    if (hit) return false;
    if (cutsIn) {
      // Nor does it touch the base path: an arc that passes a corner of it
      // within rounding counts as crossing it there.
      for (const double grow : {0.0, -kTouch, kTouch}) {
        Span arc = f.arc;
        arc.k.r += grow;
        if (MeetsBase(base_, arc, slack)) return false;
      }
      return true;
    }
    const Span& p = row_.chains[c][i];
    const Span& q = row_.chains[c][j];
    return !region_->VisitNear(near, [&](const Component& comp) {
      const Shape& sh = comp.shape;
      if (!sh.box.Meets(near)) return false;
      Span e;
      for (int s = 0; s < sh.sideCount; ++s) {
        if (!SideBox(sh, s).Meets(near) || !SideOf(sh, s, e)) continue;
        if (SameCurve(e.k, p.k) || SameCurve(e.k, q.k)) continue;
        if (MeetsInside(f.arc, e, slack)) return true;
      }
      return false;
    });
  }

  const LocalBase& base_;
  const Region* region_;
  double side_;
  double rho_;
  CleanRow& row_;
  Grid grid_;
  std::vector<Item> items_;
};

void AppendWorld(const Span& s, const Frame& frame, std::vector<OffsetPiece>& out) {
  if (!s.k.arc) {
    const TCrossPoint a = frame.World(s.A());
    const TCrossPoint b = frame.World(s.B());
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)) {
      out.push_back(OffsetLine{a, b});
    }
    return;
  }
  if (s.u1 - s.u0 < 1e-9) {
    // So flat that its angles would not tell it from a whole circle: its
    // chord.
    AppendWorld(LineSpan(s.A(), s.B()), frame, out);
    return;
  }
  const TCrossPoint c = frame.World(s.k.c);
  const double r = s.k.r * frame.scale;
  const double ta = s.k.th0 + s.k.sg * s.u0;
  const double tb = s.k.th0 + s.k.sg * s.u1;
  OffsetArc arc{c, r, 0.0, 0.0};
  if (s.u1 - s.u0 >= kTwoPi - 1e-12) {
    arc.startDeg = NormDeg(std::min(ta, tb));
    arc.endDeg = arc.startDeg + 360.0;
  } else if (s.k.sg > 0.0) {
    arc.startDeg = NormDeg(ta);
    arc.endDeg = NormDeg(tb);
  } else {
    arc.startDeg = NormDeg(tb);
    arc.endDeg = NormDeg(ta);
  }
  if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(r) && r > 0.0) out.push_back(arc);
}

}  // namespace

double LocalRadius(double radius, const Frame& frame) {
  if (!std::isfinite(radius) || !(radius > 0.0)) return 0.0;
  const double r = radius / frame.scale;
  // Beyond a million drawings across, no tangent point is placed within the
  // precision of doubles; such a corner stays sharp.
  return r > kTol && r < 1e6 ? r : 0.0;
}

CleanRow MakeCleanRow(const LocalBase& base, const Region* region, double d, double rho) {
  CleanRow row;
  if (base.pieces.empty()) return row;
  const double side = d > kTol ? 1.0 : (d < -kTol ? -1.0 : 0.0);
  if (side == 0.0 || region == nullptr) {
    // The base path itself.
    for (const Run& run : base.runs) {
      row.chains.emplace_back(base.pieces.begin() + static_cast<std::ptrdiff_t>(run.first),
                              base.pieces.begin() + static_cast<std::ptrdiff_t>(run.first + run.count));
      row.closed.push_back(run.closed);
      row.fromStartCut.push_back(!run.closed && base.runs.size() == 1);
      row.toEndCut.push_back(!run.closed && base.runs.size() == 1);
    }
    if (!base.runs.empty() && !base.runs.front().closed) {
      row.startCuts = row.endCuts = 1;
      row.startCut = true;
      row.startPoint = base.pieces[base.runs.front().first].A();
      const Run& last = base.runs.back();
      row.endCut = true;
      row.endPoint = base.pieces[last.first + last.count - 1].B();
    }
    if (rho > 0.0) Rounder(base, nullptr, 0.0, rho, row).Run();
    return row;
  }
  const std::vector<Candidate> cands = region->Candidates(static_cast<int32_t>(side), false);
  Link(region->Boundary(cands), row);
  for (size_t c = 0; c < row.chains.size(); ++c) CloseJoints(row.chains[c], row.closed[c]);
  MarkCutEnds(base, region->H(), row);
  if (rho > 0.0) Rounder(base, region, side, rho, row).Run();
  return row;
}

std::vector<OffsetPiece> WorldPieces(const CleanRow& row, const Frame& frame) {
  std::vector<OffsetPiece> out;
  for (const std::vector<Span>& chain : row.chains) {
    for (const Span& s : chain) AppendWorld(s, frame, out);
  }
  return out;
}

}  // namespace clean

CurvePath PolylinePath(std::span<const TCrossPoint> points) {
  CurvePath path;
  for (size_t i = 1; i < points.size(); ++i) path.pieces.push_back(LinePiece(points[i - 1], points[i]));
  path.closed = IsClosedPath(points);
  return path;
}

std::vector<OffsetPiece> CleanOffsetCurvePath(const CurvePath& path, double distance, double radius) {
  if (!std::isfinite(distance)) return {};
  const clean::LocalBase base = clean::MakeLocalBase(path, distance);
  if (base.pieces.empty()) return {};
  const double d = distance / base.frame.scale;
  const double rho = clean::LocalRadius(radius, base.frame);
  if (std::fabs(d) <= clean::kTol) return clean::WorldPieces(clean::MakeCleanRow(base, nullptr, d, rho), base.frame);
  const clean::Region region(base, std::fabs(d));
  return clean::WorldPieces(clean::MakeCleanRow(base, &region, d, rho), base.frame);
}

std::vector<OffsetPiece> CleanOffsetPath(std::span<const TCrossPoint> points, double distance,
                                         double radius) {
  return CleanOffsetCurvePath(PolylinePath(points), distance, radius);
}
