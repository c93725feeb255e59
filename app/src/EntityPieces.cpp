#include "app/EntityPieces.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "exchange/JgDrawing.h"
#include "util/Tolerances.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Dist(TCrossPoint a, TCrossPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool Finite(double v) { return std::isfinite(v); }
bool Finite(TCrossPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

std::vector<BasePiece> PiecesFromDrawing(const TJgDrawing& d) {
  std::vector<BasePiece> pieces;
  constexpr double kRadPerDeg = std::numbers::pi / 180.0;
  for (int32_t k = 0; k < d.EntN && static_cast<size_t>(k) < d.EntNo.size(); ++k) {
    const TJgEntNo& e = d.EntNo[static_cast<size_t>(k)];
    const size_t no = static_cast<size_t>(e.no);
    if (e.no < 0) continue;
    if (e.yn == kEntLine && e.no < d.EntLineN && no < d.EntLine.size()) {
      const TJgEntLine& l = d.EntLine[no];
      if (!Finite(l.x1) || !Finite(l.y1) || !Finite(l.x2) || !Finite(l.y2)) continue;
      if (!(Dist({l.x1, l.y1}, {l.x2, l.y2}) > tolerance::kValue)) continue;
      pieces.push_back(LinePiece({l.x1, l.y1}, {l.x2, l.y2}));
    } else if (e.yn == kEntCirc && e.no < d.EntCircN && no < d.EntCirc.size()) {
      const TJgEntCircle& c = d.EntCirc[no];
      if (!Finite(c.cx) || !Finite(c.cy) || !Finite(c.cr) || !tolerance::IsPositive(c.cr)) continue;
      const BasePiece p = ArcPiece({c.cx, c.cy}, c.cr, 0.0, kTwoPi);
      if (Finite(p.start)) pieces.push_back(p);
    } else if (e.yn == kEntArc && e.no < d.EntArcN && no < d.EntArc.size()) {
      const TJgEntArc& a = d.EntArc[no];
      if (!Finite(a.cx) || !Finite(a.cy) || !Finite(a.cr) || !Finite(a.sa) || !Finite(a.ea) ||
          !Finite(a.he) || !Finite(a.ka)) {
        continue;
      }
      // Only circular arcs lying as drawn: an ellipse, or an arc turned by
      // a tilt, has no concentric offset.
      if (!tolerance::IsZero(a.he - 1.0) || !tolerance::IsZero(a.ka)) continue;
      if (!tolerance::IsPositive(a.cr)) continue;
      // Counter-clockwise from sa to ea; equal angles (or a full turn) are
      // the whole circle. Both angles are brought within a turn first (the
      // remainder is exact), so that the sweep of angles far beyond a turn
      // is not lost to rounding in their difference.
      const double sa = std::fmod(a.sa, 360.0);
      double sweepDeg = std::fmod(std::fmod(a.ea, 360.0) - sa, 360.0);
      if (sweepDeg <= 0.0) sweepDeg += 360.0;
      const double sweep = sweepDeg >= 360.0 ? kTwoPi : sweepDeg * kRadPerDeg;
      const BasePiece p = ArcPiece({a.cx, a.cy}, a.cr, sa * kRadPerDeg, sweep);
      if (Finite(p.start) && Finite(p.end)) pieces.push_back(p);
    }
  }
  return pieces;
}
