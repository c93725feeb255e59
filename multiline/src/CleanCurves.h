// Plane curves for the clean offsets: points, lines and circles with a
// parameter along them, parts of them, where two of them cross, and the
// shapes the region around a base path is made of (convex polygons, ring
// sectors, and outlines of lines and arcs), with a test for a point strictly
// inside. Internal to the multi-line library.
//
// Everything here works in a local frame in which the drawing spans about
// one unit (CleanRegion.h scales it so), so the tolerances are plain
// numbers: kTol for lengths.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace clean {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Lengths in the local frame that count as equal.
constexpr double kTol = 1e-9;

struct Pt {
  double x = 0.0;
  double y = 0.0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
inline double Len(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Dist(Pt a, Pt b) { return Len(a - b); }
// The left normal of a direction.
inline Pt Perp(Pt d) { return {-d.y, d.x}; }
inline Pt Polar(double a) { return {std::cos(a), std::sin(a)}; }
inline bool Finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// An angle brought into (-pi, pi].
double WrapPi(double a);

// A line through p along the unit direction d (parameter: the signed length
// from p), or a circle around c of radius r, passed from angle th0 in the
// sense sg (+1 counter-clockwise, -1 clockwise; parameter: the angle turned).
struct Curve {
  bool arc = false;
  Pt p, d;
  Pt c;
  double r = 0.0;
  double th0 = 0.0;
  double sg = 1.0;

  Pt At(double u) const {
    if (!arc) return p + d * u;
    const double a = th0 + sg * u;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  // The unit direction of travel at u.
  Pt Dir(double u) const {
    if (!arc) return d;
    const double a = th0 + sg * u;
    return Perp(Polar(a)) * sg;
  }
  // The parameter of q (on or near the curve); an angle is read within half
  // a turn of ref.
  double ParamNear(Pt q, double ref) const {
    if (!arc) return Dot(q - p, d);
    const double u = sg * (std::atan2(q.y - c.y, q.x - c.x) - th0);
    return ref + WrapPi(u - ref);
  }
  // Length along the curve per unit of parameter.
  double Scale() const { return arc ? r : 1.0; }
  // The point of the curve nearest q; false for q at a circle's centre.
  bool Foot(Pt q, Pt& out) const;
  // The curve moved sideways by t (to the left of travel when positive);
  // false when a circle would shrink to nothing.
  bool Moved(double t, Curve& out) const;
};

Curve LineCurve(Pt p, Pt unitDir);
Curve CircleCurve(Pt c, double r, double th0, double sg);
// True when the two curves are the same line or circle (within kTol).
bool SameCurve(const Curve& a, const Curve& b);

struct Box {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  void Add(Pt p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void Add(const Box& b) {
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
  }
  Box Grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
  // The larger of the two sides.
  double Size() const { return std::max(x1 - x0, y1 - y0); }
  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
  bool Meets(const Box& b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

// A part of a curve, from parameter u0 to u1 (u0 <= u1), passed in the
// curve's direction.
struct Span {
  Curve k;
  double u0 = 0.0;
  double u1 = 0.0;

  Pt A() const { return k.At(u0); }
  Pt B() const { return k.At(u1); }
  double Length() const { return (u1 - u0) * k.Scale(); }
  Box Bounds() const {
    if (k.arc) return ArcBounds();
    Box b;
    b.Add(A());
    b.Add(B());
    return b;
  }
  Box ArcBounds() const;
  // The parameter of q (on or near the curve) within the span, or within
  // slack (a length) of it; false when it lies elsewhere. For a circle the
  // angle is taken modulo a turn.
  bool Locate(Pt q, double slack, double& u) const;
};

Span LineSpan(Pt a, Pt b);
// The span run the other way, its ends the same points.
Span Reversed(const Span& s);
// The bounds of the arc around c of radius r counter-clockwise from angle
// lo through sweep, whose ends are a and b.
Box ArcBox(Pt c, double r, double lo, double sweep, Pt a, Pt b);

// Where two whole curves cross: up to two points, or same when they are
// one and the same curve.
struct Meet {
  int count = 0;
  std::array<Pt, 2> at{};
  bool same = false;
};
Meet CrossCurves(const Curve& a, const Curve& b);

// The parameters along s where e meets it, within both spans (slack kTol):
// its crossings, and where the two lie on one curve, the ends of each that
// lie on the other. Appended to out.
void MeetParams(const Span& s, const Span& e, std::vector<double>& out);
// True when the two spans cross or touch at a point of e and of s other
// than within endSlack (a length) of the ends of s.
bool MeetsInside(const Span& s, const Span& e, double endSlack);

// A shape of the region: a convex polygon (counter-clockwise), a sector of
// a ring (radii rin..rout around c, angles a0 to a0 + sweep counter-
// clockwise), or an outline of up to four lines and arcs (its corners in
// order, and its sides, some of them arcs). Its sides are made when asked
// for (SideOf), so that a shape stays small: a region holds one per piece
// and corner.
struct Shape {
  enum Kind : uint8_t { Convex, Sector, Outline };
  Kind kind = Convex;
  uint8_t n = 0;          // corners (Convex, Outline)
  uint8_t sideCount = 0;  // sides SideOf gives
  uint8_t curvedMask = 0;  // Outline: the sides that are arcs
  Box box;
  std::array<Pt, 4> poly{};
  // Convex: each side's unit normal into the shape and its offset, so that
  // a point's distance inside the side is Dot(inward, q) - offset, and its
  // length (0 for a side that is a point: its normal is then 0).
  std::array<Pt, 4> inward{};
  std::array<double, 4> offset{};
  std::array<double, 4> length{};
  // Sector: its centre, radii, angles and the unit vectors along its two
  // radial sides.
  Pt c, e0, e1;
  double rin = 0.0, rout = 0.0, a0 = 0.0, sweep = 0.0;
  // Outline: its sides, of which those in curvedMask are read (they live
  // where MakeOutline was told to keep them).
  const std::array<Span, 4>* curved = nullptr;
};

// Each fills s, a shape made by default, in place.
// A convex quadrilateral whose corners run counter-clockwise and whose
// sides' unit directions and lengths are known.
void MakeConvex(Shape& s, const std::array<Pt, 4>& corners, const std::array<Pt, 4>& dirs,
                const std::array<double, 4>& lengths);
void MakeSector(Shape& s, Pt c, double rin, double rout, double a0, double sweep);
// corners[i] to corners[(i + 1) % n] is the straight side unless curved[i]
// holds the arc from one to the other; the arcs are copied into keep, which
// must outlive the shape.
void MakeOutline(Shape& s, const std::array<Pt, 4>& corners, int n,
                 const std::array<const Span*, 4>& curved, std::array<Span, 4>& keep);

// Side i (below s.sideCount) of the shape and its bounds; false for a side
// that is a point. Those of sectors and outlines:
bool CurvedSideOf(const Shape& s, int i, Span& out);
Box CurvedSideBox(const Shape& s, int i);

inline bool SideOf(const Shape& s, int i, Span& out) {
  if (s.kind != Shape::Convex) return CurvedSideOf(s, i, out);
  const size_t k = static_cast<size_t>(i);
  if (!(s.length[k] > 0.0)) return false;
  out.k = Curve{};
  out.k.p = s.poly[k];
  out.k.d = Pt{s.inward[k].y, -s.inward[k].x};
  out.u0 = 0.0;
  out.u1 = s.length[k];
  return true;
}

inline Box SideBox(const Shape& s, int i) {
  if (s.kind != Shape::Convex) return CurvedSideBox(s, i);
  const size_t k = static_cast<size_t>(i);
  const Pt a = s.poly[k], b = s.poly[(k + 1) % 4];
  return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// True when q lies inside the shape, not on its outline.
bool StrictlyInside(const Shape& s, Pt q);
// How deep q lies inside the shape: about its distance from the outline,
// positive inside and negative outside.
double Depth(const Shape& s, Pt q);
// The distance from q to the nearest point of the span.
double DistanceTo(const Span& s, Pt q);

}  // namespace clean
