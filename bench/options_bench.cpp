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

#include "app/DrawingMode.h"
#include "multiline/LineTable.h"

namespace fs = std::filesystem;

namespace {

std::vector<TCrossPoint> Winding(int n) {
  std::vector<TCrossPoint> p;
  for (int i = 1; i <= n; ++i) {
    const double a = i * 0.35;
    p.push_back({i * 40.0 + 30.0 * std::cos(a), 200.0 * std::sin(a)});
  }
  return p;
}

// Ten rows as the start-up benchmark draws them: alternately left and right
// at 2.5 j, radius 1 + j mod 4; a wall between rows 1 and 2.
TLineTable Table(bool options) {
  TLineTable t;
  for (int j = 1; j <= 10; ++j) {
    t.Rows[static_cast<size_t>(j)] = {true, (j % 2 ? 1.0 : -1.0) * 2.5 * j, 1.0 + j % 4, false,
                                      j, j % 9, j * 10};
  }
  if (options) t.Options = {CapStyle::Arc, CapEnds::Both, 0, 1, 2, 24};
  return t;
}

std::u16string OutPath() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "vemora_options_bench";
    fs::create_directories(d);
    return d;
  }();
  return (dir / "JWC_TEMP.TXT").u16string();
}

int64_t Request(const TLineTable& table, const std::vector<TCrossPoint>& points) {
  TJGdata jg;
  jg.S_Init();
  jg.S_LGrp(0);
  jg.S_Lay(0);
  WriteMultiLine(jg, table, points, 1.0);
  jg.SaveTempFile(OutPath());
  return jg.t_MemN;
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
