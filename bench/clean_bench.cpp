// Clean rows (the table option): drawing mode's work for one request with
// every row clean beside the same request with rows as the join rule draws
// them: ten rows along the winding 99-point polyline of the start-up
// benchmark, planned, written as commands and saved as the host's file.
// Goal: ours (clean on) within 1.5 x of the baseline (clean off).
// CleanPlan: the same rows planned only (no goal; where the time goes).
//
// CleanEntityPath/N: the plan of ten clean rows along N loose lines and arcs
// (the wandering path of curve_bench, chained first), at 1,000, 10,000 and
// 100,000 pieces. Goal: at most 15 x the time for ten times the pieces.
//
// Hostile input with clean rows: curve_bench's inputs of pieces far closer
// together than the rows' distances (StraightTiny, WindingTiny, Zigzag,
// Fork; rows at 100 and 250 either side, line caps at both ends and a fill
// between the first two rows), chained and planned with clean rows
// (`Clean<Topic>_ours`) against the same without them (`_baseline`). Goal:
// no run keeps the user waiting (the clean plan gives up beyond its
// allowed work, CleanEffortLimit, and the rows are drawn by the join rule).
//
//   build/bench/clean_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/DrawingInputs.h"
#include "multiline/CurvePath.h"
#include "multiline/CurvePlan.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"

namespace {

using namespace bench_inputs;

TLineTable Table(bool clean) {
  TLineTable t = StartupRows();
  t.Options.CleanRows = clean;
  return t;
}

void Run(benchmark::State& state, bool clean) {
  static const std::u16string file = AnswerFile("vemora_clean_bench");
  const TLineTable table = Table(clean);
  const std::vector<TCrossPoint> points = Winding(99);
  int64_t commands = 0;
  for (auto _ : state) commands = DrawingRequest(table, points, file);
  state.counters["commands"] = static_cast<double>(commands);
}

void CleanRows_ours(benchmark::State& state) { Run(state, true); }
void CleanRows_baseline(benchmark::State& state) { Run(state, false); }

// The plan alone, without the commands and the file.
void PlanOnly(benchmark::State& state, bool clean) {
  const TLineTable table = Table(clean);
  const std::vector<TCrossPoint> points = Winding(99);
  for (auto _ : state) {
    const MultiLinePlan plan = PlanMultiLine(table, points, 1.0);
    benchmark::DoNotOptimize(plan.Rows.data());
  }
}
void CleanPlan_ours(benchmark::State& state) { PlanOnly(state, true); }
void CleanPlan_baseline(benchmark::State& state) { PlanOnly(state, false); }

// The rows of curve_bench, clean.
TLineTable TenEntityRows() {
  TLineTable t = EntityRows();
  t.Options.CleanRows = true;
  return t;
}

void CleanEntityPath(benchmark::State& state) {
  const std::vector<BasePiece> pieces = LoosePieces(static_cast<size_t>(state.range(0)));
  const TLineTable table = TenEntityRows();
  size_t drawn = 0;
  for (auto _ : state) {
    const std::vector<CurvePath> paths = ChainPieces(pieces, std::nullopt);
    const MultiLinePlan plan = PlanCurvePaths(table, paths, 1.0);
    drawn = 0;
    for (const PlannedRow& row : plan.Rows) drawn += row.Pieces.size();
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["pieces_drawn"] = static_cast<double>(drawn);
  state.SetComplexityN(state.range(0));
}

// Chained and planned with the options of curve_bench's hostile pairs, with
// or without clean rows.
void Hostile(benchmark::State& state, const std::vector<BasePiece>& pieces, bool clean) {
  TLineTable table = WideRows(true);
  table.Options.CleanRows = clean;
  for (auto _ : state) benchmark::DoNotOptimize(ChainAndPlan(table, pieces).Rows.data());
}

// Clean<topic>_ours and Clean<topic>_baseline along make(count).
int HostilePair(const std::string& topic, std::vector<BasePiece> (*make)(size_t), size_t count) {
  for (const bool clean : {true, false}) {
    benchmark::RegisterBenchmark(("Clean" + topic + (clean ? "_ours" : "_baseline")).c_str(),
                                 [=](benchmark::State& state) { Hostile(state, make(count), clean); })
        ->Unit(benchmark::kMillisecond);
  }
  return 0;
}

const int kHostilePairs[] = {
    HostilePair("StraightTiny10k", StraightTiny, 10000),
    HostilePair("StraightTiny100k", StraightTiny, 100000),
    HostilePair("WindingTiny10k", WindingTiny, 10000),
    HostilePair("WindingTiny100k", WindingTiny, 100000),
    HostilePair("Zigzag10k", ZigzagPieces, 10000),
    HostilePair("Zigzag100k", ZigzagPieces, 100000),
    HostilePair("Fork10k", ForkPieces, 10000),
};

}  // namespace

BENCHMARK(CleanRows_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanRows_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanPlan_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanPlan_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(CleanEntityPath)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
