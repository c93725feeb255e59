// Drawing mode's work for one request with the table options on (arc caps
// at both ends and a fill between rows 1 and 2) beside the same request with
// every option off: ten rows along a winding 99-point polyline, planned,
// written as commands and saved as the host's file. Goal: ours (options on)
// within 1.3 x of the baseline (options off).
//
// TableOptionsPoints/N: the same with options on along N points, with the
// number of commands as a counter, to show that the output grows linearly
// with the points.
//
//   build/bench/options_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/DrawingInputs.h"
#include "multiline/LineTable.h"

namespace {

using namespace bench_inputs;

// The start-up benchmark's rows; a wall between rows 1 and 2.
TLineTable Table(bool options) {
  TLineTable t = StartupRows();
  if (options) t.Options = {CapStyle::Arc, CapEnds::Both, 0, 1, 2, 24};
  return t;
}

int64_t Request(const TLineTable& table, const std::vector<TCrossPoint>& points) {
  static const std::u16string file = AnswerFile("vemora_options_bench");
  return DrawingRequest(table, points, file);
}

void Run(benchmark::State& state, bool options) {
  const TLineTable table = Table(options);
  const std::vector<TCrossPoint> points = Winding(99);
  int64_t commands = 0;
  for (auto _ : state) commands = Request(table, points);
  state.counters["commands"] = static_cast<double>(commands);
}

void TableOptions_ours(benchmark::State& state) { Run(state, true); }
void TableOptions_baseline(benchmark::State& state) { Run(state, false); }

void TableOptionsPoints(benchmark::State& state) {
  const TLineTable table = Table(true);
  const std::vector<TCrossPoint> points = Winding(static_cast<int>(state.range(0)));
  int64_t commands = 0;
  for (auto _ : state) commands = Request(table, points);
  state.counters["commands"] = static_cast<double>(commands);
  state.counters["commands_per_point"] = static_cast<double>(commands) / state.range(0);
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(TableOptions_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(TableOptions_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(TableOptionsPoints)->Arg(12)->Arg(25)->Arg(50)->Arg(99)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
