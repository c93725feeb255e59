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

#include "bench/DrawingInputs.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/MultiLinePlan.h"

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

using bench_inputs::ForkPieces;
using bench_inputs::LoosePieces;
using bench_inputs::StraightTiny;
using bench_inputs::WideRows;
using bench_inputs::WindingTiny;
using bench_inputs::ZigzagPieces;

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

TLineTable TenRows() { return bench_inputs::EntityRows(); }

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
