#include "multiline/CurvePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "BoxTree.h"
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

double ChainTolerance(double sizeA, double sizeB) {
  // 1e-8 of the size passes ends written with ten or more significant
  // digits, yet stays far below any gap drawn on purpose (a thousandth of a
  // millimetre on a drawing a hundred metres across).
  return tolerance::MeetReach(sizeA) + tolerance::MeetReach(sizeB);
}

namespace {

using multiline_detail::BoxIn;
using multiline_detail::BoxTreeIn;

double Size(TCrossPoint p) { return std::max(std::fabs(p.x), std::fabs(p.y)); }

// The size of the numbers that place the piece's ends: a line's own
// coordinates; for an arc, its centre's and its radius, from which the
// host's ends are computed.
double ArcSize(const BasePiece& p) {
  return std::max(std::fabs(p.centre.x), std::fabs(p.centre.y)) + std::fabs(p.radius);
}

double EndSize(const BasePiece& p, TCrossPoint end) {
  return p.isArc ? std::max(Size(end), ArcSize(p)) : Size(end);
}

double Reach(const BasePiece& p, TCrossPoint end) { return tolerance::MeetReach(EndSize(p, end)); }

bool Meet(const BasePiece& p, TCrossPoint a, const BasePiece& q, TCrossPoint b) {
  return tolerance::EndsMeet(a.x, a.y, Reach(p, a), b.x, b.y, Reach(q, b));
}

bool FinitePiece(const BasePiece& p) {
  return Finite(p.start) && Finite(p.end) &&
         (!p.isArc || (Finite(p.centre) && std::isfinite(p.radius) && std::isfinite(p.sweepRad)));
}

// A piece all of whose points lie within the distance at which its ends
// would meet: it adds no length to a path.
bool WithoutLength(const BasePiece& p) {
  if (!FinitePiece(p)) return false;
  if (!p.isArc) return Meet(p, p.start, p, p.end);
  const double sweep = std::fabs(p.sweepRad);
  const double diameter = 2.0 * std::fabs(p.radius);
  const double farthest = sweep >= std::numbers::pi ? diameter : diameter * std::sin(sweep / 2.0);
  return farthest <= 2.0 * tolerance::MeetReach(ArcSize(p));
}

// An arc as it runs counter-clockwise.
BasePiece CounterClockwise(const BasePiece& p) {
  return p.isArc && p.sweepRad < 0.0 ? Reversed(p) : p;
}

// The same piece again: the same kind, the same ends (a line either way
// round), and for arcs the same circle, all within the distance at which
// ends meet.
bool Repeats(const BasePiece& a, const BasePiece& b) {
  if (a.isArc != b.isArc) return false;
  if (!a.isArc) {
    return (Meet(a, a.start, b, b.start) && Meet(a, a.end, b, b.end)) ||
           (Meet(a, a.start, b, b.end) && Meet(a, a.end, b, b.start));
  }
  const double ra = tolerance::MeetReach(ArcSize(a));
  const double rb = tolerance::MeetReach(ArcSize(b));
  if (!tolerance::EndsMeet(a.centre.x, a.centre.y, ra, b.centre.x, b.centre.y, rb) ||
      !(std::fabs(a.radius - b.radius) <= ra + rb)) {
    return false;
  }
  if (IsWholeCircle(a) || IsWholeCircle(b)) return IsWholeCircle(a) && IsWholeCircle(b);
  const BasePiece ca = CounterClockwise(a);
  const BasePiece cb = CounterClockwise(b);
  return Meet(ca, ca.start, cb, cb.start) && Meet(ca, ca.end, cb, cb.end);
}

// A piece as one point of six numbers: where it starts, where it ends and
// its middle (an arc counter-clockwise; a whole circle by its points at 0
// and 180 degrees), so that repeats of a piece lie close together however
// many other pieces share one of its ends or its middle.
using Key = std::array<double, 6>;

Key KeyOf(const BasePiece& piece, bool reversed) {
  if (piece.isArc) {
    const BasePiece p = CounterClockwise(piece);
    const double r = std::fabs(p.radius);
    if (IsWholeCircle(p)) {
      return {p.centre.x + r, p.centre.y, p.centre.x + r, p.centre.y, p.centre.x - r, p.centre.y};
    }
    const TCrossPoint m = OnCircle(p.centre, p.radius, p.startRad + p.sweepRad / 2.0);
    return {p.start.x, p.start.y, p.end.x, p.end.y, m.x, m.y};
  }
  const TCrossPoint& s = reversed ? piece.end : piece.start;
  const TCrossPoint& e = reversed ? piece.start : piece.end;
  return {s.x, s.y, e.x, e.y, s.x / 2.0 + e.x / 2.0, s.y / 2.0 + e.y / 2.0};
}

// How the ends of the pieces used meet (end 2 * i + 0 is the start of
// used[i], + 1 its end): per end how many other ends it meets, counted up
// to two, and the one it meets where that is one. Each end is a box of its
// reach in a tree of all ends, so counting costs the same however many
// ends meet at one place: the search stops at the second.
struct EndMatches {
  std::vector<uint8_t> count;
  std::vector<int32_t> only;  // -1 unless count is 1
};

EndMatches MatchEnds(std::span<const BasePiece> pieces, std::span<const size_t> used) {
  const size_t endCount = used.size() * 2;
  EndMatches m{std::vector<uint8_t>(endCount, 0), std::vector<int32_t>(endCount, -1)};
  // Ends that are not finite, and whole circles, meet nothing.
  std::vector<int32_t> joinable;
  std::vector<multiline_detail::Box> boxes;
  for (size_t e = 0; e < endCount; ++e) {
    const BasePiece& p = pieces[used[e / 2]];
    const TCrossPoint q = e % 2 == 0 ? p.start : p.end;
    if (IsWholeCircle(p) || !Finite(q)) continue;
    const double r = Reach(p, q);
    joinable.push_back(static_cast<int32_t>(e));
    boxes.push_back(multiline_detail::PlaneBox(q.x - r, q.y - r, q.x + r, q.y + r));
  }
  multiline_detail::BoxTree tree(boxes);
  tree.SwitchAllOn();
  // In the tree's order, so that each search starts where the last one
  // ended.
  for (const int32_t box : tree.Order()) {
    const size_t i = static_cast<size_t>(box);
    int32_t found = -1;
    uint8_t count = 0;
    tree.SearchNear(i, boxes[i], [&](size_t j) {
      if (j == i) return false;
      found = joinable[j];
      return ++count == 2;
    });
    const size_t e = static_cast<size_t>(joinable[i]);
    m.count[e] = count;
    if (count == 1) m.only[e] = found;
  }
  return m;
}

// The pieces of used (numbers into pieces, in order) less each repeat of
// a piece kept before it. A piece one of whose ends meets no other end
// repeats nothing; one whose end meets a single other end can only repeat
// that end's piece; only pieces with both ends at forks, and whole circles
// (whose ends meet nothing), are looked up among the others, by their six
// numbers in a tree.
std::vector<size_t> DropRepeats(std::span<const BasePiece> pieces, std::span<const size_t> used,
                                const EndMatches& m) {
  const size_t n = used.size();
  std::vector<bool> kept(n, true);
  auto circle = [&](size_t i) { return IsWholeCircle(pieces[used[i]]); };
  auto lonely = [&](size_t i) {
    return !circle(i) && (m.count[2 * i] == 0 || m.count[2 * i + 1] == 0);
  };
  auto forked = [&](size_t i) {
    return circle(i) || (m.count[2 * i] >= 2 && m.count[2 * i + 1] >= 2);
  };
  // The pieces a forked piece may repeat: whole circles, and those with
  // both ends meeting something and at least one at a fork or meeting a
  // forked piece.
  std::vector<size_t> looked;  // positions in used
  std::vector<int32_t> slot(n, -1);
  for (size_t i = 0; i < n; ++i) {
    if (lonely(i)) continue;
    bool in = circle(i) || m.count[2 * i] >= 2 || m.count[2 * i + 1] >= 2;
    for (size_t e = 2 * i; e < 2 * i + 2 && !in; ++e) {
      in = m.only[e] >= 0 && forked(static_cast<size_t>(m.only[e]) / 2);
    }
    if (in) {
      slot[i] = static_cast<int32_t>(looked.size());
      looked.push_back(i);
    }
  }
  // Repeats lie within a few reaches of each other in every one of the six
  // numbers: the search box of a piece is eight of its reaches wide, and
  // every one found is checked by Repeats.
  std::vector<BoxIn<6>> keys(looked.size());
  for (size_t k = 0; k < looked.size(); ++k) {
    keys[k].lo = keys[k].hi = KeyOf(pieces[used[looked[k]]], false);
  }
  BoxTreeIn<6> tree(keys);
  for (size_t i = 0; i < n; ++i) {
    const BasePiece& p = pieces[used[i]];
    bool repeat = false;
    if (lonely(i)) {
      // Meets nothing at one end: no piece repeats it there.
    } else if (!forked(i)) {
      const int32_t other = m.only[m.count[2 * i] == 1 ? 2 * i : 2 * i + 1];
      const size_t j = static_cast<size_t>(other) / 2;
      repeat = j < i && kept[j] && Repeats(pieces[used[j]], p);
    } else {
      const double reach = 8.0 * std::max(Reach(p, p.start), Reach(p, p.end));
      for (const bool reversed : {false, true}) {
        if (repeat || (reversed && p.isArc)) break;
        BoxIn<6> query;
        query.lo = query.hi = KeyOf(p, reversed);
        for (size_t d = 0; d < 6; ++d) {
          query.lo[d] -= reach;
          query.hi[d] += reach;
        }
        repeat = tree.Search(query, [&](size_t k) { return Repeats(pieces[used[looked[k]]], p); });
      }
    }
    kept[i] = !repeat;
    if (!repeat && slot[i] >= 0) tree.SwitchOn(static_cast<size_t>(slot[i]));
  }
  std::vector<size_t> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (kept[i]) out.push_back(used[i]);
  }
  return out;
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
  // Pieces without length are left out, then the repeats of a piece.
  std::vector<size_t> ids;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (!WithoutLength(pieces[k])) ids.push_back(k);
  }
  EndMatches matches = MatchEnds(pieces, ids);
  const std::vector<size_t> distinct = DropRepeats(pieces, ids, matches);
  if (distinct.size() < ids.size()) {
    ids = distinct;
    matches = MatchEnds(pieces, ids);
  }
  // Two ends join only when each is the other's one match.
  std::vector<int32_t> partner(matches.only.size(), -1);
  for (size_t e = 0; e < partner.size(); ++e) {
    const int32_t f = matches.only[e];
    if (f >= 0 && matches.only[static_cast<size_t>(f)] == static_cast<int32_t>(e)) partner[e] = f;
  }
  auto piece = [&](size_t i) -> const BasePiece& { return pieces[ids[i]]; };
  std::vector<bool> used(ids.size(), false);

  // A piece entered through end e runs forward when e is its start.
  struct Step {
    size_t piece;
    bool forward;
  };
  for (size_t first = 0; first < ids.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    CurvePath path;
    if (IsWholeCircle(piece(first))) {
      path.pieces.push_back(piece(first));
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
      path.pieces.push_back(it->forward ? piece(it->piece) : Reversed(piece(it->piece)));
    }
    for (const Step& s : ahead) {
      path.pieces.push_back(s.forward ? piece(s.piece) : Reversed(piece(s.piece)));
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
