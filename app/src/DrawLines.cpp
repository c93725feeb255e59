// The multi-line: for each switched-on row of the table in use, the base
// line or polyline shifted sideways by the row's distance, neighbouring
// segments joined at their intersection and the joins rounded by tangent
// arcs of the row's radius.
#include <cmath>
#include <numbers>
#include <vector>

#include "app/Unit1.h"
#include "util/Geometry.h"

namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kEps = 1e-10;

// The segment from a to b shifted by d along its left normal.
void ShiftSegment(const TJgIndPoint& a, const TJgIndPoint& b, double d, TCrossPoint& s,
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

void TForm1::DrawLines(int32_t maxSeg) {
  const std::vector<TJgIndPoint>& ip = JG->IPoints;

  // Points 1..n in a row; a point after a gap is ignored.
  int32_t n = 0;
  for (int32_t i = 1; i <= maxSeg + 1; ++i) {
    if (static_cast<size_t>(i) >= ip.size() || !ip[static_cast<size_t>(i)].flg) break;
    ++n;
  }
  auto P = [&ip](int32_t i) -> const TJgIndPoint& { return ip[static_cast<size_t>(i)]; };

  const bool closed = n >= 3 && std::fabs(P(n).x - P(1).x) <= kEps &&
                      std::fabs(P(n).y - P(1).y) <= kEps;

  // Vertices, segment lengths (less R per rounded end) and rounding flags
  // (1: the start is rounded, 2: the end is rounded).
  std::vector<TCrossPoint> V(static_cast<size_t>(n) + 1);
  std::vector<double> len(static_cast<size_t>(n) + 1);
  std::vector<int32_t> rnd(static_cast<size_t>(n) + 1);
  auto v = [&V](int32_t m) -> TCrossPoint& { return V[static_cast<size_t>(m)]; };

  const TLineTable& table = LinTbl[static_cast<size_t>(LinN >= 1 && LinN <= kTableCount ? LinN : 1)];
  for (int32_t j = 1; j <= kRowCount; ++j) {
    const TLineRow& row = table.pa[static_cast<size_t>(j)];
    if (!row.Use) continue;

    double D = row.Dist;
    double R = row.Rad;
    if (row.PaperF) {
      const double scale =
          JG->CurLGrp >= 0 && JG->CurLGrp < 16 ? JG->LGrpScale[static_cast<size_t>(JG->CurLGrp)] : 1.0;
      D *= scale;
      R *= scale;
    }

    JG->S_Col(row.ColIdx, 1);
    JG->S_Ltp(row.LtpIdx, 1);
    JG->S_Wid(row.LineWid);
    if (n < 2) continue;

    // Shift every segment; its start moves to the intersection with the
    // previous shifted segment (for a closed figure, the first segment's
    // with the closing one).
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

    // Corners that get an arc, in order; each takes R off both its
    // segments, so a later corner sees what an earlier one left.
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
      // A closed figure whose closing corner stays sharp closes where the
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

      JG->S_Line(S.x, S.y, E.x, E.y);

      if (arc) {
        double a1 = LineAngleDeg(tA.x - c.x, tA.y - c.y);
        double a2 = LineAngleDeg(tB.x - c.x, tB.y - c.y);
        double sweep = a2 - a1;
        if (sweep < 0.0) sweep += 360.0;
        if (sweep >= 180.0) SwapFloat(a1, a2);
        JG->S_Arc(c.x, c.y, R, a1, a2, 1.0, 0.0);
      }
    }
  }
}
