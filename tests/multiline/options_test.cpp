// Table options as planned: the caps across the ends of an open multi-line
// and the fill between two rows, checked by their figures (areas, corners
// on the rows, sound solids that do not overlap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "multiline/BandFill.h"
#include "multiline/EndCaps.h"
#include "multiline/MultiLinePlan.h"
#include "tests/multiline/table_fixtures.h"

namespace {

using namespace multiline_test;

// ------------------------------------------------------------------ caps

// Caps and fills work from the pieces alone: an arc that the path passes
// clockwise, with no line before it, is capped at its own start.
TEST(EndCaps, RowsStartingWithArcsAreCappedWhereThePathEnters) {
  // Base: a quarter circle of radius 50 around the origin, passed clockwise
  // from (0, 50) to (50, 0). Left rows lie outside it.
  BasePathShape base;
  base.start = {{0, 50}, {-1, 0}};
  base.end = {{50, 0}, {0, -1}};
  std::vector<PlannedRow> rows(2);
  rows[0] = {1, {2, 0, -1}, {OffsetArc{{0, 0}, 60, 0, 90}}, 10};
  rows[1] = {2, {3, 0, -1}, {OffsetArc{{0, 0}, 40, 0, 90}, OffsetLine{{40, 0}, {40, -20}}}, -10};
  const auto caps = PlanCaps(rows, Caps(CapStyle::Line), base);
  ASSERT_EQ(caps.size(), 1u);
  ASSERT_EQ(caps[0].Pieces.size(), 2u);
  const auto& s = std::get<OffsetLine>(caps[0].Pieces[0]);
  const auto& e = std::get<OffsetLine>(caps[0].Pieces[1]);
  EXPECT_NEAR(s.start.x, 0, 1e-9);
  EXPECT_NEAR(s.start.y, 60, 1e-9);
  EXPECT_NEAR(s.end.y, 40, 1e-9);
  EXPECT_NEAR(e.start.x, 60, 1e-9);
  EXPECT_NEAR(e.start.y, 0, 1e-9);
  EXPECT_NEAR(e.end.x, 40, 1e-9);
  EXPECT_NEAR(e.end.y, -20, 1e-9);
}

// Ends near the largest doubles: a cap is finite or not there at all.
TEST(EndCaps, CapsAcrossFarEndsHoldOnlyFiniteNumbers) {
  for (const CapStyle style : {CapStyle::Line, CapStyle::Arc}) {
    using Ends = std::pair<TCrossPoint, TCrossPoint>;
    for (const auto& [a, b] : {Ends{{1e308, 1e308}, {1.5e308, -1e308}},
                               Ends{{-1.7e308, 0}, {1.7e308, 0}}, Ends{{1e300, 5}, {1e300, -5}}}) {
      const std::vector<OffsetPiece> cap = CapAcross(style, a, b, {1, 0});
      EXPECT_EQ(cap.size(), 1u);
      for (const OffsetPiece& p : cap) {
        if (const auto* arc = std::get_if<OffsetArc>(&p)) {
          EXPECT_TRUE(std::isfinite(arc->centre.x) && std::isfinite(arc->centre.y) &&
                      std::isfinite(arc->radius) && std::isfinite(arc->startDeg) &&
                      std::isfinite(arc->endDeg));
        }
      }
    }
  }
}

// ----------------------------------------------------------------- fills

double Cross(const TCrossPoint& o, const TCrossPoint& p, const TCrossPoint& q) {
  return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

double SolidArea(const PlannedSolid& s) {
  double a = 0;
  for (int k = 1; k + 1 < s.Count; ++k) a += Cross(s.Corners[0], s.Corners[k], s.Corners[k + 1]);
  return a / 2;
}

// The path integral of x dy - y dx along a piece passed from `from`.
double LoopIntegral(const OffsetPiece& piece, const TCrossPoint& from, TCrossPoint& to) {
  if (const auto* l = std::get_if<OffsetLine>(&piece)) {
    to = l->end;
    return l->start.x * l->end.y - l->end.x * l->start.y;
  }
  const auto& arc = std::get<OffsetArc>(piece);
  const double d2r = std::numbers::pi / 180;
  const TCrossPoint s{arc.centre.x + arc.radius * std::cos(arc.startDeg * d2r),
                      arc.centre.y + arc.radius * std::sin(arc.startDeg * d2r)};
  const TCrossPoint e{arc.centre.x + arc.radius * std::cos(arc.endDeg * d2r),
                      arc.centre.y + arc.radius * std::sin(arc.endDeg * d2r)};
  double sweep = std::fmod(arc.endDeg - arc.startDeg + 720, 360) * d2r;
  const bool forward = std::hypot(s.x - from.x, s.y - from.y) <= std::hypot(e.x - from.x, e.y - from.y);
  if (!forward) sweep = -sweep;
  const TCrossPoint& a = forward ? s : e;
  to = forward ? e : s;
  return arc.radius * arc.radius * sweep + arc.centre.x * (to.y - a.y) - arc.centre.y * (to.x - a.x);
}

// The exact area of the band between two rows (arcs as arcs): the integral
// around row a forwards, across, row b backwards (a piece reversed
// integrates to minus itself) and back.
double ExactBandArea(const PlannedRow& a, const PlannedRow& b) {
  auto along = [](const PlannedRow& r, TCrossPoint& first, TCrossPoint& last) {
    double sum = 0;
    first = std::get<OffsetLine>(r.Pieces.front()).start;
    TCrossPoint at = first;
    for (const OffsetPiece& p : r.Pieces) {
      TCrossPoint next;
      sum += LoopIntegral(p, at, next);
      at = next;
    }
    last = at;
    return sum;
  };
  TCrossPoint a0, a1, b0, b1;
  const double ia = along(a, a0, a1);
  const double ib = along(b, b0, b1);
  const double ends = (a1.x * b1.y - b1.x * a1.y) + (b0.x * a0.y - a0.x * b0.y);
  return std::fabs(ia - ib + ends) / 2;
}

double DistanceToRow(const TCrossPoint& p, const PlannedRow& row) {
  double best = 1e300;
  for (const OffsetPiece& piece : row.Pieces) {
    if (const auto* l = std::get_if<OffsetLine>(&piece)) {
      const double dx = l->end.x - l->start.x, dy = l->end.y - l->start.y;
      const double len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? ((p.x - l->start.x) * dx + (p.y - l->start.y) * dy) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      best = std::min(best, std::hypot(l->start.x + t * dx - p.x, l->start.y + t * dy - p.y));
    } else {
      const auto& arc = std::get<OffsetArc>(piece);
      // Chord points lie on their arc; only the radius is checked.
      best = std::min(best,
                      std::fabs(std::hypot(p.x - arc.centre.x, p.y - arc.centre.y) - arc.radius));
    }
  }
  return best;
}

// Two convex solids overlap when no edge of either separates them.
bool Overlap(const PlannedSolid& s, const PlannedSolid& t, double tol) {
  auto separated = [tol](const PlannedSolid& p, const PlannedSolid& q) {
    for (int k = 0; k < p.Count; ++k) {
      const TCrossPoint& a = p.Corners[k];
      const TCrossPoint& b = p.Corners[(k + 1) % p.Count];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // Separated when every corner of q lies on or right of the edge (p is
      // counter-clockwise: its inside is on the left).
      bool noneInside = true;
      for (int m = 0; m < q.Count; ++m) {
        if (Cross(a, b, q.Corners[m]) / len > tol) noneInside = false;
      }
      if (noneInside) return true;
    }
    return false;
  };
  return !separated(s, t) && !separated(t, s);
}

void ExpectSoundSolids(const std::vector<PlannedSolid>& solids) {
  for (const PlannedSolid& s : solids) {
    ASSERT_TRUE(s.Count == 3 || s.Count == 4);
    for (int k = 0; k < s.Count; ++k) {
      const TCrossPoint& a = s.Corners[k];
      ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
      EXPECT_GT(Cross(a, s.Corners[(k + 1) % s.Count], s.Corners[(k + 2) % s.Count]), 0)
          << "corner " << k << " of a solid is not convex and counter-clockwise";
    }
  }
  for (size_t i = 0; i < solids.size(); ++i) {
    for (size_t j = i + 1; j < solids.size(); ++j) {
      EXPECT_FALSE(Overlap(solids[i], solids[j], 1e-7)) << "solids " << i << " and " << j;
    }
  }
}

const PlannedRow& RowOf(const MultiLinePlan& plan, int row) {
  for (const PlannedRow& r : plan.Rows) {
    if (r.Row == row) return r;
  }
  throw std::runtime_error("no such row");
}

TEST(BandFill, FiguresAreCoveredByTheirAreaWithinTheChordTolerance) {
  const struct {
    const char* what;
    Points points;
    std::vector<RowSpec> rows;
    double paperScale;
  } cases[] = {
      {"straight", kStraight, {{1, 10, 0, 1}, {2, -10, 0, 1}}, 1},
      {"right angle, inner row rounded", kRightAngle, {{1, 10, 5, 1}, {2, -10, 0, 1}}, 1},
      {"right angle, both rounded", kRightAngle, {{1, 10, 5, 1}, {2, -10, 30, 1}}, 1},
      {"right angle, at 1:100", kRightAngle, {{1, 10, 5, 1}, {2, -10, 30, 1}}, 100},
      {"closed square", kSquare, {{1, 10, 5, 1}, {2, -10, 0, 1}}, 1},
      {"closed square, both rounded", kSquare, {{1, 10, 5, 1}, {2, -10, 25, 1}}, 1},
      {"acute corner", kAcute, {{1, 5, 0, 1}, {2, -5, 0, 1}}, 1},
      {"acute corner, rounded", kAcute, {{1, 5, 3, 1}, {2, -5, 8, 1}}, 1},
      {"rows on one side", kRightAngle, {{1, 5, 2, 1}, {2, 20, 0, 1}}, 1},
      {"polyline turning both ways",
       {{0, 0}, {50, 0}, {80, 30}, {120, 10}, {160, 60}},
       {{1, 4, 6, 1}, {2, -3, 2, 1}},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const MultiLinePlan plan =
        PlanMultiLine(Table(c.rows, Fill(1, 2)), c.points, c.paperScale);
    ASSERT_EQ(plan.Fills.size(), 1u);
    const auto& solids = plan.Fills[0].Solids;
    ExpectSoundSolids(solids);

    const PlannedRow& a = RowOf(plan, 1);
    const PlannedRow& b = RowOf(plan, 2);
    const double tol = FillChordTolerance(a.Distance, b.Distance, c.paperScale);
    EXPECT_LE(tol, 0.01 * c.paperScale);
    EXPECT_LE(tol, std::fabs(a.Distance - b.Distance) / 1000);
    double area = 0;
    for (const PlannedSolid& s : solids) {
      area += SolidArea(s);
      for (int k = 0; k < s.Count; ++k) {
        EXPECT_LT(std::min(DistanceToRow(s.Corners[k], a), DistanceToRow(s.Corners[k], b)), 1e-9)
            << "a corner off both rows";
      }
    }
    // Each chord lies at most tol from its arc, on the side of the arc's
    // centre, which may be inside the band or outside it.
    double arcLength = 0;
    for (const PlannedRow* r : {&a, &b}) {
      for (const OffsetPiece& p : r->Pieces) {
        if (const auto* arc = std::get_if<OffsetArc>(&p)) {
          arcLength += arc->radius * std::fmod(arc->endDeg - arc->startDeg + 720, 360) *
                       std::numbers::pi / 180;
        }
      }
    }
    EXPECT_NEAR(area, ExactBandArea(a, b), tol * arcLength + 1e-7);
  }
}

TEST(BandFill, TheClosedSquaresRingHasItsAreaByHand) {
  const MultiLinePlan plan =
      PlanMultiLine(Table({{1, 10, 5, 1}, {2, -10, 0, 1}}, Fill(2, 1)), kSquare, 1);
  ASSERT_EQ(plan.Fills.size(), 1u);
  double area = 0;
  for (const PlannedSolid& s : plan.Fills[0].Solids) area += SolidArea(s);
  // 120 x 120 outside, 80 x 80 inside with corners rounded by 5.
  const double exact = 120.0 * 120 - (80.0 * 80 - 4 * (25 - 25 * std::numbers::pi / 4));
  EXPECT_NEAR(area, exact, 0.01 * 4 * 80);
  EXPECT_NEAR(ExactBandArea(RowOf(plan, 1), RowOf(plan, 2)), exact, 1e-9);
}

TEST(BandFill, NeedsTwoDifferentSwitchedOnRows) {
  const std::vector<RowSpec> rows{{1, 10, 0, 2}, {2, -10, 0, 3}};
  for (const TTableOptions& o : {Fill(1, 1), Fill(0, 2), Fill(1, 0), Fill(1, 4), Fill(0, 0)}) {
    EXPECT_TRUE(PlanMultiLine(Table(rows, o), kStraight, 1).Fills.empty())
        << o.FillRowA << " " << o.FillRowB;
  }
  // Rows at one distance enclose nothing.
  EXPECT_TRUE(
      PlanMultiLine(Table({{1, 10, 0, 2}, {2, 10, 0, 3}}, Fill(1, 2)), kStraight, 1).Fills.empty());
}

// Where the rows cross (an acute corner with large distances) the band
// folds over itself: whatever is filled is sound and nothing overlaps.
TEST(BandFill, RowsThatCrossGiveOnlySoundSolids) {
  for (const Points& pts : {Points{{0, 0}, {100, 0}, {0, 20}},
                            Points{{0, 0}, {100, 0}, {90, 5}, {100, 10}, {0, 10}},
                            Points{{0, 0}, {10, 0}, {10, 1}, {0, 1}, {0, 0}}}) {
    for (double r : {0.0, 3.0}) {
      const MultiLinePlan plan =
          PlanMultiLine(Table({{1, 30, r, 1}, {2, -30, r, 1}}, Fill(1, 2)), pts, 1);
      ASSERT_EQ(plan.Fills.size(), 1u) << "the simple parts are filled";
      EXPECT_FALSE(plan.Fills[0].Solids.empty());
      ExpectSoundSolids(plan.Fills[0].Solids);
    }
  }
}

// A zigzag of short steps far narrower than the rows' distances: every
// offset folds at every corner, and the fill keeps only sound solids that do
// not overlap.
TEST(BandFill, RowsFoldingAtEveryCornerGiveOnlySoundSolids) {
  Points zigzag;
  for (int i = 0; i <= 60; ++i) zigzag.push_back({i * 0.01, (i % 2) * 0.01});
  const MultiLinePlan plan = PlanMultiLine(
      Table({{1, 100, 0, 1}, {2, -100, 0, 1}, {3, 250, 0, 1}, {4, -250, 0, 1}}, Fill(1, 3)),
      zigzag, 1);
  ASSERT_EQ(plan.Fills.size(), 1u);
  EXPECT_FALSE(plan.Fills[0].Solids.empty());
  ExpectSoundSolids(plan.Fills[0].Solids);
}

// An arc far larger than the band: its chords keep within the fill's
// tolerance, but never more than a few per degree of the arc, and never
// finer than the drawing's size allows.
TEST(BandFill, ChordsAreBoundedPerDegreeOfTheArc) {
  BasePathShape base;
  base.start = {{1e9, 0}, {0, -1}};
  base.end = {{-1e9, 0}, {0, -1}};
  // Half circles of radius 1e9 +- 100, passed counter-clockwise.
  const std::vector<OffsetPiece> a{OffsetArc{{0, 0}, 1e9 - 100, 0, 180}};
  const std::vector<OffsetPiece> b{OffsetArc{{0, 0}, 1e9 + 100, 0, 180}};
  const std::vector<PlannedRow> rows{{1, {}, a, 100}, {2, {}, b, -100}};
  const std::vector<PlannedFill> fills = PlanFills(rows, Fill(1, 2), base, 1.0);
  ASSERT_EQ(fills.size(), 1u);
  // 180 degrees at four chords a degree on each row: one solid a chord.
  EXPECT_LE(fills[0].Solids.size(), 2u * 4 * 180);
  EXPECT_GE(fills[0].Solids.size(), 360u);
}

// Rows nearer to each other than a billionth of the drawing's size enclose
// nothing the host could show: no fill, and no chords for one; the same
// with clean rows. The size is that of the coordinates: a small figure far
// from the origin is filled no finer.
TEST(BandFill, BandsNarrowerThanTheDrawingsPrecisionAreNotFilled) {
  const Points wide{{0, 0}, {10000, 0}, {10000, 5000}};
  const Points far{{1e7, 1e7}, {1e7 + 100, 1e7}, {1e7 + 100, 1e7 + 50}};
  for (const bool clean : {false, true}) {
    SCOPED_TRACE(clean ? "clean rows" : "rows by the join rule");
    TTableOptions fill = Fill(1, 2);
    fill.CleanRows = clean;
    for (const auto& [da, db] : {std::pair{1000.0, 999.9999999999}, std::pair{1e-300, -1e-300},
                                  std::pair{5.0, 5.0 + 1e-6}}) {
      EXPECT_TRUE(PlanMultiLine(Table({{1, da, 50, 1}, {2, db, 50, 1}}, fill), wide, 1).Fills.empty())
          << da << " " << db;
    }
    EXPECT_TRUE(PlanMultiLine(Table({{1, 5, 2, 1}, {2, 5.001, 2, 1}}, fill), far, 1).Fills.empty());
    // A band just wider than that is filled.
    EXPECT_EQ(PlanMultiLine(Table({{1, 5, 50, 1}, {2, 5 + 1e-4, 50, 1}}, fill), wide, 1).Fills.size(),
              1u);
    EXPECT_EQ(PlanMultiLine(Table({{1, 5, 2, 1}, {2, 5.1, 2, 1}}, fill), far, 1).Fills.size(), 1u);
  }
}

// A base path without length (its points all lie within the distance at
// which ends meet) draws nothing, whatever the options, clean rows too:
// every switched-on row still sets its attributes, but has no pieces, and
// there is no cap and no fill. Points just farther apart than that are
// drawn.
TEST(TableOptions, BasePathsWithoutLengthDrawNothing) {
  Points speck;
  for (int i = 0; i < 99; ++i) {
    speck.push_back({100 + 1e-9 * ((i * 37) % 99) / 99, 100 + 1e-9 * ((i * 61) % 99) / 99});
  }
  const struct {
    const char* what;
    Points points;
  } cases[] = {
      {"points 1 and 2 the same", {{100, 100}, {100, 100}}},
      {"points 1 and 2 1e-11 apart", {{100, 100}, {100 + 1e-11, 100}}},
      {"points 1 and 2 1e-7 apart", {{100, 100}, {100, 100 + 1e-7}}},
      {"99 points within 1e-9", speck},
      {"points 1 and 2 1e-3 apart at 1e6", {{1e6, 1e6}, {1e6 + 1e-3, 1e6}}},
  };
  const std::vector<RowSpec> rows{{1, 80, 5, 1}, {2, -80, 5, 2}, {3, 250, 0, 3}, {4, -250, 0, 4}};
  TTableOptions lines = Fill(1, 2);
  lines.Cap = CapStyle::Line;
  TTableOptions arcs = Fill(3, 4);
  arcs.Cap = CapStyle::Arc;
  for (const auto& c : cases) {
    for (const bool clean : {false, true}) {
      for (TTableOptions o : {lines, arcs, TTableOptions{}}) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(clean ? "clean rows" : "rows by the join rule");
        o.CleanRows = clean;
        const MultiLinePlan plan = PlanMultiLine(Table(rows, o), c.points, 1);
        EXPECT_TRUE(plan.Caps.empty());
        EXPECT_TRUE(plan.Fills.empty());
        ASSERT_EQ(plan.Rows.size(), rows.size());
        for (size_t k = 0; k < plan.Rows.size(); ++k) {
          EXPECT_EQ(plan.Rows[k].Style.ColIdx, rows[k].colour);
          EXPECT_TRUE(plan.Rows[k].Pieces.empty());
        }
      }
    }
  }
  const MultiLinePlan drawn =
      PlanMultiLine(Table(rows, lines), Points{{100, 100}, {100, 100 + 1e-5}}, 1);
  EXPECT_EQ(drawn.Rows[0].Pieces.size(), 1u);
  EXPECT_EQ(drawn.Fills.size(), 1u);
  EXPECT_EQ(drawn.Caps.size(), 1u);
}

TEST(EndCaps, RowsThatDrawNothingGetNone) {
  BasePathShape base;
  base.start = {{0, 0}, {-1, 0}};
  base.end = {{100, 0}, {1, 0}};
  const std::vector<OffsetPiece> drawn{OffsetLine{{0, -10}, {100, -10}}};
  const struct {
    const char* what;
    std::vector<OffsetPiece> pieces;
  } nothing[] = {
      {"a line whose ends coincide", {OffsetLine{{50, 10}, {50 + 5e-11, 10}}}},
      {"an arc without radius", {OffsetArc{{50, 10}, 1e-11, 0, 90}}},
      {"no pieces", {}},
  };
  for (const auto& c : nothing) {
    const std::vector<PlannedRow> rows{{1, {}, c.pieces, 10}, {2, {}, drawn, -10}};
    EXPECT_TRUE(PlanCaps(rows, Caps(CapStyle::Line), base).empty()) << c.what;
    EXPECT_TRUE(PlanFills(rows, Fill(1, 2), base, 1).empty()) << c.what;
  }
}

// With every option off, the plan holds the rows alone.
TEST(TableOptions, OffLeaveThePlanToTheRows) {
  const MultiLinePlan plan =
      PlanMultiLine(Table({{1, 10, 5, 2}, {2, -10, 0, 3}}, {}), kRightAngle, 1);
  EXPECT_EQ(plan.Rows.size(), 2u);
  EXPECT_TRUE(plan.Fills.empty());
  EXPECT_TRUE(plan.Caps.empty());
}

}  // namespace
