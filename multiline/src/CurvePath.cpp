#include "multiline/CurvePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "util/Tolerances.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

TCrossPoint OnCircle(TCrossPoint c, double r, double a) {
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

double Dist(TCrossPoint a, TCrossPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool Finite(TCrossPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A full turn less what rounding leaves of one: an arc sweeping this much
// or more is a whole circle.
constexpr double kFullTurnSlack = 1e-12;

}  // namespace

BasePiece LinePiece(TCrossPoint start, TCrossPoint end) {
  BasePiece p;
  p.start = start;
  p.end = end;
  return p;
}

BasePiece ArcPiece(TCrossPoint centre, double radius, double startRad, double sweepRad) {
  BasePiece p;
  p.isArc = true;
  p.centre = centre;
  p.radius = radius;
  p.startRad = startRad;
  p.sweepRad = sweepRad;
  p.start = OnCircle(centre, radius, startRad);
  p.end = std::fabs(sweepRad) >= kTwoPi - kFullTurnSlack ? p.start
                                                         : OnCircle(centre, radius, startRad + sweepRad);
  return p;
}

BasePiece Reversed(const BasePiece& p) {
  BasePiece r = p;
  std::swap(r.start, r.end);
  if (p.isArc) {
    r.startRad = p.startRad + p.sweepRad;
    r.sweepRad = -p.sweepRad;
  }
  return r;
}

bool IsWholeCircle(const BasePiece& p) {
  return p.isArc && std::fabs(p.sweepRad) >= kTwoPi - kFullTurnSlack;
}

namespace {

TCrossPoint ArcDirection(const BasePiece& p, double a) {
  const double s = p.sweepRad < 0.0 ? -1.0 : 1.0;
  return {-s * std::sin(a), s * std::cos(a)};
}

TCrossPoint LineDirection(const BasePiece& p) {
  const double len = Dist(p.start, p.end);
  if (!(len > 0.0)) return {1.0, 0.0};
  return {(p.end.x - p.start.x) / len, (p.end.y - p.start.y) / len};
}

}  // namespace

TCrossPoint StartDirection(const BasePiece& p) {
  return p.isArc ? ArcDirection(p, p.startRad) : LineDirection(p);
}

TCrossPoint EndDirection(const BasePiece& p) {
  return p.isArc ? ArcDirection(p, p.startRad + p.sweepRad) : LineDirection(p);
}

double DistanceToPiece(const BasePiece& p, TCrossPoint q) {
  if (!p.isArc) {
    const double dx = p.end.x - p.start.x, dy = p.end.y - p.start.y;
    const double ll = dx * dx + dy * dy;
    double t = ll > 0.0 ? ((q.x - p.start.x) * dx + (q.y - p.start.y) * dy) / ll : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return Dist(q, {p.start.x + t * dx, p.start.y + t * dy});
  }
  // Angle of q from the start, in the direction of travel, within a turn.
  const double s = p.sweepRad < 0.0 ? -1.0 : 1.0;
  double u = s * (std::atan2(q.y - p.centre.y, q.x - p.centre.x) - p.startRad);
  u = std::fmod(u, kTwoPi);
  if (u < 0.0) u += kTwoPi;
  if (u <= std::fabs(p.sweepRad)) return std::fabs(Dist(q, p.centre) - p.radius);
  return std::min(Dist(q, p.start), Dist(q, p.end));
}

double ChainTolerance(std::span<const BasePiece> pieces) {
  // The host computes the ends of arcs from centre, radius and angles and
  // writes every number with a limited count of digits, so two pieces drawn
  // to meet may differ in their ends by rounding on the order of the
  // coordinates' last digits: relative to the largest coordinate, not in
  // absolute units. 1e-8 of it passes ends written with ten or more
  // significant digits, yet stays far below any gap drawn on purpose (a
  // thousandth of a millimetre on a drawing a hundred metres across).
  double scale = 0.0;
  for (const BasePiece& p : pieces) {
    for (const TCrossPoint& q : {p.start, p.end}) {
      if (Finite(q)) scale = std::max({scale, std::fabs(q.x), std::fabs(q.y)});
    }
  }
  return std::max(1e-8 * scale, tolerance::kValue);
}

namespace {

struct CellKey {
  int64_t x;
  int64_t y;
  bool operator==(const CellKey&) const = default;
};

struct CellHash {
  // Both coordinates folded together and mixed (the finaliser of
  // splitmix64), so that neighbouring cells land in unrelated slots.
  size_t operator()(const CellKey& k) const {
    uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(k.y);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h ^ (h >> 31));
  }
};

// For every end (2 * piece + 0 for its start, + 1 for its end) the one
// other end it meets, or -1 where it meets none or more than one. Ends
// are put into a grid of cells as large as the tolerance, so each end is
// compared only with the ends of its own and the eight cells around it.
// The occupied cells live in one open-addressed table (each slot holds the
// first end of its cell, the ends of a cell are linked through next): one
// allocation, and lookups that stay in a few cache lines.
std::vector<int32_t> MatchEnds(std::span<const BasePiece> pieces, double tol) {
  const size_t endCount = pieces.size() * 2;
  std::vector<int32_t> partner(endCount, -1);
  auto endPoint = [&pieces](size_t e) {
    const BasePiece& p = pieces[e / 2];
    return e % 2 == 0 ? p.start : p.end;
  };
  // Ends that are not finite, and whole circles, meet nothing.
  auto joinable = [&](size_t e) { return !IsWholeCircle(pieces[e / 2]) && Finite(endPoint(e)); };
  std::vector<CellKey> cell(endCount);
  for (size_t e = 0; e < endCount; ++e) {
    const TCrossPoint q = endPoint(e);
    // Every finite coordinate is at most 1e8 cells from 0 (ChainTolerance).
    if (joinable(e)) {
      cell[e] = {static_cast<int64_t>(std::floor(q.x / tol)),
                 static_cast<int64_t>(std::floor(q.y / tol))};
    }
  }
  size_t cap = 16;
  while (cap < 2 * endCount) cap *= 2;
  std::vector<int32_t> slot(cap, -1);
  // The slot of cell k: the one holding it, or the empty one where it goes.
  auto find = [&](const CellKey& k) {
    size_t h = CellHash{}(k) & (cap - 1);
    while (slot[h] >= 0 && !(cell[static_cast<size_t>(slot[h])] == k)) h = (h + 1) & (cap - 1);
    return h;
  };
  std::vector<int32_t> next(endCount, -1);
  for (size_t e = 0; e < endCount; ++e) {
    if (!joinable(e)) continue;
    const size_t h = find(cell[e]);
    next[e] = slot[h];
    slot[h] = static_cast<int32_t>(e);
  }
  std::vector<int32_t> only(endCount, -1);
  for (size_t e = 0; e < endCount; ++e) {
    if (!joinable(e)) continue;
    const TCrossPoint q = endPoint(e);
    int32_t found = -1;
    int32_t count = 0;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        for (int32_t f = slot[find({cell[e].x + dx, cell[e].y + dy})]; f >= 0;
             f = next[static_cast<size_t>(f)]) {
          if (static_cast<size_t>(f) == e) continue;
          const TCrossPoint r = endPoint(static_cast<size_t>(f));
          if (std::fabs(r.x - q.x) <= tol && std::fabs(r.y - q.y) <= tol) {
            found = f;
            ++count;
          }
        }
      }
    }
    if (count == 1) only[e] = found;
  }
  // Two ends join only when each is the other's one match.
  for (size_t e = 0; e < endCount; ++e) {
    const int32_t f = only[e];
    if (f >= 0 && only[static_cast<size_t>(f)] == static_cast<int32_t>(e)) partner[e] = f;
  }
  return partner;
}

CurvePath ReversedPath(const CurvePath& path) {
  CurvePath r;
  r.closed = path.closed;
  r.pieces.reserve(path.pieces.size());
  for (auto it = path.pieces.rbegin(); it != path.pieces.rend(); ++it) r.pieces.push_back(Reversed(*it));
  return r;
}

}  // namespace

std::vector<CurvePath> ChainPieces(std::span<const BasePiece> pieces,
                                   std::optional<TCrossPoint> pick) {
  std::vector<CurvePath> paths;
  const std::vector<int32_t> partner = MatchEnds(pieces, ChainTolerance(pieces));
  std::vector<bool> used(pieces.size(), false);

  // A piece entered through end e runs forward when e is its start.
  struct Step {
    size_t piece;
    bool forward;
  };
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    CurvePath path;
    if (IsWholeCircle(pieces[first])) {
      path.pieces.push_back(pieces[first]);
      path.closed = true;
      paths.push_back(std::move(path));
      continue;
    }
    std::vector<Step> ahead{{first, true}};
    int32_t exit = static_cast<int32_t>(2 * first + 1);
    for (;;) {
      const int32_t f = partner[static_cast<size_t>(exit)];
      if (f < 0) break;
      const size_t q = static_cast<size_t>(f) / 2;
      if (q == first) {
        path.closed = true;
        break;
      }
      if (used[q]) break;
      used[q] = true;
      const bool forward = f % 2 == 0;
      ahead.push_back({q, forward});
      exit = static_cast<int32_t>(2 * q + (forward ? 1 : 0));
    }
    std::vector<Step> behind;  // nearest to first comes first
    if (!path.closed) {
      int32_t entry = static_cast<int32_t>(2 * first);
      for (;;) {
        const int32_t f = partner[static_cast<size_t>(entry)];
        if (f < 0) break;
        const size_t q = static_cast<size_t>(f) / 2;
        if (used[q]) break;
        used[q] = true;
        // The path runs through q into the joint at f, so q runs forward
        // when f is q's end.
        const bool forward = f % 2 == 1;
        behind.push_back({q, forward});
        entry = static_cast<int32_t>(2 * q + (forward ? 0 : 1));
      }
    }
    path.pieces.reserve(behind.size() + ahead.size());
    for (auto it = behind.rbegin(); it != behind.rend(); ++it) {
      path.pieces.push_back(it->forward ? pieces[it->piece] : Reversed(pieces[it->piece]));
    }
    for (const Step& s : ahead) {
      path.pieces.push_back(s.forward ? pieces[s.piece] : Reversed(pieces[s.piece]));
    }
    paths.push_back(std::move(path));
  }

  if (pick && !paths.empty()) {
    size_t nearest = 0;
    double best = INFINITY;
    for (size_t i = 0; i < paths.size(); ++i) {
      for (const BasePiece& p : paths[i].pieces) {
        const double d = DistanceToPiece(p, *pick);
        if (d < best) {
          best = d;
          nearest = i;
        }
      }
    }
    CurvePath& path = paths[nearest];
    if (!path.closed &&
        Dist(*pick, path.pieces.back().end) < Dist(*pick, path.pieces.front().start)) {
      path = ReversedPath(path);
    }
  }
  return paths;
}
