#include "multiline/MultiLine.h"

#include <cmath>
#include <cstdint>
#include <numbers>

// The operations below and their order are those the program has always
// used: the coordinates go to the host as computed, so a change in rounding
// would change the commands written.

namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kEps = 1e-10;

// The segment from a to b shifted by d along its left normal.
void ShiftSegment(const TCrossPoint& a, const TCrossPoint& b, double d, TCrossPoint& s,
                  TCrossPoint& e) {
  const double ang = LineAngle(b.x - a.x, b.y - a.y);
  const double ox = d * std::cos(ang + kHalfPi);
  const double oy = d * std::sin(ang + kHalfPi);
  s = {a.x + ox, a.y + oy};
  e = {b.x + ox, b.y + oy};
}

// The side to pass to FilletArc: 1 (right) when m lies right of s->e.
int32_t FilletSide(const TCrossPoint& s, const TCrossPoint& e, const TCrossPoint& m) {
  return PointSide(s.x, s.y, e.x, e.y, m.x, m.y) == -1 ? 1 : 0;
}

TCrossPoint Mid(const TCrossPoint& a, const TCrossPoint& b) {
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

}  // namespace

bool IsClosedPath(std::span<const TCrossPoint> points) {
  const size_t n = points.size();
  return n >= 3 && std::fabs(points[n - 1].x - points[0].x) <= kEps &&
         std::fabs(points[n - 1].y - points[0].y) <= kEps;
}

std::vector<OffsetPiece> OffsetPath(std::span<const TCrossPoint> points, bool closed,
                                    double D, double R) {
  std::vector<OffsetPiece> pieces;
  const int32_t n = static_cast<int32_t>(points.size());
  if (n < 2) return pieces;
  // Point i, counted from 1 as the host numbers them.
  auto P = [&points](int32_t i) -> const TCrossPoint& {
    return points[static_cast<size_t>(i - 1)];
  };

  // Vertices of the shifted path, segment lengths (less R per rounded end)
  // and rounding flags (1: the start is rounded, 2: the end is rounded).
  std::vector<TCrossPoint> V(static_cast<size_t>(n) + 1);
  std::vector<double> len(static_cast<size_t>(n) + 1);
  std::vector<int32_t> rnd(static_cast<size_t>(n) + 1);
  auto v = [&V](int32_t m) -> TCrossPoint& { return V[static_cast<size_t>(m)]; };

  // Shift every segment; its start moves to the intersection with the
  // previous shifted segment (for a closed path, the first segment's with
  // the closing one).
  TCrossPoint s, e;
  for (int32_t i = 1; i <= n - 1; ++i) {
    ShiftSegment(P(i), P(i + 1), D, s, e);
    const bool joinPrev = i > 1 || closed;
    if (joinPrev) {
      const int32_t a = i > 1 ? i - 1 : n - 1;
      const int32_t b = i > 1 ? i : 1;
      TCrossPoint ps, pe;
      ShiftSegment(P(a), P(b), D, ps, pe);
      double cx = 0.0, cy = 0.0;
      const int32_t r = LineCross(s.x, s.y, e.x, e.y, ps.x, ps.y, pe.x, pe.y, cx, cy);
      if (r == 1 || r == 2) s = {cx, cy};
    }
    v(i - 1) = s;
  }
  v(n - 1) = e;

  for (int32_t m = 0; m <= n - 2; ++m) {
    len[static_cast<size_t>(m)] = PointDist(v(m).x, v(m).y, v(m + 1).x, v(m + 1).y);
    rnd[static_cast<size_t>(m)] = 0;
  }

  // Corners that get an arc, in order; each takes R off both its segments,
  // so a later corner sees what an earlier one left.
  auto tryCorner = [&](int32_t m1, int32_t m2) {
    double& l1 = len[static_cast<size_t>(m1)];
    double& l2 = len[static_cast<size_t>(m2)];
    if (l1 > R + kEps && l2 > R + kEps) {
      rnd[static_cast<size_t>(m1)] |= 2;
      rnd[static_cast<size_t>(m2)] |= 1;
      l1 -= R;
      l2 -= R;
    }
  };
  for (int32_t m = 0; m <= n - 3; ++m) tryCorner(m, m + 1);
  if (closed) tryCorner(n - 2, 0);

  for (int32_t m = 0; m <= n - 2; ++m) {
    const int32_t flags = rnd[static_cast<size_t>(m)];
    TCrossPoint S = v(m);
    TCrossPoint E = v(m + 1);
    // A closed path whose closing corner stays sharp closes where the
    // first segment starts.
    if (closed && m == n - 2 && (flags & 2) == 0) E = v(0);

    if (flags & 1) {
      const TCrossPoint& A = m == 0 ? v(n - 2) : v(m - 1);
      const TCrossPoint& B = m == 0 ? v(n - 1) : v(m);
      const int32_t f = FilletSide(S, E, Mid(A, E));
      double cx, cy, tax, tay, tbx, tby;
      if (FilletArc(f, f, R, A.x, A.y, B.x, B.y, S.x, S.y, E.x, E.y, cx, cy, tax, tay, tbx, tby)) {
        S = {tbx, tby};
      }
    }

    bool arc = false;
    TCrossPoint c{}, tA{}, tB{};
    if (flags & 2) {
      const TCrossPoint& A2 = m == n - 2 ? v(0) : v(m + 1);
      const TCrossPoint& B2 = m == n - 2 ? v(1) : v(m + 2);
      const int32_t f = FilletSide(S, E, Mid(S, B2));
      if (FilletArc(f, f, R, S.x, S.y, E.x, E.y, A2.x, A2.y, B2.x, B2.y, c.x, c.y, tA.x, tA.y,
                    tB.x, tB.y)) {
        E = tA;
        arc = true;
      }
    }

    pieces.push_back(OffsetLine{S, E});

    if (arc) {
      double a1 = LineAngleDeg(tA.x - c.x, tA.y - c.y);
      double a2 = LineAngleDeg(tB.x - c.x, tB.y - c.y);
      double sweep = a2 - a1;
      if (sweep < 0.0) sweep += 360.0;
      if (sweep >= 180.0) SwapFloat(a1, a2);
      pieces.push_back(OffsetArc{c, R, a1, a2});
    }
  }
  return pieces;
}
