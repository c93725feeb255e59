// Clean rows: the exact pieces of small figures with sharp corners, and
// properties measured by an independent check (clean_checker.h) on random
// figures along clicked points and along lines and arcs, with and without
// rounding; then degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "multiline/CleanOffset.h"
#include "multiline/CurvePath.h"
#include "multiline/MultiLine.h"
#include "tests/multiline/clean_checker.h"
#include "tests/multiline/random_paths.h"

namespace {

using clean_check::kPi;
using clean_check::kRad;
using Points = std::vector<TCrossPoint>;

// ---- expected pieces, computed from the figures' own lines ------------------

// The line of segment a -> b shifted by d to its left.
struct Shift {
  TCrossPoint p, u;  // a point of it and its unit direction
};

Shift Shifted(TCrossPoint a, TCrossPoint b, double d) {
  const double l = std::hypot(b.x - a.x, b.y - a.y);
  const TCrossPoint u{(b.x - a.x) / l, (b.y - a.y) / l};
  return {{a.x - d * u.y, a.y + d * u.x}, u};
}

TCrossPoint Cross(const Shift& s, const Shift& t) {
  const double den = s.u.x * t.u.y - s.u.y * t.u.x;
  const double k = ((t.p.x - s.p.x) * t.u.y - (t.p.y - s.p.y) * t.u.x) / den;
  return {s.p.x + k * s.u.x, s.p.y + k * s.u.y};
}

// Where the line s meets the horizontal line y.
TCrossPoint AtY(const Shift& s, double y) {
  const double k = (y - s.p.y) / s.u.y;
  return {s.p.x + k * s.u.x, y};
}

struct Expected {
  bool arc = false;
  TCrossPoint a, b;       // a line's ends
  TCrossPoint c;          // an arc's centre, radius and angles (degrees)
  double r = 0, s = 0, e = 0;
};

Expected L(TCrossPoint a, TCrossPoint b) { return {false, a, b, {}, 0, 0, 0}; }
Expected A(TCrossPoint c, double r, double s, double e) { return {true, {}, {}, c, r, s, e}; }

void ExpectPieces(const std::vector<OffsetPiece>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  const double tol = 1e-9;
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    if (!want[i].arc) {
      const auto* l = std::get_if<OffsetLine>(&got[i]);
      ASSERT_NE(l, nullptr);
      EXPECT_NEAR(l->start.x, want[i].a.x, tol);
      EXPECT_NEAR(l->start.y, want[i].a.y, tol);
      EXPECT_NEAR(l->end.x, want[i].b.x, tol);
      EXPECT_NEAR(l->end.y, want[i].b.y, tol);
    } else {
      const auto* a = std::get_if<OffsetArc>(&got[i]);
      ASSERT_NE(a, nullptr);
      EXPECT_NEAR(a->centre.x, want[i].c.x, tol);
      EXPECT_NEAR(a->centre.y, want[i].c.y, tol);
      EXPECT_NEAR(a->radius, want[i].r, tol);
      EXPECT_NEAR(a->startDeg, want[i].s, 1e-9);
      EXPECT_NEAR(a->endDeg, want[i].e, 1e-9);
    }
  }
}

// ---- small figures, sharp corners: the exact pieces ---------------------------

// The basic example's polyline and its row 12 to the left, which the join
// rule draws crossing itself and the base line: clean, it is the row from
// the start along the first segment to where it meets the last segment's
// shift, and the loop inside the triangle. The mitre at the short
// segment's end reaches through the first segment: its tip beyond lies to
// the first segment's right, in the row 12 to the right, which goes round
// it.
TEST(CleanOffsetPath, TheBasicExampleRowAcrossItsShortSegment) {
  const Points p{{0, 0}, {200, 0}, {200, 120}, {80, 40}, {84, 30}, {20, 100}};
  const double d = 12;
  std::vector<Shift> s;
  for (size_t i = 1; i < p.size(); ++i) s.push_back(Shifted(p[i - 1], p[i], d));
  const TCrossPoint end5 = {s[4].p.x + s[4].u.x * std::hypot(64, 70), s[4].p.y + s[4].u.y * std::hypot(64, 70)};
  const TCrossPoint tip = Cross(s[3], s[4]);
  ExpectPieces(CleanOffsetPath(p, d, 0),
               {
                   // from the start to the last segment's shift, then along it
                   L({0, 12}, Cross(s[0], s[4])),
                   L(Cross(s[0], s[4]), end5),
                   // the loop inside the triangle
                   L(Cross(s[3], s[0]), Cross(s[0], s[1])),
                   L(Cross(s[0], s[1]), Cross(s[1], s[2])),
                   L(Cross(s[1], s[2]), Cross(s[2], s[3])),
                   L(Cross(s[2], s[3]), Cross(s[3], s[0])),
               });
  const std::vector<OffsetPiece> right = CleanOffsetPath(p, -d, 0);
  ASSERT_GE(right.size(), 3u);
  // Along the first segment's shift to the mitre, round its tip, on along
  // the shift.
  std::vector<OffsetPiece> first(right.begin(), right.begin() + 3);
  ExpectPieces(first, {L({0, -12}, AtY(s[4], -12)), L(AtY(s[4], -12), tip), L(tip, AtY(s[3], -12))});
}

TEST(CleanOffsetPath, SmallFiguresGiveTheseExactPieces) {
  struct Case {
    const char* what;
    Points points;
    double d;
    std::vector<Expected> pieces;
  };
  // The zigzag's, the hairpin's and the acute corner's lines.
  const Points zz{{0, 0}, {10, 30}, {20, 0}, {30, 30}, {40, 0}};
  auto zs = [&](size_t i, double d) { return Shifted(zz[i], zz[i + 1], d); };
  // The cut across an end: the line through it at right angles to u.
  auto cut = [](TCrossPoint at, TCrossPoint u) { return Shift{at, {-u.y, u.x}}; };
  const Shift zzStart = cut(zz[0], zs(0, 0).u), zzEnd = cut(zz[4], zs(3, 0).u);
  const Points hp{{0, 0}, {100, 0}, {0, 5}};
  const Shift hp1 = Shifted(hp[0], hp[1], 10), hp2 = Shifted(hp[1], hp[2], 10);
  const Shift hp1r = Shifted(hp[0], hp[1], -10), hp2r = Shifted(hp[1], hp[2], -10);
  auto endOf = [](const Shift& s, TCrossPoint from, TCrossPoint to) {
    const double l = std::hypot(to.x - from.x, to.y - from.y);
    return TCrossPoint{s.p.x + l * s.u.x, s.p.y + l * s.u.y};
  };
  const Points ac{{0, 0}, {100, 0}, {20, 40}};
  // A dip whose sharp corner's mitre (on the left) reaches down through the
  // first segment's band.
  const Points dip{{-60, 0}, {60, 0}, {60, 49.32}, {10, 49.32}, {0, 12}, {-10, 49.32}, {-60, 49.32}};
  auto ds = [&](size_t i, double d) { return Shifted(dip[i], dip[i + 1], d); };
  const Shift ac1 = Shifted(ac[0], ac[1], -10), ac2 = Shifted(ac[1], ac[2], -10);
  const std::vector<Case> cases = {
      {"acute corner, outside: the mitre as the join rule draws it",
       ac,
       -10,
       {L({0, -10}, Cross(ac1, ac2)), L(Cross(ac1, ac2), endOf(ac2, ac[1], ac[2]))}},
      {"a short segment that inverts: the row runs on along the first shift",
       {{0, 0}, {100, 0}, {100, 4}},
       10,
       {L({0, 10}, {100, 10})}},
      {"a hairpin narrower than 2 |d|, inside: only beyond the cuts at its open end",
       hp,
       10,
       {L({0, 10}, Cross(hp1, cut(hp[2], hp2.u))), L(Cross(hp2, cut(hp[0], hp1.u)), endOf(hp2, hp[1], hp[2]))}},
      {"the hairpin outside: its long mitre",
       hp,
       -10,
       {L({0, -10}, Cross(hp1r, hp2r)), L(Cross(hp1r, hp2r), endOf(hp2r, hp[1], hp[2]))}},
      {"a closed figure narrower than 2 |d|: nothing inside",
       {{0, 0}, {100, 0}, {100, 5}, {0, 5}, {0, 0}},
       10,
       {}},
      {"the same figure outside: its mitred outline",
       {{0, 0}, {100, 0}, {100, 5}, {0, 5}, {0, 0}},
       -10,
       {L({-10, -10}, {110, -10}), L({110, -10}, {110, 15}), L({110, 15}, {-10, 15}),
        L({-10, 15}, {-10, -10})}},
      {"a U-turn narrower than 2 |d|: nothing inside it",
       {{0, 0}, {100, 0}, {100, 5}, {0, 5}},
       10,
       {}},
      {"the U-turn outside",
       {{0, 0}, {100, 0}, {100, 5}, {0, 5}},
       -10,
       {L({0, -10}, {110, -10}), L({110, -10}, {110, 15}), L({110, 15}, {0, 15})}},
      {"a zigzag with teeth narrower than 2 |d|: the tips' mitres and the crossings above the "
       "valley",
       zz,
       12,
       {L(zs(0, 12).p, Cross(zs(0, 12), zs(1, 12))), L(Cross(zs(0, 12), zs(1, 12)), Cross(zs(1, 12), zs(2, 12))),
        L(Cross(zs(1, 12), zs(2, 12)), Cross(zs(2, 12), zs(3, 12))),
        L(Cross(zs(2, 12), zs(3, 12)), endOf(zs(3, 12), zz[3], zz[4]))}},
      {"the zigzag's other side: only the valley's mitre, from cut to cut",
       zz,
       -12,
       {L(Cross(zs(1, -12), zzStart), Cross(zs(1, -12), zs(2, -12))),
        L(Cross(zs(1, -12), zs(2, -12)), Cross(zs(2, -12), zzEnd))}},
      {"a mitre reaching through a segment: its own side without the tip beyond",
       dip,
       5,
       {L({-60, 5}, AtY(ds(4, 5), 5)), L(AtY(ds(4, 5), 5), Cross(ds(4, 5), ds(5, 5))),
        L(Cross(ds(4, 5), ds(5, 5)), {-60, 44.32}), L(AtY(ds(3, 5), 5), {55, 5}), L({55, 5}, {55, 44.32}),
        L({55, 44.32}, Cross(ds(2, 5), ds(3, 5))), L(Cross(ds(2, 5), ds(3, 5)), AtY(ds(3, 5), 5))}},
      {"the segment's other side: round the tip beyond it",
       dip,
       -5,
       {L({-60, -5}, AtY(ds(4, 5), -5)), L(AtY(ds(4, 5), -5), Cross(ds(3, 5), ds(4, 5))),
        L(Cross(ds(3, 5), ds(4, 5)), AtY(ds(3, 5), -5)), L(AtY(ds(3, 5), -5), {65, -5}),
        L({65, -5}, {65, 54.32}), L({65, 54.32}, Cross(ds(2, -5), ds(3, -5))),
        L(Cross(ds(2, -5), ds(3, -5)), Cross(ds(3, -5), ds(4, -5))),
        L(Cross(ds(3, -5), ds(4, -5)), Cross(ds(4, -5), ds(5, -5))), L(Cross(ds(4, -5), ds(5, -5)), {-60, 54.32})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectPieces(CleanOffsetPath(c.points, c.d, 0), c.pieces);
  }
}

// Along lines and arcs: an arc whose inner shift would shrink to nothing
// is left out of the inner row, and the lines' shifts meet where they
// cross; outside, the arc grows and meets both lines tangentially.
TEST(CleanOffsetCurvePath, AnArcBendTighterThanTheDistance) {
  const CurvePath bend{{LinePiece({0, 0}, {100, 0}), ArcPiece({100, 5}, 5, -kPi / 2, kPi / 2),
                        LinePiece({105, 5}, {105, 100})},
                       false};
  ExpectPieces(CleanOffsetCurvePath(bend, 10, 0), {L({0, 10}, {95, 10}), L({95, 10}, {95, 100})});
  ExpectPieces(CleanOffsetCurvePath(bend, -10, 0),
               {L({0, -10}, {100, -10}), A({100, 5}, 15, 270, 0), L({115, 5}, {115, 100})});
}

// ---- properties on random figures ---------------------------------------------

double Extent(const CurvePath& path, double d) {
  double e = std::fabs(d);
  for (const BasePiece& p : path.pieces) {
    for (const TCrossPoint& q : {p.start, p.end, p.centre}) {
      e = std::max({e, std::fabs(q.x), std::fabs(q.y)});
    }
  }
  return e;
}

// Drafting polylines: walls, rooms and roads, of 3 to 30 points, mostly long
// segments and moderate turns, some short segments and acute corners, some
// closed; some with repeated points, straight-back turns and collinear runs,
// some on a right-angled grid where parts lie on one another.
Points RandomPolyline(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int kind = static_cast<int>(rng() % 4);  // 0, 1 plain; 2 degenerate; 3 grid
  const int n = 3 + static_cast<int>(rng() % 28);
  Points p{{unit(rng) * 1000.0, unit(rng) * 1000.0}};
  double heading = unit(rng) * 2 * kPi;
  for (int i = 1; i < n; ++i) {
    double len = unit(rng) < 0.2 ? 1.0 + 59.0 * unit(rng) : 50.0 * std::pow(100.0, unit(rng));
    if (kind == 2 && unit(rng) < 0.05) len = 0.0;
    p.push_back({p.back().x + len * std::cos(heading), p.back().y + len * std::sin(heading)});
    const double t = unit(rng);
    const double sign = rng() % 2 ? 1.0 : -1.0;
    if (t < 0.6) {
      heading += sign * 120.0 * kRad * unit(rng);
    } else if (t < 0.8) {
      heading += sign * (120.0 + 58.0 * unit(rng)) * kRad;
    } else if (kind == 2 && t < 0.9) {
      heading += t < 0.85 ? kPi : 0.0;
    } else {
      heading += sign * kPi / 2;
    }
    if (kind == 3) heading = std::round(heading / (kPi / 2)) * (kPi / 2);
  }
  if (n >= 4 && rng() % 7 == 0) p.push_back(p.front());
  return p;
}

// Rows at 5 to 500 either side, rounded by up to three times the distance
// (a quarter of them sharp).
void RandomRow(std::mt19937& rng, double& d, double& rho) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  d = (rng() % 2 ? 1.0 : -1.0) * 5.0 * std::pow(100.0, unit(rng));
  rho = rng() % 4 == 0 ? 0.0 : 3.0 * std::fabs(d) * unit(rng);
}

// Every row: no point closer to the path than its distance (but rounding
// arcs larger than it), no crossing, off the path; and with sharp corners,
// nothing of the region's edge on the row's side left out.
TEST(CleanOffsetPath, RandomPolylinesGiveCleanRows) {
  std::mt19937 rng(20261217);
  int drawn = 0;
  const int figures = 1200;
  for (int figure = 0; figure < figures; ++figure) {
    const Points pts = RandomPolyline(rng);
    const CurvePath path = PolylinePath(pts);
    double d = 0, rho = 0;
    RandomRow(rng, d, rho);
    const std::vector<OffsetPiece> pieces = CleanOffsetPath(pts, d, rho);
    const double tol = 1e-7 * Extent(path, d);
    ASSERT_EQ(clean_check::RowFaults(path, pieces, d, rho, tol), "")
        << "figure " << figure << " d " << d << " rho " << rho;
    if (rho == 0.0) {
      const auto missed = clean_check::MissedEdge(pts, IsClosedPath(pts), pieces, d, tol);
      ASSERT_FALSE(missed) << "figure " << figure << " d " << d << " misses " << missed->x << ", "
                           << missed->y;
    }
    if (!pieces.empty()) ++drawn;
  }
  EXPECT_GT(drawn, figures * 9 / 10);
}

// Paths of lines and arcs: tangent joints, corners up to 170 degrees either
// way, arcs tighter than the distance, open and closed, whole circles.
CurvePath RandomCurvePath(std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  if (rng() % 10 == 0) {
    return {{ArcPiece({unit(rng) * 50, 0}, 5 + 50 * unit(rng), unit(rng), 2 * kPi)}, true};
  }
  return multiline_test::RandomLinesAndArcs(rng, {12, 100, 60, 200, 340, 3});
}

TEST(CleanOffsetCurvePath, RandomPathsOfLinesAndArcsGiveCleanRows) {
  std::mt19937 rng(4711);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int figure = 0; figure < 1500; ++figure) {
    const CurvePath path = RandomCurvePath(rng);
    const double d = (rng() % 2 ? 1.0 : -1.0) * (0.5 + 40 * unit(rng));
    const double rho = rng() % 4 == 0 ? 0.0 : 3.0 * std::fabs(d) * unit(rng);
    const std::vector<OffsetPiece> pieces = CleanOffsetCurvePath(path, d, rho);
    ASSERT_EQ(clean_check::RowFaults(path, pieces, d, rho, 1e-7 * Extent(path, d)), "")
        << "figure " << figure << " d " << d << " rho " << rho;
  }
}

// Where nothing needs cleaning (long segments, turns well under 180
// degrees, no part of the path near another), the clean row is the row the
// join rule draws: the square of the drawing rules' example and a winding
// road, sharp and rounded.
TEST(CleanOffsetPath, GentleFiguresKeepTheJoinRulesRow) {
  const Points square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  Points road;
  for (int i = 0; i < 12; ++i) road.push_back({i * 80.0, 60.0 * std::sin(i * 0.7)});
  struct Case {
    const Points* points;
    double d, rho;
  };
  for (const Case& c : {Case{&square, 10, 5}, Case{&square, -10, 5}, Case{&square, 10, 0},
                        Case{&road, 6, 2}, Case{&road, -6, 3}, Case{&road, 6, 0}}) {
    SCOPED_TRACE("d " + std::to_string(c.d) + " rho " + std::to_string(c.rho));
    const std::vector<OffsetPiece> join = OffsetPath(*c.points, IsClosedPath(*c.points), c.d, c.rho);
    std::vector<Expected> want;
    for (const OffsetPiece& p : join) {
      if (const auto* l = std::get_if<OffsetLine>(&p)) {
        want.push_back(L(l->start, l->end));
      } else {
        const auto& a = std::get<OffsetArc>(p);
        if (a.radius > 0.0) want.push_back(A(a.centre, a.radius, a.startDeg, a.endDeg));
      }
    }
    ExpectPieces(CleanOffsetPath(*c.points, c.d, c.rho), want);
  }
}

// A row that comes apart: its chains one after another, each meeting end
// to end, the closed one coming back to its start.
TEST(CleanOffsetPath, ARowThatComesApartIsDrawnChainByChain) {
  const Points p{{0, 0}, {200, 0}, {200, 120}, {80, 40}, {84, 30}, {20, 100}};
  for (const double rho : {0.0, 4.0}) {
    const std::vector<OffsetPiece> pieces = CleanOffsetPath(p, 12, rho);
    EXPECT_EQ(clean_check::CountChains(pieces, 1e-9), 2u) << rho;
  }
}

// ---- degenerate input ---------------------------------------------------------

bool AllFinite(const std::vector<OffsetPiece>& pieces) {
  for (const OffsetPiece& p : pieces) {
    const clean_check::Piece q = clean_check::FromOffset(p);
    if (!std::isfinite(q.a.x) || !std::isfinite(q.a.y) || !std::isfinite(q.b.x) ||
        !std::isfinite(q.b.y) || !std::isfinite(q.r) || !std::isfinite(q.sweep)) {
      return false;
    }
  }
  return true;
}

TEST(CleanOffsetPath, DegenerateInputDrawsNothingBrokenAndNeverHangs) {
  const double inf = INFINITY, nan = NAN;
  const std::vector<Points> figures = {
      {},
      {{5, 5}},
      {{5, 5}, {5, 5}},
      {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {100, 50}},  // repeated points
      {{0, 0}, {50, 0}, {100, 0}, {150, 0}},            // collinear
      {{0, 0}, {100, 0}, {0, 0}},                       // straight back
      {{0, 0}, {100, 0}, {0, 0}, {100, 0}},
      {{0, 0}, {100, 0}, {inf, 5}, {100, 100}},  // a point that is not finite
      {{nan, 0}, {100, 0}, {100, 100}},
      {{1e300, 1e300}, {-1e300, 1e300}, {0, -1e300}},
      {{1e-300, 0}, {2e-300, 1e-300}, {0, 3e-300}},
  };
  for (const double d : {10.0, -10.0, 0.0, 1e-300, 1e300, inf, nan}) {
    for (const double rho : {0.0, 5.0, 1e300, inf, -3.0}) {
      for (const Points& f : figures) {
        const std::vector<OffsetPiece> pieces = CleanOffsetPath(f, d, rho);
        EXPECT_TRUE(AllFinite(pieces)) << d << " " << rho << " " << f.size();
      }
    }
  }
  // Straight back: the row goes round the turn's far end (on either side,
  // as either is the outside); closed, round both ends.
  ExpectPieces(CleanOffsetPath(Points{{0, 0}, {100, 0}, {20, 0}}, 10, 0),
               {L({0, 10}, {100, 10}), A({100, 0}, 10, 270, 90), L({100, -10}, {20, -10})});
  ExpectPieces(CleanOffsetPath(Points{{0, 0}, {100, 0}, {20, 0}}, -10, 0),
               {L({0, -10}, {100, -10}), A({100, 0}, 10, 270, 90), L({100, 10}, {20, 10})});
  EXPECT_EQ(CleanOffsetPath(Points{{0, 0}, {100, 0}, {0, 0}}, 10, 0).size(), 4u);
  // Distance 0: the path itself.
  ExpectPieces(CleanOffsetPath(Points{{0, 0}, {100, 0}, {100, 50}}, 0, 0),
               {L({0, 0}, {100, 0}), L({100, 0}, {100, 50})});
}

TEST(CleanOffsetCurvePath, DegenerateArcsAndCircles) {
  for (const double d : {5.0, -5.0, 30.0, -30.0}) {
    // A whole circle: a concentric one, or nothing inside when it shrinks
    // to nothing.
    const CurvePath circle{{ArcPiece({10, 20}, 20, 0.5, 2 * kPi)}, true};
    const std::vector<OffsetPiece> ring = CleanOffsetCurvePath(circle, d, 3);
    if (d >= 20) {
      EXPECT_TRUE(ring.empty()) << d;
    } else {
      ASSERT_EQ(ring.size(), 1u) << d;
      const auto& a = std::get<OffsetArc>(ring[0]);
      EXPECT_NEAR(a.radius, 20 - d, 1e-9);
      EXPECT_NEAR(a.endDeg - a.startDeg, 360, 1e-9);
    }
    // Arcs of no sweep or no radius, and pieces that are not finite.
    const CurvePath odd{{LinePiece({0, 0}, {50, 0}), ArcPiece({50, 10}, 10, -kPi / 2, 0.0),
                         ArcPiece({50, 0}, 0.0, 0, 1), LinePiece({50, 0}, {INFINITY, 3}),
                         LinePiece({50, 0}, {50, 50})},
                        false};
    EXPECT_TRUE(AllFinite(CleanOffsetCurvePath(odd, d, 2))) << d;
  }
}

}  // namespace
