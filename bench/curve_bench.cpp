// The multi-line along picked entities (run mode "3"): 10,000 lines and
// arcs, given loose and in mixed directions, chained into one path and
// planned with ten rows, beside the plan of ten rows along the same number
// of clicked-point segments (modes "1" and "2"). A second benchmark runs the
// entity plan at 1,000 to 100,000 pieces and fits its growth, which should
// be linear.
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

using bench_inputs::LoosePieces;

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

}  // namespace

BENCHMARK_MAIN();
