// An independent check of clean rows, for the tests: it knows only the base
// path and the pieces drawn, and measures them with its own geometry.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "multiline/CurvePath.h"
#include "multiline/MultiLine.h"

namespace clean_check {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;

inline double Dist(TCrossPoint a, TCrossPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A drawn piece as the checker sees it: a segment, or an arc counter-
// clockwise from a0 through sweep (radians).
struct Piece {
  bool arc = false;
  TCrossPoint a, b;  // the ends (an arc's at a0 and a0 + sweep)
  TCrossPoint c;
  double r = 0.0, a0 = 0.0, sweep = 0.0;

  TCrossPoint At(double t) const {
    if (!arc) return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    const double ang = a0 + t * sweep;
    return {c.x + r * std::cos(ang), c.y + r * std::sin(ang)};
  }
  double Length() const { return arc ? r * sweep : Dist(a, b); }
};

inline Piece FromOffset(const OffsetPiece& p) {
  Piece q;
  if (const auto* l = std::get_if<OffsetLine>(&p)) {
    q.a = l->start;
    q.b = l->end;
    return q;
  }
  const auto& a = std::get<OffsetArc>(p);
  q.arc = true;
  q.c = a.centre;
  q.r = a.radius;
  q.a0 = a.startDeg * kRad;
  double sweep = a.endDeg - a.startDeg;
  if (sweep >= 360.0) {
    sweep = 360.0;
  } else {
    sweep = std::fmod(sweep, 360.0);
    if (sweep < 0.0) sweep += 360.0;
  }
  q.sweep = sweep * kRad;
  q.a = q.At(0.0);
  q.b = q.At(1.0);
  return q;
}

inline Piece FromBase(const BasePiece& p) {
  Piece q;
  if (!p.isArc) {
    q.a = p.start;
    q.b = p.end;
    return q;
  }
  q.arc = true;
  q.c = p.centre;
  q.r = p.radius;
  q.sweep = std::fabs(p.sweepRad);
  q.a0 = p.sweepRad > 0.0 ? p.startRad : p.startRad + p.sweepRad;
  q.a = q.At(0.0);
  q.b = q.At(1.0);
  return q;
}

// The angle of q on an arc measured from its start, in [0, 2 pi).
inline double AngleOn(const Piece& p, TCrossPoint q) {
  double w = std::fmod(std::atan2(q.y - p.c.y, q.x - p.c.x) - p.a0, 2.0 * kPi);
  if (w < 0.0) w += 2.0 * kPi;
  return w;
}

// The parameter 0..1 of a point of p's curve within p, or nothing.
inline std::optional<double> ParamOn(const Piece& p, TCrossPoint q, double tol) {
  if (!p.arc) {
    const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
    const double ll = dx * dx + dy * dy;
    if (!(ll > 0.0)) return std::nullopt;
    const double t = ((q.x - p.a.x) * dx + (q.y - p.a.y) * dy) / ll;
    const double l = std::sqrt(ll);
    if (t < -tol / l || t > 1.0 + tol / l) return std::nullopt;
    return std::clamp(t, 0.0, 1.0);
  }
  if (p.sweep >= 2.0 * kPi - 1e-12) return AngleOn(p, q) / p.sweep;
  double w = AngleOn(p, q);
  const double slack = tol / p.r;
  if (w > 2.0 * kPi - slack) w -= 2.0 * kPi;
  if (w < -slack || w > p.sweep + slack) return std::nullopt;
  return std::clamp(w / p.sweep, 0.0, 1.0);
}

// Points where the curves of a and b meet, within both pieces.
inline std::vector<TCrossPoint> Meets(const Piece& a, const Piece& b, double tol) {
  std::vector<TCrossPoint> cand;
  if (!a.arc && !b.arc) {
    const double d1x = a.b.x - a.a.x, d1y = a.b.y - a.a.y;
    const double d2x = b.b.x - b.a.x, d2y = b.b.y - b.a.y;
    const double den = d1x * d2y - d1y * d2x;
    const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
    if (std::fabs(den) <= 1e-12 * l1 * l2) {
      // Parallel: overlapping when collinear.
      const double off = ((b.a.x - a.a.x) * d1y - (b.a.y - a.a.y) * d1x) / l1;
      if (std::fabs(off) <= tol) {
        for (TCrossPoint q : {a.a, a.b, b.a, b.b}) cand.push_back(q);
        // the middle of the overlap, if any
        cand.push_back({(a.a.x + a.b.x) / 2, (a.a.y + a.b.y) / 2});
        cand.push_back({(b.a.x + b.b.x) / 2, (b.a.y + b.b.y) / 2});
      }
    } else {
      const double t = ((b.a.x - a.a.x) * d2y - (b.a.y - a.a.y) * d2x) / den;
      cand.push_back({a.a.x + t * d1x, a.a.y + t * d1y});
    }
  } else if (a.arc != b.arc) {
    const Piece& l = a.arc ? b : a;
    const Piece& c = a.arc ? a : b;
    const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
    const double ll = std::hypot(dx, dy);
    const double ux = dx / ll, uy = dy / ll;
    const double t = (c.c.x - l.a.x) * ux + (c.c.y - l.a.y) * uy;
    const TCrossPoint f{l.a.x + t * ux, l.a.y + t * uy};
    const double h = Dist(f, c.c);
    if (h <= c.r + tol) {
      const double k = h < c.r ? std::sqrt(c.r * c.r - h * h) : 0.0;
      cand.push_back({f.x + k * ux, f.y + k * uy});
      cand.push_back({f.x - k * ux, f.y - k * uy});
    }
  } else {
    const double d = Dist(a.c, b.c);
    if (d <= tol && std::fabs(a.r - b.r) <= tol) {
      for (TCrossPoint q : {a.a, a.b, b.a, b.b, a.At(0.5), b.At(0.5)}) cand.push_back(q);
    } else if (d > tol && d <= a.r + b.r + tol && d >= std::fabs(a.r - b.r) - tol) {
      const double along = (a.r * a.r - b.r * b.r + d * d) / (2 * d);
      const double h2 = a.r * a.r - along * along;
      const double h = h2 > 0 ? std::sqrt(h2) : 0.0;
      const double ux = (b.c.x - a.c.x) / d, uy = (b.c.y - a.c.y) / d;
      const TCrossPoint m{a.c.x + along * ux, a.c.y + along * uy};
      cand.push_back({m.x - h * uy, m.y + h * ux});
      cand.push_back({m.x + h * uy, m.y - h * ux});
    }
  }
  std::vector<TCrossPoint> out;
  for (const TCrossPoint& q : cand) {
    if (ParamOn(a, q, tol) && ParamOn(b, q, tol)) out.push_back(q);
  }
  return out;
}

// True when a and b meet at a point that is not within tol of an end of
// both (pieces that follow one another share an end).
inline bool CrossInside(const Piece& a, const Piece& b, double tol) {
  for (const TCrossPoint& q : Meets(a, b, tol)) {
    const bool endA = Dist(q, a.a) <= tol || Dist(q, a.b) <= tol;
    const bool endB = Dist(q, b.a) <= tol || Dist(q, b.b) <= tol;
    if (!(endA && endB)) return true;
  }
  return false;
}

// Distance from q to the base path.
inline double DistanceToPath(const CurvePath& path, TCrossPoint q) {
  double best = INFINITY;
  for (const BasePiece& p : path.pieces) best = std::min(best, DistanceToPiece(p, q));
  return best;
}

// True when q lies beyond one of the cuts across the ends of an open path
// (on or behind the line across its start, at right angles to its first
// piece, and within h of its start; or likewise at its end), where the
// region stops short of the points within h of the path.
inline bool BeyondCut(const CurvePath& path, TCrossPoint q, double h, double tol) {
  // The first and last pieces with a length: pieces of none have no
  // direction and are not drawn along.
  auto hasLength = [](const BasePiece& p) { return p.isArc || Dist(p.start, p.end) > 0.0; };
  const auto f = std::find_if(path.pieces.begin(), path.pieces.end(), hasLength);
  const auto l = std::find_if(path.pieces.rbegin(), path.pieces.rend(), hasLength);
  if (path.closed || f == path.pieces.end()) return false;
  const BasePiece& first = *f;
  const BasePiece& last = *l;
  const TCrossPoint ds = StartDirection(first), de = EndDirection(last);
  const bool behindStart = (q.x - first.start.x) * ds.x + (q.y - first.start.y) * ds.y < tol &&
                           Dist(q, first.start) < h + tol;
  const bool pastEnd = (q.x - last.end.x) * de.x + (q.y - last.end.y) * de.y > -tol &&
                       Dist(q, last.end) < h + tol;
  return behindStart || pastEnd;
}

// What is wrong with a clean row at distance d with rounding radius rho
// along path, or "" when nothing is: a point of a piece (other than a
// rounding arc larger than |d|) closer than |d| to the path within its end
// cuts; two pieces that cross or overlap; a piece that crosses the path.
// tol is a length.
inline std::string RowFaults(const CurvePath& path, const std::vector<OffsetPiece>& pieces,
                             double d, double rho, double tol) {
  std::vector<Piece> row;
  for (const OffsetPiece& p : pieces) row.push_back(FromOffset(p));
  std::vector<Piece> base;
  for (const BasePiece& p : path.pieces) base.push_back(FromBase(p));
  const double h = std::fabs(d);
  auto where = [](TCrossPoint q) {
    return "(" + std::to_string(q.x) + ", " + std::to_string(q.y) + ")";
  };
  for (size_t i = 0; i < row.size(); ++i) {
    const Piece& p = row[i];
    if (!std::isfinite(p.a.x) || !std::isfinite(p.a.y) || !std::isfinite(p.b.x) ||
        !std::isfinite(p.b.y)) {
      return "piece " + std::to_string(i) + " is not finite";
    }
    const bool bigRounding = p.arc && rho > h && std::fabs(p.r - rho) <= 1e-9 * rho;
    if (!bigRounding) {
      for (int s = 0; s <= 16; ++s) {
        const TCrossPoint q = p.At(s / 16.0);
        const double dist = DistanceToPath(path, q);
        if (dist < h - tol && !BeyondCut(path, q, h, tol)) {
          return "piece " + std::to_string(i) + " at " + where(q) + " lies " +
                 std::to_string(dist) + " from the path";
        }
      }
    }
    for (const Piece& b : base) {
      // Meeting the path is measured more finely than distances.
      const double fine = tol * 1e-2;
      if (bigRounding ? CrossInside(p, b, fine) : !Meets(p, b, fine).empty()) {
        return "piece " + std::to_string(i) + " meets the path";
      }
    }
    for (size_t j = i + 1; j < row.size(); ++j) {
      if (CrossInside(p, row[j], tol)) {
        return "pieces " + std::to_string(i) + " and " + std::to_string(j) + " cross";
      }
    }
  }
  return "";
}

// The number of chains the pieces make: a piece continues the chain of the
// one before when it begins where that one ends (an arc may be passed
// either way, so either of its ends may be where it begins or ends).
inline size_t CountChains(const std::vector<OffsetPiece>& pieces, double tol) {
  size_t chains = 0;
  std::vector<TCrossPoint> ends;  // where the chain may go on
  for (const OffsetPiece& op : pieces) {
    const Piece p = FromOffset(op);
    std::vector<TCrossPoint> next;
    for (const TCrossPoint& e : ends) {
      if (Dist(p.a, e) <= tol) next.push_back(p.b);
      if (p.arc && Dist(p.b, e) <= tol) next.push_back(p.a);
    }
    if (next.empty()) {
      ++chains;
      next = {p.b};
      if (p.arc) next.push_back(p.a);
    }
    ends = next;
  }
  return chains;
}

// Points of the edge of the region around a polyline that a row at
// distance d with sharp corners must draw, sampled: points on a segment's
// shift to d's side and on the sides of the mitres that lie strictly inside
// no other segment's band, no corner's mitre and within |d| of no corner.
// A mitre's point belongs to the row of its own side, unless the line from
// its corner to it crosses another segment: then to the row of the side of
// the segment crossed last it lies on. Returns the first such point
// further than tol from every piece, or nothing.
inline std::optional<TCrossPoint> MissedEdge(const std::vector<TCrossPoint>& points, bool closed,
                                             const std::vector<OffsetPiece>& pieces, double d,
                                             double tol) {
  struct Seg {
    TCrossPoint a, b, u, n;  // ends, unit direction, left normal
    double len;
  };
  std::vector<Seg> segs;
  for (size_t i = 1; i < points.size(); ++i) {
    const TCrossPoint a = points[i - 1], b = points[i];
    const double len = Dist(a, b);
    if (len <= 1e-9 * (1.0 + std::fabs(a.x) + std::fabs(a.y))) continue;
    const TCrossPoint u{(b.x - a.x) / len, (b.y - a.y) / len};
    segs.push_back({a, b, u, {-u.y, u.x}, len});
  }
  const double h = std::fabs(d);
  const double side = d > 0 ? 1.0 : -1.0;
  auto cross = [](TCrossPoint o, TCrossPoint p, TCrossPoint q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  // Mitres, as convex quadrilaterals counter-clockwise, and corners.
  std::vector<std::array<TCrossPoint, 4>> mitres;
  std::vector<TCrossPoint> corners;
  // Every mitre: corner, a, tip, b, which mitre, its side and its two
  // segments.
  struct Tip {
    std::array<TCrossPoint, 4> m;
    size_t index;
    double side;
    size_t in, out;
  };
  std::vector<Tip> tips;
  const size_t joints = closed ? segs.size() : (segs.empty() ? 0 : segs.size() - 1);
  for (size_t i = 0; i < joints; ++i) {
    const Seg& p = segs[i];
    const Seg& q = segs[(i + 1) % segs.size()];
    corners.push_back(p.b);
    const double turn = p.u.x * q.u.y - p.u.y * q.u.x;
    if (std::fabs(turn) < 1e-6) continue;
    const double out = turn > 0 ? -1.0 : 1.0;
    const TCrossPoint a{p.b.x + out * h * p.n.x, p.b.y + out * h * p.n.y};
    const TCrossPoint b{q.a.x + out * h * q.n.x, q.a.y + out * h * q.n.y};
    const double t = ((b.x - a.x) * q.u.y - (b.y - a.y) * q.u.x) / turn;
    const TCrossPoint x{a.x + t * p.u.x, a.y + t * p.u.y};
    std::array<TCrossPoint, 4> m{p.b, a, x, b};
    tips.push_back({m, mitres.size(), out, i, (i + 1) % segs.size()});
    if (cross(m[0], m[1], m[2]) < 0) std::swap(m[1], m[3]);
    mitres.push_back(m);
  }
  // Points within eps of another band, a corner or a mitre count as
  // covered: whether they are is a matter of rounding.
  const double eps = 1e-6 * h;
  auto covered = [&](TCrossPoint q, size_t own, size_t ownMitre) {
    for (size_t j = 0; j < segs.size(); ++j) {
      if (j == own) continue;
      const Seg& s = segs[j];
      const double t = (q.x - s.a.x) * s.u.x + (q.y - s.a.y) * s.u.y;
      const double off = (q.x - s.a.x) * s.n.x + (q.y - s.a.y) * s.n.y;
      if (t > -eps && t < s.len + eps && std::fabs(off) < h + eps) return true;
    }
    for (const TCrossPoint& c : corners) {
      if (Dist(q, c) < h + eps) return true;
    }
    for (size_t j = 0; j < mitres.size(); ++j) {
      if (j == ownMitre) continue;
      const auto& m = mitres[j];
      bool in = true;
      for (int k = 0; k < 4 && in; ++k) {
        in = cross(m[k], m[(k + 1) % 4], q) > -eps * Dist(m[k], m[(k + 1) % 4]);
      }
      if (in) return true;
    }
    return false;
  };
  std::vector<Piece> row;
  for (const OffsetPiece& p : pieces) row.push_back(FromOffset(p));
  auto drawn = [&](TCrossPoint q) {
    for (const Piece& p : row) {
      const auto t = ParamOn(p, q, tol);
      if (t && Dist(p.At(*t), q) <= tol) return true;
    }
    return false;
  };
  for (size_t k = 0; k < segs.size(); ++k) {
    const Seg& s = segs[k];
    for (int i = 1; i < 20; ++i) {
      const double t = s.len * i / 20.0;
      const TCrossPoint q{s.a.x + t * s.u.x + side * h * s.n.x, s.a.y + t * s.u.y + side * h * s.n.y};
      if (!covered(q, k, mitres.size()) && !drawn(q)) return q;
    }
  }
  // Whose a mitre's point q is: the side of the segment the line from the
  // corner to q crosses last, else (or where segments lying on one another
  // both ways are crossed last) the mitre's own.
  auto owner = [&](const Tip& t, TCrossPoint q) {
    const TCrossPoint v = t.m[0];
    double last = 0.0;
    double who = 0.0;
    for (size_t j = 0; j < segs.size(); ++j) {
      if (j == t.in || j == t.out) continue;
      const Seg& s = segs[j];
      const double sv = cross(s.a, s.b, v), sq = cross(s.a, s.b, q);
      const double ta = cross(v, q, s.a), tb = cross(v, q, s.b);
      if (!((sv < 0) != (sq < 0) && (ta < 0) != (tb < 0) && sv != 0 && sq != 0)) continue;
      // Where along v -> q it crosses: not at the corner itself (where the
      // path may run on through it).
      const double along = sv / (sv - sq);
      const double here = sq > 0 ? 1.0 : -1.0;
      if (!(along > 1e-9)) continue;
      if (std::fabs(along - last) <= 1e-9) {
        if (here != who) who = 0.0;
      } else if (along > last) {
        last = along;
        who = here;
      }
    }
    return who == 0.0 ? t.side : who;
  };
  // The mitres' sides out to their tips.
  for (const Tip& t : tips) {
    for (const TCrossPoint& from : {t.m[1], t.m[3]}) {
      for (int i = 1; i < 10; ++i) {
        const TCrossPoint q{from.x + (t.m[2].x - from.x) * i / 10.0,
                            from.y + (t.m[2].y - from.y) * i / 10.0};
        if (owner(t, q) == side && !covered(q, segs.size(), t.index) && !drawn(q)) return q;
      }
    }
  }
  return std::nullopt;
}

}  // namespace clean_check
