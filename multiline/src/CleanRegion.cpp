#include "CleanRegion.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <numeric>

namespace clean {

namespace {

// Two unit directions whose cross product is at most this meet tangentially
// (or turn straight back): a turn so slight that the shifted pieces' ends
// lie within a millionth of the distance, where the sliver between the
// shifted pieces would be thinner than doubles can tell apart.
constexpr double kTangentSine = 1e-6;
// A point this near a component's edge (relative to its distance from the
// origin of the frame) lies on it.
constexpr double kOnEdge = 1e-12;
// How far beside a part of a candidate its outside is looked at.
constexpr double kProbe = 1e-8;
// Parts of the edge at most this long (local units) are left out: pieces
// that meet within rounding cut one another into them.
constexpr double kSliver = 1e-7;
// The work of finding where a candidate crosses an edge, and of testing a
// point against a component, counted against a plan's limit (Effort) in
// looks at a grid's items: three times as much where arcs are involved.
constexpr uint64_t kCrossingEffort = 8;
constexpr uint64_t kCoverEffort = 2;
constexpr uint64_t kArcEffort = 3;
// The base pieces near one mitre whose crossings with each other are looked
// at (ShadowParams).
constexpr size_t kShadowPieces = 64;
// Ends of a closed path further apart than this (local units) do not close.
constexpr double kCloseGap = 1e-6;

bool FinitePoint(const TCrossPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool FinitePiece(const BasePiece& p) {
  if (!p.isArc) return FinitePoint(p.start) && FinitePoint(p.end);
  return FinitePoint(p.centre) && std::isfinite(p.radius) && p.radius > 0.0 &&
         std::isfinite(p.startRad) && std::isfinite(p.sweepRad) && p.sweepRad != 0.0;
}

Span WorldSpan(const BasePiece& p) {
  if (!p.isArc) {
    Span s;
    s.k = LineCurve({p.start.x, p.start.y}, {1.0, 0.0});
    return s;
  }
  Span s;
  s.k = CircleCurve({p.centre.x, p.centre.y}, p.radius, p.startRad, p.sweepRad);
  s.u1 = std::min(std::fabs(p.sweepRad), kTwoPi);
  return s;
}

}  // namespace

LocalBase MakeLocalBase(const CurvePath& path, double largestDistance, Effort* effort) {
  LocalBase base;
  base.effort = effort;
  base.grid.CountIn(effort);
  // The finite pieces, each with whether a piece was left out before it.
  std::vector<const BasePiece*> kept;
  std::vector<bool> breakBefore;
  bool pending = false;
  bool broken = false;
  Box world;
  for (const BasePiece& p : path.pieces) {
    if (!FinitePiece(p)) {
      pending = broken = true;
      continue;
    }
    kept.push_back(&p);
    breakBefore.push_back(pending);
    pending = false;
    if (p.isArc) {
      world.Add(WorldSpan(p).Bounds());
    } else {
      world.Add(Pt{p.start.x, p.start.y});
      world.Add(Pt{p.end.x, p.end.y});
    }
  }
  if (kept.empty() || world.Empty()) return base;
  const double ox = world.x0 / 2.0 + world.x1 / 2.0;
  const double oy = world.y0 / 2.0 + world.y1 / 2.0;
  double half = std::max(std::max(world.x1 - ox, ox - world.x0),
                          std::max(world.y1 - oy, oy - world.y0));
  if (std::isfinite(largestDistance)) half = std::max(half, std::fabs(largestDistance));
  if (!std::isfinite(half)) return base;
  base.frame.ox = ox;
  base.frame.oy = oy;
  base.frame.scale = half > 0.0 ? std::ldexp(1.0, std::ilogb(half) + 1) : 1.0;
  const Frame& f = base.frame;

  for (size_t i = 0; i < kept.size(); ++i) {
    const BasePiece& p = *kept[i];
    Span s;
    if (!p.isArc) {
      s = LineSpan(f.Local(p.start), f.Local(p.end));
    } else {
      s.k = CircleCurve(f.Local(p.centre), p.radius / f.scale, p.startRad, p.sweepRad);
      s.u1 = std::min(std::fabs(p.sweepRad), kTwoPi);
    }
    if (!Finite(s.A()) || !Finite(s.B()) || !(s.Length() > kTol)) {
      if (breakBefore[i] && i + 1 < kept.size()) breakBefore[i + 1] = true;
      continue;
    }
    if (base.runs.empty() || breakBefore[i]) base.runs.push_back({base.pieces.size(), 0, false});
    base.pieces.push_back(s);
    ++base.runs.back().count;
  }
  if (base.pieces.empty()) return base;

  Run& first = base.runs.front();
  if (path.closed && !broken && base.runs.size() == 1) {
    const Span& a = base.pieces[first.first];
    const Span& b = base.pieces[first.first + first.count - 1];
    if (first.count == 1) {
      first.closed = a.k.arc && a.u1 - a.u0 >= kTwoPi - 1e-12;
    } else {
      first.closed = Dist(b.B(), a.A()) <= kCloseGap;
    }
  }
  // Ends meet exactly where a line can be moved onto its neighbour's end.
  auto meet = [&base](size_t i, size_t j) {
    Span& a = base.pieces[i];
    Span& b = base.pieces[j];
    if (!b.k.arc) {
      b = LineSpan(a.B(), b.B());
    } else if (!a.k.arc) {
      a = LineSpan(a.A(), b.A());
    }
  };
  for (const Run& run : base.runs) {
    for (size_t j = 1; j < run.count; ++j) meet(run.first + j - 1, run.first + j);
    if (run.closed && run.count > 1) meet(run.first + run.count - 1, run.first);
  }

  std::vector<double> sizes;
  for (const Span& s : base.pieces) {
    const Box b = s.Bounds();
    base.bounds.Add(b);
    sizes.push_back(b.Size());
  }
  base.grid.Reset(Grid::CellFor(std::move(sizes)), base.bounds, base.pieces.size());
  std::vector<multiline_detail::Box> boxes;
  boxes.reserve(base.pieces.size());
  for (size_t k = 0; k < base.pieces.size(); ++k) {
    base.grid.AddSpan(static_cast<int32_t>(k), base.pieces[k], 0.0);
    const Box b = base.pieces[k].Bounds();
    boxes.push_back(multiline_detail::PlaneBox(b.x0, b.y0, b.x1, b.y1));
  }
  base.tree.emplace(std::move(boxes));
  base.tree->SwitchAllOn();
  return base;
}

bool MeetsBase(const LocalBase& base, const Span& s, double endSlack) {
  return base.grid.VisitSpan(s, kTol, [&](int32_t id) {
    return MeetsInside(s, base.pieces[static_cast<size_t>(id)], endSlack);
  });
}

Region::Region(const LocalBase& base, double h) : base_(base), h_(h) { Build(h); }

void Region::Build(double h) {
  h_ = h;
  const LocalBase& base = base_;
  comps_.clear();
  corners_.clear();
  wedgeOf_.clear();
  outlines_.clear();
  // One outline at most per corner, and never moved: shapes point into it.
  outlines_.reserve(base.pieces.size());
  const size_t n = base.pieces.size();
  cornerAtStart_.assign(n, -1);
  cornerAtEnd_.assign(n, -1);
  bandOf_.assign(n, -1);
  runStart_.assign(n, false);
  runEnd_.assign(n, false);
  for (const Run& run : base.runs) {
    if (run.closed || run.count == 0) continue;
    runStart_[run.first] = true;
    runEnd_[run.first + run.count - 1] = true;
  }
  comps_.reserve(2 * n);
  corners_.reserve(n);
  wedgeOf_.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const Span& p = base.pieces[k];
    bandOf_[k] = static_cast<int32_t>(comps_.size());
    Component& c = comps_.emplace_back();
    c.piece = static_cast<int32_t>(k);
    if (!p.k.arc) {
      const Pt d = p.k.d;
      const Pt o = Perp(d) * h;
      const Pt a = p.A(), b = p.B();
      const double l = p.u1 - p.u0;
      MakeConvex(c.shape, {a - o, b - o, b + o, a + o}, {d, Perp(d), d * -1.0, Perp(d) * -1.0},
                 {l, 2.0 * h, l, 2.0 * h});
    } else {
      const double sweep = p.u1 - p.u0;
      const double a0 = p.k.sg > 0.0 ? p.k.th0 : p.k.th0 - sweep;
      MakeSector(c.shape, p.k.c, std::max(0.0, p.k.r - h), p.k.r + h, a0, sweep);
    }
  }
  for (const Run& run : base.runs) {
    for (size_t j = 1; j < run.count && !Exhausted(base.effort); ++j) {
      AddCorner(run.first + j - 1, run.first + j);
    }
    if (run.closed && run.count > 1) AddCorner(run.first + run.count - 1, run.first);
  }
  grid_.CountIn(base.effort);

  // Cells about as large as a band, and no smaller than the row's width,
  // so that a band meets a few of them.
  std::vector<double> sizes;
  sizes.reserve(n);
  for (size_t k = 0; k < n; ++k) sizes.push_back(comps_[static_cast<size_t>(bandOf_[k])].shape.box.Size());
  grid_.Reset(std::max(Grid::CellFor(std::move(sizes)), 2.0 * h), base.bounds.Grown(h), comps_.size());
  const double cell = grid_.CellSize();
  for (size_t k = 0; k < n; ++k) {
    const int32_t id = bandOf_[k];
    const Box& box = comps_[static_cast<size_t>(id)].shape.box;
    if (box.Size() <= 2.0 * cell) {
      grid_.Add(id, box);
    } else {
      grid_.AddSpan(id, base.pieces[k], h);
    }
  }
  for (size_t ci = 0; ci < corners_.size(); ++ci) {
    const int32_t id = wedgeOf_[ci];
    if (id < 0) continue;
    const Corner& c = corners_[ci];
    const Shape& s = comps_[static_cast<size_t>(id)].shape;
    if (s.box.Size() <= 2.0 * cell) {
      grid_.Add(id, s.box);
    } else if (c.kind == Joint::Mitre && s.kind == Shape::Convex) {
      // A long mitre lies within h of the line from the corner to its tip.
      grid_.AddSpan(id, LineSpan(c.v, c.x), h);
    } else {
      grid_.Add(id, s.box);
    }
  }
}

bool Region::OffsetOf(size_t k, double side, Span& out) const {
  const Span& p = base_.pieces[k];
  out = p;
  if (!p.k.arc) {
    out.k.p = p.k.p + Perp(p.k.d) * (side * h_);
    return true;
  }
  out.k.r = p.k.r - p.k.sg * side * h_;
  return out.k.r > kTol;
}

void Region::AddCorner(size_t k, size_t next) {
  const Span& P = base_.pieces[k];
  const Span& Q = base_.pieces[next];
  Corner c;
  c.k = k;
  c.next = next;
  const Pt dP = P.k.Dir(P.u1);
  const Pt dQ = Q.k.Dir(Q.u0);
  const double cr = Cross(dP, dQ);
  c.v = P.B();
  c.dirIn = dP;
  c.dirOut = dQ;
  int32_t id = -1;
  if (std::fabs(cr) <= kTangentSine && Dot(dP, dQ) > 0.0) {
    c.kind = Joint::Tangent;
  } else if (std::fabs(cr) <= kTangentSine) {
    // Straight back: either side is the outside, and the half disc beyond
    // the joint is what both would round.
    c.kind = Joint::Reversal;
    c.a = c.v + Perp(dP) * h_;
    c.b = c.v - Perp(dP) * h_;
    id = static_cast<int32_t>(comps_.size());
    Component& w = comps_.emplace_back();
    w.corner = static_cast<int32_t>(corners_.size());
    const Pt right = Perp(dP) * -1.0;
    MakeSector(w.shape, c.v, 0.0, h_, std::atan2(right.y, right.x), kPi);
  } else {
    c.outside = cr > 0.0 ? -1.0 : 1.0;
    c.a = P.B() + Perp(dP) * (c.outside * h_);
    c.b = Q.A() + Perp(dQ) * (c.outside * h_);
    c.kind = Joint::Round;
    Span offP, offQ;
    if (!P.k.arc && !Q.k.arc) {
      // Two lines: their shifts always cross on the outside.
      const double t = Cross(c.b - c.a, dQ) / cr;
      const Pt x = c.a + dP * t;
      const double back = Dot(c.b - x, dQ);
      if (t >= -kTol && back >= -kTol && Finite(x)) {
        c.kind = Joint::Mitre;
        c.x = x;
        c.extK = std::max(t, 0.0);
        c.extNext = std::max(back, 0.0);
      }
    } else if (OffsetOf(k, c.outside, offP) && OffsetOf(next, c.outside, offQ)) {
      {
        // The crossing of the two shifted curves that extends them least
        // beyond their ends (an arc by less than half a turn).
        const Meet m = CrossCurves(offP.k, offQ.k);
        double best = HUGE_VAL;
        for (int i = 0; i < m.count; ++i) {
          const Pt q = m.at[static_cast<size_t>(i)];
          const double eK = offP.k.ParamNear(q, offP.u1) - offP.u1;
          const double eN = offQ.u0 - offQ.k.ParamNear(q, offQ.u0);
          const double lK = eK * offP.k.Scale(), lN = eN * offQ.k.Scale();
          if (lK < -kTol || lN < -kTol) continue;
          if ((offP.k.arc && eK >= kPi) || (offQ.k.arc && eN >= kPi)) continue;
          if (lK + lN < best) {
            best = lK + lN;
            c.kind = Joint::Mitre;
            c.x = q;
            c.extK = std::max(eK, 0.0);
            c.extNext = std::max(eN, 0.0);
          }
        }
      }
    }
    id = static_cast<int32_t>(comps_.size());
    Component& w = comps_.emplace_back();
    w.corner = static_cast<int32_t>(corners_.size());
    if (c.kind == Joint::Mitre && !P.k.arc && !Q.k.arc) {
      // Corner, P's shifted end, tip, Q's shifted start: counter-clockwise
      // when the outside is on the right (a left turn), else the other way.
      const Pt nP = Perp(dP) * c.outside, nQ = Perp(dQ) * c.outside;
      if (c.outside < 0.0) {
        MakeConvex(w.shape, {c.v, c.a, c.x, c.b}, {nP, dP, dQ, nQ * -1.0},
                              {h_, c.extK, c.extNext, h_});
      } else {
        MakeConvex(w.shape, {c.v, c.b, c.x, c.a}, {nQ, dQ * -1.0, dP * -1.0, nP * -1.0},
                              {h_, c.extNext, c.extK, h_});
      }
    } else if (c.kind == Joint::Mitre) {
      Span sideP = offP, sideQ = offQ;
      sideP.u0 = offP.u1;
      sideP.u1 = offP.u1 + c.extK;
      sideQ.u1 = offQ.u0;
      sideQ.u0 = offQ.u0 - c.extNext;
      MakeOutline(w.shape, {c.v, c.a, c.x, c.b}, 4,
                  {nullptr, offP.k.arc ? &sideP : nullptr, offQ.k.arc ? &sideQ : nullptr, nullptr},
                  outlines_.emplace_back());
      // The outline runs from x back to b along Q's shift: that side is
      // the arc from b to x, the same points.
    } else {
      c.turn = std::atan2(cr, Dot(dP, dQ));
      const Pt from = c.turn > 0.0 ? c.a : c.b;
      MakeSector(w.shape, c.v, 0.0, h_, std::atan2(from.y - c.v.y, from.x - c.v.x),
                 std::fabs(c.turn));
    }
  }
  if (c.kind == Joint::Mitre && id >= 0) c.reached = WedgeReached(c, comps_[static_cast<size_t>(id)].shape);
  const int32_t ci = static_cast<int32_t>(corners_.size());
  corners_.push_back(c);
  wedgeOf_.push_back(id);
  cornerAtEnd_[k] = ci;
  cornerAtStart_[next] = ci;
}

bool Region::WedgeReached(const Corner& c, const Shape& wedge) const {
  Span side;
  auto reaches = [&](size_t q) {
    if (q == c.k || q == c.next) return false;
    const Span& piece = base_.pieces[q];
    if (!piece.Bounds().Meets(wedge.box)) return false;
    const Pt a = piece.A(), b = piece.B();
    if (wedge.kind == Shape::Convex && !piece.k.arc) {
      // A line wholly outside one of its sides misses it.
      for (size_t i = 0; i < 4; ++i) {
        const Pt n = wedge.inward[i];
        if (Dot(n, a) < wedge.offset[i] && Dot(n, b) < wedge.offset[i]) return false;
      }
    }
    if (StrictlyInside(wedge, a) || StrictlyInside(wedge, b)) return true;
    for (int i = 0; i < wedge.sideCount; ++i) {
      if (SideOf(wedge, i, side) && MeetsInside(side, piece, 0.0)) return true;
    }
    return false;
  };
  // Branches of the tree whose pieces all lie wholly outside one side of a
  // convex wedge miss it: a long thin mitre looks at the pieces along it,
  // not at all those its box holds.
  auto apart = [&](int32_t node) {
    if (wedge.kind != Shape::Convex) return false;
    const multiline_detail::Box& b = base_.tree->OnBounds(node);
    for (size_t i = 0; i < 4; ++i) {
      const Pt n = wedge.inward[i];
      const double far = n.x * (n.x > 0.0 ? b.hi[0] : b.lo[0]) + n.y * (n.y > 0.0 ? b.hi[1] : b.lo[1]);
      if (far < wedge.offset[i]) return true;
    }
    return false;
  };
  const Box& w = wedge.box;
  return base_.tree->Search(multiline_detail::PlaneBox(w.x0, w.y0, w.x1, w.y1), reaches, apart);
}

int32_t Region::BeyondSide(size_t ci, Pt p) const {
  const Corner& c = corners_[ci];
  if (!c.reached) return 0;
  const Span ray = LineSpan(c.v, p);
  if (!(ray.u1 > kTol)) return 0;
  // The crossings of base pieces along the ray (where, and towards which
  // side), found among the pieces of the tree's branches that reach its
  // line.
  std::vector<std::pair<double, int32_t>> crossings;
  std::vector<double> params;
  auto cross = [&](size_t q) {
    if (base_.effort) ++base_.effort->spent;
    if (q == c.k || q == c.next) return false;
    const Span& piece = base_.pieces[q];
    params.clear();
    MeetParams(ray, piece, params);
    for (const double u : params) {
      // Not at the corner itself.
      if (!(u > kTol)) continue;
      const Pt at = ray.k.At(u);
      double uq = 0.0;
      if (!piece.Locate(at, kTol, uq)) continue;
      // A crossing, not a touch: the line passes from one side to the other.
      const double across = Cross(piece.k.Dir(uq), ray.k.d);
      if (!(std::fabs(across) > kTangentSine)) continue;
      crossings.emplace_back(u, across > 0.0 ? 1 : -1);
    }
    return false;
  };
  // Branches lying wholly on one side of the ray's line, farther than the
  // crossings' slack, meet it nowhere.
  const double margin = 2.0 * kTol;
  auto apart = [&](int32_t node) {
    const multiline_detail::Box& b = base_.tree->OnBounds(node);
    int32_t above = 0, below = 0;
    for (const Pt corner : {Pt{b.lo[0], b.lo[1]}, Pt{b.hi[0], b.lo[1]}, Pt{b.lo[0], b.hi[1]},
                            Pt{b.hi[0], b.hi[1]}}) {
      const double side = Cross(ray.k.d, corner - c.v);
      above += side > margin;
      below += side < -margin;
    }
    return above == 4 || below == 4;
  };
  const Box reach = ray.Bounds().Grown(margin);
  base_.tree->Search(multiline_detail::PlaneBox(reach.x0, reach.y0, reach.x1, reach.y1), cross,
                     apart);
  // The side of the crossing farthest along; where crossings within the
  // slack of one another go both ways (the path lies on itself both ways
  // there), neither side is the far one.
  std::sort(crossings.begin(), crossings.end());
  double last = -HUGE_VAL;
  int32_t side = 0;
  for (const auto& [u, here] : crossings) {
    if (u <= last + kTol) {
      if (here != side) side = 0;
      last = std::max(last, u);
      continue;
    }
    last = u;
    side = here;
  }
  return side;
}

void Region::ShadowParams(size_t ci, const Span& s, double lo, double hi,
                          std::vector<double>& out) const {
  const Corner& c = corners_[ci];
  const int32_t wedge = wedgeOf_[ci];
  if (!c.reached || wedge < 0 || !(hi > lo)) return;
  const Box& box = comps_[static_cast<size_t>(wedge)].shape.box;
  auto rayThrough = [&](Pt through) {
    if (!box.Meets(Box{through.x, through.y, through.x, through.y})) return;
    const Pt dir = through - c.v;
    const double l = Len(dir);
    if (!(l > kTol)) return;
    const Meet m = CrossCurves(s.k, LineCurve(c.v, dir * (1.0 / l)));
    double u = 0.0;
    for (int i = 0; i < m.count; ++i) {
      const Pt q = m.at[static_cast<size_t>(i)];
      if (Dot(q - c.v, dir) > 0.0 && s.Locate(q, kTol, u) && u >= lo && u <= hi) out.push_back(u);
    }
  };
  std::vector<size_t> near;
  base_.grid.Visit(box, [&](int32_t id) {
    const size_t q = static_cast<size_t>(id);
    if (q == c.k || q == c.next) return false;
    const Span& piece = base_.pieces[q];
    if (!piece.Bounds().Meets(box)) return false;
    near.push_back(q);
    rayThrough(piece.A());
    rayThrough(piece.B());
    if (piece.k.arc) {
      // Where lines from the corner touch the arc's circle.
      const Pt w = c.v - piece.k.c;
      const double dd = Len(w);
      if (dd > piece.k.r) {
        const double phi = std::atan2(w.y, w.x);
        const double alpha = std::acos(piece.k.r / dd);
        double u = 0.0;
        for (const double a : {phi + alpha, phi - alpha}) {
          const Pt t = piece.k.c + Polar(a) * piece.k.r;
          if (piece.Locate(t, kTol, u)) rayThrough(t);
        }
      }
    }
    return false;
  });
  // Where two of those pieces cross, the one crossed last changes. (Among
  // the first kShadowPieces only, so that the work stays bounded where very
  // many pieces pass one mitre.)
  const size_t m = std::min(near.size(), kShadowPieces);
  if (base_.effort) base_.effort->spent += kCrossingEffort * (m * m / 2);
  for (size_t i = 0; i < m; ++i) {
    const Span& a = base_.pieces[near[i]];
    for (size_t j = i + 1; j < m; ++j) {
      const Span& b = base_.pieces[near[j]];
      const Meet x = CrossCurves(a.k, b.k);
      double ua = 0.0, ub = 0.0;
      for (int t = 0; t < x.count; ++t) {
        const Pt at = x.at[static_cast<size_t>(t)];
        if (a.Locate(at, kTol, ua) && b.Locate(at, kTol, ub)) rayThrough(at);
      }
    }
  }
}

bool Region::Inside(Pt q) const {
  return grid_.Visit(Box{q.x, q.y, q.x, q.y}, [&](int32_t id) {
    return StrictlyInside(comps_[static_cast<size_t>(id)].shape, q);
  });
}

int32_t Region::SideAt(Pt p) const {
  double best = HUGE_VAL;
  int32_t side = 0;
  auto sign = [](double v) { return v > 0.0 ? 1 : -1; };
  grid_.Visit(Box{p.x, p.y, p.x, p.y}, [&](int32_t id) {
    const Component& comp = comps_[static_cast<size_t>(id)];
    if (!StrictlyInside(comp.shape, p)) return false;
    double dist = HUGE_VAL;
    int32_t sd = 1;
    if (comp.piece >= 0) {
      const Span& s = base_.pieces[static_cast<size_t>(comp.piece)];
      if (!s.k.arc) {
        const double c = Cross(s.k.d, p - s.k.p);
        dist = std::fabs(c);
        sd = sign(c);
      } else {
        const double rr = Dist(p, s.k.c);
        dist = std::fabs(rr - s.k.r);
        sd = sign(s.k.sg * (s.k.r - rr));
      }
    } else {
      const Corner& cn = corners_[static_cast<size_t>(comp.corner)];
      const Pt w = p - cn.v;
      if (cn.kind == Joint::Mitre) {
        dist = std::max(std::fabs(Cross(cn.dirIn, w)), std::fabs(Cross(cn.dirOut, w)));
        sd = cn.outside > 0.0 ? 1 : -1;
        // Beyond the base path, the side of what it crossed.
        const int32_t beyond = BeyondSide(static_cast<size_t>(comp.corner), p);
        if (beyond != 0) sd = beyond;
      } else if (cn.kind == Joint::Round) {
        dist = Len(w);
        sd = cn.outside > 0.0 ? 1 : -1;
      } else {
        dist = Len(w);
        sd = sign(Cross(cn.dirIn, w));
      }
    }
    if (dist < best) {
      best = dist;
      side = sd;
    }
    return false;
  });
  return side;
}

bool Region::CoversSide(const Shape& sh, Pt m, Pt q, const Box& b) const {
  if (!sh.box.Meets(b)) return false;
  const double onEdge = kOnEdge * std::max(1.0, std::max(std::fabs(m.x), std::fabs(m.y)));
  const double depth = Depth(sh, m);
  if (depth > onEdge) return true;
  if (depth < -onEdge) return false;
  return StrictlyInside(sh, q);
}

bool Region::Covered(Pt m, Pt away, int32_t own) const {
  const Pt q = m + away * kProbe;
  Box b;
  b.Add(m);
  b.Add(q);
  return grid_.Visit(b, [&](int32_t id) {
    return id != own && CoversSide(comps_[static_cast<size_t>(id)].shape, m, q, b);
  });
}

std::vector<Candidate> Region::Candidates(int32_t side, bool cuts) const {
  std::vector<Candidate> out;
  const size_t n = base_.pieces.size();
  out.reserve(2 * n + 2);
  auto flat = [&](Pt at, Pt dir, Pt outward, int64_t order) {
    const Pt o = Perp(dir) * h_;
    Candidate c;
    c.s = LineSpan(at - o, at + o);
    c.out = outward;
    c.order = order;
    out.push_back(c);
  };
  // Piece by piece along the path: its start cut, its shift, what rounds
  // the corner after it, its end cut.
  for (const int32_t s : {1, -1}) {
    if (side != 0 && side != s) continue;
    const bool withCuts = cuts && (side != 0 || s == 1);
    for (size_t k = 0; k < n; ++k) {
      const Span& p = base_.pieces[k];
      const int64_t order = 4 * static_cast<int64_t>(k);
      if (withCuts && runStart_[k]) {
        const Pt d = p.k.Dir(p.u0);
        flat(p.A(), d, d * -1.0, order);
      }
      Candidate c;
      if (OffsetOf(k, s, c.s)) {
        const int32_t cs = cornerAtStart_[k];
        const int32_t ce = cornerAtEnd_[k];
        c.own0 = c.s.u0;
        c.own1 = c.s.u1;
        if (cs >= 0) {
          const Corner& cn = corners_[static_cast<size_t>(cs)];
          if (cn.kind == Joint::Mitre && cn.outside == s) {
            c.s.u0 -= cn.extNext;
            if (cn.reached && side != 0) c.mitreBefore = cs;
          }
        }
        if (ce >= 0) {
          const Corner& cn = corners_[static_cast<size_t>(ce)];
          if (cn.kind == Joint::Mitre && cn.outside == s) {
            c.s.u1 += cn.extK;
            if (cn.reached && side != 0) c.mitreAfter = ce;
          }
        }
        if (c.s.k.arc && c.s.u1 - c.s.u0 > kTwoPi) c.s.u1 = c.s.u0 + kTwoPi;
        c.side = s;
        c.own = bandOf_[k];
        c.order = order + 1;
        c.startCut = runStart_[k];
        c.endCut = runEnd_[k];
        out.push_back(c);
      }
      const int32_t ce = cornerAtEnd_[k];
      if (ce >= 0) {
        const Corner& cn = corners_[static_cast<size_t>(ce)];
        Candidate r;
        bool sector = true;
        if (cn.kind == Joint::Round && cn.outside == s) {
          r.s.k = CircleCurve(cn.v, h_, std::atan2(cn.a.y - cn.v.y, cn.a.x - cn.v.x), cn.turn);
          r.s.u1 = std::fabs(cn.turn);
        } else if (cn.kind == Joint::Reversal) {
          // Round the far side of the joint, from this side's shifted end.
          const Pt from = s > 0 ? cn.a : cn.b;
          r.s.k = CircleCurve(cn.v, h_, std::atan2(from.y - cn.v.y, from.x - cn.v.x), -s);
          r.s.u1 = kPi;
        } else {
          sector = false;
        }
        if (sector) {
          r.side = s;
          r.own = wedgeOf_[static_cast<size_t>(ce)];
          r.corner = cn.v;
          r.sector = true;
          r.order = order + 2;
          out.push_back(r);
        }
        if (side != 0 && cn.kind == Joint::Mitre && cn.outside == -s && cn.reached) {
          // The other side's mitre here, for what of it lies beyond the path
          // on this side: the two shifted pieces beyond the corner.
          for (const size_t piece : {cn.k, cn.next}) {
            Candidate m;
            if (!OffsetOf(piece, -s, m.s)) continue;
            if (piece == cn.k) {
              m.s.u0 = m.s.u1;
              m.s.u1 += cn.extK;
            } else {
              m.s.u1 = m.s.u0;
              m.s.u0 -= cn.extNext;
            }
            if (!(m.s.u1 > m.s.u0)) continue;
            m.side = -s;
            m.own = bandOf_[piece];
            m.order = order + 2;
            m.foreignCorner = ce;
            out.push_back(m);
          }
        }
      }
      if (withCuts && runEnd_[k]) {
        const Pt d = p.k.Dir(p.u1);
        flat(p.B(), d, d, order + 3);
      }
    }
  }
  return out;
}

std::vector<Bound> Region::Boundary(const std::vector<Candidate>& cands) const {
  // Every candidate cut where an edge of a band or wedge meets it, and the
  // parts kept that no component covers.
  struct Part {
    Span s;
    Pt mid;
    int32_t cand;
    int32_t index;  // the part's place along its candidate
    bool last;      // the candidate's last part
    // Its place among the pieces it is cut into beyond the base path, and
    // whether it is the last of them.
    int32_t sub = 0;
    bool lastSub = true;
  };
  std::vector<Part> parts;
  parts.reserve(2 * cands.size());
  std::vector<double> params;
  std::vector<int32_t> nearby;
  // The nearby components that covered the last part looked at, those not
  // yet found to miss a later part from covering[head] on: one after
  // another along a candidate, parts mostly lie in the same components, so
  // each is tried first, and the others only once these all miss.
  std::vector<int32_t> covering;
  size_t head = 0;
  auto coveredPart = [&](Pt m, Pt away) {
    const Pt q = m + away * kProbe;
    Box b;
    b.Add(m);
    b.Add(q);
    for (; head < covering.size(); ++head) {
      if (CoversSide(comps_[static_cast<size_t>(covering[head])].shape, m, q, b)) return true;
    }
    covering.clear();
    head = 0;
    for (const int32_t id : nearby) {
      const Shape& sh = comps_[static_cast<size_t>(id)].shape;
      if (base_.effort) base_.effort->spent += kCoverEffort * (sh.kind == Shape::Convex ? 1 : kArcEffort);
      if (CoversSide(sh, m, q, b)) covering.push_back(id);
    }
    return !covering.empty();
  };
  for (size_t i = 0; i < cands.size(); ++i) {
    // Given up: the plan is made otherwise.
    if (Exhausted(base_.effort)) return {};
    const Candidate& c = cands[i];
    const Span& s = c.s;
    const double scale = s.k.Scale();
    if (!((s.u1 - s.u0) * scale > kTol)) continue;
    params.clear();
    params.push_back(s.u0);
    params.push_back(s.u1);
    const Box near = s.Bounds().Grown(kTol);
    // The components near the candidate, kept for the tests of its parts.
    const Box probed = near.Grown(2.0 * kProbe);
    nearby.clear();
    covering.clear();
    head = 0;
    auto near1 = [&](int32_t id) {
      if (id == c.own) return false;
      const Shape& sh = comps_[static_cast<size_t>(id)].shape;
      if (!sh.box.Meets(probed)) return false;
      nearby.push_back(id);
      if (!sh.box.Meets(near)) return false;
      Span side;
      for (int j = 0; j < sh.sideCount; ++j) {
        if (SideBox(sh, j).Meets(near) && SideOf(sh, j, side)) {
          MeetParams(s, side, params);
          if (base_.effort) {
            base_.effort->spent += kCrossingEffort * (s.k.arc || side.k.arc ? kArcEffort : 1);
          }
        }
      }
      return false;
    };
    // A candidate about a cell long is looked at in its box; a longer one
    // cell by cell along it.
    if (probed.Size() <= 2.0 * grid_.CellSize()) {
      grid_.Visit(probed, near1);
    } else {
      grid_.VisitSpan(s, 2.0 * kProbe, near1);
    }
    std::sort(params.begin(), params.end());
    // Cut points closer than kTol along the candidate are one.
    size_t m = 0;
    const double gap = kTol / scale;
    for (const double u : params) {
      if (u < s.u0 || u > s.u1) continue;
      if (m == 0 || u - params[m - 1] > gap) params[m++] = u;
    }
    params.resize(m);
    if (params.size() < 2) continue;
    params.back() = s.u1;
    params.front() = s.u0;
    for (size_t j = 0; j + 1 < params.size(); ++j) {
      const double mid = 0.5 * (params[j] + params[j + 1]);
      const Pt at = s.k.At(mid);
      Pt away;
      if (c.side == 0) {
        away = c.out;
      } else if (c.sector) {
        const Pt v = at - c.corner;
        const double l = Len(v);
        away = l > 0.0 ? v * (1.0 / l) : Pt{};
      } else {
        away = Perp(s.k.Dir(mid)) * static_cast<double>(c.side);
      }
      // A sliver this short is where edges meet within rounding.
      if ((params[j + 1] - params[j]) * scale <= kSliver) continue;
      if (coveredPart(at, away)) continue;
      Span part = s;
      part.u0 = params[j];
      part.u1 = params[j + 1];
      parts.push_back({part, at, static_cast<int32_t>(i), static_cast<int32_t>(j),
                       j + 2 == params.size()});
    }
  }

  // Parts that coincide (where base pieces lie on one another) are kept
  // once: the first in order.
  std::vector<size_t> byX(parts.size());
  std::iota(byX.begin(), byX.end(), size_t{0});
  std::sort(byX.begin(), byX.end(),
            [&](size_t a, size_t b) { return parts[a].mid.x < parts[b].mid.x; });
  std::vector<bool> drop(parts.size(), false);
  constexpr double kSame = 1e-7;
  for (size_t i = 0; i < byX.size(); ++i) {
    const Part& a = parts[byX[i]];
    for (size_t j = i + 1; j < byX.size() && parts[byX[j]].mid.x - a.mid.x <= kSame; ++j) {
      const Part& b = parts[byX[j]];
      if (std::fabs(b.mid.y - a.mid.y) > kSame) continue;
      if (cands[static_cast<size_t>(a.cand)].side != cands[static_cast<size_t>(b.cand)].side) continue;
      if (!SameCurve(a.s.k, b.s.k)) continue;
      const double ma = 0.5 * (a.s.u0 + a.s.u1), mb = 0.5 * (b.s.u0 + b.s.u1);
      if (Dot(a.s.k.Dir(ma), b.s.k.Dir(mb)) <= 0.0) continue;
      if (std::fabs(a.s.Length() - b.s.Length()) > kSame) continue;
      drop[std::max(byX[i], byX[j])] = true;
    }
  }
  // A part of the other side's mitre that runs along one kept already (the
  // path turning back onto itself lays one side's shifts on the other's)
  // is that part again.
  bool foreign = false;
  for (const Part& p : parts) foreign = foreign || cands[static_cast<size_t>(p.cand)].foreignCorner >= 0;
  if (foreign) {
    std::vector<double> sizes;
    Box all;
    for (const Part& p : parts) {
      const Box b = p.s.Bounds();
      sizes.push_back(b.Size());
      all.Add(b);
    }
    Grid kept;
    kept.Reset(Grid::CellFor(std::move(sizes)), all, parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      if (!drop[i]) kept.AddSpan(static_cast<int32_t>(i), parts[i].s, kTol);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      const Part& f = parts[i];
      const int32_t fs = cands[static_cast<size_t>(f.cand)].side;
      if (drop[i] || cands[static_cast<size_t>(f.cand)].foreignCorner < 0) continue;
      const Pt fd = f.s.k.Dir(0.5 * (f.s.u0 + f.s.u1)) * -1.0;
      drop[i] = kept.Visit(Box{f.mid.x, f.mid.y, f.mid.x, f.mid.y}.Grown(kTol), [&](int32_t id) {
        const size_t j = static_cast<size_t>(id);
        const Part& o = parts[j];
        const Candidate& oc = cands[static_cast<size_t>(o.cand)];
        if (j == i || drop[j] || (oc.foreignCorner >= 0 && j > i)) return false;
        // Which way it runs, and on which side, once the other side's turned.
        const double sign = oc.foreignCorner >= 0 ? -1.0 : 1.0;
        if (oc.side * sign != -fs || !SameCurve(o.s.k, f.s.k)) return false;
        double u = 0.0;
        if (!o.s.Locate(f.mid, kTol, u)) return false;
        return Dot(o.s.k.Dir(u) * sign, fd) > 0.0;
      });
    }
  }

  // The parts of mitres a base piece reaches, cut where the side beyond the
  // path may change: each piece kept in the row of the side it lies on.
  std::vector<Part> cut;
  std::vector<bool> cutDrop;
  cut.reserve(parts.size());
  cutDrop.reserve(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    const Candidate& c = cands[static_cast<size_t>(p.cand)];
    const double mid = 0.5 * (p.s.u0 + p.s.u1);
    int32_t mitre = c.foreignCorner;
    if (mitre < 0) mitre = mid < c.own0 ? c.mitreBefore : (mid > c.own1 ? c.mitreAfter : -1);
    if (drop[i] || mitre < 0) {
      cut.push_back(p);
      cutDrop.push_back(drop[i]);
      continue;
    }
    params.clear();
    params.push_back(p.s.u0);
    params.push_back(p.s.u1);
    ShadowParams(static_cast<size_t>(mitre), p.s, p.s.u0, p.s.u1, params);
    std::sort(params.begin(), params.end());
    params.erase(std::unique(params.begin(), params.end()), params.end());
    for (size_t j = 0; j + 1 < params.size(); ++j) {
      Part q = p;
      q.s.u0 = params[j];
      q.s.u1 = params[j + 1];
      q.mid = q.s.k.At(0.5 * (q.s.u0 + q.s.u1));
      q.sub = static_cast<int32_t>(j);
      q.lastSub = j + 2 == params.size();
      const int32_t beyond = BeyondSide(static_cast<size_t>(mitre), q.mid);
      cut.push_back(q);
      cutDrop.push_back(c.foreignCorner >= 0 ? beyond != -c.side : beyond == -c.side);
    }
  }
  parts = std::move(cut);
  drop = std::move(cutDrop);

  // Parts that follow one another along a candidate are one part of the
  // edge; a whole circle cut somewhere joins its last part to its first.
  std::vector<Bound> out;
  out.reserve(parts.size());
  size_t firstOfCand = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (drop[i]) continue;
    const Part& p = parts[i];
    const Candidate& c = cands[static_cast<size_t>(p.cand)];
    const Part* before = i > 0 ? &parts[i - 1] : nullptr;
    const bool next = before != nullptr &&
                      (before->index == p.index ? before->sub + 1 == p.sub
                                                : before->index + 1 == p.index && before->lastSub && p.sub == 0);
    const bool follows = !out.empty() && out.back().cand == p.cand && !drop[i - 1] &&
                         before->cand == p.cand && next;
    if (follows) {
      out.back().s.u1 = p.s.u1;
    } else {
      if (out.empty() || out.back().cand != p.cand) firstOfCand = out.size();
      Bound bd;
      bd.s = p.s;
      bd.cand = p.cand;
      bd.side = c.side;
      bd.startCut = c.startCut && p.index == 0 && p.sub == 0;
      out.push_back(bd);
    }
    if (p.last && p.lastSub) {
      out.back().endCut = c.endCut;
      const bool whole = c.s.k.arc && c.s.u1 - c.s.u0 >= kTwoPi - 1e-12;
      Bound& first = out[firstOfCand];
      if (whole && out.size() - firstOfCand >= 2 && first.s.u0 == c.s.u0) {
        first.s.u0 = out.back().s.u0 - kTwoPi;
        out.pop_back();
      }
    }
  }
  // The other side's mitres kept run as this side's pieces do.
  for (Bound& bd : out) {
    if (cands[static_cast<size_t>(bd.cand)].foreignCorner < 0) continue;
    bd.s = Reversed(bd.s);
    bd.side = -bd.side;
    bd.startCut = bd.endCut = false;
  }
  return out;
}

}  // namespace clean
