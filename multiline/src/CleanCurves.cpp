/*
 * Plane geometry on lines and circular arcs: where two curves meet, where a point falls along a
 * piece of one, and how deep a point lies in a shape bounded by such pieces. A Span limits a Curve
 * to the parameters u0 to u1, which are distances along a line and radians on a circle, counted in
 * the direction of sg. CrossCurves meets the curves at full extent; MeetParams and MeetsInside
 * then use Locate to keep what falls on the pieces. A Shape is filled by one of the Make
 * functions, and the kind set there decides how the side, inside and depth functions read it.
 */
#include "CleanCurves.h"

#include <algorithm>

namespace clean {

namespace {

// Two unit directions whose cross product is at most this are parallel.
constexpr double kParallel = 1e-12;

// w brought into [lo, lo + 2 pi).
double WrapFrom(double w, double lo) {
  double v = w - lo;
  if (v >= 0.0 && v < kTwoPi) return w;
  if (v < 0.0 && v >= -kTwoPi) {
    v += kTwoPi;
  } else if (v >= kTwoPi && v < 2.0 * kTwoPi) {
    v -= kTwoPi;
  } else {
    v = std::fmod(v, kTwoPi);
    if (v < 0.0) v += kTwoPi;
  }
  // Adding a full turn to a tiny negative v can round to exactly 2 pi, which the half-open range
  // excludes.
  if (v >= kTwoPi) v = 0.0;
  return v + lo;
}

bool InCircularSegment(const Span& arc, Pt q) {
  const Curve& k = arc.k;
  if (!(Dist(q, k.c) < k.r)) return false;
  const Pt a = arc.A();
  const Pt b = arc.B();
  const Pt m = k.At(0.5 * (arc.u0 + arc.u1));
  const double sm = Cross(b - a, m - a);
  // The arc's midpoint tells which side of the chord the segment is on, so arcs longer than half a
  // circle work too.
  const double sq = Cross(b - a, q - a);
  return sm * sq > 0.0;
}

// Crossing parity of the polygon for a ray from q towards +x.
bool PolygonParity(const std::array<Pt, 4>& p, int n, Pt q) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const Pt& a = p[static_cast<size_t>(i)];
    const Pt& b = p[static_cast<size_t>(j)];
    // An edge counts when exactly one end lies above q, so a corner level with q is not counted
    // twice and a level edge never reaches the division.
    if ((a.y > q.y) != (b.y > q.y)) {
      const double x = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (q.x < x) in = !in;
    }
  }
  return in;
}

// A sector's sides: its outer arc, its inner one where it has a hole, and
// its two radial sides unless it is a whole ring.
bool HasInner(const Shape& s) { return s.rin > kTol; }
bool HasRadial(const Shape& s) { return s.sweep < kTwoPi - 1e-12; }

}  // namespace

double WrapPi(double a) {
  a = std::fmod(a, kTwoPi);
  if (a <= -kPi) a += kTwoPi;
  if (a > kPi) a -= kTwoPi;
  return a;
}

// Finds the nearest point of the unbounded line or full circle. At the centre no point is nearest,
// so it fails and leaves out untouched.
bool Curve::Foot(Pt q, Pt& out) const {
  if (!arc) {
    out = p + d * Dot(q - p, d);
    return true;
  }
  const Pt v = q - c;
  const double l = Len(v);
  if (!(l > 0.0)) return false;
  out = c + v * (r / l);
  return true;
}

bool Curve::Moved(double t, Curve& out) const {
  out = *this;
  if (!arc) {
    out.p = p + Perp(d) * t;
    return true;
  }
  // With r = 5 and t = 2 the radius becomes 3 for sg = 1 and 7 for sg = -1. out is overwritten
  // even when the result is false.
  out.r = r - sg * t;
  return out.r > kTol;
}

Curve LineCurve(Pt p, Pt unitDir) {
  Curve k;
  k.p = p;
  k.d = unitDir;
  return k;
}

Curve CircleCurve(Pt c, double r, double th0, double sg) {
  Curve k;
  k.arc = true;
  k.c = c;
  k.r = r;
  k.th0 = th0;
  k.sg = sg < 0.0 ? -1.0 : 1.0;
  return k;
}

// Direction and starting angle are ignored: a line equals its reverse, and circles compare by
// centre and radius alone.
bool SameCurve(const Curve& a, const Curve& b) {
  if (a.arc != b.arc) return false;
  if (!a.arc) {
    return std::fabs(Cross(a.d, b.d)) <= kParallel && std::fabs(Cross(a.d, b.p - a.p)) <= kTol;
  }
  return Dist(a.c, b.c) <= kTol && std::fabs(a.r - b.r) <= kTol;
}

Box ArcBox(Pt c, double r, double lo, double sweep, Pt a, Pt b) {
  Box box;
  box.Add(a);
  box.Add(b);
  if (sweep >= kTwoPi) {
    box.Add(c - Pt{r, r});
    box.Add(c + Pt{r, r});
    return box;
  }
  // The points on the axes it passes.
  lo = WrapFrom(lo, 0.0);
  // lo is below one turn and sweep too, so hi stays below two turns and eight quarter turns
  // suffice. From lo = 5.5 with sweep 1.5, hi is 7.0 and only q = 4 (6.28) falls inside, adding
  // the +x point.
  const double hi = lo + sweep;
  static constexpr Pt kAxis[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
  for (int q = 0; q < 8; ++q) {
    const double alpha = q * (kPi / 2.0);
    if (alpha > hi) break;
    if (alpha >= lo) box.Add(c + kAxis[q % 4] * r);
  }
  return box;
}

Box Span::ArcBounds() const {
  // ArcBox wants the lowest angle; a clockwise arc reaches it at its end, u1.
  return ArcBox(k.c, k.r, k.sg > 0.0 ? k.th0 + u0 : k.th0 - u1, u1 - u0, A(), B());
}

// Tells only where q falls along the span, not how far off the curve it is; callers check that
// themselves. u is left alone on failure.
bool Span::Locate(Pt q, double slack, double& u) const {
  if (!k.arc) {
    const double t = Dot(q - k.p, k.d);
    if (t < u0 - slack || t > u1 + slack) return false;
    u = std::clamp(t, u0, u1);
    return true;
  }
  const double sweep = u1 - u0;
  const double slackAngle = k.r > 0.0 ? slack / k.r : 0.0;
  const double raw = k.sg * (std::atan2(q.y - k.c.y, q.x - k.c.x) - k.th0);
  // Wrapping from -slackAngle keeps a point just before the start next to it: at -0.005 with slack
  // 0.01 it clamps to 0, where wrapping from 0 would give 6.278 and refuse it.
  const double w = WrapFrom(raw - u0, -slackAngle);
  if (sweep >= kTwoPi) {
    u = u0 + WrapFrom(w, 0.0);
    return true;
  }
  if (w > sweep + slackAngle) return false;
  u = u0 + std::clamp(w, 0.0, sweep);
  return true;
}

Span LineSpan(Pt a, Pt b) {
  const double l = Dist(a, b);
  Span s;
  // A span without length still gets a unit direction, so later projections onto it stay finite.
  s.k = LineCurve(a, l > 0.0 ? (b - a) * (1.0 / l) : Pt{1.0, 0.0});
  s.u0 = 0.0;
  s.u1 = l;
  return s;
}

Span Reversed(const Span& s) {
  Span r = s;
  if (s.k.arc) {
    r.k.sg = -s.k.sg;
  } else {
    r.k.d = s.k.d * -1.0;
  }
  // Each point's parameter changes sign, so [2, 5] becomes [-5, -2] and the old end comes first.
  r.u0 = -s.u1;
  r.u1 = -s.u0;
  return r;
}

Meet CrossCurves(const Curve& a, const Curve& b) {
  Meet m;
  auto add = [&m](Pt q) {
    if (m.count < 2 && Finite(q)) m.at[static_cast<size_t>(m.count++)] = q;
  };
  if (!a.arc && !b.arc) {
    const double den = Cross(a.d, b.d);
    if (std::fabs(den) <= kParallel) {
      m.same = std::fabs(Cross(a.d, b.p - a.p)) <= kTol;
      return m;
    }
    add(a.p + a.d * (Cross(b.p - a.p, b.d) / den));
    return m;
  }
  if (a.arc != b.arc) {
    const Curve& l = a.arc ? b : a;
    const Curve& c = a.arc ? a : b;
    const double s = Cross(l.d, c.c - l.p);
    if (std::fabs(s) > c.r + kTol) return m;
    const Pt f = l.p + l.d * Dot(c.c - l.p, l.d);
    const double k2 = c.r * c.r - s * s;
    // k is half the chord: radius 5 at distance 3 gives 4 either way from the foot f. A line up to
    // kTol outside the circle counts as touching, at f alone.
    const double k = k2 > 0.0 ? std::sqrt(k2) : 0.0;
    add(f + l.d * k);
    if (k > 0.0) add(f - l.d * k);
    return m;
  }
  const Pt v = b.c - a.c;
  const double dd = Len(v);
  if (dd <= kTol) {
    m.same = std::fabs(a.r - b.r) <= kTol;
    return m;
  }
  if (dd > a.r + b.r + kTol || dd < std::fabs(a.r - b.r) - kTol) return m;
  // Distance from a's centre to the common chord: radii 5 and 5 with centres 6 apart give 3, hence
  // h = 4. The concentric case has returned already, so dd is not near zero.
  const double along = (a.r * a.r - b.r * b.r + dd * dd) / (2.0 * dd);
  const double h2 = a.r * a.r - along * along;
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const Pt u = v * (1.0 / dd);
  const Pt base = a.c + u * along;
  add(base + Perp(u) * h);
  if (h > 0.0) add(base - Perp(u) * h);
  return m;
}

// Appends to out without clearing, sorting or removing duplicates. On a shared curve it is e's
// ends that are recorded, where they fall on s.
void MeetParams(const Span& s, const Span& e, std::vector<double>& out) {
  const Meet m = CrossCurves(s.k, e.k);
  double u = 0.0, ue = 0.0;
  if (m.same) {
    for (const Pt q : {e.A(), e.B()}) {
      if (s.Locate(q, kTol, u)) out.push_back(u);
    }
    return;
  }
  for (int i = 0; i < m.count; ++i) {
    const Pt q = m.at[static_cast<size_t>(i)];
    if (s.Locate(q, kTol, u) && e.Locate(q, kTol, ue)) out.push_back(u);
  }
}

bool MeetsInside(const Span& s, const Span& e, double endSlack) {
  const double margin = endSlack / s.k.Scale();
  auto inside = [&](double u) { return u > s.u0 + margin && u < s.u1 - margin; };
  const Meet m = CrossCurves(s.k, e.k);
  double u = 0.0, ue = 0.0;
  if (m.same) {
    // One curve: they meet inside when they overlap beyond the ends.
    if (e.Locate(s.k.At(0.5 * (s.u0 + s.u1)), 0.0, ue)) return true;
    // Catches an overlap that misses the middle of s: with s over 0 to 10 and e over 1 to 3, e's
    // ends lie inside.
    for (const Pt q : {e.A(), e.B()}) {
      if (s.Locate(q, 0.0, u) && inside(u)) return true;
    }
    return false;
  }
  for (int i = 0; i < m.count; ++i) {
    const Pt q = m.at[static_cast<size_t>(i)];
    if (s.Locate(q, 0.0, u) && inside(u) && e.Locate(q, kTol, ue)) return true;
  }
  return false;
}

void MakeConvex(Shape& s, const std::array<Pt, 4>& corners, const std::array<Pt, 4>& dirs,
                const std::array<double, 4>& lengths) {
  s.kind = Shape::Convex;
  s.n = 4;
  s.sideCount = 4;
  s.poly = corners;
  for (size_t i = 0; i < 4; ++i) {
    const Pt a = corners[i];
    s.box.Add(a);
    const bool real = lengths[i] > 0.0;
    s.inward[i] = real ? Perp(dirs[i]) : Pt{};
    // A side without length gets a zero normal and an offset of minus infinity, so it passes every
    // finite point in StrictlyInside and is never the least in Depth.
    s.offset[i] = real ? Dot(Perp(dirs[i]), a) : -HUGE_VAL;
    s.length[i] = real ? lengths[i] : 0.0;
  }
}

void MakeSector(Shape& s, Pt c, double rin, double rout, double a0, double sweep) {
  s.kind = Shape::Sector;
  s.c = c;
  s.rin = rin;
  s.rout = rout;
  s.a0 = a0;
  s.sweep = std::min(sweep, kTwoPi);
  s.e0 = Polar(a0);
  s.e1 = Polar(a0 + s.sweep);
  // A full disc has 1 side, a full ring 2, a sector 3, and one with a hole 4. The outer arc is
  // side 0 and the radial sides come last, which CurvedSideOf and CurvedSideBox rely on.
  s.sideCount = static_cast<uint8_t>(1 + (HasInner(s) ? 1 : 0) + (HasRadial(s) ? 2 : 0));
  s.box = ArcBox(c, rout, a0, s.sweep, c + s.e0 * rout, c + s.e1 * rout);
  // The radial sides' inner ends (or the centre).
  s.box.Add(c + s.e0 * rin);
  s.box.Add(c + s.e1 * rin);
}

void MakeOutline(Shape& s, const std::array<Pt, 4>& corners, int n,
                 const std::array<const Span*, 4>& curved, std::array<Span, 4>& keep) {
  s.kind = Shape::Outline;
  s.n = static_cast<uint8_t>(n);
  s.sideCount = static_cast<uint8_t>(n);
  s.poly = corners;
  // The shape only points at keep, so keep must outlive it and stay in place.
  s.curved = &keep;
  for (int i = 0; i < n; ++i) {
    const Span* arc = curved[static_cast<size_t>(i)];
    if (arc) {
      keep[static_cast<size_t>(i)] = *arc;
      s.curvedMask = static_cast<uint8_t>(s.curvedMask | (1u << i));
      s.box.Add(arc->Bounds());
    } else {
      s.box.Add(corners[static_cast<size_t>(i)]);
    }
  }
}

bool CurvedSideOf(const Shape& s, int i, Span& out) {
  const size_t k = static_cast<size_t>(i);
  if (s.kind == Shape::Sector) {
    if (i == 0 || (i == 1 && HasInner(s))) {
      out.k = CircleCurve(s.c, i == 0 ? s.rout : s.rin, s.a0, 1.0);
      out.u0 = 0.0;
      out.u1 = s.sweep;
      return true;
    }
    // The last two sides are radial: 1 and 2 without a hole, 2 and 3 with one. Both run outwards
    // from the inner radius.
    const Pt e = i == s.sideCount - 2 ? s.e0 : s.e1;
    out.k = LineCurve(s.c + e * s.rin, e);
    out.u0 = 0.0;
    out.u1 = s.rout - s.rin;
    return true;
  }
  if (s.curvedMask & (1u << i)) {
    out = (*s.curved)[k];
    return true;
  }
  out = LineSpan(s.poly[k], s.poly[(k + 1) % s.n]);
  return true;
}

Box CurvedSideBox(const Shape& s, int i) {
  const size_t k = static_cast<size_t>(i);
  Box b;
  if (s.kind == Shape::Sector) {
    if (i == 0 || (i == 1 && HasInner(s))) {
      const double r = i == 0 ? s.rout : s.rin;
      return ArcBox(s.c, r, s.a0, s.sweep, s.c + s.e0 * r, s.c + s.e1 * r);
    }
    const Pt e = i == s.sideCount - 2 ? s.e0 : s.e1;
    b.Add(s.c + e * s.rin);
    b.Add(s.c + e * s.rout);
    return b;
  }
  if (s.curvedMask & (1u << i)) return (*s.curved)[k].Bounds();
  b.Add(s.poly[k]);
  b.Add(s.poly[(k + 1) % s.n]);
  return b;
}

bool StrictlyInside(const Shape& s, Pt q) {
  switch (s.kind) {
    case Shape::Convex: {
      if (s.n < 3) return false;
      for (int i = 0; i < s.n; ++i) {
        if (!(Dot(s.inward[static_cast<size_t>(i)], q) > s.offset[static_cast<size_t>(i)])) {
          return false;
        }
      }
      return true;
    }
    case Shape::Sector: {
      const double r = Dist(q, s.c);
      if (!(r > s.rin && r < s.rout)) return false;
      // A whole ring has no seam; the angle test below would wrongly leave out the points exactly
      // at a0.
      if (!HasRadial(s)) return true;
      const double w = WrapFrom(std::atan2(q.y - s.c.y, q.x - s.c.x) - s.a0, 0.0);
      return w > 0.0 && w < s.sweep;
    }
    case Shape::Outline: {
      // The outline is the polygon of its corners with each curved side's
      // circular segment (between the arc and its chord) added or taken
      // away: the crossing parities add up.
      bool in = PolygonParity(s.poly, s.n, q);
      for (int i = 0; i < s.n; ++i) {
        if ((s.curvedMask & (1u << i)) && InCircularSegment((*s.curved)[static_cast<size_t>(i)], q)) {
          in = !in;
        }
      }
      return in;
    }
  }
  return false;
}

double DistanceTo(const Span& s, Pt q) {
  if (!s.k.arc) {
    const double t = std::clamp(Dot(q - s.k.p, s.k.d), s.u0, s.u1);
    return Dist(q, s.k.At(t));
  }
  double u = 0.0;
  if (s.Locate(q, 0.0, u)) return std::fabs(Dist(q, s.k.c) - s.k.r);
  return std::min(Dist(q, s.A()), Dist(q, s.B()));
}

// Positive inside and negative outside. For a convex shape the outside value is the worst side's
// distance, not the true one: (2, 2) against the unit square gives -1, not -1.41.
double Depth(const Shape& s, Pt q) {
  switch (s.kind) {
    case Shape::Convex: {
      if (s.n < 3) return -HUGE_VAL;
      double depth = HUGE_VAL;
      for (int i = 0; i < s.n; ++i) {
        depth = std::min(depth, Dot(s.inward[static_cast<size_t>(i)], q) - s.offset[static_cast<size_t>(i)]);
      }
      return depth;
    }
    case Shape::Sector: {
      const double r = Dist(q, s.c);
      double depth = s.rout - r;
      if (s.rin > 0.0) depth = std::min(depth, r - s.rin);
      if (HasRadial(s)) {
        // From each radial side, as far as the angle to it at this radius.
        const double w = WrapFrom(std::atan2(q.y - s.c.y, q.x - s.c.x) - s.a0, 0.0);
        // Beyond a quarter turn the nearest point of the side's ray is the centre, at distance r,
        // hence the cap.
        auto across = [r](double angle) { return r * std::sin(std::min(angle, kPi / 2.0)); };
        if (w <= s.sweep) {
          depth = std::min(depth, std::min(across(w), across(s.sweep - w)));
        } else {
          // Outside the sweep the nearer radial side decides: with sweep 1 and w = 6 the angles
          // are 5 and 0.28, giving about -0.28 r.
          depth = std::min(depth, -std::min(across(w - s.sweep), across(kTwoPi - w)));
        }
      }
      return depth;
    }
    case Shape::Outline: {
      double near = HUGE_VAL;
      Span side;
      for (int i = 0; i < s.sideCount; ++i) {
        if (SideOf(s, i, side)) near = std::min(near, DistanceTo(side, q));
      }
      return StrictlyInside(s, q) ? near : -near;
    }
  }
  return -HUGE_VAL;
}

}  // namespace clean
