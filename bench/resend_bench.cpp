// Re-sending a large stored drawing: read the temp file, send everything
// back and write the new file. Resend_baseline sends curve lines as plain
// segments (S_EntAll); Resend_ours sends every curve as one group after the
// other entities (S_EntAllp), which must stay close to the baseline.
//
//   build/bench/resend_bench
//
// The drawing: 200,000 entity records of mixed kinds and 20,000 curves of 2
// to 12 segments, with attribute records between them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/TempFileGen.h"
#include "exchange/JGaibu.h"

namespace fs = std::filesystem;

namespace {

fs::path Dir() {
  static const fs::path d = [] {
    fs::path p = fs::temp_directory_path() / "vemora_resend_bench";
    fs::create_directories(p);
    return p;
  }();
  return d;
}

const std::u16string& InputFile() {
  static const std::u16string path = [] {
    const fs::path p = Dir() / "drawing.txt";
    tempfile_gen::Options o;
    o.lines = 200000 * 4 / 5;
    o.others = 200000 - o.lines;
    o.curves = 20000;
    if (!tempfile_gen::WriteTempFile(p.string(), o)) {
      std::fprintf(stderr, "resend_bench: cannot write %s\n", p.string().c_str());
    }
    return p.u16string();
  }();
  return path;
}

void Run(benchmark::State& state, bool curves) {
  const std::u16string& in = InputFile();
  const std::u16string out = (Dir() / (curves ? "out_curves.txt" : "out_plain.txt")).u16string();
  int64_t entities = 0, lines_out = 0;
  for (auto _ : state) {
    TJGdata jg;
    jg.OpenTempFile(in);
    jg.S_Init();
    if (curves) {
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    benchmark::DoNotOptimize(jg.SaveTempFile(out));
    entities = jg.EntN;
    lines_out = jg.t_MemN;
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["lines_out"] = static_cast<double>(lines_out);
}

void Resend_baseline(benchmark::State& state) { Run(state, false); }
void Resend_ours(benchmark::State& state) { Run(state, true); }

BENCHMARK(Resend_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Resend_ours)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
