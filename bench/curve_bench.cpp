// The multi-line along picked entities (run mode "3"): 10,000 lines and
// arcs, given loose and in mixed directions, chained into one path and
// planned with ten rows, beside the plan of ten rows along the same number
// of clicked-point segments (modes "1" and "2"). A second benchmark runs the
// entity plan at 1,000 to 100,000 pieces and fits its growth, which should
// be linear.
//
// Hostile input, each with the table's options (caps across both ends and
// a fill between two rows) against the same with every option off:
//  - StraightTiny10k/100k/1M: 10,000 to 1,000,000 lines of 0.01 end to
//    end, rows at 100 and 250 either side: a fill of as many thin solids
//    side by side (growth per tenfold: the ratio of the figures);
//  - WindingTiny10k/100k: as many lines along a path that turns far more
//    tightly than the rows' distances, so that every row folds over itself
//    all along and the fill keeps few of its solids;
//  - Zigzag10k/100k: a zigzag of 0.01 steps under the same rows, whose fill
//    is a fan of thin solids around the rows' first and last points;
// and the chaining of Fork10k/100k lines from one point against as many
// lines end to end.
//
//   build/bench/curve_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/MultiLinePlan.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// A wandering path of count pieces: lines of 10 units, each followed in
// turn by a tangent arc (radius 20, turning 30 degrees one way or the
// other) or by a corner of 25 degrees, so that the offsets meet every kind
// of joint. Pieces are shuffled and every other one is stored backwards,
// as a host may pass them.
std::vector<BasePiece> LoosePieces(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  TCrossPoint at{0.0, 0.0};
  double heading = 0.0;
  for (size_t k = 0; pieces.size() < count; ++k) {
    const TCrossPoint end{at.x + 10.0 * std::cos(heading), at.y + 10.0 * std::sin(heading)};
    pieces.push_back(LinePiece(at, end));
    at = end;
    if (pieces.size() == count) break;
    const double turn = (k / 2) % 2 == 0 ? 1.0 : -1.0;
    if (k % 2 == 0) {
      // Tangent arc: the centre lies 20 units to the side it turns to.
      const double toCentre = heading + turn * std::numbers::pi / 2.0;
      const TCrossPoint c{at.x + 20.0 * std::cos(toCentre), at.y + 20.0 * std::sin(toCentre)};
      const BasePiece arc = ArcPiece(c, 20.0, toCentre + std::numbers::pi, turn * 30.0 * kRad);
      pieces.push_back(arc);
      at = arc.end;
      heading += turn * 30.0 * kRad;
    } else {
      heading += turn * 25.0 * kRad;
    }
  }
  std::mt19937 rng(7);
  for (size_t i = 0; i < pieces.size(); i += 2) pieces[i] = Reversed(pieces[i]);
  std::shuffle(pieces.begin(), pieces.end(), rng);
  return pieces;
}

// Clicked points making as many segments, with a corner at every point.
std::vector<TCrossPoint> ClickedPoints(size_t segments) {
  std::vector<TCrossPoint> pts;
  pts.reserve(segments + 1);
  TCrossPoint at{0.0, 0.0};
  double heading = 0.0;
  pts.push_back(at);
  for (size_t k = 0; k < segments; ++k) {
    at = {at.x + 10.0 * std::cos(heading), at.y + 10.0 * std::sin(heading)};
    pts.push_back(at);
    heading += ((k / 2) % 2 == 0 ? 1.0 : -1.0) * 25.0 * kRad;
  }
  return pts;
}

TLineTable TenRows() {
  TLineTable t;
  for (int32_t j = 1; j <= kRowCount; ++j) {
    TLineRow& r = t.Rows[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = (j - 5.5) * 1.5;
    r.Rad = 0.5 + 0.1 * j;
  }
  return t;
}

size_t CountPieces(const MultiLinePlan& plan) {
  size_t n = 0;
  for (const PlannedRow& row : plan.Rows) n += row.Pieces.size();
  return n;
}

void EntityPath10k_ours(benchmark::State& state) {
  const std::vector<BasePiece> pieces = LoosePieces(10000);
  const TLineTable table = TenRows();
  for (auto _ : state) {
    const std::vector<CurvePath> paths = ChainPieces(pieces, TCrossPoint{0.0, 0.0});
    const MultiLinePlan plan = PlanCurvePaths(table, paths, 1.0);
    benchmark::DoNotOptimize(CountPieces(plan));
    if (paths.size() != 1) state.SkipWithError("the pieces did not chain into one path");
  }
}
BENCHMARK(EntityPath10k_ours)->Unit(benchmark::kMillisecond);

void EntityPath10k_baseline(benchmark::State& state) {
  const std::vector<TCrossPoint> points = ClickedPoints(10000);
  const TLineTable table = TenRows();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountPieces(PlanMultiLine(table, points, 1.0)));
  }
}
BENCHMARK(EntityPath10k_baseline)->Unit(benchmark::kMillisecond);

void EntityPathGrowth(benchmark::State& state) {
  const std::vector<BasePiece> pieces = LoosePieces(static_cast<size_t>(state.range(0)));
  const TLineTable table = TenRows();
  for (auto _ : state) {
    const std::vector<CurvePath> paths = ChainPieces(pieces, std::nullopt);
    benchmark::DoNotOptimize(CountPieces(PlanCurvePaths(table, paths, 1.0)));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(EntityPathGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// ---- hostile input ---------------------------------------------------------

// count lines of 0.01 end to end along x, given loose, every other one
// backwards: the rows are straight, and the fill between them is a strip of
// count thin solids side by side.
std::vector<BasePiece> StraightTiny(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const TCrossPoint a{k * 0.01, 0.0}, b{(k + 1) * 0.01, 0.0};
    pieces.push_back(k % 2 == 0 ? LinePiece(a, b) : LinePiece(b, a));
  }
  return pieces;
}

// count lines of 0.01, turning 0.3 radians a line, seven lines one way and
// seven the other: a path far narrower in its turns than the rows drawn
// along it, which fold over themselves all along.
std::vector<BasePiece> WindingTiny(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  TCrossPoint at{0.0, 0.0};
  double heading = 0.0;
  for (size_t k = 0; k < count; ++k) {
    heading += (k / 7) % 2 == 0 ? 0.3 : -0.3;
    const TCrossPoint end{at.x + 0.01 * std::cos(heading), at.y + 0.01 * std::sin(heading)};
    pieces.push_back(k % 2 == 0 ? LinePiece(at, end) : LinePiece(end, at));
    at = end;
  }
  return pieces;
}

// count lines of a zigzag with steps of 0.01 along x and across.
std::vector<BasePiece> ZigzagPieces(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    pieces.push_back(LinePiece({k * 0.01, (k % 2) * 0.01}, {(k + 1) * 0.01, ((k + 1) % 2) * 0.01}));
  }
  return pieces;
}

// Rows at 100 and -100, 250 and -250; with options, line caps at both ends
// and the band between the first two rows filled.
TLineTable WideRows(bool options) {
  TLineTable t;
  const double dist[] = {100.0, -100.0, 250.0, -250.0};
  for (int32_t j = 1; j <= 4; ++j) {
    TLineRow& r = t.Rows[static_cast<size_t>(j)];
    r.Use = true;
    r.Dist = dist[j - 1];
    r.ColIdx = j;
  }
  if (options) {
    t.Options.Cap = CapStyle::Line;
    t.Options.FillRowA = 1;
    t.Options.FillRowB = 2;
    t.Options.FillColIdx = 24;
  }
  return t;
}

size_t CountSolids(const MultiLinePlan& plan) {
  size_t n = 0;
  for (const PlannedFill& f : plan.Fills) n += f.Solids.size();
  return n;
}

// Chaining and planning, as drawing mode does for the host's pieces.
void Hostile(benchmark::State& state, const std::vector<BasePiece>& pieces, bool options) {
  const TLineTable table = WideRows(options);
  size_t solids = 0, paths = 0;
  for (auto _ : state) {
    const std::vector<CurvePath> chained = ChainPieces(pieces, TCrossPoint{0.0, 0.0});
    const MultiLinePlan plan = PlanCurvePaths(table, chained, 1.0);
    benchmark::DoNotOptimize(CountPieces(plan));
    solids = CountSolids(plan);
    paths = chained.size();
  }
  state.counters["paths"] = static_cast<double>(paths);
  state.counters["solids"] = static_cast<double>(solids);
}

#define VEMORA_HOSTILE_PAIR(topic, make, count)                                              \
  void topic##_ours(benchmark::State& state) { Hostile(state, make(count), true); }           \
  void topic##_baseline(benchmark::State& state) { Hostile(state, make(count), false); }      \
  BENCHMARK(topic##_ours)->Unit(benchmark::kMillisecond);                                     \
  BENCHMARK(topic##_baseline)->Unit(benchmark::kMillisecond);

VEMORA_HOSTILE_PAIR(StraightTiny10k, StraightTiny, 10000)
VEMORA_HOSTILE_PAIR(StraightTiny100k, StraightTiny, 100000)
VEMORA_HOSTILE_PAIR(StraightTiny1M, StraightTiny, 1000000)
VEMORA_HOSTILE_PAIR(WindingTiny10k, WindingTiny, 10000)
VEMORA_HOSTILE_PAIR(WindingTiny100k, WindingTiny, 100000)
VEMORA_HOSTILE_PAIR(Zigzag10k, ZigzagPieces, 10000)
VEMORA_HOSTILE_PAIR(Zigzag100k, ZigzagPieces, 100000)

// count lines from the origin in every direction, against count lines end
// to end (where every joint has two ends): the chaining alone.
std::vector<BasePiece> ForkPieces(size_t count) {
  std::vector<BasePiece> pieces;
  pieces.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const double a = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
    pieces.push_back(LinePiece({0.0, 0.0}, {1000.0 * std::cos(a), 1000.0 * std::sin(a)}));
  }
  return pieces;
}

void Chain(benchmark::State& state, const std::vector<BasePiece>& pieces) {
  size_t paths = 0;
  for (auto _ : state) paths = ChainPieces(pieces, std::nullopt).size();
  state.counters["paths"] = static_cast<double>(paths);
}

void Fork10k_ours(benchmark::State& state) { Chain(state, ForkPieces(10000)); }
void Fork10k_baseline(benchmark::State& state) { Chain(state, ZigzagPieces(10000)); }
void Fork100k_ours(benchmark::State& state) { Chain(state, ForkPieces(100000)); }
void Fork100k_baseline(benchmark::State& state) { Chain(state, ZigzagPieces(100000)); }
BENCHMARK(Fork10k_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Fork10k_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Fork100k_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Fork100k_baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
