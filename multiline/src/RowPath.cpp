#include "multiline/RowPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <variant>

namespace {

constexpr double kEps = 1e-10;
constexpr double kDegToRad = std::numbers::pi / 180.0;

double Dist2(const TCrossPoint& a, const TCrossPoint& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// An arc passed so that it is entered at the end nearer to p (forward) or
// left at the end nearer to p (backward).
TracedPiece TracedArcNear(const OffsetArc& arc, const TCrossPoint& p, bool enteredNearP) {
  const TCrossPoint s = ArcPoint(arc, arc.startDeg);
  const TCrossPoint e = ArcPoint(arc, arc.endDeg);
  const bool startNearer = Dist2(s, p) <= Dist2(e, p);
  const bool ccw = startNearer == enteredNearP;
  return ccw ? TracedPiece{s, e, false} : TracedPiece{e, s, true};
}

TracedPiece TracedArc(const OffsetArc& arc, bool clockwise) {
  const TCrossPoint s = ArcPoint(arc, arc.startDeg);
  const TCrossPoint e = ArcPoint(arc, arc.endDeg);
  return clockwise ? TracedPiece{e, s, true} : TracedPiece{s, e, false};
}

bool SamePoint(const TCrossPoint& a, const TCrossPoint& b) {
  return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps;
}

}  // namespace

bool RowDrawn(std::span<const OffsetPiece> pieces) {
  for (const OffsetPiece& piece : pieces) {
    if (const auto* l = std::get_if<OffsetLine>(&piece)) {
      const bool finite = std::isfinite(l->start.x) && std::isfinite(l->start.y) &&
                          std::isfinite(l->end.x) && std::isfinite(l->end.y);
      if (finite && !SamePoint(l->start, l->end)) return true;
    } else {
      const auto& a = std::get<OffsetArc>(piece);
      const bool finite = std::isfinite(a.centre.x) && std::isfinite(a.centre.y) &&
                          std::isfinite(a.radius) && std::isfinite(a.startDeg) &&
                          std::isfinite(a.endDeg);
      if (finite && a.radius > kEps) return true;
    }
  }
  return false;
}

// A whole circle is an arc running a full turn from its start, as a row
// along a picked circle is stored.
double ArcSweepDeg(const OffsetArc& arc) {
  double sweep = arc.endDeg - arc.startDeg;
  if (sweep >= 360.0) return 360.0;
  sweep = std::fmod(sweep, 360.0);
  if (sweep < 0.0) sweep += 360.0;
  return sweep;
}

double ChordsAtMost(double sweepDeg, double chordsPerDegree) {
  const double perDegree = chordsPerDegree > 0.0 && chordsPerDegree < kChordsPerDegree
                               ? chordsPerDegree
                               : kChordsPerDegree;
  return std::max(1.0, std::ceil(sweepDeg * perDegree));
}

BasePathShape PolylineShape(std::span<const TCrossPoint> points) {
  BasePathShape shape;
  const size_t n = points.size();
  if (n < 2) return shape;
  shape.closed = IsClosedPath(points);
  const TCrossPoint& p0 = points[0];
  const TCrossPoint& p1 = points[1];
  const TCrossPoint& q0 = points[n - 2];
  const TCrossPoint& q1 = points[n - 1];
  const double a0 = LineAngle(p1.x - p0.x, p1.y - p0.y);
  const double a1 = LineAngle(q1.x - q0.x, q1.y - q0.y);
  shape.start = {p0, {-std::cos(a0), -std::sin(a0)}};
  shape.end = {q1, {std::cos(a1), std::sin(a1)}};
  return shape;
}

TCrossPoint ArcPoint(const OffsetArc& arc, double deg) {
  const double a = deg * kDegToRad;
  return {arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a)};
}

std::vector<TracedPiece> TracePieces(std::span<const OffsetPiece> pieces,
                                     const BasePathShape& base) {
  const size_t n = pieces.size();
  std::vector<TracedPiece> traced(n);
  std::vector<bool> known(n, false);
  std::optional<size_t> first;
  for (size_t k = 0; k < n; ++k) {
    if (const auto* line = std::get_if<OffsetLine>(&pieces[k])) {
      traced[k] = {line->start, line->end, false};
      known[k] = true;
      if (!first) first = k;
    }
  }
  if (n == 0) return traced;
  if (!first) {
    // Arcs alone: the first is passed the way that leaves its entry
    // closest to the base path's direction at its start (against the
    // outward direction there).
    const auto& arc = std::get<OffsetArc>(pieces[0]);
    const double s = arc.startDeg * kDegToRad;
    const double e = arc.endDeg * kDegToRad;
    const TCrossPoint& out = base.start.outward;
    // Counter-clockwise the arc is entered at its start angle heading along
    // (-sin, cos); clockwise at its end angle heading along (sin, -cos).
    const double ccw = std::sin(s) * out.x - std::cos(s) * out.y;
    const double cw = -std::sin(e) * out.x + std::cos(e) * out.y;
    traced[0] = TracedArc(arc, cw > ccw);
    known[0] = true;
    first = 0;
  }
  // Arcs before the first known piece: each left where the next is entered.
  for (size_t k = *first; k-- > 0;) {
    traced[k] = TracedArcNear(std::get<OffsetArc>(pieces[k]), traced[k + 1].from, false);
  }
  // The rest: each arc entered where the piece before it is left.
  for (size_t k = *first + 1; k < n; ++k) {
    if (known[k]) continue;
    traced[k] = TracedArcNear(std::get<OffsetArc>(pieces[k]), traced[k - 1].to, true);
  }
  return traced;
}

bool RowEnds(std::span<const OffsetPiece> pieces, const BasePathShape& base, TCrossPoint& start,
             TCrossPoint& end) {
  const size_t n = pieces.size();
  if (n == 0) return false;
  size_t first = n, last = n;
  for (size_t k = 0; k < n && first == n; ++k) {
    if (std::holds_alternative<OffsetLine>(pieces[k])) first = k;
  }
  if (first == n) {
    const std::vector<TracedPiece> traced = TracePieces(pieces, base);
    start = traced.front().from;
    end = traced.back().to;
    return true;
  }
  for (size_t k = n; k-- > 0 && last == n;) {
    if (std::holds_alternative<OffsetLine>(pieces[k])) last = k;
  }
  // As TracePieces passes them: from the first line back to the start, from
  // the last line on to the end.
  start = std::get<OffsetLine>(pieces[first]).start;
  for (size_t k = first; k-- > 0;) {
    start = TracedArcNear(std::get<OffsetArc>(pieces[k]), start, false).from;
  }
  end = std::get<OffsetLine>(pieces[last]).end;
  for (size_t k = last + 1; k < n; ++k) {
    end = TracedArcNear(std::get<OffsetArc>(pieces[k]), end, true).to;
  }
  return true;
}

std::vector<TCrossPoint> RowPolyline(std::span<const OffsetPiece> pieces,
                                     std::span<const TracedPiece> traced, double tolerance,
                                     double chordsPerDegree) {
  std::vector<TCrossPoint> out;
  auto add = [&out](const TCrossPoint& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (out.empty() || !SamePoint(out.back(), p)) out.push_back(p);
  };
  const size_t n = std::min(pieces.size(), traced.size());
  for (size_t k = 0; k < n; ++k) {
    const TracedPiece& t = traced[k];
    add(t.from);
    if (const auto* arc = std::get_if<OffsetArc>(&pieces[k])) {
      const double r = std::fabs(arc->radius);
      const double sweep = ArcSweepDeg(*arc);
      if (r > kEps && sweep > 0.0) {
        const double tol = tolerance > 0.0 ? tolerance : r * 1e-3;
        // A chord of angle a lies r (1 - cos(a / 2)) from its arc at most.
        const double most = ChordsAtMost(sweep, chordsPerDegree);
        int32_t chords = 1;
        if (tol < r) {
          const double maxAngleDeg = 2.0 * std::acos(1.0 - tol / r) / kDegToRad;
          const double need = std::ceil(sweep / maxAngleDeg);
          chords = static_cast<int32_t>(need >= most ? most : std::max(1.0, need));
        }
        // Each chord end is the one before turned by the chord's angle
        // about the centre.
        const double step = (t.clockwise ? -sweep : sweep) / chords * kDegToRad;
        const double c = std::cos(step);
        const double sn = std::sin(step);
        const double a0 = (t.clockwise ? arc->endDeg : arc->startDeg) * kDegToRad;
        double dx = arc->radius * std::cos(a0);
        double dy = arc->radius * std::sin(a0);
        for (int32_t k2 = 1; k2 < chords; ++k2) {
          const double nx = dx * c - dy * sn;
          dy = dx * sn + dy * c;
          dx = nx;
          add({arc->centre.x + dx, arc->centre.y + dy});
        }
      }
    }
    add(t.to);
  }
  return out;
}
