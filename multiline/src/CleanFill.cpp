// The fill between two clean rows, by a plane sweep. Where each row's
// chains are closed or run from cut to cut, the rows (arcs as chords) and
// the pieces of the cuts between them bound the band: the plane is cut
// into trapezoids with vertical sides from left to right along those edges,
// and a trapezoid is in the band when an odd number of them lie below it.
// Otherwise (a row that stops where the region's edge goes on along the
// other side of the path) the edges of both rows' regions are swept and
// each trapezoid is in the fill or not as a point inside it is. Either way
// the solids cover the fill and cannot overlap. Trapezoids side by side are
// joined while they stay one convex quadrilateral.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_map>

#include "CleanRows.h"
#include "multiline/RowPath.h"

namespace clean {

namespace {

// Ends of chords closer than this are one point.
constexpr double kWeld = 1e-11;
// A point this close to a chord lies on it.
constexpr double kOnChord = 1e-12;
constexpr double kDegPerRad = 180.0 / kPi;

struct Seg {
  Pt a, b;
  bool edge = false;  // an edge of the band
  int8_t owner = -1;  // the band's edges: which row (0, 1), or a cut (2)
};

double Orient(Pt p, Pt q, Pt r) { return Cross(q - p, r - p); }

// The chords of s within tol of it (a quarter turn each where tol is not
// below the radius), never more than perDegree a degree (ChordsAtMost).
void Chords(const Span& s, const ChordRule& rule, std::vector<Seg>& out, int8_t owner = -1) {
  const bool edge = owner >= 0;
  if (!s.k.arc) {
    out.push_back({s.A(), s.B(), edge, owner});
    return;
  }
  const double sweep = s.u1 - s.u0;
  const double r = s.k.r;
  const double tol = rule.tolerance;
  double count = std::ceil(sweep / (kPi / 2.0));
  if (tol > 0.0 && tol < r) count = std::ceil(sweep / (2.0 * std::acos(1.0 - tol / r)));
  const double most = ChordsAtMost(sweep * kDegPerRad, rule.perDegree);
  const int32_t n = static_cast<int32_t>(std::clamp(count, 1.0, most));
  Pt prev = s.A();
  for (int32_t i = 1; i <= n; ++i) {
    const Pt q = i == n ? s.B() : s.k.At(s.u0 + sweep * i / n);
    out.push_back({prev, q, edge, owner});
    prev = q;
  }
}

// Ends closer than kWeld become the same point, the first of them.
void Weld(std::vector<Seg>& segs) {
  std::unordered_map<uint64_t, std::vector<Pt>> cells;
  auto key = [](int64_t x, int64_t y) {
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  };
  auto weld = [&](Pt& p) {
    const int64_t cx = static_cast<int64_t>(std::floor(p.x / kWeld));
    const int64_t cy = static_cast<int64_t>(std::floor(p.y / kWeld));
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto it = cells.find(key(cx + dx, cy + dy));
        if (it == cells.end()) continue;
        for (const Pt& q : it->second) {
          if (std::fabs(q.x - p.x) <= kWeld && std::fabs(q.y - p.y) <= kWeld) {
            p = q;
            return;
          }
        }
      }
    }
    cells[key(cx, cy)].push_back(p);
  };
  for (Seg& s : segs) {
    weld(s.a);
    weld(s.b);
  }
}

// Cuts the chords where they cross or where an end of one lies on another,
// the same point going to both, so that afterwards they meet only at ends.
// crossed (when given) tells whether edges of different owners met so.
std::vector<Seg> SplitCrossings(const std::vector<Seg>& segs, Effort* effort,
                                bool* crossed = nullptr) {
  if (crossed) *crossed = false;
  // Cells of the chords' mean size: arcs give many short chords, which
  // should not make the long lines fill a great many cells.
  double total = 0.0;
  Box all;
  for (const Seg& s : segs) {
    total += std::max(std::fabs(s.b.x - s.a.x), std::fabs(s.b.y - s.a.y));
    all.Add(s.a);
    all.Add(s.b);
  }
  Grid grid;
  grid.CountIn(effort);
  grid.Reset(segs.empty() ? 1.0 : total / static_cast<double>(segs.size()), all, segs.size());
  for (size_t i = 0; i < segs.size(); ++i) {
    grid.AddSpan(static_cast<int32_t>(i), LineSpan(segs[i].a, segs[i].b), kOnChord);
  }
  struct Cut {
    double t;
    Pt at;
  };
  std::vector<std::vector<Cut>> cuts(segs.size());
  auto onSeg = [](const Seg& s, Pt p, double& t) {
    const Pt d = s.b - s.a;
    const double l = Len(d);
    if (!(l > 0.0)) return false;
    if (std::fabs(Orient(s.a, s.b, p)) > kOnChord * l) return false;
    t = Dot(p - s.a, d) / l;
    return t > kOnChord && t < l - kOnChord;
  };
  for (size_t i = 0; i < segs.size(); ++i) {
    const Seg& s = segs[i];
    grid.VisitSpan(LineSpan(s.a, s.b), kOnChord, [&](int32_t id) {
      const size_t j = static_cast<size_t>(id);
      if (j <= i) return false;
      const Seg& e = segs[j];
      const bool mixed = s.owner >= 0 && e.owner >= 0 && s.owner != e.owner;
      double t = 0.0;
      bool touched = false;
      for (const Pt p : {e.a, e.b}) {
        if (onSeg(s, p, t)) {
          cuts[i].push_back({t, p});
          touched = true;
        }
      }
      for (const Pt p : {s.a, s.b}) {
        if (onSeg(e, p, t)) {
          cuts[j].push_back({t, p});
          touched = true;
        }
      }
      if (touched) {
        if (mixed && crossed) *crossed = true;
        return false;
      }
      const double ls = Dist(s.a, s.b), le = Dist(e.a, e.b);
      const double o1 = Orient(s.a, s.b, e.a), o2 = Orient(s.a, s.b, e.b);
      const double o3 = Orient(e.a, e.b, s.a), o4 = Orient(e.a, e.b, s.b);
      const bool apartE = std::fabs(o1) > kOnChord * ls && std::fabs(o2) > kOnChord * ls;
      const bool apartS = std::fabs(o3) > kOnChord * le && std::fabs(o4) > kOnChord * le;
      if (apartE && apartS && (o1 > 0.0) != (o2 > 0.0) && (o3 > 0.0) != (o4 > 0.0)) {
        const Pt x = e.a + (e.b - e.a) * (o1 / (o1 - o2));
        cuts[i].push_back({Dot(x - s.a, s.b - s.a) / ls, x});
        cuts[j].push_back({Dot(x - e.a, e.b - e.a) / le, x});
        if (mixed && crossed) *crossed = true;
      }
      return false;
    });
  }
  std::vector<Seg> out;
  out.reserve(segs.size() * 2);
  for (size_t i = 0; i < segs.size(); ++i) {
    std::vector<Cut>& c = cuts[i];
    std::sort(c.begin(), c.end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });
    Pt prev = segs[i].a;
    for (const Cut& cut : c) {
      if (cut.at.x == prev.x && cut.at.y == prev.y) continue;
      out.push_back({prev, cut.at, segs[i].edge, segs[i].owner});
      prev = cut.at;
    }
    if (!(segs[i].b.x == prev.x && segs[i].b.y == prev.y)) {
      out.push_back({prev, segs[i].b, segs[i].edge, segs[i].owner});
    }
  }
  return out;
}

// Whether a point lies in a row's region as the row draws it: R(|d|) less
// the corners its rounding arcs cut off where they point into it, and with
// the notches they fill where they point away.
class RowRegion {
 public:
  RowRegion(const RowRegion&) = delete;
  RowRegion& operator=(const RowRegion&) = delete;
  explicit RowRegion(const FillRow& r) : r_(r) {
    if (!r.row || !r.region) return;
    grid_.CountIn(r.region->Base().effort);
    std::vector<double> sizes;
    Box all;
    // Never moved: the patches point into it.
    arcs_.reserve(r.row->fillets.size());
    for (const Fillet& f : r.row->fillets) {
      const std::array<const Span*, 4> curved{f.before.k.arc ? &f.before : nullptr,
                                              f.after.k.arc ? &f.after : nullptr, &f.arc, nullptr};
      MakeOutline(patches_.emplace_back(), {f.before.A(), f.corner, f.after.B(), {}}, 3, curved,
                  arcs_.emplace_back());
      into_.push_back(f.intoRegion);
      sizes.push_back(patches_.back().box.Size());
      all.Add(patches_.back().box);
    }
    grid_.Reset(Grid::CellFor(std::move(sizes)), all, patches_.size());
    for (size_t i = 0; i < patches_.size(); ++i) grid_.Add(static_cast<int32_t>(i), patches_[i].box);
  }

  bool In(Pt p) const {
    if (!r_.region) return false;
    const bool inside = r_.region->Inside(p);
    if (patches_.empty()) return inside;
    const bool flip = grid_.Visit(Box{p.x, p.y, p.x, p.y}, [&](int32_t id) {
      const size_t i = static_cast<size_t>(id);
      return into_[i] == inside && StrictlyInside(patches_[i], p);
    });
    return flip ? !inside : inside;
  }

 private:
  const FillRow& r_;
  std::vector<Shape> patches_;
  std::vector<std::array<Span, 4>> arcs_;
  std::vector<bool> into_;
  Grid grid_;
};

// The trapezoids of the sweep, joined left to right into convex solids.
class Solids {
 public:
  // A trapezoid from x0 to x1 between the lower and upper heights there.
  void Add(double x0, double yl0, double yu0, double x1, double yl1, double yu1) {
    const Key left{x0, yl0, yu0};
    const auto it = open_.find(left);
    if (it != open_.end()) {
      Poly& p = polys_[it->second];
      Poly merged = p;
      merged.bottom.push_back({x1, yl1});
      merged.top.push_back({x1, yu1});
      if (Corners(merged, nullptr) > 0) {
        const size_t index = it->second;
        open_.erase(it);
        p = merged;
        open_[Key{x1, yl1, yu1}] = index;
        return;
      }
    }
    Poly p;
    p.bottom = {{x0, yl0}, {x1, yl1}};
    p.top = {{x0, yu0}, {x1, yu1}};
    polys_.push_back(p);
    open_[Key{x1, yl1, yu1}] = polys_.size() - 1;
  }

  std::vector<LocalSolid> Take() const {
    std::vector<LocalSolid> out;
    for (const Poly& p : polys_) {
      LocalSolid s;
      s.n = Corners(p, &s.at);
      if (s.n >= 3) out.push_back(s);
    }
    return out;
  }

 private:
  struct Poly {
    std::vector<Pt> bottom;  // left to right
    std::vector<Pt> top;     // left to right
  };
  struct Key {
    double x, lo, hi;
    bool operator==(const Key& k) const { return x == k.x && lo == k.lo && hi == k.hi; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t a, b, c;
      std::memcpy(&a, &k.x, 8);
      std::memcpy(&b, &k.lo, 8);
      std::memcpy(&c, &k.hi, 8);
      uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^ c;
      h ^= h >> 31;
      return static_cast<size_t>(h);
    }
  };

  // The corners of the polygon counter-clockwise with straight and doubled
  // corners left out: 3 or 4 when it is a convex triangle or quadrilateral,
  // else 0.
  static int Corners(const Poly& p, std::array<Pt, 4>* out) {
    Pt ring[64];
    int n = 0;
    auto push = [&](Pt q) {
      if (n > 0 && ring[n - 1].x == q.x && ring[n - 1].y == q.y) return true;
      if (n >= 64) return false;
      ring[n++] = q;
      return true;
    };
    for (const Pt& q : p.bottom) {
      if (!push(q)) return 0;
    }
    for (size_t i = p.top.size(); i-- > 0;) {
      if (!push(p.top[i])) return 0;
    }
    if (n > 1 && ring[n - 1].x == ring[0].x && ring[n - 1].y == ring[0].y) --n;
    // Straight corners out, until none is left.
    Pt c[64];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Pt& a = ring[(i + n - 1) % n];
      const Pt& o = ring[i];
      const Pt& b = ring[(i + 1) % n];
      const double turn = Orient(a, o, b);
      if (std::fabs(turn) <= 1e-15 * Dist(a, o) * Dist(o, b)) continue;
      if (turn < 0.0) return 0;
      c[m++] = o;
    }
    if (m < 3 || m > 4) return 0;
    if (out) {
      for (int i = 0; i < m; ++i) (*out)[static_cast<size_t>(i)] = c[i];
    }
    return m;
  }

  std::vector<Poly> polys_;
  std::unordered_map<Key, size_t, KeyHash> open_;
};

double YAt(const Seg& s, double x) {
  if (x <= s.a.x) return s.a.y;
  if (x >= s.b.x) return s.b.y;
  return s.a.y + (s.b.y - s.a.y) * ((x - s.a.x) / (s.b.x - s.a.x));
}

// Segments that cross no other ordered from below to above where they
// both are.
struct Below {
  const std::vector<Seg>* segs;
  bool operator()(int32_t ia, int32_t ib) const {
    if (ia == ib) return false;
    const Seg& a = (*segs)[static_cast<size_t>(ia)];
    const Seg& b = (*segs)[static_cast<size_t>(ib)];
    if (a.a.x >= b.a.x) {
      const double s = Orient(b.a, b.b, a.a);
      if (s != 0.0) return s < 0.0;
      const double s2 = Orient(b.a, b.b, a.b);
      if (s2 != 0.0) return s2 < 0.0;
    } else {
      const double s = Orient(a.a, a.b, b.a);
      if (s != 0.0) return s > 0.0;
      const double s2 = Orient(a.a, a.b, b.b);
      if (s2 != 0.0) return s2 > 0.0;
    }
    return ia < ib;
  }
};

template <typename InFill>
std::vector<LocalSolid> Sweep(std::vector<Seg> segs, InFill&& inFill) {
  // Left to right; vertical chords bound no trapezoid and are left out.
  std::vector<Seg> kept;
  kept.reserve(segs.size());
  for (Seg s : segs) {
    if (s.a.x == s.b.x) continue;
    if (s.b.x < s.a.x) std::swap(s.a, s.b);
    kept.push_back(s);
  }
  // The same chord twice bounds nothing between its copies: one is kept,
  // an edge of the band when an odd number of the copies are.
  std::sort(kept.begin(), kept.end(), [](const Seg& p, const Seg& q) {
    if (p.a.x != q.a.x) return p.a.x < q.a.x;
    if (p.a.y != q.a.y) return p.a.y < q.a.y;
    if (p.b.x != q.b.x) return p.b.x < q.b.x;
    return p.b.y < q.b.y;
  });
  size_t w = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    const Seg& s = kept[i];
    if (w > 0 && kept[w - 1].a.x == s.a.x && kept[w - 1].a.y == s.a.y &&
        kept[w - 1].b.x == s.b.x && kept[w - 1].b.y == s.b.y) {
      kept[w - 1].edge = kept[w - 1].edge != s.edge;
    } else {
      kept[w++] = s;
    }
  }
  kept.resize(w);
  const size_t n = kept.size();
  struct Event {
    double x;
    int32_t seg;
    bool start;
  };
  std::vector<Event> events;
  events.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    events.push_back({kept[i].a.x, static_cast<int32_t>(i), true});
    events.push_back({kept[i].b.x, static_cast<int32_t>(i), false});
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.x < b.x; });

  using Active = std::set<int32_t, Below>;
  Active active(Below{&kept});
  std::vector<Active::iterator> where(n, active.end());
  std::vector<double> from(n, 0.0);          // where the trapezoid above each began
  std::vector<double> closed(n, -HUGE_VAL);  // where it was last closed
  // The parity of the band's edges up to and including each: that of the
  // trapezoid above it.
  std::vector<bool> parity(n, false);
  Solids solids;

  auto emit = [&](int32_t lo, int32_t hi, double x0, double x1) {
    if (!(x1 > x0)) return;
    const Seg& l = kept[static_cast<size_t>(lo)];
    const Seg& u = kept[static_cast<size_t>(hi)];
    const double xm = 0.5 * (x0 + x1);
    const double ylm = YAt(l, xm), yum = YAt(u, xm);
    if (!(yum > ylm)) return;
    if (!inFill(Pt{xm, 0.5 * (ylm + yum)}, parity[static_cast<size_t>(lo)])) return;
    solids.Add(x0, YAt(l, x0), YAt(u, x0), x1, YAt(l, x1), YAt(u, x1));
  };
  auto close = [&](int32_t lo, int32_t hi, double x) {
    const size_t i = static_cast<size_t>(lo);
    if (closed[i] == x) return;
    closed[i] = x;
    emit(lo, hi, from[i], x);
  };

  std::vector<int32_t> ending, starting, reopen;
  for (size_t e = 0; e < events.size();) {
    const double x = events[e].x;
    ending.clear();
    starting.clear();
    for (; e < events.size() && events[e].x == x; ++e) {
      (events[e].start ? starting : ending).push_back(events[e].seg);
    }
    reopen.clear();
    for (const int32_t s : ending) {
      const auto it = where[static_cast<size_t>(s)];
      if (it == active.end()) continue;
      if (it != active.begin()) {
        const int32_t lo = *std::prev(it);
        close(lo, s, x);
        reopen.push_back(lo);
      }
      const auto up = std::next(it);
      if (up != active.end()) close(s, *up, x);
    }
    for (const int32_t s : ending) {
      auto& it = where[static_cast<size_t>(s)];
      if (it == active.end()) continue;
      active.erase(it);
      it = active.end();
    }
    for (const int32_t lo : reopen) {
      if (where[static_cast<size_t>(lo)] != active.end()) from[static_cast<size_t>(lo)] = x;
    }
    // From below upwards, so that each takes the parity below it.
    std::sort(starting.begin(), starting.end(), Below{&kept});
    for (const int32_t s : starting) {
      const auto [it, inserted] = active.insert(s);
      if (!inserted) continue;
      where[static_cast<size_t>(s)] = it;
      from[static_cast<size_t>(s)] = x;
      const bool below = it != active.begin() && parity[static_cast<size_t>(*std::prev(it))];
      parity[static_cast<size_t>(s)] = below != kept[static_cast<size_t>(s)].edge;
      if (it == active.begin()) continue;
      const int32_t lo = *std::prev(it);
      const auto up = std::next(it);
      if (up != active.end() && from[static_cast<size_t>(lo)] < x) close(lo, *up, x);
      from[static_cast<size_t>(lo)] = x;
    }
  }
  return solids.Take();
}

// The edges of the band between the rows: both rows' chains, and across
// each end of an open path the piece of the cut between the rows' ends
// there. False when a chain of either row begins or ends anywhere else
// (the rows crossing each other are found later).
bool BandEdges(const LocalBase& base, const FillRow& a, const FillRow& b, const ChordRule& rule,
               std::vector<Seg>& out) {
  if (!a.row || !b.row || a.row->chains.empty() || b.row->chains.empty()) return false;
  for (const FillRow* r : {&a, &b}) {
    const CleanRow& row = *r->row;
    const int8_t owner = r == &a ? 0 : 1;
    for (size_t c = 0; c < row.chains.size(); ++c) {
      if (!row.closed[c] && !(row.fromStartCut[c] && row.toEndCut[c])) return false;
      for (const Span& s : row.chains[c]) Chords(s, rule, out, owner);
    }
  }
  const bool open = !(base.runs.size() == 1 && base.runs.front().closed);
  if (open) {
    if (base.runs.size() != 1 || a.row->startCuts != 1 || b.row->startCuts != 1 ||
        a.row->endCuts != 1 || b.row->endCuts != 1) {
      return false;
    }
    out.push_back({a.row->startPoint, b.row->startPoint, true, 2});
    out.push_back({a.row->endPoint, b.row->endPoint, true, 2});
  }
  return true;
}

bool BothSides(const FillRow& a, const FillRow& b) {
  return (a.d > kTol && b.d < -kTol) || (a.d < -kTol && b.d > kTol);
}

// False when the rows bound no band: on one side at the same distance, or
// both on the base path.
bool BandBetween(const FillRow& a, const FillRow& b) {
  const double ha = std::fabs(a.d), hb = std::fabs(b.d);
  if (!BothSides(a, b) && std::fabs(ha - hb) <= kTol) return false;
  if (ha <= kTol && hb <= kTol) return false;
  return (ha <= hb ? b : a).region != nullptr;
}

double ArcDegrees(const Span& s) { return s.k.arc ? (s.u1 - s.u0) * kDegPerRad : 0.0; }

}  // namespace

double FillArcDegrees(const LocalBase& base, const FillRow& a, const FillRow& b) {
  if (!BandBetween(a, b)) return 0.0;
  // The rows themselves, where they bound the band.
  double rows = 0.0;
  for (const FillRow* r : {&a, &b}) {
    if (!r->row) continue;
    for (const std::vector<Span>& chain : r->row->chains) {
      for (const Span& s : chain) rows += ArcDegrees(s);
    }
  }
  // Otherwise the edges of both regions (no more than the candidates they
  // are parts of) and the rows' rounding arcs.
  double regions = 0.0;
  for (const FillRow* r : {&a, &b}) {
    if (r->region) {
      for (const Candidate& c : r->region->Candidates(0, true)) regions += ArcDegrees(c.s);
    } else {
      for (const Span& s : base.pieces) regions += ArcDegrees(s);
    }
    if (r->row) {
      for (const Fillet& f : r->row->fillets) regions += ArcDegrees(f.arc);
    }
  }
  return std::max(rows, regions);
}

std::vector<LocalSolid> FillBetween(const LocalBase& base, const FillRow& a, const FillRow& b,
                                    const ChordRule& rule) {
  if (!BandBetween(a, b)) return {};
  const double ha = std::fabs(a.d), hb = std::fabs(b.d);
  const bool bothSides = BothSides(a, b);
  const FillRow& inner = ha <= hb ? a : b;
  const FillRow& outer = ha <= hb ? b : a;
  const int32_t outerSide = outer.d > 0.0 ? 1 : -1;

  // The band bounded by the rows themselves, where their chains are closed
  // or run from cut to cut, with the pieces of the cuts between them.
  std::vector<Seg> band;
  if (BandEdges(base, a, b, rule, band)) {
    Weld(band);
    bool crossed = false;
    std::vector<Seg> split = SplitCrossings(band, base.effort, &crossed);
    if (!crossed) return Sweep(std::move(split), [](Pt, bool odd) { return odd; });
  }

  // The edges of both regions, and the rows' rounding arcs.
  std::vector<Seg> segs;
  for (const FillRow* r : {&a, &b}) {
    if (r->region) {
      for (const Bound& bd : r->region->Boundary(r->region->Candidates(0, true))) {
        Chords(bd.s, rule, segs);
      }
    } else {
      for (const Span& s : base.pieces) Chords(s, rule, segs);
    }
    if (r->row) {
      for (const Fillet& f : r->row->fillets) Chords(f.arc, rule, segs);
    }
  }
  Weld(segs);
  if (Exhausted(base.effort)) return {};
  segs = SplitCrossings(segs, base.effort);

  // A point's side: that of the piece or corner of the base path it is
  // nearest to among those whose band or wedge in the outer region holds it.
  const RowRegion in(inner), out(outer);
  // (A point no band or wedge holds lies where the outer row's rounding
  // fills a notch: on the row's side.)
  auto side = [&](Pt p) {
    const int32_t s = outer.region->SideAt(p);
    return s == 0 ? outerSide : s;
  };
  if (bothSides) {
    // Each row's region on its own side: the inner one's reaches beyond the
    // outer row where that row rounds a corner its region's mitre fills.
    const int32_t innerSide = -outerSide;
    auto innerSideAt = [&](Pt p) {
      const int32_t s = inner.region ? inner.region->SideAt(p) : 0;
      return s == 0 ? innerSide : s;
    };
    return Sweep(std::move(segs), [&](Pt p, bool) {
      if (Exhausted(base.effort)) return false;
      return (in.In(p) && innerSideAt(p) == innerSide) || (out.In(p) && side(p) == outerSide);
    });
  }
  return Sweep(std::move(segs), [&](Pt p, bool) {
    if (Exhausted(base.effort)) return false;
    return out.In(p) && !in.In(p) && side(p) == outerSide;
  });
}

}  // namespace clean
