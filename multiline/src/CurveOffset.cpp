#include "multiline/CurveOffset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "util/Tolerances.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Two unit directions whose cross product is at most this meet
// tangentially (or turn straight back).
constexpr double kTangentSine = 1e-9;

TCrossPoint Add(TCrossPoint a, TCrossPoint b) { return {a.x + b.x, a.y + b.y}; }
TCrossPoint Sub(TCrossPoint a, TCrossPoint b) { return {a.x - b.x, a.y - b.y}; }
TCrossPoint Mul(TCrossPoint a, double k) { return {a.x * k, a.y * k}; }
double Dot(TCrossPoint a, TCrossPoint b) { return a.x * b.x + a.y * b.y; }
double Cross(TCrossPoint a, TCrossPoint b) { return a.x * b.y - a.y * b.x; }
double Len(TCrossPoint a) { return std::hypot(a.x, a.y); }
TCrossPoint LeftNormal(TCrossPoint d) { return {-d.y, d.x}; }

// An angle brought into (-pi, pi].
double WrapPi(double a) {
  a = std::fmod(a, kTwoPi);
  if (a <= -kPi) a += kTwoPi;
  if (a > kPi) a -= kTwoPi;
  return a;
}

// Degrees in [0, 360).
double NormDeg(double rad) {
  double d = std::fmod(rad * kDegPerRad, 360.0);
  if (d < 0.0) d += 360.0;
  if (d >= 360.0) d = 0.0;
  return d;
}

// A whole line or circle, for intersections.
struct Curve {
  bool circle = false;
  TCrossPoint p;  // a point of the line, or the circle's centre
  TCrossPoint d;  // the line's unit direction
  double r = 0.0;
};

// Where two curves cross: none, one (lines, or curves that touch) or two.
struct Crossings {
  int count = 0;
  std::array<TCrossPoint, 2> at{};
  void Add(TCrossPoint q) {
    if (count < 2 && std::isfinite(q.x) && std::isfinite(q.y)) at[static_cast<size_t>(count++)] = q;
  }
};

Crossings LineLine(const Curve& a, const Curve& b) {
  Crossings out;
  const double den = Cross(a.d, b.d);
  if (std::fabs(den) <= kTangentSine) return out;
  const double t = Cross(Sub(b.p, a.p), b.d) / den;
  out.Add(Add(a.p, Mul(a.d, t)));
  return out;
}

// Near-touching curves count as touching: a relative slack of this much
// keeps a tangent meeting from being lost to rounding.
constexpr double kTouchSlack = 1e-9;

Crossings LineCircle(const Curve& l, const Curve& c) {
  Crossings out;
  const TCrossPoint foot = Add(l.p, Mul(l.d, Dot(Sub(c.p, l.p), l.d)));
  const double h = Len(Sub(c.p, foot));
  if (h > c.r * (1.0 + kTouchSlack)) return out;
  const double k = h >= c.r ? 0.0 : std::sqrt(c.r * c.r - h * h);
  out.Add(Add(foot, Mul(l.d, k)));
  if (k > 0.0) out.Add(Sub(foot, Mul(l.d, k)));
  return out;
}

Crossings CircleCircle(const Curve& a, const Curve& b) {
  Crossings out;
  const TCrossPoint v = Sub(b.p, a.p);
  const double dd = Len(v);
  const double size = a.r + b.r + dd;
  if (dd <= kTouchSlack * size) return out;  // concentric
  if (dd > (a.r + b.r) * (1.0 + kTouchSlack) || dd < std::fabs(a.r - b.r) - kTouchSlack * size) {
    return out;
  }
  const double along = (a.r * a.r - b.r * b.r + dd * dd) / (2.0 * dd);
  const double h2 = a.r * a.r - along * along;
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const TCrossPoint u = Mul(v, 1.0 / dd);
  const TCrossPoint base = Add(a.p, Mul(u, along));
  out.Add(Add(base, Mul(LeftNormal(u), h)));
  if (h > 0.0) out.Add(Sub(base, Mul(LeftNormal(u), h)));
  return out;
}

Crossings Intersect(const Curve& a, const Curve& b) {
  if (!a.circle && !b.circle) return LineLine(a, b);
  if (!a.circle) return LineCircle(a, b);
  if (!b.circle) return LineCircle(b, a);
  return CircleCircle(a, b);
}

bool Nearest(const Crossings& c, TCrossPoint to, TCrossPoint& out) {
  if (c.count == 0) return false;
  out = c.at[0];
  if (c.count == 2 && Len(Sub(c.at[1], to)) < Len(Sub(c.at[0], to))) out = c.at[1];
  return true;
}

// One base piece shifted, as a curve with a parameter along the direction
// of travel: a line's length from its shifted start, an arc's angle turned
// from its shifted start. from and to are the part drawn.
struct Shifted {
  bool kept = false;
  bool isArc = false;
  TCrossPoint a;    // line: the shifted start
  TCrossPoint dir;  // line: unit direction
  TCrossPoint c;    // arc: centre
  double r = 0.0;   // arc: shifted radius
  double th0 = 0.0; // arc: start angle
  double sgn = 1.0; // arc: +1 counter-clockwise, -1 clockwise
  double from = 0.0;
  double to = 0.0;

  TCrossPoint At(double u) const {
    if (!isArc) return Add(a, Mul(dir, u));
    const double t = th0 + sgn * u;
    return {c.x + r * std::cos(t), c.y + r * std::sin(t)};
  }
  // Parameter of a point on (or near) the curve, taken near the reference
  // parameter ref (an arc's angle is read within half a turn of it).
  double ParamOf(TCrossPoint q, double ref) const {
    if (!isArc) return Dot(Sub(q, a), dir);
    const double u = sgn * (std::atan2(q.y - c.y, q.x - c.x) - th0);
    return ref + WrapPi(u - ref);
  }
  // Length along the curve of a parameter step.
  double Length(double du) const { return isArc ? du * r : du; }
  Curve AsCurve() const { return isArc ? Curve{true, c, {}, r} : Curve{false, a, dir, 0.0}; }
  // The curve moved sideways by t (positive to the left of travel); false
  // when an arc's radius would not stay above 1e-10.
  bool Moved(double t, Curve& out) const {
    if (!isArc) {
      out = Curve{false, Add(a, Mul(LeftNormal(dir), t)), dir, 0.0};
      return true;
    }
    const double rr = r - sgn * t;
    if (!tolerance::IsPositive(rr)) return false;
    out = Curve{true, c, {}, rr};
    return true;
  }
  // The point of the curve nearest q (q not at an arc's centre).
  bool Foot(TCrossPoint q, TCrossPoint& out) const {
    if (!isArc) {
      out = Add(a, Mul(dir, Dot(Sub(q, a), dir)));
      return true;
    }
    const TCrossPoint v = Sub(q, c);
    const double l = Len(v);
    if (!(l > 0.0)) return false;
    out = Add(c, Mul(v, r / l));
    return true;
  }
};

Shifted Shift(const BasePiece& p, double d) {
  Shifted s;
  if (!p.isArc) {
    const TCrossPoint v = Sub(p.end, p.start);
    const double len = Len(v);
    s.kept = true;
    s.dir = len > 0.0 ? Mul(v, 1.0 / len) : TCrossPoint{1.0, 0.0};
    s.a = Add(p.start, Mul(LeftNormal(s.dir), d));
    s.from = 0.0;
    s.to = len;
    return s;
  }
  s.isArc = true;
  s.sgn = p.sweepRad < 0.0 ? -1.0 : 1.0;
  // The left of a counter-clockwise arc is towards its centre.
  s.r = p.radius - s.sgn * d;
  s.kept = tolerance::IsPositive(s.r);
  s.c = p.centre;
  s.th0 = p.startRad;
  s.from = 0.0;
  s.to = std::fabs(p.sweepRad);
  return s;
}

enum class JoinKind { None, Sharp, Straight };

struct Join {
  size_t i = 0;  // the piece before the joint
  size_t j = 0;  // the piece after it
  JoinKind kind = JoinKind::None;
  double turn = 0.0;  // +1 the path turns left, -1 right
  bool rounded = false;
  TCrossPoint centre, ti, tj;
};

bool FinitePoint(TCrossPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void EmitLine(std::vector<OffsetPiece>& out, TCrossPoint s, TCrossPoint e) {
  if (FinitePoint(s) && FinitePoint(e)) out.push_back(OffsetLine{s, e});
}

void EmitArc(std::vector<OffsetPiece>& out, TCrossPoint c, double r, double a1Deg, double a2Deg) {
  if (FinitePoint(c) && std::isfinite(r) && std::isfinite(a1Deg) && std::isfinite(a2Deg)) {
    out.push_back(OffsetArc{c, r, a1Deg, a2Deg});
  }
}

void EmitShifted(std::vector<OffsetPiece>& out, const Shifted& s) {
  if (!s.isArc) {
    EmitLine(out, s.At(s.from), s.At(s.to));
    return;
  }
  const double span = s.to - s.from;
  // An arc without length would read as a whole circle.
  if (!tolerance::IsPositive(std::fabs(span) * s.r)) return;
  const double ta = s.th0 + s.sgn * s.from;
  const double tb = s.th0 + s.sgn * s.to;
  if (std::fabs(span) >= kTwoPi - 1e-12) {
    const double a = NormDeg(std::min(ta, tb));
    EmitArc(out, s.c, s.r, a, a + 360.0);
  } else if (s.sgn * span > 0.0) {
    EmitArc(out, s.c, s.r, NormDeg(ta), NormDeg(tb));
  } else {
    EmitArc(out, s.c, s.r, NormDeg(tb), NormDeg(ta));
  }
}

}  // namespace

std::vector<OffsetPiece> OffsetCurvePath(const CurvePath& path, double distance, double radius) {
  std::vector<OffsetPiece> out;
  const std::vector<BasePiece>& base = path.pieces;
  const size_t n = base.size();
  if (n == 0 || !std::isfinite(distance)) return out;

  std::vector<Shifted> sh;
  sh.reserve(n);
  std::vector<size_t> kept;
  kept.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    sh.push_back(Shift(base[k], distance));
    if (sh.back().kept) kept.push_back(k);
  }
  const size_t m = kept.size();
  if (m == 0) return out;

  // The joints between kept pieces; a closed path also has the one from
  // its last kept piece back to its first.
  std::vector<Join> joins;
  const size_t joinCount = path.closed ? m : m - 1;
  joins.reserve(joinCount);
  for (size_t t = 0; t < joinCount; ++t) {
    Join jn;
    jn.i = kept[t];
    jn.j = kept[(t + 1) % m];
    const bool adjacent = jn.j == (jn.i + 1) % n;
    Shifted& si = sh[jn.i];
    Shifted& sj = sh[jn.j];
    if (!adjacent) {
      // An arc left out between them; a piece left alone on a closed path
      // has nothing to join back to.
      jn.kind = jn.i == jn.j ? JoinKind::None : JoinKind::Straight;
    } else {
      const TCrossPoint di = EndDirection(base[jn.i]);
      const TCrossPoint dj = StartDirection(base[jn.j]);
      const double cr = Cross(di, dj);
      if (std::fabs(cr) <= kTangentSine && Dot(di, dj) > 0.0) {
        jn.kind = JoinKind::None;
      } else {
        TCrossPoint x;
        const TCrossPoint mid = Mul(Add(si.At(si.to), sj.At(sj.from)), 0.5);
        if (Nearest(Intersect(si.AsCurve(), sj.AsCurve()), mid, x)) {
          jn.kind = JoinKind::Sharp;
          jn.turn = std::fabs(cr) <= kTangentSine ? 0.0 : (cr > 0.0 ? 1.0 : -1.0);
          const double newTo = si.ParamOf(x, si.to);
          const double newFrom = sj.ParamOf(x, sj.from);
          si.to = newTo;
          sj.from = newFrom;
        } else {
          jn.kind = JoinKind::Straight;
        }
      }
    }
    joins.push_back(jn);
  }

  // Rounding, corner by corner in order: the arc is tangent to both shifted
  // curves, so its centre lies where the curves moved by the radius towards
  // the inside of the turn cross.
  if (tolerance::IsPositive(radius) && std::isfinite(radius)) {
    for (Join& jn : joins) {
      if (jn.kind != JoinKind::Sharp || jn.turn == 0.0) continue;
      Shifted& si = sh[jn.i];
      Shifted& sj = sh[jn.j];
      Curve ci, cj;
      if (!si.Moved(jn.turn * radius, ci) || !sj.Moved(jn.turn * radius, cj)) continue;
      TCrossPoint c, ti, tj;
      const TCrossPoint corner = si.At(si.to);
      if (!Nearest(Intersect(ci, cj), corner, c)) continue;
      if (!si.Foot(c, ti) || !sj.Foot(c, tj)) continue;
      const double ui = si.ParamOf(ti, si.to);
      const double uj = sj.ParamOf(tj, sj.from);
      // Room on both pieces: each tangent point lies on what is left of
      // its piece, short of where the piece already ends (or starts).
      const bool roomI = si.Length(ui - si.from) > tolerance::kValue &&
                         si.Length(si.to - ui) >= -tolerance::kValue;
      const bool roomJ = sj.Length(sj.to - uj) > tolerance::kValue &&
                         sj.Length(uj - sj.from) >= -tolerance::kValue;
      if (!roomI || !roomJ) continue;
      si.to = ui;
      sj.from = uj;
      jn.rounded = true;
      jn.centre = c;
      jn.ti = si.At(ui);
      jn.tj = sj.At(uj);
    }
  }

  for (size_t t = 0; t < m; ++t) {
    EmitShifted(out, sh[kept[t]]);
    if (t >= joins.size()) continue;
    const Join& jn = joins[t];
    const Shifted& si = sh[jn.i];
    const Shifted& sj = sh[jn.j];
    if (jn.rounded) {
      const double ai = std::atan2(jn.ti.y - jn.centre.y, jn.ti.x - jn.centre.x);
      const double aj = std::atan2(jn.tj.y - jn.centre.y, jn.tj.x - jn.centre.x);
      if (jn.turn > 0.0) {
        EmitArc(out, jn.centre, radius, NormDeg(ai), NormDeg(aj));
      } else {
        EmitArc(out, jn.centre, radius, NormDeg(aj), NormDeg(ai));
      }
    } else if (jn.kind == JoinKind::Straight) {
      EmitLine(out, si.At(si.to), sj.At(sj.from));
    }
  }
  return out;
}
